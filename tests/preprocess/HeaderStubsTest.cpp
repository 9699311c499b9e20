// The stand-ins for missing library headers and the reading of cpp's fatal error.
#include <gtest/gtest.h>

#include <filesystem>

#include "preprocess/HeaderStubs.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

TEST(HeaderStubs, StandInsLiveInAFolderOfTheirOwn) {
  // The folder name is kept outside the block so that it can still be checked after stubs is
  // destroyed.
  std::string folder;
  {
    HeaderStubs stubs;
    // No folder exists until the first header is added.
    EXPECT_TRUE(stubs.folder().empty());
    EXPECT_TRUE(stubs.add("curl/curl.h"));
    folder = stubs.folder();
    // This stops the test when no folder was made, before the paths below are built on an empty
    // name.
    ASSERT_FALSE(folder.empty());
    // Each name is created as an empty file under its relative path inside the folder, and
    // subfolders are made as needed: curl/curl.h sits in a curl folder there.
    EXPECT_TRUE(fs::is_regular_file(fs::path(folder) / "curl" / "curl.h"));
    EXPECT_EQ(fs::file_size(fs::path(folder) / "curl" / "curl.h"), 0u);
    EXPECT_TRUE(stubs.add("zlib.h"));
    EXPECT_FALSE(stubs.add("zlib.h"));  // already there: the same error again is a real one
    // Any name that climbs out with "..", even after first going down into sys, is refused, and so
    // are absolute paths and the empty name.
    EXPECT_FALSE(stubs.add("../escape.h"));
    EXPECT_FALSE(stubs.add("sys/../../escape.h"));
    EXPECT_FALSE(stubs.add("/usr/include/abs.h"));
    EXPECT_FALSE(stubs.add(""));
    // Later adds, refused or not, reuse the same folder.
    EXPECT_EQ(stubs.folder(), folder);
  }
  // Destroying stubs at the end of the block removes the whole folder.
  EXPECT_FALSE(fs::exists(folder));
}

TEST(HeaderStubs, OnlyAMissingIncludeWithAngleBracketsIsALibraryHeader) {
  // Gives the source line for a file and line number, and "int x;" for any other place.
  const auto lines = [](const std::string& file, int line) -> std::string {
    if (file == "<stdin>" && line == 2) return "  #  include <curl/curl.h> /* the library */";
    if (file == "<stdin>" && line == 3) return "#include \"mine.h\"";
    if (file == "inc/a.h" && line == 1) return "#include <zlib.h>";
    return "int x;";
  };
  // A header is named only when the fatal error's own file and line hold an angle-bracket include
  // of that same header. The error in inc/a.h counts, and the "In file included from" line is
  // passed over. A quoted include, a different header name, a plain #error or no output at all
  // give "".
  const struct {
    const char* errors;
    const char* header;
  } cases[] = {
      {"<stdin>:2:10: fatal error: curl/curl.h: No such file or directory\ncompilation terminated.\n",
       "curl/curl.h"},
      {"In file included from <stdin>:4:\ninc/a.h:1:10: fatal error: zlib.h: No such file or directory\n",
       "zlib.h"},
      {"<stdin>:3:10: fatal error: mine.h: No such file or directory\n", ""},
      {"<stdin>:2:10: fatal error: other.h: No such file or directory\n", ""},
      {"<stdin>:5:2: error: #error stop\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(missingLibraryHeader(c.errors, lines), c.header) << c.errors;
}

}  // namespace
}  // namespace morvane
