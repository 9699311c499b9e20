// The Free Pascal target as the programs reach it: its translator lives in a loadable
// module (morvane-fpc.so) that links clang's libraries, opened with dlopen at the
// first translation that asks for it, so that the classic path never loads clang.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "freepascal/FreePascal.h"
#include "freepascal/ModuleEntry.h"
#include "usertypes/UserTypes.h"

namespace morvane {

// Whether this build has the Free Pascal target (configured with MORVANE_BUILD_FPC).
bool freePascalTargetBuilt() noexcept;

// The module could not be found or opened, or lacks its entry; the message names
// every path tried and what the dynamic loader said.
class FreePascalModuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The environment variable that names the module, overriding every other place.
inline constexpr const char* kFreePascalModuleVariable = "MORVANE_FPC_MODULE";

// Where the module is looked for, in order: only the environment's path when one is
// given (a wrong one must not be hidden by another module); otherwise the install
// location relative to the running program's folder (none without the program's
// path), then the build tree's module.
std::vector<std::string> freePascalModuleCandidates(const std::optional<std::string>& environmentPath,
                                                    const std::string& executablePath);

// Opens the first candidate that exists and returns its translate function; the
// module stays loaded until the process ends. FreePascalModuleError when no
// candidate exists, or when the first one that does cannot be loaded or lacks the
// entry (another module further down the list is not tried then).
fpc::TranslateEntry loadFreePascalModule(const std::vector<std::string>& candidates);

// Translates through the module, which the first call loads (from the candidates of
// MORVANE_FPC_MODULE and /proc/self/exe) and later calls reuse. FreePascalModuleError
// when the module cannot be loaded, or when this build has no Free Pascal target.
fpc::Result translateToFreePascal(const std::vector<fpc::SourceFile>& files, const fpc::Options& options);

// User type rows as the translator's type names: the rows a translation reads
// (namedUserTypeRows), the first row of a C name winning as it does in the classic
// translation.
std::vector<std::pair<std::string, std::string>> freePascalTypeNames(const UserTypeRows& rows);

}  // namespace morvane
