// morvane-cli's views of the engines: the lexemes of a text (--tokens), a parse
// without translation (--check), the parser's actions as they happen (--trace), and
// the embedded table images (--dump-table). The text is prepared as for a
// translation (user types when given, CRs dropped, the fragment wrapper when asked,
// the real-C options).
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <span>

#include "app/core/SourceStage.h"
#include "app/core/Translator.h"
#include "cgrammar/CGrammar.h"
#include "cgrammar/CTables.h"
#include "cgrammar/EmbeddedResource.h"
#include "cli/Cli.h"
#include "engine/EngineError.h"
#include "lexer/LexConsumer.h"
#include "lexer/LexTable.h"
#include "lexer/Lexer.h"
#include "parser/Parser.h"

namespace morvane::cli {

namespace {

class TracePrinter : public ParseObserver {
 public:
  void onShift(const Lexeme& lexeme, std::int32_t) override {
    std::cout << "shift " << symbol(lexeme.token()) << " " << escapeText(lexeme.view()) << "\n";
  }
  void onReduce(std::int32_t production, std::int32_t rhsLength) override {
    const std::string_view rule = cgrammar::productionRule(production);
    std::cout << "reduce " << production << " ";
    if (rule.empty())
      std::cout << "(" << rhsLength << " symbols)";
    else
      std::cout << rule;
    std::cout << "\n";
  }
  void onAccept() override { std::cout << "accept\n"; }

 private:
  static std::string symbol(std::int32_t token) {
    const std::string_view name = cgrammar::symbolName(token);
    return name.empty() ? std::to_string(token) : std::string(name);
  }
};

// With --preprocess the lexemes are those of the preprocessed text, on its lines.
std::string preparedText(const Options& options, const std::string& file) {
  const TranslationRequest request = translationRequest(options, file, readUserTypes(options.typesFile));
  const SourceStage source(request);
  UserTypeTable table;
  return prepareLexerText(source.request().cText, request.fragmentMode, source.request().userTypes, table);
}

std::string onlyFile(const Options& options, const char* mode) {
  if (options.files.size() != 1) throw UsageError(std::string(mode) + " takes exactly one input file");
  return options.files.front();
}

// Runs the work with the lexer over the prepared text; maps failures to the exit
// codes.
template <class Work>
int withLexer(const Options& options, const std::string& file, Work work) {
  std::string text;
  try {
    text = preparedText(options, file);
  } catch (const UserTypeOverflow& e) {
    printError(file, e.what());
    return kExitTranslationError;
  } catch (const PreprocessorError& e) {
    TranslationResult result;
    SourceStage::report(e, result);
    printResultError(file, result);
    return kExitTranslationError;
  } catch (const PreprocessorMissing& e) {
    printError(file, e.what());
    return kExitTranslationError;
  }
  std::unique_ptr<LexTable> lexTable;
  try {
    lexTable = cgrammar::loadLexTable();
  } catch (const std::exception& e) {
    printError(file, e.what());
    return kExitTranslationError;
  }
  LexStringConsumer consumer{std::string_view(text)};
  Lexer lexer(&consumer, lexTable.get());
  try {
    return work(lexer);
  } catch (const EngineError& e) {
    printEngineError(file, consumer.line(), consumer.offset(), e.what());
    return kExitTranslationError;
  }
}

// Lexes and parses through the translator in its check-only mode.
int parseFile(const Options& options, const std::string& file, ParseObserver* observer) {
  TranslationRequest request = translationRequest(options, file, readUserTypes(options.typesFile));
  request.checkOnly = true;
  request.observer = observer;
  Translator translator;
  return reportOutcome(file, translator.translate(request));
}

}  // namespace

int runTokens(const Options& options) {
  const std::string file = onlyFile(options, "--tokens");
  return withLexer(options, file, [](Lexer& lexer) {
    // The lexer always makes progress: a line break inside a string literal gives one
    // empty lexeme, then an invalid token.
    while (RefPtr<Lexeme> lexeme = lexer.nextLexeme())
      std::cout << lexeme->line() << " " << lexeme->offset() << " " << lexeme->token() << " "
                << escapeText(lexeme->view()) << "\n";
    return kExitOk;
  });
}

int runCheck(const Options& options) {
  int exitCode = kExitOk;
  for (const std::string& file : options.files)
    exitCode = std::max(exitCode, parseFile(options, file, nullptr));
  return exitCode;
}

int runTrace(const Options& options) {
  TracePrinter printer;
  return parseFile(options, onlyFile(options, "--trace"), &printer);
}

int runDumpTable(const std::string& name) {
  const std::span<const unsigned char> image = findEmbeddedResource(name);
  if (std::fwrite(image.data(), 1, image.size(), stdout) != image.size() || std::fflush(stdout) != 0)
    throw IoError("cannot write standard output");
  return kExitOk;
}

}  // namespace morvane::cli
