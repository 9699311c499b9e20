// sourceColumn and mapToSource: one pass of the C text scanner over the source text
// up to the wanted line, enough to line tokens up; it needs no C grammar.
#include "preprocess/SourcePositions.h"

#include <algorithm>

#include "preprocess/MacroConstants.h"
#include "support/CText.h"

namespace morvane {

namespace {

struct Token {
  std::int32_t column;  // 1-based
  std::string_view text;
};

// The tokens that start on the wanted line of the text (1-based).
std::vector<Token> tokensOfLine(std::string_view text, std::int32_t wanted) {
  std::vector<Token> tokens;
  CTextScanner scanner(text);
  for (CPiece piece; scanner.next(piece) && piece.line <= wanted;)
    if (piece.line == wanted && piece.kind != CPieceKind::Blank && piece.kind != CPieceKind::Comment)
      tokens.push_back({piece.column, piece.text});
  return tokens;
}

// The preprocessed token is the source token, or the source's long long constant
// with one L dropped.
bool sameToken(std::string_view seen, std::string_view source) {
  if (seen == source) return true;
  const std::size_t drop = droppedLongLongL(source);
  return drop != std::string_view::npos && seen.size() + 1 == source.size() &&
         seen.substr(0, drop) == source.substr(0, drop) && seen.substr(drop) == source.substr(drop + 1);
}

}  // namespace

std::int32_t sourceColumn(std::string_view preprocessedLine, std::string_view sourceText,
                          std::int32_t sourceLine, std::int32_t column) {
  const std::vector<Token> seen = tokensOfLine(preprocessedLine, 1);
  const std::vector<Token> source = tokensOfLine(sourceText, sourceLine);
  // The token the column lies in or after.
  std::size_t k = seen.size();
  for (std::size_t i = 0; i < seen.size() && seen[i].column <= column; ++i) k = i;
  if (k == seen.size() || source.empty()) return column;
  for (std::size_t i = 0; i <= k; ++i) {
    if (i >= source.size()) return source.back().column;
    if (!sameToken(seen[i].text, source[i].text)) return source[i].column;
  }
  return source[k].column + (column - seen[k].column);
}

SourcePosition mapToSource(const PreprocessedText& preprocessed, std::string_view cText, std::int32_t line,
                           std::int32_t column, const SourceReader& readFile) {
  SourcePosition position;
  if (preprocessed.lines.empty() || line < 1) {
    position.line = position.textLine = line;
    position.column = column;
    return position;
  }
  const auto count = static_cast<std::int32_t>(preprocessed.lines.size());
  const SourceLine& origin = preprocessed.lines[static_cast<std::size_t>(std::min(line, count) - 1)];
  position.file = origin.file;
  position.line = origin.line + std::max(0, line - count);
  position.textLine = origin.file.empty() ? position.line : origin.textLine;
  position.column = column;
  if (line > count) return position;

  // The preprocessed line: between the line ends before and after it.
  std::size_t start = 0;
  for (std::int32_t n = 1; n < line; ++n) start = preprocessed.text.find('\n', start) + 1;
  const std::size_t end = preprocessed.text.find('\n', start);
  const std::string_view seen = std::string_view(preprocessed.text).substr(start, end - start);
  if (origin.file.empty()) {
    position.column = sourceColumn(seen, cText, origin.line, column);
  } else if (readFile) {
    const std::string fileText = readFile(origin.file);
    if (!fileText.empty()) position.column = sourceColumn(seen, fileText, origin.line, column);
  }
  return position;
}

}  // namespace morvane
