// The front end: clang reads one C file (preprocessing it with the system's headers)
// and its AST is copied into our typed tree. No clang header here.
#pragma once

#include <memory>
#include <vector>

#include "freepascal/FreePascal.h"
#include "freepascal/Tree.h"

namespace morvane::fpc {

struct FrontResult {
  std::unique_ptr<TranslationUnit> unit;  // null when clang failed or a construct was refused
  std::vector<Diagnostic> errors;
};

FrontResult readC(const SourceFile& file, const Options& options);

}  // namespace morvane::fpc
