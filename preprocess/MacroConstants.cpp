// One-constant macro bodies: the token is recognised as the C token definition
// reads it (cgrammar/CTokens.lex) and converted with the constant actions' own
// digit-string functions, so a kept name has the value a written constant gets.
#include "preprocess/MacroConstants.h"

#include <cctype>
#include <regex>

#include "translate/DigitStrings.h"

namespace morvane {

namespace {

constexpr std::string_view kIntegerSuffixes = "lLuU";
constexpr std::string_view kFloatSuffixes = "lLfF";
constexpr std::size_t kMaxStringBody = 255;

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool matches(std::string_view text, const std::regex& pattern) {
  return std::regex_match(text.begin(), text.end(), pattern);
}

// The suffix of an integer constant's pp-number ("10ULL": "ULL"), or an empty view
// when the pp-number is no integer constant.
std::string_view integerSuffix(std::string_view number) {
  std::size_t end = number.size();
  while (end > 0 && (number[end - 1] == 'u' || number[end - 1] == 'U' || number[end - 1] == 'l' ||
                     number[end - 1] == 'L'))
    --end;
  const bool hex = number.size() > 2 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X');
  const std::size_t first = hex ? 2 : 0;
  if (end <= first) return {};
  for (std::size_t i = first; i < end; ++i) {
    if (!(hex ? std::isxdigit(static_cast<unsigned char>(number[i])) : number[i] >= '0' && number[i] <= '9'))
      return {};
  }
  return number.substr(end);
}

// The Pascal text of one number token as the lexer reads it, or nothing.
std::optional<std::string> lexerNumberValue(std::string_view token) {
  static const std::regex hex("0[xX][0-9A-Fa-f]+([uU][lL]?|[lL][uU]?)?");
  static const std::regex octal("0[0-7]*([uU][lL]?|[lL][uU]?)?");
  static const std::regex decimal("[1-9][0-9]*([uU][lL]?|[lL][uU]?)?");
  static const std::regex floating(
      "([0-9]+\\.([eE][0-9]+)?|[0-9]*\\.[0-9]+([eE][0-9]+)?|[0-9]+[eE][0-9]+)[fFlL]?");
  if (matches(token, hex)) return "$" + std::string(stripSuffix(token, kIntegerSuffixes).substr(2));
  if (matches(token, octal)) return std::to_string(OctalToInt(token));
  if (matches(token, decimal)) return std::string(stripSuffix(token, kIntegerSuffixes));
  if (matches(token, floating)) return std::string(stripSuffix(token, kFloatSuffixes));
  return std::nullopt;
}

// The same for a long long constant, which the preprocessor step gives one L less.
std::optional<std::string> numberValue(std::string_view token) {
  const std::size_t drop = droppedLongLongL(token);
  if (drop == std::string_view::npos) return lexerNumberValue(token);
  return lexerNumberValue(std::string(token.substr(0, drop)) + std::string(token.substr(drop + 1)));
}

// A character constant as productions 7 to 9 write it.
std::optional<std::string> characterValue(std::string_view token) {
  static const std::regex octalEscape("L?'\\\\[0-7]{1,3}'");
  static const std::regex hexEscape("L?'\\\\[xX][0-9A-Fa-f]{1,3}'");
  static const std::regex plain("L?'[^\t\n]+'");
  if (!matches(token, plain)) return std::nullopt;
  std::string_view body = token.front() == 'L' ? token.substr(1) : token;
  if (matches(token, octalEscape)) {
    return "#" + std::to_string(OctalToInt("0" + std::string(body.substr(2, body.size() - 3))));
  }
  if (matches(token, hexEscape)) {
    const auto value =
        static_cast<std::uint32_t>(HexToInt("0" + std::string(body.substr(2, body.size() - 3))));
    return "'" + std::string(1, static_cast<char>(value & 0xFFu)) + "'";
  }
  return std::string(body);
}

// One string literal, its body copied byte for byte and cut as production 12 cuts it.
std::optional<std::string> stringValue(std::string_view token) {
  static const std::regex literal("L?\"([^\"\\\\\n]|\\\\.)*\"");
  if (!matches(token, literal)) return std::nullopt;
  std::string_view body = token.substr(token.front() == 'L' ? 2 : 1);
  body.remove_suffix(1);
  return "'" + std::string(body.substr(0, kMaxStringBody)) + "'";
}

}  // namespace

std::size_t droppedLongLongL(std::string_view number) {
  const std::string_view suffix = integerSuffix(number);
  std::size_t doubled = suffix.find("ll");
  if (doubled == std::string_view::npos) doubled = suffix.find("LL");
  return doubled == std::string_view::npos ? doubled : number.size() - suffix.size() + doubled;
}

std::optional<std::string> pascalConstantValue(std::string_view body) {
  body = trimmed(body);
  // Parentheses around the whole value, as in (-1), add nothing.
  while (body.size() >= 2 && body.front() == '(' && body.back() == ')')
    body = trimmed(body.substr(1, body.size() - 2));
  if (body.empty()) return std::nullopt;
  if (body.front() == '-') {
    const std::optional<std::string> number = numberValue(trimmed(body.substr(1)));
    if (!number) return std::nullopt;
    return "-" + *number;
  }
  if (std::optional<std::string> number = numberValue(body)) return number;
  if (std::optional<std::string> character = characterValue(body)) return character;
  return stringValue(body);
}

std::vector<std::string> constBlockLines(const std::vector<MacroConstant>& constants) {
  std::vector<std::string> lines;
  if (constants.empty()) return lines;
  lines.reserve(constants.size() + 1);
  lines.emplace_back("const");
  for (const MacroConstant& constant : constants)
    lines.push_back(constant.name + " = " + constant.value + ";");
  return lines;
}

}  // namespace morvane
