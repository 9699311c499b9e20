// ClassicLineTrace: the line links of a classic translation. It watches the parse
// and keeps, beside the parser's stack, the first and last C tokens of each element.
// Each top-level declaration spans the C lines of its tokens, and its Pascal text is
// the external_declaration text that the translation unit appends, so the unit's
// text splits at the declarations' sizes. Each statement spans the C lines of its
// tokens too; its text (up to kLongestPlacedStatement) is kept until its
// declaration completes, and it is linked where StatementPlacement finds that text
// in the declaration's. Not one byte of the output changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/Translator.h"
#include "app/gui/LineLinks.h"
#include "parser/Parser.h"

namespace morvane {

class ClassicLineTrace : public ParseObserver {
 public:
  // Makes the request report to this trace, which must outlive the run. Without
  // `statements` only the top-level declarations are traced, at a small part of the
  // cost (statements take about 40 % of a translation's time).
  void attachTo(TranslationRequest& request, bool statements = true);

  void onShift(const Lexeme& lexeme, std::int32_t newState) override;
  void onReduce(std::int32_t production, std::int32_t rhsLength) override;
  void onAccept() override {}

  // The links of the traced declarations and their placed statements in `unitText`,
  // the translation unit's text that the run left (the translator's OutputText);
  // none when that text is not what the traced declarations add up to (a run that
  // completed no declaration).
  LineLinks links(std::string_view unitText) const;

 private:
  // The C tokens of a stack element: their ordinals (0: none, an empty phrase) and
  // lines.
  struct Tokens {
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int32_t firstLine = 0;
    std::int32_t lastLine = 0;
  };
  struct Declaration {
    std::int32_t cFirst = 0;
    std::int32_t cLast = 0;
    std::size_t pascalBytes = 0;
  };
  // A statement of the declaration under way; its text at textOffset in texts_.
  struct PendingStatement {
    Tokens tokens;
    std::size_t textOffset = 0;
    std::size_t textBytes = 0;
  };
  struct Statement {
    std::int32_t cFirst = 0;
    std::int32_t cLast = 0;
    std::size_t declaration = 0;   // index in declarations_
    std::size_t pascalOffset = 0;  // in the declaration's text
    std::size_t pascalBytes = 0;
  };

  // Makes tokens_ as deep as the parser's stack: the error recovery pops and pushes
  // without telling.
  void fitToStack(std::int32_t count);
  void keepStatement(const Tokens& tokens, std::string_view text);
  void completeDeclaration(const Tokens& tokens, std::string_view text);

  const Parser* parser_ = nullptr;
  bool statementsTraced_ = true;
  // Declarations only: the lines of the first and last token since the last one.
  std::int32_t firstLine_ = 0;
  std::int32_t lastLine_ = 0;
  std::int64_t shifted_ = 0;
  std::vector<Tokens> tokens_;  // one per element of the parser's stack
  std::vector<PendingStatement> pending_;
  std::string texts_;
  std::vector<Declaration> declarations_;
  std::vector<Statement> statements_;
};

}  // namespace morvane
