// CParser: the C parser. It is the generic Parser over the C tables and
// overrides reduce: every reduction runs the progress step, then the action
// of its production, which builds the Pascal text (SemanticText) of the new
// element from the texts of the right-hand side. With typedef names on, a
// TypedefClassifier sees every lexeme read (scanLexeme) and every reduction.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "parser/Parser.h"
#include "translate/SyntaxNote.h"
#include "translate/TypedefClassifier.h"
#include "usertypes/UserTypes.h"

namespace morvane {

// How the progress step reaches the host: once per reduction, before the action,
// setPercent with the value below and then one pump (the host decides what to show
// and how often to process its events).
class TranslationProgress {
 public:
  virtual ~TranslationProgress() = default;
  virtual void setPercent(std::int32_t percent) = 0;
  virtual void pump() = 0;
};

// The progress value: line x 100 in wrapping 32-bit arithmetic, divided as floating
// point by the editor's line count and truncated toward zero. Not clamped: line 61
// of a 60-line text shows 101. An editor without lines shows 0.
std::int32_t progressPercent(std::int32_t line, std::int32_t lineCount);

// A failure of the translation itself that is not an engine error, such as a
// USER_TYPE_NAME whose number names no entry; carries the C line.
class TranslationError : public std::runtime_error {
 public:
  TranslationError(std::int32_t line, const std::string& message)
      : std::runtime_error(message), line_(line) {}
  std::int32_t line() const noexcept { return line_; }

 private:
  std::int32_t line_;
};

// What the reduce actions use of the translation run.
struct TranslationContext {
  const UserTypeTable* userTypes = nullptr;  // user_type_name reads entry n's Pascal name
  TranslationProgress* progress = nullptr;   // may be none
  std::int32_t editorLineCount = 0;          // lines the C editor holds
  bool checkOnly = false;                    // every reduction makes an empty element: no text is built
  bool typedefNames = false;                 // identifiers that name a visible typedef reach the parser as
                                             // TYPEDEF_NAME (TypedefClassifier)
};

class CParser : public Parser {
 public:
  CParser(Lexer* lexer, ParseTable* table, const TranslationContext& context);

  // The element made by the latest translation_unit reduction of this parse, whose
  // SemanticText is what OutputText holds so far; none before the first one. The
  // driver takes its text once, when the parse ends.
  bool hasTranslationUnit() const noexcept { return latestUnit_ != nullptr; }
  const ParseStackElement* latestTranslationUnit() const noexcept { return latestUnit_.get(); }
  Text takeTranslationUnitText() noexcept { return std::move(latestUnit_->SemanticText); }

  // The syntax error whose recovery failed (the engine error then came from SyncErr):
  // set from the error's detection until its recovery succeeds.
  const std::optional<SyntaxErrorSite>& unrecoveredSyntaxError() const noexcept { return syntaxError_; }

 protected:
  RefPtr<Lexeme> scanLexeme() override;
  bool syntaxError(std::int32_t state, Lexeme& lookahead) override;
  RefPtr<ParseStackElement> reduce(std::uint32_t production, std::int32_t rhsLength) override;

 private:
  // Runs the production's action; the element is `reusable` (a child's) or a new one.
  RefPtr<ParseStackElement> buildElement(std::uint32_t production, ParseStackElement* reusable);
  RefPtr<Lexeme> scanClassified();  // the lexer's next lexeme, classified

  TranslationContext context_;
  // By production: what its reduction needs besides its action.
  static constexpr std::uint8_t kPasses = 1;           // the action passes its one child's text on
  static constexpr std::uint8_t kTranslationUnit = 2;  // the text so far of OutputText
  std::vector<std::uint8_t> plans_;
  static constexpr std::int32_t kNoLine = INT32_MIN;
  std::int32_t progressLine_ = kNoLine;  // the line the progress value was worked out for
  std::int32_t progressValue_ = 0;
  RefPtr<ParseStackElement> latestUnit_;

  std::unique_ptr<TypedefClassifier> typedefs_;  // none without typedef names
  std::optional<SyntaxErrorSite> syntaxError_;
};

}  // namespace morvane
