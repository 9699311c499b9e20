// One-constant macro bodies: the body is read by the C lexer's own table and its
// constant token written by translate's pascalConstant, so a kept name has the value
// that the same constant written in the text gets.
#include "preprocess/MacroConstants.h"

#include <cctype>
#include <memory>
#include <span>

#include "cgrammar/CSymbols.h"
#include "cgrammar/CTables.h"
#include "engine/EngineError.h"
#include "lexer/LexConsumer.h"
#include "lexer/Lexer.h"
#include "translate/CConstants.h"

namespace morvane {

namespace {

namespace tok = cgrammar::tok;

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

struct Token {
  std::int32_t kind = 0;
  std::string text;
  std::int32_t offset = 0;
};

// The C tokens of the text, or nothing when the lexer finds an invalid one.
std::optional<std::vector<Token>> cTokens(std::string_view text) {
  static const std::unique_ptr<LexTable> table = cgrammar::loadLexTable();
  LexStringConsumer consumer(text);
  Lexer lexer(&consumer, table.get());
  std::vector<Token> tokens;
  try {
    while (RefPtr<Lexeme> lexeme = lexer.nextLexeme())
      tokens.push_back({lexeme->token(), std::string(lexeme->view()), lexeme->offset()});
  } catch (const EngineError&) {
    return std::nullopt;
  }
  return tokens;
}

bool isIntegerConstant(std::int32_t kind) {
  return kind == tok::kDecimalConstant || kind == tok::kOctalConstant || kind == tok::kHexConstant;
}

bool isNumberConstant(std::int32_t kind) {
  return isIntegerConstant(kind) || kind == tok::kFloatDotConstant || kind == tok::kFloatFractionConstant ||
         kind == tok::kFloatExponentConstant;
}

// The value of a number, which the lexer reads as one token; a long long constant
// ("10ULL") it reads as an integer constant with the extra L as a name right after
// it: with that L dropped, as the preprocessor step drops it, it is one constant.
std::optional<std::string> numberValue(std::span<const Token> tokens) {
  if (tokens.size() == 1 && isNumberConstant(tokens[0].kind))
    return pascalConstant(tokens[0].kind, tokens[0].text);
  if (tokens.size() != 2 || !isIntegerConstant(tokens[0].kind) || tokens[1].kind != tok::kIdentifier ||
      tokens[1].offset != tokens[0].offset + static_cast<std::int32_t>(tokens[0].text.size()))
    return std::nullopt;
  std::string number = tokens[0].text + tokens[1].text;
  const std::size_t drop = droppedLongLongL(number);
  if (drop == std::string_view::npos) return std::nullopt;
  number.erase(drop, 1);
  const std::optional<std::vector<Token>> shorter = cTokens(number);
  if (!shorter || shorter->size() != 1 || !isIntegerConstant(shorter->front().kind)) return std::nullopt;
  return pascalConstant(shorter->front().kind, shorter->front().text);
}

// One character constant or one string literal.
std::optional<std::string> literalValue(std::span<const Token> tokens) {
  if (tokens.size() == 1 && tokens[0].kind != tok::kStringOpen)
    return pascalConstant(tokens[0].kind, tokens[0].text);
  if (tokens.empty() || tokens.front().kind != tok::kStringOpen || tokens.back().kind != tok::kStringClose)
    return std::nullopt;
  if (tokens.size() == 2) return pascalConstant(tok::kStringText, "");
  if (tokens.size() == 3 && tokens[1].kind == tok::kStringText)
    return pascalConstant(tok::kStringText, tokens[1].text);
  return std::nullopt;
}

}  // namespace

std::size_t droppedLongLongL(std::string_view number) {
  const std::string_view suffix = integerSuffix(number);
  std::size_t doubled = suffix.find("ll");
  if (doubled == std::string_view::npos) doubled = suffix.find("LL");
  return doubled == std::string_view::npos ? doubled : number.size() - suffix.size() + doubled;
}

std::optional<std::string> pascalConstantValue(std::string_view body) {
  const std::optional<std::vector<Token>> lexed = cTokens(body);
  if (!lexed) return std::nullopt;
  std::span<const Token> tokens = *lexed;
  // Parentheses around the whole value, as in (-1), add nothing.
  while (tokens.size() >= 2 && tokens.front().kind == tok::kLParen && tokens.back().kind == tok::kRParen)
    tokens = tokens.subspan(1, tokens.size() - 2);
  if (!tokens.empty() && tokens.front().kind == tok::kMinus) {
    const std::optional<std::string> number = numberValue(tokens.subspan(1));
    if (!number) return std::nullopt;
    return "-" + *number;
  }
  if (std::optional<std::string> number = numberValue(tokens)) return number;
  return literalValue(tokens);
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
