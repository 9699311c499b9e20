// The standard type list read with the user type file's own rules, and its merge
// below the user's rows.
#include "app/core/StandardTypes.h"

#include <set>
#include <string>

#include "usertypes/UserTypeFile.h"

namespace morvane {

// Reads the built-in type list with the user type file's rules, keeping only rows with a non-blank
// C name. typedefDeclaredNames scans a C text for the identifiers its typedefs name.
// withStandardTypes keeps the user's rows first and appends the standard rows whose trimmed C name
// is neither a user row's nor declared by such a typedef.
UserTypeRows standardTypeRows() {
  UserTypeGrid grid;
  grid.loadFileText(standardTypesFileText());
  UserTypeRows rows;
  for (const UserTypeRow& row : grid.rows())
    if (!trimUserTypeCell(row.cName).empty()) rows.push_back(row);
  return rows;
}

namespace {

bool isIdentifierChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

}  // namespace

std::set<std::string> typedefDeclaredNames(std::string_view text) {
  constexpr std::string_view kTypedef = "typedef";
  std::set<std::string> names;
  std::size_t at = 0;
  while ((at = text.find(kTypedef, at)) != std::string_view::npos) {
    // Only a whole word counts: "mytypedef" and "typedefs" are passed over.
    const bool word = (at == 0 || !isIdentifierChar(text[at - 1])) &&
                      (at + kTypedef.size() >= text.size() || !isIdentifierChar(text[at + kTypedef.size()]));
    at += kTypedef.size();
    if (!word) continue;
    int depth = 0;
    std::size_t i = at;
    // The scan stops at the first semicolon at brace depth 0, so a semicolon inside a struct body
    // does not end it.
    for (; i < text.size() && !(text[i] == ';' && depth == 0); ++i) {
      const char c = text[i];
      if (c == '{') ++depth;
      if (c == '}') --depth;
      // Only identifier starts outside braces count; "typedef unsigned long size_t;" gives
      // unsigned, long and size_t.
      if (depth > 0 || !isIdentifierChar(c) || isIdentifierChar(text[i - 1])) continue;
      std::size_t end = i;
      while (end < text.size() && isIdentifierChar(text[end])) ++end;
      names.emplace(text.substr(i, end - i));
    }
    // The next search starts at the semicolon, past this declaration.
    at = i;
  }
  return names;
}

UserTypeRows withStandardTypes(const UserTypeRows& userRows, std::string_view cText) {
  UserTypeRows rows = userRows;
  std::set<std::string> taken = typedefDeclaredNames(cText);
  // The user's names are trimmed as the user type table trims them, so a name with spaces still
  // blocks the standard row.
  for (const UserTypeRow& row : userRows) taken.insert(trimUserTypeCell(row.cName));
  for (UserTypeRow& row : standardTypeRows())
    if (!taken.count(trimUserTypeCell(row.cName))) rows.push_back(std::move(row));
  return rows;
}

}  // namespace morvane
