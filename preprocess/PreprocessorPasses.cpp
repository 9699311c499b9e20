// The text of the two cpp runs: the line markers, the directives pass's output made
// ready for the expansion pass (the C library's lines dropped, the one-constant
// #define lines emptied), the expansion pass's output as the lexer's text with the
// origin of every line, and cpp's diagnostics.
#include "preprocess/PreprocessorPasses.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <regex>
#include <set>
#include <utility>

#include "support/CText.h"

namespace morvane {

namespace preprocessing {

namespace {

constexpr std::string_view kMainFile = "<stdin>";

bool isBuiltinFile(std::string_view file) { return file == "<built-in>" || file == "<command-line>"; }

// The lines of a text without their LF; a last line without one counts.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string_view withoutLeadingBlanks(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

// Follows the block comments of the directives pass's text, which keeps them: a
// line that starts inside one is no directive.
class CommentTracker {
 public:
  bool insideComment() const noexcept { return inside_; }
  void scan(std::string_view line) {
    CTextScanner scanner(line, inside_);
    for (CPiece piece; scanner.next(piece);) {
    }
    inside_ = scanner.endsInsideComment();
  }

 private:
  bool inside_ = false;
};

struct Definition {
  std::string name;
  std::string body;
  bool objectLike = true;
  std::size_t lineIndex = 0;
};

// "#define NAME BODY" as the directives pass writes it; false for other lines.
bool parseDefine(std::string_view line, Definition& definition) {
  constexpr std::string_view kDefine = "#define ";
  if (line.substr(0, kDefine.size()) != kDefine) return false;
  std::size_t i = kDefine.size();
  const std::size_t start = i;
  while (i < line.size() && isIdentifierChar(line[i])) ++i;
  if (i == start) return false;
  definition.name = std::string(line.substr(start, i - start));
  definition.objectLike = i >= line.size() || line[i] != '(';
  definition.body = definition.objectLike ? std::string(line.substr(i)) : std::string();
  return true;
}

std::string undefinedName(std::string_view line) {
  constexpr std::string_view kUndef = "#undef ";
  if (line.substr(0, kUndef.size()) != kUndef) return {};
  std::size_t i = kUndef.size();
  while (i < line.size() && isIdentifierChar(line[i])) ++i;
  return std::string(line.substr(kUndef.size(), i - kUndef.size()));
}

std::int32_t toLineNumber(std::string_view digits) {
  return static_cast<std::int32_t>(clampedNumber(digits, INT32_MAX));
}

}  // namespace

bool parseLineMarker(std::string_view line, LineMarker& marker) {
  // # LINE "FILE" FLAGS: the file name is written with C escapes.
  if (line.size() < 5 || line[0] != '#' || line[1] != ' ') return false;
  std::size_t i = 2;
  const std::size_t digits = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  if (i == digits || i + 1 >= line.size() || line[i] != ' ' || line[i + 1] != '"') return false;
  marker.line = toLineNumber(line.substr(digits, i - digits));
  marker.file.clear();
  for (i += 2; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    marker.file += line[i];
  }
  if (i >= line.size()) return false;
  marker.systemHeader = false;
  for (++i; i < line.size(); ++i) {
    if (line[i] == '3' && line[i - 1] == ' ' && (i + 1 == line.size() || line[i + 1] == ' '))
      marker.systemHeader = true;
  }
  return true;
}

std::string keepUserText(std::string_view directivesOutput, std::vector<MacroConstant>& constants,
                         std::vector<std::string>* includedFiles) {
  std::vector<std::string_view> kept;
  std::vector<Definition> definitions;
  std::map<std::string, int> definitionCount;
  std::set<std::string> undefined;
  LineMarker marker;
  bool system = false;
  bool builtin = false;
  CommentTracker comments;
  for (const std::string_view line : splitLines(directivesOutput)) {
    if (!comments.insideComment() && parseLineMarker(line, marker)) {
      system = marker.systemHeader;
      builtin = isBuiltinFile(marker.file);
      if (includedFiles != nullptr && !builtin && marker.file != kMainFile &&
          std::find(includedFiles->begin(), includedFiles->end(), marker.file) == includedFiles->end())
        includedFiles->push_back(marker.file);
      kept.push_back(line);
      continue;
    }
    if (system) continue;  // a C library header: neither its text nor its macros
    const bool directive = !comments.insideComment();
    comments.scan(line);
    Definition definition;
    if (directive && parseDefine(line, definition)) {
      ++definitionCount[definition.name];
      if (!builtin) {
        definition.lineIndex = kept.size();
        definitions.push_back(std::move(definition));
      }
    } else if (directive) {
      if (std::string name = undefinedName(line); !name.empty()) undefined.insert(std::move(name));
    }
    kept.push_back(line);
  }

  std::set<std::size_t> emptied;
  constants.clear();
  for (const Definition& definition : definitions) {
    if (!definition.objectLike || definitionCount[definition.name] != 1 || undefined.count(definition.name))
      continue;
    std::optional<std::string> value = pascalConstantValue(definition.body);
    if (!value) continue;
    const std::size_t start = definition.body.find_first_not_of(" (");
    const bool string =
        start != std::string::npos && (definition.body[start] == '"' || definition.body[start] == 'L');
    constants.push_back({definition.name, std::move(*value), string ? definition.body : std::string()});
    emptied.insert(definition.lineIndex);
  }

  std::string text;
  text.reserve(directivesOutput.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (!emptied.count(i)) text += kept[i];
    text += '\n';
  }
  return text;
}

void expandJoinedStrings(std::string& text, const std::vector<MacroConstant>& constants) {
  std::map<std::string_view, std::string_view> literals;
  for (const MacroConstant& constant : constants) {
    if (!constant.literal.empty()) {
      std::string_view literal = constant.literal;
      while (!literal.empty() && (literal.front() == ' ' || literal.front() == '(')) literal.remove_prefix(1);
      while (!literal.empty() && (literal.back() == ' ' || literal.back() == ')')) literal.remove_suffix(1);
      literals[constant.name] = literal;
    }
  }
  if (literals.empty()) return;

  // The tokens that matter here: string literals and the names of string constants;
  // any other token separates them.
  enum class Kind { String, Name, Other };
  struct Token {
    Kind kind;
    std::size_t begin;
    std::size_t end;
  };
  std::vector<Token> tokens;
  CTextScanner scanner(text);
  for (CPiece piece; scanner.next(piece);) {
    if (piece.kind == CPieceKind::Blank || piece.kind == CPieceKind::Comment) continue;
    Kind kind = Kind::Other;
    if (piece.kind == CPieceKind::String) kind = Kind::String;
    if (piece.kind == CPieceKind::Word && literals.count(piece.text) != 0) kind = Kind::Name;
    tokens.push_back({kind, piece.begin, piece.end});
  }
  // From the back, so that the earlier positions stay valid.
  for (std::size_t k = tokens.size(); k-- > 0;) {
    if (tokens[k].kind != Kind::Name) continue;
    const bool joined = (k > 0 && tokens[k - 1].kind != Kind::Other) ||
                        (k + 1 < tokens.size() && tokens[k + 1].kind != Kind::Other);
    if (!joined) continue;
    const std::size_t begin = tokens[k].begin;
    const std::size_t length = tokens[k].end - begin;
    text.replace(begin, length, literals[std::string_view(text).substr(begin, length)]);
  }
}

void shortenLongLongSuffixes(std::string& text) {
  // Where one L goes from a long long constant, and where the blank that keeps the
  // line's length goes; applied from the back once the text is read.
  std::vector<std::pair<std::size_t, std::size_t>> drops;
  CTextScanner scanner(text);
  for (CPiece piece; scanner.next(piece);) {
    if (piece.kind != CPieceKind::Number) continue;
    if (const std::size_t drop = droppedLongLongL(piece.text); drop != std::string_view::npos)
      drops.emplace_back(piece.begin + drop, piece.end - 1);
  }
  for (auto at = drops.rbegin(); at != drops.rend(); ++at) {
    text.erase(at->first, 1);
    text.insert(at->second, 1, ' ');
  }
}

PreprocessedText collectText(std::string_view expandedOutput) {
  PreprocessedText result;
  result.text.reserve(expandedOutput.size());
  LineMarker marker;
  std::string file;
  bool user = false;
  std::int32_t nextLine = 1;
  std::int32_t includeLine = 0;  // the #include of the C text that the current file came from
  for (const std::string_view line : splitLines(expandedOutput)) {
    if (parseLineMarker(line, marker)) {
      if (file == kMainFile && marker.file != kMainFile) includeLine = nextLine;
      file = marker.file;
      user = !marker.systemHeader && !isBuiltinFile(file);
      nextLine = marker.line;
      continue;
    }
    if (user) {
      const bool main = file == kMainFile;
      // What cpp passes on of its own directives (#pragma, #ident) is nothing to translate.
      const bool directive = withoutLeadingBlanks(line).substr(0, 1) == "#";
      if (!directive) result.text += line;
      result.text += '\n';
      result.lines.push_back({main ? std::string() : file, nextLine, main ? nextLine : includeLine});
    }
    if (nextLine < INT32_MAX) ++nextLine;
  }
  return result;
}

void raiseDiagnostic(std::string_view errors) {
  static const std::regex included(R"(^(?:In file included|\s+) from (.+?):(\d+)(?::\d+)?[,:]$)");
  static const std::regex located(R"(^(.+?):(\d+):(?:(\d+):)? (?:fatal )?error: (.*)$)");
  std::int32_t includeLine = 0;
  std::string firstLine;
  for (const std::string_view line : splitLines(errors)) {
    const std::string text(line);
    std::smatch match;
    if (std::regex_match(text, match, included)) {
      if (match[1].str() == kMainFile) includeLine = toLineNumber(match[2].str());
    } else if (std::regex_match(text, match, located)) {
      const bool main = match[1].str() == kMainFile;
      const std::int32_t lineNumber = toLineNumber(match[2].str());
      const std::int32_t column = match[3].matched ? toLineNumber(match[3].str()) : 1;
      throw PreprocessorError(
          "C preprocessor: " + match[4].str(),
          {main ? std::string() : match[1].str(), lineNumber, main ? lineNumber : includeLine}, column);
    } else if (!text.starts_with("In file included") && !text.starts_with(" ")) {
      includeLine = 0;
    }
    if (firstLine.empty() && !text.empty()) firstLine = text;
  }
  throw std::runtime_error("C preprocessor: " + (firstLine.empty() ? std::string("failed") : firstLine));
}

}  // namespace preprocessing

}  // namespace morvane
