// The standard type list: its rows, their merge below the user's rows, and the names
// that a text's own typedefs declare (which keep their declaration).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "usertypes/StandardTypes.h"

namespace morvane {
namespace {

TEST(StandardTypes, GoBelowTheUsersRows) {
  const UserTypeRows standard = standardTypeRows();
  ASSERT_GE(standard.size(), 40u);
  // A missing C name gives "(none)", so a failing lookup prints a readable value.
  auto find = [&](const std::string& name) {
    for (const UserTypeRow& row : standard)
      if (row.cName == name) return row.pascalName;
    return std::string("(none)");
  };
  EXPECT_EQ(find("size_t"), "SizeUInt");
  EXPECT_EQ(find("ssize_t"), "SizeInt");
  EXPECT_EQ(find("uint8_t"), "Byte");
  EXPECT_EQ(find("int64_t"), "Int64");
  EXPECT_EQ(find("uintptr_t"), "PtrUInt");
  EXPECT_EQ(find("wchar_t"), "WideChar");
  EXPECT_EQ(find("FILE"), "Text");
  EXPECT_EQ(find("va_list"), "Pointer");

  // The user's rows lead exactly as given, spaces included. The total must be the standard count
  // plus three less one, and from index 3 on no row may name size_t.
  const UserTypeRows merged = withStandardTypes({{" size_t ", "Cardinal"}, {"DWORD", "LongWord"}, {"", ""}});
  ASSERT_EQ(merged.size(), standard.size() + 3 - 1);
  EXPECT_EQ(merged[0], (UserTypeRow{" size_t ", "Cardinal"}));
  EXPECT_EQ(merged[1], (UserTypeRow{"DWORD", "LongWord"}));
  for (std::size_t i = 3; i < merged.size(); ++i) EXPECT_NE(merged[i].cName, "size_t");
}

// typedefDeclaredNames collects every declarator name of each typedef, including names after
// commas and pointer, array and function declarators. Words like "typedefs" or "mytypedef" do not
// count, and a bare "typedef" yields nothing. Comments and string literals are skipped, and a
// quoted ';' does not stop the next typedef from being found.
TEST(StandardTypes, TypedefDeclaredNamesAreTheDeclaratorsOfEachTypedef) {
  const struct {
    const char* text;
    std::set<std::string> names;
  } cases[] = {
      {"typedef unsigned long size_t;", {"size_t"}},
      {"typedef struct { int8_t a; } pair_t, *pair_p;\nint typedefs;", {"pair_t", "pair_p"}},
      {"typedef int (*handler)(FILE *f);", {"handler"}},
      {"typedef uint32_t u32, *pu32, table [4];", {"u32", "pu32", "table"}},
      {"typedef void (*cb)(size_t n, FILE *), (cb2)(void);", {"cb", "cb2"}},
      {"typedef struct tag tag_t;", {"tag_t"}},
      {"int mytypedef; size_t n;", {}},
      {"typedef", {}},
      // Comments and literals are no declarations.
      {"/* typedef int x; */ char *s = \"typedef int y;\"; // typedef int z;\n", {}},
      {"typedef int /* old; */ t;", {"t"}},
      {"typedef char c_t; char q = ';'; typedef int i_t;", {"c_t", "i_t"}},
  };
  for (const auto& c : cases) EXPECT_EQ(typedefDeclaredNames(c.text), c.names) << c.text;
}

}  // namespace
}  // namespace morvane
