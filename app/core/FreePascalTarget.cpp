// Finding and opening the Free Pascal module. The build passes where the module
// lies: MORVANE_FPC_MODULE_FROM_PROGRAMS relative to the programs' install folder,
// MORVANE_FPC_MODULE_IN_BUILD in the build tree (app/core/CMakeLists.txt).
#include "app/core/FreePascalTarget.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

#ifndef MORVANE_FPC_BUILT
#define MORVANE_FPC_BUILT 0
#endif
#ifndef MORVANE_FPC_MODULE_FROM_PROGRAMS
#define MORVANE_FPC_MODULE_FROM_PROGRAMS ""
#endif
#ifndef MORVANE_FPC_MODULE_IN_BUILD
#define MORVANE_FPC_MODULE_IN_BUILD ""
#endif

namespace morvane {

namespace {

namespace fs = std::filesystem;

struct ModuleCloser {
  void operator()(void* handle) const noexcept { ::dlclose(handle); }
};
using ModuleHandle = std::unique_ptr<void, ModuleCloser>;

std::string loaderError() {
  const char* text = ::dlerror();
  return text != nullptr ? text : "no reason given";
}

std::optional<std::string> environmentModulePath() {
  // An empty value counts as unset: dlopen("") would return the program itself.
  const char* value = std::getenv(kFreePascalModuleVariable);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::string executablePath() {
  std::error_code ec;
  const fs::path path = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : path.string();
}

}  // namespace

bool freePascalTargetBuilt() noexcept { return MORVANE_FPC_BUILT != 0; }

std::vector<std::string> freePascalModuleCandidates(const std::optional<std::string>& environmentPath,
                                                    const std::string& executablePath) {
  if (environmentPath) return {*environmentPath};
  std::vector<std::string> candidates;
  const std::string fromPrograms = MORVANE_FPC_MODULE_FROM_PROGRAMS;
  if (!executablePath.empty() && !fromPrograms.empty())
    candidates.push_back((fs::path(executablePath).parent_path() / fromPrograms).lexically_normal().string());
  const std::string inBuild = MORVANE_FPC_MODULE_IN_BUILD;
  if (!inBuild.empty() && (candidates.empty() || candidates.front() != inBuild))
    candidates.push_back(inBuild);
  return candidates;
}

fpc::TranslateEntry loadFreePascalModule(const std::vector<std::string>& candidates) {
  std::string missing;
  for (const std::string& path : candidates) {
    // NODELETE: the handle may close while the entry stays usable, and clang's exit
    // handlers still find their code when the process ends.
    ModuleHandle module(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
    if (!module) {
      const std::string reason = loaderError();
      std::error_code ec;
      if (fs::exists(path, ec))
        throw FreePascalModuleError("cannot load the Free Pascal module " + path + ": " + reason);
      missing += (missing.empty() ? "" : "; ") + reason;
      continue;
    }
    ::dlerror();  // clears a stale error: the one reported below is dlsym's
    void* symbol = ::dlsym(module.get(), fpc::kModuleEntrySymbol);
    if (symbol == nullptr) {
      throw FreePascalModuleError("the Free Pascal module " + path + " has no entry " +
                                  fpc::kModuleEntrySymbol + ": " + loaderError());
    }
    const auto entry = reinterpret_cast<decltype(&morvane_fpc_translate_entry)>(symbol);
    const fpc::TranslateEntry translate = entry();
    if (translate == nullptr)
      throw FreePascalModuleError("the Free Pascal module " + path + " gave no translate function");
    return translate;
  }
  if (candidates.empty())
    throw FreePascalModuleError("the Free Pascal module was not found: no place to look for it");
  throw FreePascalModuleError("the Free Pascal module was not found: " + missing + " (" +
                              kFreePascalModuleVariable + "=PATH tells where it is)");
}

fpc::Result translateToFreePascal(const std::vector<fpc::SourceFile>& files, const fpc::Options& options) {
  if (!freePascalTargetBuilt())
    throw FreePascalModuleError(
        "this build has no Free Pascal target (configured with MORVANE_BUILD_FPC=OFF)");
  // Loaded once; a failed load throws and is tried again by the next call.
  static const fpc::TranslateEntry translate =
      loadFreePascalModule(freePascalModuleCandidates(environmentModulePath(), executablePath()));
  return translate(files, options);
}

std::vector<std::pair<std::string, std::string>> freePascalTypeNames(const UserTypeRows& rows) {
  std::vector<std::pair<std::string, std::string>> names;
  std::set<std::string> seen;
  for (UserTypeRow& row : namedUserTypeRows(rows))
    if (seen.insert(row.cName).second) names.emplace_back(std::move(row.cName), std::move(row.pascalName));
  return names;
}

}  // namespace morvane
