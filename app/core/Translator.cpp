// The translation driver's GUI-free steps: prepare the C text, load the tables once,
// run lexer and CParser over it, and turn OutputText into the Pascal editor's
// lines. Every failure comes back as a status; nothing escapes translate().
#include "app/core/Translator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>

#include "app/core/EditorLines.h"
#include "app/core/SourceStage.h"
#include "cgrammar/CTables.h"
#include "engine/EngineError.h"
#include "lexer/LexConsumer.h"
#include "lexer/LexTable.h"
#include "lexer/Lexer.h"
#include "parser/ParseTable.h"

namespace morvane {

std::string prepareLexerText(std::string_view cText, bool fragmentMode, const UserTypeRows& rows,
                             UserTypeTable& table) {
  // The user types are substituted in a copy only when there are any.
  FillUserTypeTable(table, rows);
  std::string substituted;
  std::string_view source = cText;
  if (table.count() > 0) {
    substituted.assign(cText);
    SubstituteUserTypes(substituted, table);
    source = substituted;
  }
  std::string text;
  text.reserve(source.size() + (fragmentMode ? kFragmentOpening.size() + kFragmentClosing.size() : 0));
  if (fragmentMode) text += kFragmentOpening;
  // Every CR dropped, wherever it stands: the lexer sees LF-only line ends.
  for (std::size_t at = 0; at < source.size();) {
    const void* cr = std::memchr(source.data() + at, '\r', source.size() - at);
    const std::size_t end = cr != nullptr ? static_cast<const char*>(cr) - source.data() : source.size();
    text.append(source.substr(at, end - at));
    at = end + 1;
  }
  if (fragmentMode) text += kFragmentClosing;
  return text;
}

TableLoaders TableLoaders::embedded() {
  return {[] { return cgrammar::loadLexTable(); }, [] { return cgrammar::loadParseTable(); }};
}

Translator::Translator() : Translator(TableLoaders::embedded()) {}
Translator::Translator(TableLoaders loaders) : loaders_(std::move(loaders)) {}
Translator::~Translator() = default;

void Translator::loadTables() {
  if (!lexTable_) lexTable_ = loaders_.lexTable();
  if (!parseTable_) parseTable_ = loaders_.parseTable();
}

TranslationResult Translator::translate(const TranslationRequest& request, TranslationProgress* progress) {
  TranslationResult result;
  auto otherError = [&result](std::string message) {
    result.status = TranslationStatus::OtherError;
    result.message = std::move(message);
  };
  std::optional<SourceStage> source;
  try {
    source.emplace(request);  // the real-C options: the text through cpp, the standard types
    if (source->preprocessed()) result.includedFiles = source->preprocessed()->includedFiles;
    runParse(source->request(), progress, result);
    source->mapPositions(result);
  } catch (const PreprocessorError& e) {
    SourceStage::report(e, result);
  } catch (const EngineError& e) {
    // Only the table loads raise it here: outside the parse it is no engine error.
    otherError(e.what());
  } catch (const std::bad_alloc&) {
    otherError("Out of memory");
  } catch (const std::exception& e) {
    otherError(e.what());
  }

  if (request.checkOnly) return result;
  // The Pascal editor shows OutputText in every case; after an error it holds the
  // declarations completed so far, or an earlier run's text.
  try {
    // In fragment mode without the procedure heading, the body's opening line and its
    // closing line (the last line, then the first, then the first again).
    result.pascalText =
        request.fragmentMode ? editorText(outputText_.view(), 2, 1) : editorText(outputText_.view());
    if (source) source->addConstants(result.pascalText);
  } catch (const std::bad_alloc&) {
    result.pascalText.clear();
    otherError("Out of memory");
  }
  return result;
}

void Translator::runParse(const TranslationRequest& request, TranslationProgress* progress,
                          TranslationResult& result) {
  std::string text = prepareLexerText(request.cText, request.fragmentMode, request.userTypes, userTypes_);
  TranslationContext context;
  context.userTypes = &userTypes_;
  context.progress = progress;
  context.checkOnly = request.checkOnly;
  context.typedefNames = request.typedefNames;
  context.editorLineCount =
      request.editorLineCount >= 0
          ? request.editorLineCount
          : static_cast<std::int32_t>(std::min<std::size_t>(countEditorLines(request.cText), INT32_MAX));

  loadTables();

  // The whole text, NUL bytes included: a NUL is an invalid token, not the end.
  LexStringConsumer consumer{std::move(text)};
  Lexer lexer(&consumer, lexTable_.get());
  std::unique_ptr<CParser> parser;
  try {
    parser = std::make_unique<CParser>(&lexer, parseTable_.get(), context);
    parser->setObserver(request.observer);
    if (request.parserReady) request.parserReady(*parser);
    result.status = parser->parse() ? TranslationStatus::Stopped : TranslationStatus::Clean;
  } catch (const EngineError& e) {
    result.status = TranslationStatus::EngineError;
    result.code = e.code();
    result.message = e.what();
    result.line = consumer.line();
    result.offset = consumer.offset();
    if (e.place() != nullptr && e.code() == code::kInvalidToken)
      result.invalidToken =
          TranslationResult::InvalidToken{e.place()->line, e.place()->offset, e.place()->text};
    if (parser && parser->unrecoveredSyntaxError())
      result.note = syntaxNote(*parseTable_, *parser->unrecoveredSyntaxError(), result.line, result.offset);
  } catch (...) {
    // Not an engine error: translate() reports it. What was translated so far stays.
    if (parser && parser->hasTranslationUnit()) outputText_ = parser->takeTranslationUnitText();
    throw;
  }
  // Taken once, at the end: the latest translation_unit text of this run, if any.
  if (parser && parser->hasTranslationUnit()) outputText_ = parser->takeTranslationUnitText();
}

}  // namespace morvane
