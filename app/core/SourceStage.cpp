// SourceStage: the options applied in order (preprocessor, then the standard
// types, which the user type substitution then finds in the expanded text), and
// the positions mapped back with SourcePositions.
#include "app/core/SourceStage.h"

#include <algorithm>
#include <cstdint>

#include "app/core/EditorLines.h"
#include "engine/EngineError.h"
#include "preprocess/SourcePositions.h"
#include "support/FileIO.h"
#include "usertypes/StandardTypes.h"

namespace morvane {

namespace {

// Builds the request the parse reads and carries the parse's results back to the user's text. The
// constructor runs first: it copies the request only when preprocessing or the standard types are
// asked for. Preprocessing replaces the C text and its line count, and the standard types are then
// merged against that expanded text. After the parse, mapPositions moves an engine error's
// positions from the preprocessed text to the user's files through mapToSource, and placeResult
// writes each position into the result. addConstants puts the macro const block before the Pascal
// text, and report turns a preprocessor failure into an error result.
std::string readIncludedFile(const std::string& file) {
  try {
    return readFileBytes(file);
  } catch (const std::exception&) {
    return {};  // no column mapping for a file that went away
  }
}

void placeResult(TranslationResult& result, const SourcePosition& position) {
  // A position with no file lies in the C text itself, so its line and column go straight into the
  // result.
  if (position.file.empty()) {
    result.line = position.line;
    result.offset = position.column;
    return;
  }
  // Inside an included file, the result's line is the C text line that led there (textLine, or 1
  // when it is 0), and the place in that file goes to fileLine and fileOffset.
  result.line = position.textLine > 0 ? position.textLine : 1;
  result.offset = 1;
  result.file = position.file;
  result.fileLine = position.line;
  result.fileOffset = position.column;
}

}  // namespace

SourceStage::SourceStage(const TranslationRequest& request) : original_(request) {
  // With neither option, adjusted_ stays empty and request() hands back the original.
  if (!request.preprocess && !request.standardTypes) return;
  adjusted_ = request;
  if (request.preprocess) {
    PreprocessorSettings settings;
    settings.includeFolders = request.includeFolders;
    settings.definitions = request.definitions;
    settings.sourceFolder = request.sourceFolder;
    settings.program = request.preprocessorProgram;
    preprocessed_ = preprocess(request.cText, settings);
    adjusted_->cText = preprocessed_->text;
    adjusted_->editorLineCount = static_cast<std::int32_t>(preprocessed_->lines.size());
  }
  // The standard types are checked against the adjusted text, so after preprocessing the typedefs
  // of included headers also hold back those standard names.
  if (request.standardTypes) adjusted_->userTypes = withStandardTypes(request.userTypes, adjusted_->cText);
}

void SourceStage::mapPositions(TranslationResult& result) const {
  // Only an engine error after preprocessing carries positions in the preprocessed text; every
  // other result is left as it is.
  if (!preprocessed_ || result.status != TranslationStatus::EngineError) return;
  const auto opening = static_cast<std::int32_t>(kFragmentOpening.size());
  auto map = [&](std::int32_t line, std::int32_t column) {
    // In fragment mode line 1 starts with the wrapper, which the source does not have.
    const bool shifted = original_.fragmentMode && line == 1 && column > opening;
    SourcePosition position = mapToSource(*preprocessed_, original_.cText, line,
                                          shifted ? column - opening : column, readIncludedFile);
    if (shifted && position.file.empty() && position.line == 1) position.column += opening;
    return position;
  };

  if (result.invalidToken) {
    // The engine's own message, written again at the token's place in the source.
    TranslationResult::InvalidToken& token = *result.invalidToken;
    const SourcePosition position = map(token.line, token.offset);
    token.line = position.line;
    token.offset = position.column;
    // The message is rebuilt so the place it states is the mapped token's place.
    result.message = EngineError(code::kInvalidToken, msg::kInvalidToken, token.line, token.offset,
                                 token.text.c_str(), static_cast<std::int32_t>(token.text.size()))
                         .what();
  }
  if (result.note) {
    SyntaxNote& note = *result.note;
    const SourcePosition position = map(note.line, note.column);
    note.file = position.file;
    note.line = position.line;
    note.column = position.column;
  }
  // Done last: placeResult overwrites line and offset, which the mappings above do not read.
  placeResult(result, map(result.line, result.offset));
}

void SourceStage::addConstants(std::string& pascalText) const {
  if (!preprocessed_) return;
  const std::vector<std::string> lines = constBlockLines(preprocessed_->constants);
  if (lines.empty()) return;
  // Each line ends in CR LF, and inserting at 0 puts the block before all of the Pascal text.
  pascalText.insert(0, joinEditorLines(lines));
}

void SourceStage::report(const PreprocessorError& error, TranslationResult& result) {
  result.status = TranslationStatus::EngineError;
  // A preprocessor error has no engine code, so the code is 0.
  result.code = 0;
  result.message = error.what();
  SourcePosition position;
  position.file = error.place().file;
  position.line = error.place().line;
  position.column = error.column();
  position.textLine = error.place().textLine;
  placeResult(result, position);
  result.includedFiles = error.includedFiles();
}

}  // namespace morvane
