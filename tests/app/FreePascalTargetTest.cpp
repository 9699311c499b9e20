// Reaching the Free Pascal module: where it is looked for, what each kind of failure
// says, a failed load that a later call retries, and the type names and the error
// lines that the programs make without the module's library. The module loaded here
// is the fake one of tests/app/fakefpc.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/core/FreePascalTarget.h"
#include "tests/support/TempFolder.h"

namespace morvane {
namespace {

using ::testing::HasSubstr;

std::string libcPath() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&std::abort), &info) == 0 || info.dli_fname == nullptr) return {};
  return info.dli_fname;
}

std::string loadError(const std::vector<std::string>& candidates) {
  try {
    loadFreePascalModule(candidates);
  } catch (const FreePascalModuleError& e) {
    return e.what();
  }
  ADD_FAILURE() << "the module loaded";
  return {};
}

TEST(FreePascalTarget, TheEnvironmentsPathIsTheOnlyCandidate) {
  EXPECT_EQ(freePascalModuleCandidates("/x/fpc.so", "/usr/bin/morvane-cli"),
            std::vector<std::string>{"/x/fpc.so"});
}

#ifdef MORVANE_TEST_FPC_BUILD_MODULE
TEST(FreePascalTarget, ProgramsFindTheInstalledModuleThenTheBuildTreesOne) {
  // The installed program's own folder, wherever the installed tree is unpacked.
  const std::string root = "/tmp/unpacked";
  EXPECT_EQ(
      freePascalModuleCandidates(std::nullopt, root + MORVANE_TEST_PROGRAMS_DIR "/morvane-cli"),
      (std::vector<std::string>{root + MORVANE_TEST_FPC_INSTALLED_MODULE, MORVANE_TEST_FPC_BUILD_MODULE}));
  // Without the program's path only the build tree is left.
  EXPECT_EQ(freePascalModuleCandidates(std::nullopt, ""),
            std::vector<std::string>{MORVANE_TEST_FPC_BUILD_MODULE});
}
#endif

TEST(FreePascalTarget, TheFirstModuleThatExistsIsLoaded) {
  testing::TempFolder folder;
  const fpc::TranslateEntry translate =
      loadFreePascalModule({(folder / "missing.so").string(), MORVANE_FAKE_FPC_MODULE});
  ASSERT_NE(translate, nullptr);
  const fpc::Result result = translate({{"a.c", "int x;", "Named"}}, {});
  ASSERT_EQ(result.units.size(), 1u);
  EXPECT_EQ(result.units.front().name, "Named");
}

TEST(FreePascalTarget, LoadFailuresNameThePathAndTheLoadersReason) {
  testing::TempFolder folder;
  const std::string missing = (folder / "missing.so").string();
  const std::string alsoMissing = (folder / "also" / "missing.so").string();
  const std::string notAModule = folder.write("text.so", "not a shared object").string();

  std::string message = loadError({missing, alsoMissing});
  EXPECT_THAT(message, HasSubstr("not found: " + missing + ": cannot open shared object file"));
  EXPECT_THAT(message, HasSubstr(alsoMissing));
  EXPECT_THAT(message, HasSubstr("MORVANE_FPC_MODULE"));

  // A module that exists but does not load is reported, not passed over for the next.
  message = loadError({notAModule, MORVANE_FAKE_FPC_MODULE});
  EXPECT_THAT(message, HasSubstr("cannot load the Free Pascal module " + notAModule + ": " + notAModule));

  const std::string libc = libcPath();
  ASSERT_FALSE(libc.empty());
  EXPECT_THAT(loadError({libc}), HasSubstr(libc + " has no entry morvane_fpc_translate_entry: "));

  EXPECT_THAT(loadError({}), HasSubstr("no place to look for it"));
}

TEST(FreePascalTarget, AFailedLoadIsTriedAgainByTheNextTranslation) {
  const std::vector<fpc::SourceFile> files{{"a.c", "int main(void) { return 0; }", "a"}};
  ::setenv(kFreePascalModuleVariable, "/nonexistent/morvane-fpc.so", 1);
  if (!freePascalTargetBuilt()) {
    EXPECT_THROW(translateToFreePascal(files, {}), FreePascalModuleError);
    GTEST_SKIP() << "built without the Free Pascal target";
  }
  try {
    translateToFreePascal(files, {});
    ADD_FAILURE() << "a missing module loaded";
  } catch (const FreePascalModuleError& e) {
    EXPECT_THAT(std::string(e.what()),
                HasSubstr("/nonexistent/morvane-fpc.so: cannot open shared object file"));
  }
  ::setenv(kFreePascalModuleVariable, MORVANE_FAKE_FPC_MODULE, 1);
  const fpc::Result result = translateToFreePascal(files, {});
  ::unsetenv(kFreePascalModuleVariable);
  ASSERT_EQ(result.units.size(), 1u);
  EXPECT_TRUE(result.units.front().isProgram);
}

TEST(FreePascalTarget, TypeNamesAreTheNamedRowsTheFirstOfANameWinning) {
  const UserTypeRows rows{{" DWORD ", "Cardinal\t"}, {"", "Orphan"}, {"HANDLE", ""}, {"DWORD", "Word"}};
  const std::vector<std::pair<std::string, std::string>> want{{"DWORD", "Cardinal"}, {"HANDLE", "HANDLE"}};
  EXPECT_EQ(freePascalTypeNames(rows), want);
}

TEST(FreePascalTarget, DiagnosticsWithAndWithoutAPlace) {
  EXPECT_EQ(fpc::formatDiagnostic({"a.c", 3, 7, "no"}), "a.c:3:7: error: no");
  EXPECT_EQ(fpc::formatDiagnostic({"a.c", 0, 0, "no"}), "a.c: error: no");
}

}  // namespace
}  // namespace morvane
