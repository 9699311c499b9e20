// The note of a syntax error: the expected terminals from parser/ExpectedTokens,
// worded with the C grammar's symbol names.
#include "translate/SyntaxNote.h"

#include <algorithm>

#include "cgrammar/CGrammar.h"
#include "parser/ExpectedTokens.h"

namespace morvane {

std::string cTokenKind(std::int32_t token) {
  // End of input has no symbol name of its own, so it is caught before the lookup.
  if (token == kEofToken) return "end of input";
  const std::string_view name = cgrammar::symbolName(token);
  // Quoted names such as punctuation and keywords are shown as they are, quotes included.
  if (name.starts_with('\'')) return std::string(name);
  if (name == "IDENTIFIER" || name == "TYPEDEF_NAME") return "identifier";
  // Every constant token, such as HEX_CONSTANT or CHAR_OCTAL_CONSTANT, is reported as one kind.
  if (name.ends_with("_CONSTANT")) return "constant";
  if (name == "STRING_OPEN") return "string";
  if (name == "USER_TYPE_NAME") return "type name";
  // A token with no name is shown by number, for example "token 57".
  if (name.empty()) return "token " + std::to_string(token);
  std::string words(name);
  // Any other name is lowercased with underscores turned into blanks, so "SOME_NAME" becomes "some
  // name"; only A to Z are lowered.
  std::transform(words.begin(), words.end(), words.begin(), [](char c) {
    return c == '_' ? ' ' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return words;
}

SyntaxNote syntaxNote(const ParseTable& table, const SyntaxErrorSite& site, std::int32_t endLine,
                      std::int32_t endColumn) {
  SyntaxNote note;
  note.tokenKind = cTokenKind(site.token);
  const bool atEnd = site.token == kEofToken;
  if (!atEnd) note.tokenText = site.text;
  note.line = atEnd ? endLine : site.line;
  // The lexer counts the first line's offsets from 0 and the others' from 1.
  note.column = atEnd ? endColumn : site.line == 1 ? site.offset + 1 : site.offset;
  for (const std::int32_t token : expectedTokens(table, site.states)) {
    std::string kind = cTokenKind(token);
    // Several tokens share one kind, such as all the constants. A kind is kept only the first time
    // it appears, in the order expectedTokens gives.
    if (std::find(note.expected.begin(), note.expected.end(), kind) == note.expected.end())
      note.expected.push_back(std::move(kind));
  }
  return note;
}

std::string noteText(const SyntaxNote& note) {
  std::string text = "unexpected " + note.tokenKind;
  // A quoted kind already shows the text.
  if (!note.tokenText.empty() && !note.tokenKind.starts_with('\'')) text += " '" + note.tokenText + "'";
  for (std::size_t i = 0; i < note.expected.size(); ++i) {
    // With kinds a, b and c this gives "; expected a, b or c", and with one kind "; expected a".
    // With no kinds, nothing is added.
    text += i == 0 ? "; expected " : i + 1 == note.expected.size() ? " or " : ", ";
    text += note.expected[i];
  }
  return text;
}

}  // namespace morvane
