// TMainForm's Edit menu, between the File and the Tools menus: undo, the clipboard
// and Find and Replace, on the active editor (the one with the focus, or the one
// that had it last).
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "app/gui/EditorFinder.h"
#include "app/gui/FindReplaceDialog.h"
#include "app/gui/KeyBindings.h"
#include "app/gui/MainForm.h"
#include "app/gui/SyntaxMemo.h"

namespace morvane {

// The C editor is the active one from the start, so the Edit commands have a target before either
// editor has taken the focus.
void TMainForm::createEditMenu() {
  activeEditor_ = cmemo_;
  // Focus on an editor, or on any widget inside it, makes that editor active. Focus that moves to
  // a menu, a dialog or another widget changes nothing, so the commands still reach the editor
  // used last.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    for (SyntaxMemo* editor : {cmemo_, pascalMemo_}) {
      if (now != nullptr && (now == editor || editor->isAncestorOf(now))) activeEditor_ = editor;
    }
  });
  // The finder gets a getter rather than an editor, so each search reads activeEditor_ when it
  // runs.
  finder_ = new EditorFinder(this, [this] { return activeEditor_; });
  // An empty message clears the status bar. Any other text stays for kOpenNoteTime.
  connect(finder_, &EditorFinder::message, this, [this](const QString& text) {
    if (text.isEmpty())
      statusBar()->clearMessage();
    else
      statusBar()->showMessage(text, kOpenNoteTime);
  });

  auto* edit = new QMenu(QStringLiteral("Edit"), this);
  edit->setObjectName(QStringLiteral("Edit1"));
  edit->menuAction()->setObjectName(QStringLiteral("Edit1"));
  // The Tools menu must already exist with the object name Tools1, because the result of findChild
  // is used without a check.
  QAction* tools = menuBar()->findChild<QMenu*>(QStringLiteral("Tools1"))->menuAction();
  menuBar()->insertMenu(tools, edit);
  // Each item gets an object name, which lets code elsewhere find it with findChild.
  const auto item = [edit](const char* name, const QString& caption) {
    QAction* action = edit->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  // The editor is looked up when the command runs, not when the menu is built.
  const auto onEditor = [this](void (QsciScintilla::*command)()) {
    // Calls the QsciScintilla member through its pointer on whichever editor is active at that
    // moment.
    return [this, command] { (activeEditor_->*command)(); };
  };
  QAction* undo = item("Undo1", QStringLiteral("Undo"));
  connect(undo, &QAction::triggered, this, onEditor(&QsciScintilla::undo));
  QAction* redo = item("Redo1", QStringLiteral("Redo"));
  connect(redo, &QAction::triggered, this, onEditor(&QsciScintilla::redo));
  edit->addSeparator();
  QAction* cut = item("Cut1", QStringLiteral("Cut"));
  connect(cut, &QAction::triggered, this, onEditor(&QsciScintilla::cut));
  connect(item("Copy1", QStringLiteral("Copy")), &QAction::triggered, this, onEditor(&QsciScintilla::copy));
  QAction* paste = item("Paste1", QStringLiteral("Paste"));
  // Paste is followed by an update of the same editor.
  connect(paste, &QAction::triggered, this, [this] {
    activeEditor_->paste();
    activeEditor_->update();
  });
  connect(item("Selectall1", QStringLiteral("Select all")), &QAction::triggered, this,
          [this] { activeEditor_->selectAll(); });
  edit->addSeparator();
  QAction* find = item("Find1", QStringLiteral("Find..."));
  connect(find, &QAction::triggered, finder_, &EditorFinder::showFind);
  QAction* findNext = item("Findnext1", QStringLiteral("Find next"));
  connect(findNext, &QAction::triggered, finder_, &EditorFinder::findNext);
  QAction* findPrevious = item("Findprevious1", QStringLiteral("Find previous"));
  connect(findPrevious, &QAction::triggered, finder_, &EditorFinder::findPrevious);
  QAction* replace = item("Replace1", QStringLiteral("Replace..."));
  connect(replace, &QAction::triggered, finder_, &EditorFinder::showReplace);
  // The keys of the searches work in the dialog too.
  finder_->dialog()->addActions({find, findNext, findPrevious, replace});
  // Undo, redo, cut, paste and replace change the text, while copy, select all and the searches
  // only read it. Only the first group goes into blockedWhileRunning_.
  for (QAction* action : {undo, redo, cut, paste, replace}) blockedWhileRunning_.push_back(action);
}

}  // namespace morvane
