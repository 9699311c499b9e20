// The real-C options between the request and the parse: the request as the parse
// sees it (the text through the C preprocessor, the standard types added to the
// user's), and the way back from the parse: error positions in the user's own
// files, and the const block of the macros kept as names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/Translator.h"
#include "preprocess/Preprocessor.h"

namespace morvane {

class SourceStage {
 public:
  // Runs the preprocessor when the request asks for it: PreprocessorError,
  // PreprocessorMissing or std::runtime_error when it fails. The request must
  // outlive the stage.
  explicit SourceStage(const TranslationRequest& request);

  // What the parse reads: the request itself when no option changes it.
  const TranslationRequest& request() const noexcept { return adjusted_ ? *adjusted_ : original_; }
  const std::optional<PreprocessedText>& preprocessed() const noexcept { return preprocessed_; }

  // An EngineError's line and offset, the invalid token's place (and the message
  // written with it) and the syntax note's place, taken from the preprocessed text to
  // the user's files.
  void mapPositions(TranslationResult& result) const;
  // The const block of the macros kept as names, before the Pascal editor's text.
  void addConstants(std::string& pascalText) const;

  // A preprocessor error as the result of a run: an error at its place.
  static void report(const PreprocessorError& error, TranslationResult& result);

 private:
  const TranslationRequest& original_;
  std::optional<TranslationRequest> adjusted_;
  std::optional<PreprocessedText> preprocessed_;
};

}  // namespace morvane
