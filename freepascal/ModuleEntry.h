// The one symbol of the loadable module (morvane-fpc.so) that app/core looks up:
// the module and the programs are built together, so C++ types cross it as they are.
#pragma once

#include "freepascal/FreePascal.h"

namespace morvane::fpc {

using TranslateEntry = Result (*)(const std::vector<SourceFile>& files, const Options& options);
inline constexpr const char* kModuleEntrySymbol = "morvane_fpc_translate_entry";

}  // namespace morvane::fpc

extern "C" morvane::fpc::TranslateEntry morvane_fpc_translate_entry();
