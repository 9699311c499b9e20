// The standard type list read with the user type file's own rules, and its merge
// below the user's rows.
#include "usertypes/StandardTypes.h"

#include <set>
#include <string>
#include <vector>

#include "support/CText.h"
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

// The pieces of a C text that the typedef search looks at: comments, literals and
// blanks left out.
std::vector<CPiece> codePieces(std::string_view text) {
  std::vector<CPiece> pieces;
  CTextScanner scanner(text);
  for (CPiece piece; scanner.next(piece);)
    if (piece.kind != CPieceKind::Blank && piece.kind != CPieceKind::Comment) pieces.push_back(piece);
  return pieces;
}

bool isPunctuator(const CPiece& piece, char c) {
  return piece.kind == CPieceKind::Other && piece.text[0] == c;
}

}  // namespace

std::set<std::string> typedefDeclaredNames(std::string_view text) {
  const std::vector<CPiece> pieces = codePieces(text);
  std::set<std::string> names;
  for (std::size_t at = 0; at < pieces.size(); ++at) {
    if (pieces[at].kind != CPieceKind::Word || pieces[at].text != "typedef") continue;
    int braces = 0;
    int parentheses = 0;
    bool named = false;  // the current declarator's name was found
    std::size_t i = at + 1;
    for (; i < pieces.size() && !(isPunctuator(pieces[i], ';') && braces == 0); ++i) {
      const CPiece& piece = pieces[i];
      if (isPunctuator(piece, '{')) ++braces;
      if (isPunctuator(piece, '}')) --braces;
      if (braces > 0) continue;
      if (isPunctuator(piece, '(')) ++parentheses;
      if (isPunctuator(piece, ')') && parentheses > 0) --parentheses;
      if (isPunctuator(piece, ',') && parentheses == 0) named = false;  // the next declarator
      // A declarator's name is the word before the ;, the , or the [ or ) that ends it.
      if (piece.kind == CPieceKind::Word && !named && i + 1 < pieces.size() &&
          (isPunctuator(pieces[i + 1], ';') || isPunctuator(pieces[i + 1], ',') ||
           isPunctuator(pieces[i + 1], '[') || isPunctuator(pieces[i + 1], ')'))) {
        names.emplace(piece.text);
        named = true;
      }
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
