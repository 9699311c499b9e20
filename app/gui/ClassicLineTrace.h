// ClassicLineTrace: the line links of a classic translation. It watches the parse:
// each top-level declaration spans the C lines of its first and last tokens, and
// its Pascal text is the external_declaration text that the translation unit
// appends, so the unit's text splits at the declarations' sizes without one byte of
// the output changing. Statements are not traced: their text is rebuilt into the
// function's and has no place of its own before the function ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/core/Translator.h"
#include "app/gui/LineLinks.h"
#include "parser/Parser.h"

namespace morvane {

class ClassicLineTrace : public ParseObserver {
 public:
  // Makes the request report to this trace, which must outlive the run.
  void attachTo(TranslationRequest& request);

  void onShift(const Lexeme& lexeme, std::int32_t newState) override;
  void onReduce(std::int32_t production, std::int32_t rhsLength) override;
  void onAccept() override {}

  // The links of the traced declarations in `unitText`, the translation unit's text
  // that the run left (the translator's OutputText); none when that text is not what
  // the traced declarations add up to (a run that completed no declaration).
  LineLinks links(std::string_view unitText) const;

 private:
  struct Declaration {
    std::int32_t cFirst = 0;
    std::int32_t cLast = 0;
    std::size_t pascalBytes = 0;
  };

  const Parser* parser_ = nullptr;
  std::vector<Declaration> declarations_;
  std::int32_t firstLine_ = 0;  // of the declaration under way; 0 before its first token
  std::int32_t lastLine_ = 0;
};

}  // namespace morvane
