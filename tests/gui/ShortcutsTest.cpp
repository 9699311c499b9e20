// The window's keys: each command has the key a desktop user expects, no two
// actions share one, none is taken by the editors (whose own bindings would win
// while they have the focus), each reaches its command from either editor, and the
// help page lists them.
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QFile>
#include <QMap>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "app/gui/EditorFinder.h"
#include "app/gui/FindReplaceDialog.h"
#include "app/gui/HelpWindow.h"
#include "tests/gui/GuiTestSupport.h"

namespace morvane::test {
namespace {

// Every action of the window that has a key, each once.
QList<QAction*> actionsWithKeys(const TMainForm& window) {
  QList<QAction*> found;
  for (QAction* action : window.findChildren<QAction*>()) {
    if (!action->shortcuts().isEmpty() && !found.contains(action)) found << action;
  }
  return found;
}

int combined(const QKeySequence& key) { return key[0].toCombined(); }

// The Edit commands that the editors bind to the same keys, and the editor command
// that the key runs there.
const QMap<QString, QsciCommand::Command> kSameInTheEditors = {
    {QStringLiteral("Undo1"), QsciCommand::Undo},
    {QStringLiteral("Redo1"), QsciCommand::Redo},
    {QStringLiteral("Cut1"), QsciCommand::SelectionCut},
    {QStringLiteral("Copy1"), QsciCommand::SelectionCopy},
    {QStringLiteral("Paste1"), QsciCommand::Paste},
    {QStringLiteral("Selectall1"), QsciCommand::SelectAll},
};

TEST_F(MainFormTest, CommandsHaveTheKeysUsersExpect) {
  const struct {
    const char* action;
    const char* key;
  } expected[] = {
      {"Cfile1", "Ctrl+O"},
      {"Pascalfile1", "Ctrl+Shift+O"},
      {"C1", "Ctrl+S"},
      {"Pascalfile2", "Ctrl+Shift+S"},
      {"Exit1", "Ctrl+Q"},
      {"Undo1", "Ctrl+Z"},
      {"Redo1", "Ctrl+Y|Ctrl+Shift+Z"},
      {"Cut1", "Ctrl+X"},
      {"Copy1", "Ctrl+C"},
      {"Paste1", "Ctrl+V"},
      {"Selectall1", "Ctrl+A"},
      {"Find1", "Ctrl+F"},
      {"Findnext1", "F3"},
      {"Findprevious1", "Shift+F3"},
      {"Replace1", "Ctrl+H"},
      {"Translate1", "F5"},
      {"Indent1", "Ctrl+I"},
      {"RzToolbarButton15", "Ctrl+E"},
      {"Help2", "F1"},
  };
  // The desktop may give a command more keys, or other ones ("|" between them).
  for (const auto& row : expected) {
    ASSERT_NE(action(row.action), nullptr) << row.action;
    const QList<QKeySequence> keys = action(row.action)->shortcuts();
    const QStringList choices = QString::fromLatin1(row.key).split(QLatin1Char('|'));
    EXPECT_TRUE(std::any_of(choices.begin(), choices.end(),
                            [&keys](const QString& choice) { return keys.contains(QKeySequence(choice)); }))
        << row.action << " lacks " << row.key;
  }
  // F9 compiles and runs the Pascal text, as in Lazarus, and nothing else.
  for (const QAction* action : actionsWithKeys(*window)) {
    for (const QKeySequence& key : action->shortcuts()) {
      if (key == QKeySequence(Qt::Key_F9)) {
        EXPECT_EQ(action->objectName(), QStringLiteral("Compileandrun1"));
      }
    }
  }
  ASSERT_NE(action("Compileandrun1"), nullptr);
  EXPECT_TRUE(action("Compileandrun1")->shortcuts().contains(QKeySequence(Qt::Key_F9)));
}

TEST_F(MainFormTest, NoTwoActionsShareAKeyAndTheEditorsTakeNone) {
  QMap<int, QString> owners;
  for (const QAction* action : actionsWithKeys(*window)) {
    const QString name = action->objectName();
    for (const QKeySequence& key : action->shortcuts()) {
      const QString text = key.toString(QKeySequence::PortableText);
      EXPECT_FALSE(owners.contains(combined(key))) << text.toStdString() << ": " << name.toStdString()
                                                   << " and " << owners.value(combined(key)).toStdString();
      owners.insert(combined(key), name);
      for (SyntaxMemo* editor : {window->Cmemo(), window->PascalMemo()}) {
        EXPECT_NE(combined(key), editor->settings().templateKey) << text.toStdString();
        const QsciCommand* bound = editor->standardCommands()->boundTo(combined(key));
        if (bound == nullptr) continue;
        EXPECT_TRUE(kSameInTheEditors.contains(name) && kSameInTheEditors.value(name) == bound->command())
            << text.toStdString() << " of " << name.toStdString() << " runs '"
            << bound->description().toStdString() << "' in the editor";
      }
    }
  }
}

TEST_F(MainFormTest, KeysReachTheirCommandsFromEitherEditor) {
  window->show();
  for (const QAction* action : actionsWithKeys(*window)) {
    const QString name = action->objectName();
    // The editors run these themselves; Exit would close the window; Compile and run
    // starts a compiler and stays disabled until it ends (CompileRunTest runs it).
    if (kSameInTheEditors.contains(name) || name == QStringLiteral("Exit1") ||
        name == QStringLiteral("Compileandrun1"))
      continue;
    for (SyntaxMemo* editor : {window->Cmemo(), window->PascalMemo()}) {
      window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
      editor->setFocus();
      QSignalSpy triggered(action, &QAction::triggered);
      QTest::keySequence(editor, action->shortcut());
      EXPECT_EQ(triggered.count(), 1) << name.toStdString() << " from " << editor->objectName().toStdString();
      window->finder()->dialog()->close();
      window->helpWindow()->close();
    }
  }
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->Cmemo()->setFocus();
  QTest::keySequence(window->Cmemo(), action("Exit1")->shortcut());
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainFormTest, TheHelpPageListsEveryKey) {
  QFile page(QString::fromLatin1(HelpWindow::kHelpFile).mid(3));  // "qrc:/help/..." as ":/help/..."
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(page.readAll());
  for (const QAction* action : actionsWithKeys(*window)) {
    const QString key = action->shortcut().toString(QKeySequence::PortableText);
    EXPECT_TRUE(html.contains(QStringLiteral("<kbd>%1</kbd>").arg(key)))
        << key.toStdString() << " of " << action->objectName().toStdString();
  }
}

}  // namespace
}  // namespace morvane::test
