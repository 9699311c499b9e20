// TMainForm: construction of the window, its menus, toolbars and the windows it
// owns. The command slots are in MainFormCommands.cpp, Translate in
// MainFormTranslate.cpp, the Free Pascal output in MainFormFreePascal.cpp, the
// linked lines and live runs in MainFormLive.cpp.
#include "app/gui/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/gui/AboutForm.h"
#include "app/gui/ClassicLineTrace.h"
#include "app/gui/CompileRun.h"
#include "app/gui/DialogProvider.h"
#include "app/gui/FreePascalRun.h"
#include "app/gui/GripSplitter.h"
#include "app/gui/GuiTexts.h"
#include "app/gui/HelpWindow.h"
#include "app/gui/KeyBindings.h"
#include "app/gui/OutputPane.h"
#include "app/gui/SyntaxMemo.h"
#include "app/gui/TypesForm.h"

namespace morvane {

namespace {

// Toolbar hints wake up after TMainForm::kHintDelay.
class HintDelayStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  // Answers the tooltip wake-up delay with kHintDelay and hands every other hint to the wrapped
  // style, so only the delay changes from the platform's look.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return TMainForm::kHintDelay;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// The object name is what applyKeyBindings and lookups by name find the action by, so it must
// match the names the bindings use.
QAction* addItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// Gives both the submenu and its menu action the same object name, so a search by name finds it
// whether it looks for a QMenu or a QAction.
QMenu* addMenu(QMenu* parent, const char* name, const QString& caption) {
  QMenu* menu = parent->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  return menu;
}

// The same as the QMenu overload, for top-level menus on the menu bar.
QMenu* addMenu(QMenuBar* parent, const char* name, const QString& caption) {
  QMenu* menu = parent->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  return menu;
}

}  // namespace

// A null dialog provider means the standard Qt dialogs, and empty loaders mean the embedded
// tables; both are settled in the initialiser list, before any widget is built.
TMainForm::TMainForm(DialogProvider* dialogs, std::optional<TableLoaders> loaders, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs != nullptr ? dialogs : &DialogProvider::standard()),
      translator_(loaders ? std::move(*loaders) : TableLoaders::embedded()) {
  // The proxy style is installed only when the current style does not already give kHintDelay;
  // QApplication takes ownership of it, and it applies to every widget of the program.
  if (QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay) != kHintDelay) {
    QApplication::setStyle(new HintDelayStyle);
  }
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(kMainCaption);
  setWindowIcon(toolIcon(ToolIcon::Application));
  resize(kWidth, kHeight);
  // FormCreate: the program's folder, where the open dialog starts.
  programFolder_ = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
  // The trailing separator lets a file name be appended directly, e.g. "/opt/app" becomes
  // "/opt/app/".
  if (!programFolder_.endsWith(QDir::separator())) programFolder_ += QDir::separator();

  cmemo_ = new SyntaxMemo(SyntaxMemo::Language::C, this);
  cmemo_->setObjectName(QStringLiteral("Cmemo"));
  cmemo_->setRichCopy(true);
  pascalMemo_ = new SyntaxMemo(SyntaxMemo::Language::Pascal, this);
  pascalMemo_->setObjectName(QStringLiteral("PascalMemo"));
  for (SyntaxMemo* editor : {cmemo_, pascalMemo_}) {
    // A run reads the C text and overwrites the Pascal text: no drop changes either.
    connect(editor, &SyntaxMemo::fileDropped, this, [this, editor](const QString& file) {
      // While a run is under way a drop is ignored, since the run would read or overwrite the
      // editor's text.
      if (!translating_) openInto(editor, file);
    });
  }

  // Order matters: createMenus makes compileAndRun1_, which the run toolbar uses below, and it
  // assigns blockedWhileRunning_ afresh, so the toolbar builders must come after it to keep their
  // entries. applyKeyBindings runs once every menu and toolbar exists, since it finds the actions
  // by object name.
  createMenus();
  createCToolBar();
  createPascalToolBar();
  runToolBar_ = new QToolBar(this);
  runToolBar_->setObjectName(QStringLiteral("RunToolBar"));
  // The run toolbar holds the same QAction as Tools › Compile and run, so its icon, shortcut and
  // enabled state are shared by both.
  compileAndRun1_->setIcon(toolIcon(ToolIcon::CompileAndRun));
  runToolBar_->addAction(compileAndRun1_);
  createEditMenu();
  createRecentFilesMenu();
  applyKeyBindings(*this);

  splitter_ = new GripSplitter(Qt::Vertical, this);
  splitter_->setObjectName(QStringLiteral("splitter"));
  splitter_->setHandleWidth(kSplitterHandle);
  // Neither pane can be dragged down to zero height.
  splitter_->setChildrenCollapsible(false);
  splitter_->addWidget(createPane(QStringLiteral("Source"), cToolBar_, cmemo_));
  // The Pascal pane puts the run toolbar beside its own toolbar on one row.
  splitter_->addWidget(createPane(QStringLiteral("Pascal text"), pascalToolBar_, pascalMemo_, runToolBar_));
  setCentralWidget(splitter_);
  // createPane returns only the pane, so the Pascal caption strip is found again by the object
  // name it gave it.
  pascalCaption_ = findChild<QLabel*>(QStringLiteral("PascalCaption"));
  createOutputPane();

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("Status"));
  statusBar()->addWidget(status_, 1);

  // Placed now with the splitter's provisional height; showEvent places it again once the real
  // height is known.
  placeSplitter();

  // Parented to the window, these windows are deleted along with it.
  aboutfrm_ = new Taboutfrm(this);
  progressfrm_ = new Tprogressfrm(this);
  typesform_ = new Ttypesform(this, dialogs_);
  typesform_->setModal(true);
  help_ = new HelpWindow(this);
  progress_.setWindow(progressfrm_);
  wireLinksAndLiveRuns();
  // Compile and run joins the list only here, after the list that createMenus assigned and the
  // toolbars extended.
  blockedWhileRunning_.push_back(compileAndRun1_);
}

// Defined here, where ClassicLineTrace is a complete type, as the unique_ptr member needs to
// delete it.
TMainForm::~TMainForm() = default;

void TMainForm::createMenus() {
  QMenu* file = addMenu(menuBar(), "File1", QStringLiteral("File"));
  QMenu* open = addMenu(file, "Open1", QStringLiteral("Open..."));
  QAction* openC = addItem(open, "Cfile1", QStringLiteral("C file..."));
  connect(openC, &QAction::triggered, this, &TMainForm::Cfile1Click);
  QAction* openPascal = addItem(open, "Pascalfile1", QStringLiteral("Pascal file..."));
  connect(openPascal, &QAction::triggered, this, &TMainForm::Pascalfile1Click);
  QMenu* save = addMenu(file, "Save1", QStringLiteral("Save..."));
  connect(addItem(save, "C1", QStringLiteral("C file...")), &QAction::triggered, this, &TMainForm::C1Click);
  // Saving the Pascal text is offered: the translation is what users come for.
  connect(addItem(save, "Pascalfile2", QStringLiteral("Pascal file...")), &QAction::triggered, this,
          &TMainForm::Pascalfile2Click);
  file->addSeparator();
  connect(addItem(file, "Exit1", QStringLiteral("Exit")), &QAction::triggered, this, &TMainForm::Exit1Click);

  QMenu* tools = addMenu(menuBar(), "Tools1", QStringLiteral("Tools"));
  QAction* translate = addItem(tools, "Translate1", QStringLiteral("Translate"));
  connect(translate, &QAction::triggered, this, &TMainForm::TranslateProc);
  QAction* indent = addItem(tools, "Indent1", QStringLiteral("Indent"));
  connect(indent, &QAction::triggered, this, &TMainForm::Indent1Click);
  connect(addItem(tools, "ConvertUNIXtoDOS1", QStringLiteral("Convert UNIX to DOS")), &QAction::triggered,
          this, &TMainForm::ConvertUNIXtoDOS1Click);
  tools->addSeparator();
  // F9 is given directly to this action, apart from the key bindings table.
  compileAndRun1_ = addItem(tools, "Compileandrun1", QStringLiteral("Compile and run"));
  compileAndRun1_->setShortcut(Qt::Key_F9);
  compileAndRun1_->setToolTip(QStringLiteral("Compile and run"));
  connect(compileAndRun1_, &QAction::triggered, this, &TMainForm::CompileAndRun1Click);

  QMenu* options = addMenu(menuBar(), "Options1", QStringLiteral("Options"));
  // Every checkable item of this menu is a C setting that the window remembers.
  csettings1_ = addMenu(options, "Csettings1", QStringLiteral("C settings"));
  fullunit1_ = addItem(csettings1_, "Fullunit1", QStringLiteral("Full unit"));
  pieceofcpde1_ = addItem(csettings1_, "Pieceofcpde1", QStringLiteral("Piece of code"));
  // Both mode items call one slot; they are not put in a QActionGroup here, so only the slot
  // decides what the pair of checks means.
  for (QAction* mode : {fullunit1_, pieceofcpde1_}) {
    mode->setCheckable(true);
    connect(mode, &QAction::triggered, this, &TMainForm::Fullunit1Click);
  }
  // Full unit is the mode at start.
  fullunit1_->setChecked(true);
  // The real-C options, each on its own, all off at start.
  csettings1_->addSeparator();
  typedefnames1_ = addItem(csettings1_, "Typedefnames1", QStringLiteral("Recognise typedef names"));
  preprocessor1_ = addItem(csettings1_, "Preprocessor1", QStringLiteral("Run the C preprocessor"));
  standardtypes1_ = addItem(csettings1_, "Standardtypes1", QStringLiteral("Use the standard C types"));
  // No slot is connected to these three: only their checked state counts, read when a request is
  // built.
  for (QAction* option : {typedefnames1_, preprocessor1_, standardtypes1_}) option->setCheckable(true);
  csettings1_->addSeparator();
  includeFoldersAndMacros1_ =
      addItem(csettings1_, "Includefoldersandmacros1", QStringLiteral("Include folders and macros..."));
  connect(includeFoldersAndMacros1_, &QAction::triggered, this, &TMainForm::Includefoldersandmacros1Click);
  connect(addItem(options, "Userdefinedtypes1", QStringLiteral("User defined types...")), &QAction::triggered,
          this, &TMainForm::Userdefinedtypes1Click);
  createOutputItems(options);
  options->addSeparator();
  connect(addItem(options, "Ceditoroptions1", QStringLiteral("C editor options...")), &QAction::triggered,
          this, &TMainForm::Ceditoroptions1Click);
  connect(addItem(options, "PascalEditorOptions1", QStringLiteral("Pascal Editor Options...")),
          &QAction::triggered, this, &TMainForm::PascalEditorOptions1Click);

  QMenu* help = addMenu(menuBar(), "Help1", QStringLiteral("Help"));
  connect(addItem(help, "Help2", QStringLiteral("Help")), &QAction::triggered, this, &TMainForm::Help2Click);
  help->addSeparator();
  connect(addItem(help, "About1", QStringLiteral("About")), &QAction::triggered, this,
          &TMainForm::About1Click);

  // An assignment, not an append: it drops anything pushed earlier, which is why the toolbars are
  // built after the menus.
  blockedWhileRunning_ = {openC, translate, openPascal, indent};
}

// The hint serves as both the action's text and its tooltip, so an icon-only button still shows
// it.
QAction* TMainForm::addTool(QToolBar* toolBar, const QString& hint, ToolIcon icon) {
  QAction* action = toolBar->addAction(toolIcon(icon), hint);
  action->setToolTip(hint);
  return action;
}

void TMainForm::createCToolBar() {
  cToolBar_ = new QToolBar(this);
  cToolBar_->setObjectName(QStringLiteral("CToolBar"));
  QAction* open = addTool(cToolBar_, QStringLiteral("Open C file"), ToolIcon::OpenFile);
  connect(open, &QAction::triggered, this, &TMainForm::Cfile1Click);
  connect(addTool(cToolBar_, QStringLiteral("Save C file"), ToolIcon::SaveFile), &QAction::triggered, this,
          &TMainForm::C1Click);
  cToolBar_->addSeparator();
  QAction* cut = addTool(cToolBar_, QStringLiteral("Cut"), ToolIcon::Cut);
  // These toolbar commands act on the C editor itself, whichever editor has the focus.
  connect(cut, &QAction::triggered, this, [this] { cmemo_->cut(); });
  connect(addTool(cToolBar_, QStringLiteral("Copy"), ToolIcon::Copy), &QAction::triggered, this,
          [this] { cmemo_->copy(); });
  QAction* paste = addTool(cToolBar_, QStringLiteral("Paste"), ToolIcon::Paste);
  connect(paste, &QAction::triggered, this, [this] {
    cmemo_->paste();
    cmemo_->update();
  });
  QAction* comment = addTool(cToolBar_, QStringLiteral("Comment line"), ToolIcon::CommentLine);
  // Of the C toolbar's buttons, only Comment line gets an object name.
  comment->setObjectName(QStringLiteral("RzToolbarButton15"));
  connect(comment, &QAction::triggered, this, &TMainForm::RzToolbarButton15Click);
  QAction* erase = addTool(cToolBar_, QStringLiteral("Erase"), ToolIcon::Erase);
  connect(erase, &QAction::triggered, this, [this] { cmemo_->clear(); });
  cToolBar_->addSeparator();
  QAction* translate = addTool(cToolBar_, QStringLiteral("Translate"), ToolIcon::Translate);
  connect(translate, &QAction::triggered, this, &TMainForm::TranslateProc);
  // Save and Copy stay out of the list: they only read the C text, which a run does not change.
  for (QAction* action : {open, cut, paste, comment, erase, translate})
    blockedWhileRunning_.push_back(action);
}

void TMainForm::createPascalToolBar() {
  pascalToolBar_ = new QToolBar(this);
  pascalToolBar_->setObjectName(QStringLiteral("PascalToolBar"));
  QAction* open = addTool(pascalToolBar_, QStringLiteral("Open Pascal file"), ToolIcon::OpenFile);
  connect(open, &QAction::triggered, this, &TMainForm::Pascalfile1Click);
  connect(addTool(pascalToolBar_, QStringLiteral("Save Pascal file"), ToolIcon::SaveFile),
          &QAction::triggered, this, &TMainForm::Pascalfile2Click);
  pascalToolBar_->addSeparator();
  QAction* cut = addTool(pascalToolBar_, QStringLiteral("Cut"), ToolIcon::Cut);
  connect(cut, &QAction::triggered, this, [this] { pascalMemo_->cut(); });
  connect(addTool(pascalToolBar_, QStringLiteral("Copy"), ToolIcon::Copy), &QAction::triggered, this,
          [this] { pascalMemo_->copy(); });
  QAction* paste = addTool(pascalToolBar_, QStringLiteral("Paste"), ToolIcon::Paste);
  connect(paste, &QAction::triggered, this, [this] {
    pascalMemo_->paste();
    pascalMemo_->update();
  });
  QAction* erase = addTool(pascalToolBar_, QStringLiteral("Erase"), ToolIcon::Erase);
  connect(erase, &QAction::triggered, this, [this] { pascalMemo_->clear(); });
  pascalToolBar_->addSeparator();
  QAction* indent = addTool(pascalToolBar_, QStringLiteral("Ident"), ToolIcon::Indent);
  connect(indent, &QAction::triggered, this, &TMainForm::Indent1Click);
  // The run replaces the Pascal text: an edit made meanwhile would be lost.
  for (QAction* action : {open, cut, paste, erase, indent}) blockedWhileRunning_.push_back(action);
}

// Stacks a caption strip, a toolbar row and the editor. A caption of "Source" names the strip
// SourceCaption, and any other caption names it PascalCaption, the name the constructor searches
// for.
QWidget* TMainForm::createPane(const QString& caption, QToolBar*& toolBar, SyntaxMemo* editor,
                               QToolBar* besideToolBar) {
  auto* pane = new QWidget(this);
  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* strip = new QLabel(caption, pane);
  strip->setObjectName(caption == QStringLiteral("Source") ? QStringLiteral("SourceCaption")
                                                           : QStringLiteral("PascalCaption"));
  strip->setFrameShape(QFrame::Panel);
  strip->setFrameShadow(QFrame::Raised);
  strip->setContentsMargins(4, 1, 4, 1);
  QFont font = strip->font();
  font.setBold(true);
  strip->setFont(font);
  strip->setAutoFillBackground(true);
  strip->setBackgroundRole(QPalette::Mid);
  strip->setForegroundRole(QPalette::BrightText);
  // The toolbars are fixed inside the pane's layout: small icons only, and they can neither be
  // moved nor torn off.
  toolBar->setParent(pane);
  toolBar->setIconSize(QSize(16, 16));
  toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  toolBar->setMovable(false);
  toolBar->setFloatable(false);
  layout->addWidget(strip);
  if (besideToolBar == nullptr) {
    layout->addWidget(toolBar);
  } else {
    besideToolBar->setParent(pane);
    besideToolBar->setIconSize(QSize(16, 16));
    besideToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    besideToolBar->setMovable(false);
    besideToolBar->setFloatable(false);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(toolBar);
    row->addWidget(besideToolBar);
    // The stretch keeps both toolbars packed at the left of the row.
    row->addStretch(1);
    layout->addLayout(row);
  }
  // Stretch 1 gives the editor all the height the strip and toolbars leave.
  layout->addWidget(editor, 1);
  return pane;
}

void TMainForm::placeSplitter() {
  // The upper pane takes its share (45 % until the user moves the handle) of the
  // height the splitter has.
  const int available = splitter_->height() - kSplitterHandle;
  // The share is truncated to whole pixels: a splitter of 307 pixels leaves 300, so the upper pane
  // gets 135 (300 × 0.45) and the lower 165.
  const int upper = static_cast<int>(available * upperPaneShare_);
  splitter_->setSizes({upper, available - upper});
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // placed_ limits this to the first show, so a window shown again (after being minimised, say)
  // keeps the sizes the user set.
  if (!placed_) {
    // Only now does the splitter have its final height.
    placed_ = true;
    placeSplitter();
  }
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // The run under way holds the window's state on the stack: close when it ends.
  if (translating_) {
    closeRequested_ = true;
    freePascalRun_->cancel();
    event->ignore();
    return;
  }
  // Settings are saved only on a close that is accepted, after the About and help windows have
  // been closed.
  aboutfrm_->close();
  help_->close();
  saveSettings();
  event->accept();
}

}  // namespace morvane
