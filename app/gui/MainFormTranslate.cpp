// TMainForm::TranslateProc: the window side of a translation. The core Translator
// does the work; the window marks the run in the editors and the status pane, shows
// the progress window and applies the result. A run cannot be started from within
// another: Translate is disabled and the C editor read-only until it ends; the
// Pascal editor and its tools too, since the run replaces what they would change.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <exception>

#include "app/gui/ClassicLineTrace.h"
#include "app/gui/DialogProvider.h"
#include "app/gui/GuiTexts.h"
#include "app/gui/MainForm.h"
#include "app/gui/SyntaxMemo.h"
#include "app/gui/TypesForm.h"

namespace morvane {

namespace {

const QColor kErrorLineColour(255, 0, 0);

QString filePlace(const std::string& file, std::int32_t line, std::int32_t column) {
  return QStringLiteral("%1:%2:%3: ").arg(QString::fromLocal8Bit(file.c_str())).arg(line).arg(column);
}

// The message (an error inside an included file names its place), then the syntax
// note on a line of its own, its place before it.
QString errorToolTip(const TranslationResult& result) {
  QString tip = result.file.empty()
                    ? latin1Text(result.message)
                    : filePlace(result.file, result.fileLine, result.fileOffset) + latin1Text(result.message);
  if (result.note) {
    const SyntaxNote& note = *result.note;
    tip += QLatin1Char('\n');
    tip += note.file.empty() ? QStringLiteral("%1:%2: ").arg(note.line).arg(note.column)
                             : filePlace(note.file, note.line, note.column);
    tip += QStringLiteral("note: ") + latin1Text(noteText(note));
  }
  return tip;
}

}  // namespace

void TMainForm::setRunning(bool running) {
  translating_ = running;
  for (QAction* action : blockedWhileRunning_) action->setEnabled(!running);
  cmemo_->setReadOnly(running);
  pascalMemo_->setReadOnly(running);
}

TranslationRequest TMainForm::translationRequest() {
  TranslationRequest request;
  request.cText = cmemo_->wholeText();
  request.fragmentMode = pieceofcpde1_->isChecked();
  request.userTypes = typesform_->rows();
  request.editorLineCount = cmemo_->lineCount();
  request.typedefNames = typedefnames1_->isChecked();
  request.preprocess = preprocessor1_->isChecked();
  request.standardTypes = standardtypes1_->isChecked();
  if (!cFileFolder_.isEmpty()) request.sourceFolder = toPath(cFileFolder_).string();
  // Folders are file names; a macro's value is C text, 8-bit as the editor's.
  for (const QString& folder : includesAndMacros_.includeFolders)
    request.includeFolders.push_back(toPath(folder).string());
  for (const QString& definition : includesAndMacros_.definitions)
    request.definitions.push_back(latin1Bytes(definition));
  return request;
}

void TMainForm::TranslateProc() {
  if (translating_) return;
  liveTimer_->stop();
  if (output() == Output::FreePascalProgram) {
    startFreePascal(false);
    return;
  }
  TranslationRequest request = translationRequest();
  classicTrace_->attachTo(request);

  setRunning(true);
  cmemo_->resetLineColours();
  status_->setText(kStatusTranslatingText);
  status_->setToolTip({});
  status_->repaint();
  QCoreApplication::processEvents();
  progressfrm_->TranslationDone = false;
  progressfrm_->bar()->setValue(0);
  progressfrm_->show();
  progress_.restart();

  TranslationResult result;
  try {
    result = translator_.translate(request, &progress_);
  } catch (const std::exception& error) {
    result = {};
    result.status = TranslationStatus::OtherError;
    result.message = error.what();
  }
  progressfrm_->TranslationDone = true;
  progressfrm_->close();
  if (QApplication::activeWindow() == nullptr || QApplication::activeWindow() == progressfrm_)
    activateWindow();
  setRunning(false);
  showResult(result);
  if (closeRequested_) close();
}

void TMainForm::showResult(const TranslationResult& result, bool live) {
  switch (result.status) {
    case TranslationStatus::Clean:
      status_->setText(kStatusSuccessText);
      break;
    case TranslationStatus::Stopped:
      break;  // the status text stays as it is
    case TranslationStatus::EngineError:
      status_->setText(kStatusErrorText);
      // An error inside an included file: the C editor marks the #include line.
      status_->setToolTip(errorToolTip(result));
      cmemo_->setLineColour(result.line, kErrorLineColour);
      if (live) break;
      // The consumer's position: column first, line second, both as it counts them.
      cmemo_->setCaret(result.offset, result.line);
      cmemo_->setFocus();
      break;
    case TranslationStatus::OtherError:
      // Not a fault of the C text at a known place: the reason is shown and the Pascal
      // editor keeps what it had.
      status_->setText(kStatusErrorText);
      status_->setToolTip(latin1Text(result.message));
      if (!live) dialogs_->showError(this, latin1Text(result.message));
      return;
  }
  showPascalText(result.pascalText, live);
  // The declarations' links hold for the text as the parse read it: not through cpp,
  // nor with the fragment's wrapper lines cut off.
  const bool traced = !pieceofcpde1_->isChecked() && !preprocessor1_->isChecked();
  useLinks(traced ? classicTrace_->links(translator_.outputText()) : LineLinks());
}

}  // namespace morvane
