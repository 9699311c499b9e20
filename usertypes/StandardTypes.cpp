// The standard type list read with the user type file's own rules, and its merge
// below the user's rows.
#include "usertypes/StandardTypes.h"

#include <set>
#include <string>

#include "usertypes/UserTypeFile.h"

namespace morvane {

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

bool isIdentifierStart(char c) { return isIdentifierChar(c) && !(c >= '0' && c <= '9'); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::set<std::string> typedefDeclaredNames(std::string_view text) {
  constexpr std::string_view kTypedef = "typedef";
  std::set<std::string> names;
  std::size_t at = 0;
  while ((at = text.find(kTypedef, at)) != std::string_view::npos) {
    const bool word = (at == 0 || !isIdentifierChar(text[at - 1])) &&
                      (at + kTypedef.size() >= text.size() || !isIdentifierChar(text[at + kTypedef.size()]));
    at += kTypedef.size();
    if (!word) continue;
    int braces = 0;
    int parentheses = 0;
    bool named = false;  // the current declarator's name was found
    std::size_t i = at;
    while (i < text.size() && !(text[i] == ';' && braces == 0)) {
      const char c = text[i];
      if (c == '{') ++braces;
      if (c == '}') --braces;
      if (braces > 0 || !isIdentifierStart(c) || isIdentifierChar(text[i - 1])) {
        if (braces == 0 && c == '(') ++parentheses;
        if (braces == 0 && c == ')' && parentheses > 0) --parentheses;
        if (braces == 0 && c == ',' && parentheses == 0) named = false;  // the next declarator
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < text.size() && isIdentifierChar(text[end])) ++end;
      std::size_t next = end;
      while (next < text.size() && isBlank(text[next])) ++next;
      if (!named && next < text.size() &&
          (text[next] == ';' || text[next] == ',' || text[next] == '[' || text[next] == ')')) {
        names.emplace(text.substr(i, end - i));
        named = true;
      }
      i = end;
    }
    at = i;
  }
  return names;
}

UserTypeRows withStandardTypes(const UserTypeRows& userRows, std::string_view cText) {
  UserTypeRows rows = userRows;
  std::set<std::string> taken = typedefDeclaredNames(cText);
  for (const UserTypeRow& row : userRows) taken.insert(trimUserTypeCell(row.cName));
  for (UserTypeRow& row : standardTypeRows())
    if (!taken.count(trimUserTypeCell(row.cName))) rows.push_back(std::move(row));
  return rows;
}

}  // namespace morvane
