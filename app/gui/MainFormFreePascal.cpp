// TMainForm and the Free Pascal output: the Output items of the Options menu, the
// translation through the Free Pascal target off the GUI thread (progress window
// with Cancel; errors shown as the classic output shows them), and Compile and run
// with its Output pane.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSplitter>
#include <QStatusBar>
#include <utility>

#include "app/core/FreePascalTarget.h"
#include "app/gui/CompileRun.h"
#include "app/gui/DialogProvider.h"
#include "app/gui/FreePascalRun.h"
#include "app/gui/GuiTexts.h"
#include "app/gui/MainForm.h"
#include "app/gui/OutputPane.h"
#include "app/gui/SyntaxMemo.h"
#include "app/gui/TypesForm.h"

namespace morvane {

namespace {

const QColor kErrorColour(255, 0, 0);
const QString kPascalTextCaption = QStringLiteral("Pascal text");
const QString kFreePascalCaption = QStringLiteral("Free Pascal program");
// Used only when the C text has no file; absoluteFilePath resolves it against the current
// directory.
const QString kUntitledSource = QStringLiteral("untitled.c");
constexpr int kOutputPanePercent = 35;  // of the Pascal pane's height, when the pane first shows

// A checkable item with an object name, added to the end of the given menu.
QAction* addCheckItem(QMenu* menu, const char* name, const QString& caption, bool checked) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(true);
  action->setChecked(checked);
  return action;
}

}  // namespace

// A QActionGroup is exclusive by default, so checking one Output item unchecks the other. Both
// items run Outputpascaltext1Click, which reads the new state from the items.
void TMainForm::createOutputItems(QMenu* options) {
  QMenu* output = options->addMenu(QStringLiteral("Output"));
  output->setObjectName(QStringLiteral("Output1"));
  output->menuAction()->setObjectName(QStringLiteral("Output1"));
  auto* choice = new QActionGroup(this);
  outputPascalText1_ = addCheckItem(output, "Outputpascaltext1", kPascalTextCaption, true);
  outputFreePascal1_ = addCheckItem(output, "Outputfreepascal1", kFreePascalCaption, false);
  for (QAction* item : {outputPascalText1_, outputFreePascal1_}) {
    choice->addAction(item);
    connect(item, &QAction::triggered, this, &TMainForm::Outputpascaltext1Click);
  }
  cComments1_ =
      addCheckItem(options, "Ccomments1", QStringLiteral("C comments in the Free Pascal program"), true);
  translateAsType1_ =
      addCheckItem(options, "Translateastype1", QStringLiteral("Translate as you type"), false);
  // Turning the option off stops any pending live timer, so a run already scheduled does not fire.
  connect(translateAsType1_, &QAction::toggled, this, [this](bool on) {
    if (!on) liveTimer_->stop();
  });
}

// Only the Free Pascal item is read; whenever it is unchecked, the output is Pascal text.
TMainForm::Output TMainForm::output() const {
  return outputFreePascal1_->isChecked() ? Output::FreePascalProgram : Output::PascalText;
}

void TMainForm::Outputpascaltext1Click() {
  pascalCaption_->setText(output() == Output::FreePascalProgram ? kFreePascalCaption : kPascalTextCaption);
}

void TMainForm::startFreePascal(bool live) {
  // pendingRun_ holds at most one waiting run. A Translate (false) overrides a waiting live run,
  // but a live request never overrides a waiting Translate. Example: pending false, then a live
  // edit: the value stays false.
  if (freePascalRun_->running()) {
    // One run at a time: a Translate during a live run waits for it, and so does
    // the live run of a later edit.
    if (!pendingRun_ || !live) pendingRun_ = live;
    // A running live run is cancelled so the waiting run starts sooner. A running Translate is
    // left to finish.
    if (liveRunning_) freePascalRun_->cancel();
    return;
  }
  FreePascalJob job;
  job.cText = cmemo_->wholeText();
  job.fragmentMode = pieceofcpde1_->isChecked();
  // The job carries copies of the editor text and of every option, so the run does not read the
  // widgets while it works.
  job.sourcePath =
      toPath(cFilePath_.isEmpty() ? QFileInfo(kUntitledSource).absoluteFilePath() : cFilePath_).string();
  job.options.sourceFolder = toPath(cFileFolder_).string();
  const TranslationRequest request = translationRequest();
  job.options.includeFolders = request.includeFolders;
  job.options.definitions = request.definitions;
  job.options.typeNames = freePascalTypeNames(request.userTypes);
  job.options.comments = cComments1_->isChecked();
  // freePascalFinished reads this flag to tell which kind of run ended.
  liveRunning_ = live;
  // Only a Translate locks the GUI, clears earlier error colours and shows the progress window
  // with Cancel.
  if (!live) {
    setRunning(true);
    cmemo_->resetLineColours();
    status_->setText(kStatusTranslatingText);
    status_->setToolTip({});
    progressfrm_->TranslationDone = false;
    progressfrm_->bar()->setValue(0);
    progressfrm_->setCancellable(true);
    progressfrm_->show();
  }
  freePascalRun_->start(std::move(job));
}

void TMainForm::freePascalFinished(const FreePascalOutcome& outcome) {
  // The flag is read before it is cleared, so the rest of this method knows which kind of run
  // finished.
  const bool live = liveRunning_;
  liveRunning_ = false;
  if (!live) {
    progressfrm_->TranslationDone = true;
    progressfrm_->setCancellable(false);
    progressfrm_->close();
    // The main window takes the focus back only when no window is active or the closed progress
    // window was the active one.
    if (QApplication::activeWindow() == nullptr || QApplication::activeWindow() == progressfrm_)
      activateWindow();
    setRunning(false);
  }
  using Kind = FreePascalOutcome::Kind;
  switch (outcome.kind) {
    case Kind::Translated:
      // A live run clears the old error colours only once a result arrives; a Translate cleared
      // them when it started.
      if (live) cmemo_->resetLineColours();
      status_->setText(kStatusSuccessText);
      status_->setToolTip({});
      freePascalView_ = outcome.view;
      showPascalText(outcome.view.pascalText, live);
      // The links come from the C line of each Pascal line; useLinks shows them at the next caret
      // move.
      useLinks(LineLinks::fromCLines(outcome.view.cLineOfPascalLine));
      break;
    case Kind::Failed:
      if (live) cmemo_->resetLineColours();
      markError(outcome.error.line, outcome.error.column, QString::fromStdString(outcome.error.message),
                live);
      break;
    case Kind::Cancelled:
      if (!live) status_->setText(QStringLiteral("Cancelled"));
      break;
    case Kind::ModuleMissing:
    case Kind::OtherError: {
      const QString reason = outcome.kind == Kind::ModuleMissing
                                 ? QStringLiteral("The Free Pascal output cannot be made: %1")
                                       .arg(QString::fromStdString(outcome.message))
                                 : QString::fromStdString(outcome.message);
      status_->setText(kStatusErrorText);
      status_->setToolTip(reason);
      // A live run shows no dialog; its reason appears only in the status tooltip.
      if (!live) dialogs_->showError(this, reason);
      break;
    }
  }
  // A close asked for during the run happens now, unless another run is waiting.
  if (closeRequested_ && !pendingRun_) {
    close();
    return;
  }
  // exchange empties pendingRun_ before the waiting run starts, so that run is not queued again. A
  // live run goes through liveRun, which checks the option and the size limit again.
  if (const std::optional<bool> next = std::exchange(pendingRun_, std::nullopt)) {
    if (*next) {
      liveRun();
    } else {
      startFreePascal(false);
    }
  }
}

void TMainForm::markError(std::int32_t line, std::int32_t column, const QString& reason, bool live) {
  status_->setText(kStatusErrorText);
  status_->setToolTip(reason);
  // A line of zero or less has no place in the C text: only the status shows the error.
  if (line <= 0) return;
  cmemo_->setLineColour(line, kErrorColour);
  if (live) return;
  // The caret goes to the error only for a Translate; a live run leaves the caret and the focus
  // alone.
  cmemo_->setCaret(column, line);
  cmemo_->setFocus();
}

void TMainForm::createOutputPane() {
  outputPane_ = new OutputPane(this);
  outputPane_->hide();  // joins the splitter when Compile and run first uses it
  compileRun_ = new CompileRun(this);
  connect(compileRun_, &CompileRun::output, outputPane_, &OutputPane::append);
  connect(compileRun_, &CompileRun::finished, this, [this](const QString& summary) {
    outputPane_->end(summary);
    // The item stays disabled if a translation started while the program ran.
    compileAndRun1_->setEnabled(!translating_);
  });
  connect(outputPane_, &OutputPane::stopRequested, compileRun_, &CompileRun::stop);
  // Choosing a Pascal line in the output moves the Pascal caret there and shows the C lines linked
  // to it.
  connect(outputPane_, &OutputPane::pascalLineChosen, this, [this](int line, int column) {
    pascalMemo_->setCaret(column, line);
    pascalMemo_->setFocus();
    followCaret(pascalMemo_);
  });
}

void TMainForm::showOutputPane() {
  // The pane is added only once; later calls leave the splitter's sizes as the user left them.
  if (splitter_->indexOf(outputPane_) >= 0) return;
  QList<int> sizes = splitter_->sizes();
  splitter_->addWidget(outputPane_);
  outputPane_->show();
  // The pane takes kOutputPanePercent of the lower pane. Example: sizes {400, 300} give below =
  // 105, so the Pascal pane gets 300 − 105 − kSplitterHandle.
  if (sizes.size() == 2) {
    const int below = sizes[1] * kOutputPanePercent / 100;
    splitter_->setSizes({sizes[0], sizes[1] - below - kSplitterHandle, below});
  }
}

QString TMainForm::programName() const {
  // The Free Pascal output names its program or unit; other text is looked at for a
  // program or unit heading.
  if (output() == Output::FreePascalProgram && !freePascalView_.unitName.empty())
    return QString::fromStdString(freePascalView_.unitName);
  // Case-insensitive and multiline, so a heading on any line matches. Example: "  Program Hello ;"
  // gives "Hello". With no heading, the name is empty.
  static const QRegularExpression kHeading(
      QStringLiteral(R"(^\s*(?:program|unit)\s+([A-Za-z_]\w*)\s*;)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = kHeading.match(QString::fromLatin1(pascalMemo_->wholeText()));
  return match.hasMatch() ? match.captured(1) : QString();
}

void TMainForm::CompileAndRun1Click() {
  // Only one Compile and run at a time, and none while a translation holds the editors.
  if (compileRun_->running() || translating_) return;
  showOutputPane();
  const QString name = programName();
  outputPane_->begin(CompileRun::sourceFileName(name));
  // The item comes back when CompileRun reports finished.
  compileAndRun1_->setEnabled(false);
  compileRun_->start(pascalMemo_->wholeText(), name);
}

}  // namespace morvane
