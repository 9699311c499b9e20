// TMainForm's linked lines and live translation. The caret's line in one editor
// gives the lines linked to it in the other a soft background; an edit of either
// text drops the links until the next translation. With "Translate as you type" an
// edit of the C text starts a translation kLivePause after the last keystroke, for
// texts up to kLiveLimit: the classic one on the GUI thread without the progress
// window, the Free Pascal one on its thread; an error marks its line and leaves the
// caret and the focus where they are.
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <exception>

#include "app/gui/ClassicLineTrace.h"
#include "app/gui/FreePascalRun.h"
#include "app/gui/MainForm.h"
#include "app/gui/ProgressForm.h"
#include "app/gui/SyntaxMemo.h"

namespace morvane {

void TMainForm::wireLinksAndLiveRuns() {
  classicTrace_ = std::make_unique<ClassicLineTrace>();
  freePascalRun_ = new FreePascalRun(this);
  connect(freePascalRun_, &FreePascalRun::finished, this, &TMainForm::freePascalFinished);
  connect(freePascalRun_, &FreePascalRun::progressed, this, [this](int percent) {
    if (!liveRunning_) progressfrm_->bar()->setValue(percent);
  });
  connect(progressfrm_, &Tprogressfrm::cancelRequested, freePascalRun_, &FreePascalRun::cancel);
  liveTimer_ = new QTimer(this);
  liveTimer_->setSingleShot(true);
  liveTimer_->setTimerType(Qt::PreciseTimer);  // a coarse timer may fire 5 % early
  liveTimer_->setInterval(kLivePause);
  connect(liveTimer_, &QTimer::timeout, this, &TMainForm::liveRun);
  for (SyntaxMemo* editor : {cmemo_, pascalMemo_}) {
    connect(editor, &QsciScintilla::cursorPositionChanged, this, [this, editor] {
      if (!showingResult_) followCaret(editor);
    });
    connect(editor, &QsciScintilla::textChanged, this, [this, editor] {
      if (showingResult_) return;
      forgetLinks();
      if (editor == cmemo_) scheduleLiveRun();
    });
  }
}

void TMainForm::followCaret(SyntaxMemo* editor) {
  SyntaxMemo* other = editor == cmemo_ ? pascalMemo_ : cmemo_;
  const std::int32_t line = editor->caretLine();
  editor->setLinkedLines({});
  other->setLinkedLines(editor == cmemo_ ? links_.pascalLinesOf(line) : links_.cLinesOf(line));
}

void TMainForm::useLinks(LineLinks links) {
  // The lines show when a caret next moves.
  links_ = std::move(links);
  cmemo_->setLinkedLines({});
  pascalMemo_->setLinkedLines({});
}

void TMainForm::forgetLinks() {
  if (links_.empty() && cmemo_->linkedLines().empty() && pascalMemo_->linkedLines().empty()) return;
  useLinks({});
}

void TMainForm::showPascalText(const std::string& text, bool keepView) {
  showingResult_ = true;
  int line = 0;
  int index = 0;
  pascalMemo_->getCursorPosition(&line, &index);
  const int firstShown = pascalMemo_->firstVisibleLine();
  pascalMemo_->setWholeText(text);
  if (keepView) {
    // A live run must not throw the reader back to the top at every pause.
    pascalMemo_->setCursorPosition(line, index);
    pascalMemo_->setFirstVisibleLine(firstShown);
  }
  showingResult_ = false;
}

void TMainForm::scheduleLiveRun() {
  if (translateAsType1_->isChecked() && !translating_) liveTimer_->start();
}

void TMainForm::liveRun() {
  if (translating_ || !translateAsType1_->isChecked()) return;
  if (liveLimit_ >= 0 && cmemo_->byteCount() > liveLimit_) {
    statusBar()->showMessage(
        QStringLiteral("The C text is over %1 KB: Translate translates it").arg(liveLimit_ / 1024),
        kOpenNoteTime);
    return;
  }
  if (output() == Output::FreePascalProgram) {
    startFreePascal(true);
    return;
  }
  TranslationRequest request = translationRequest();
  classicTrace_->attachTo(request, cmemo_->byteCount() <= kLiveStatementLinksLimit);
  TranslationResult result;
  try {
    result = translator_.translate(request);
  } catch (const std::exception& error) {
    result = {};
    result.status = TranslationStatus::OtherError;
    result.message = error.what();
  }
  cmemo_->resetLineColours();
  status_->setToolTip({});
  showResult(result, true);
}

}  // namespace morvane
