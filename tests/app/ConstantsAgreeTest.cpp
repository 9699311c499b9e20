// A macro kept as a Pascal constant gets the value that the same constant written in
// the C text gets: every constant and string literal of the golden inputs, read by
// the C lexer, goes through the preprocessor step's macro path and through a
// translation, and the two values must be the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/core/Translator.h"
#include "cgrammar/CSymbols.h"
#include "cgrammar/CTables.h"
#include "engine/EngineError.h"
#include "lexer/LexConsumer.h"
#include "lexer/Lexer.h"
#include "preprocess/MacroConstants.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
namespace tok = cgrammar::tok;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The constants and string literals of a C text as written, up to a token the lexer
// cannot read (some golden cases hold one on purpose).
void collectConstants(const std::string& text, LexTable& table, std::set<std::string>& constants) {
  LexStringConsumer consumer(text);
  Lexer lexer(&consumer, &table);
  std::string literal;
  try {
    while (RefPtr<Lexeme> lexeme = lexer.nextLexeme()) {
      const std::int32_t token = lexeme->token();
      if (token >= tok::kOctalConstant && token <= tok::kFloatExponentConstant)
        constants.emplace(lexeme->view());
      if (token == tok::kStringOpen) literal.clear();
      if (token == tok::kStringOpen || token == tok::kStringText) literal += lexeme->view();
      if (token == tok::kStringClose) constants.insert(literal + std::string(lexeme->view()));
    }
  } catch (const EngineError&) {
  }
}

// The value that the constant reduce actions write: "x = C;" as a fragment gives
// "x := VALUE;".
std::string translatedValue(Translator& translator, const std::string& constant) {
  TranslationRequest request;
  request.cText = "x = " + constant + ";";
  request.fragmentMode = true;
  const TranslationResult result = translator.translate(request);
  EXPECT_EQ(result.status, TranslationStatus::Clean) << constant << ": " << result.message;
  const std::string prefix = "x := ";
  const std::string suffix = ";\r\n";
  if (!result.pascalText.starts_with(prefix) || !result.pascalText.ends_with(suffix)) {
    ADD_FAILURE() << constant << " gave " << result.pascalText;
    return {};
  }
  return result.pascalText.substr(prefix.size(), result.pascalText.size() - prefix.size() - suffix.size());
}

TEST(ConstantsAgree, MacroValuesAreTheTranslatedValuesOfTheGoldenConstants) {
  const std::unique_ptr<LexTable> table = cgrammar::loadLexTable();
  std::set<std::string> constants;
  for (const auto& entry : fs::directory_iterator(fs::path(MORVANE_SOURCE_DIR) / "tests/golden/cases"))
    if (entry.path().extension() == ".c") collectConstants(readFile(entry.path()), *table, constants);
  ASSERT_GT(constants.size(), 20u);
  Translator translator;
  for (const std::string& constant : constants) {
    const std::optional<std::string> macro = pascalConstantValue(constant);
    ASSERT_TRUE(macro.has_value()) << constant;
    EXPECT_EQ(*macro, translatedValue(translator, constant)) << constant;
  }
}

}  // namespace
}  // namespace morvane
