// What the window remembers between runs, in a QSettings file of the test's own (the
// user's settings are never read or written): a first start with an empty store
// looks as it always has, and a second start shows what the first one saved.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QSettings>
#include <QSplitter>

#include "app/gui/EditorSettingsStore.h"
#include "tests/gui/GuiTestSupport.h"

namespace morvane::test {
namespace {

// Checks what TMainForm keeps between runs in a QSettings INI file inside a temporary folder:
// window size, the share of the upper splitter pane, the Full unit / Piece of code mode, any check
// item under C settings, the open folder, include folders and macros, and each editor's applied
// options. Each test builds windows through start(), which attaches the store after an optional
// hook and before the window is shown. Closing one window writes the store, and the next start()
// reads it back. upperShare divides the upper pane by both panes plus TMainForm::kSplitterHandle,
// so panes of 180 and 215 with a handle of 5 give 180 / 400 = 0.45. The last test feeds unreadable
// values straight to loadEditorSettings.
double upperShare(const TMainForm& window) {
  const QList<int> sizes = window.splitter()->sizes();
  return static_cast<double>(sizes[0]) / (sizes[0] + sizes[1] + TMainForm::kSplitterHandle);
}

class SettingsTest : public ::testing::Test {
 protected:
  // The store's file lies inside folder, so a folder that could not be made stops the test before
  // any setting is read or written.
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }

  // A window as a program start makes it: the store given before it is shown.
  std::unique_ptr<TMainForm> start(const std::function<void(TMainForm&)>& beforeRestore = {}) {
    // Every window of a test shares the same ScriptedDialogs, so a test sets dialogs.answers
    // before the command that opens a dialog.
    auto window = std::make_unique<TMainForm>(&dialogs);
    // The hook runs before rememberIn, so whatever it adds to the window, such as an extra menu
    // item, already exists when the stored values are applied.
    if (beforeRestore) beforeRestore(*window);
    window->rememberIn(&store);
    window->show();
    // Lets show and layout finish, so splitter sizes and window size are real values when the test
    // reads them.
    QApplication::processEvents();
    return window;
  }

  // Declared before store because members are built in declaration order, and store's initializer
  // needs folder's path.
  QTemporaryDir folder;
  QSettings store{folder.filePath(QStringLiteral("morvane.conf")), QSettings::IniFormat};
  ScriptedDialogs dialogs;
};

TEST_F(SettingsTest, FirstStartKeepsTheInitialState) {
  // Editors made on their own, never touched by any window, give the built-in options that the
  // window's editors must still have on a first start.
  const SyntaxMemo freshC(SyntaxMemo::Language::C);
  const SyntaxMemo freshPascal(SyntaxMemo::Language::Pascal);
  auto window = start();
  EXPECT_EQ(window->size(), QSize(522, 420));
  // With an empty store the upper pane takes about 45 percent, with 1.5 points of slack for
  // rounding of pixel sizes.
  EXPECT_NEAR(100.0 * upperShare(*window), 45.0, 1.5);
  EXPECT_TRUE(window->Fullunit1()->isChecked());
  EXPECT_FALSE(window->Pieceofcpde1()->isChecked());
  // With no folder stored, file dialogs open in the program's folder and no last folder is known.
  EXPECT_EQ(window->openFolder(), window->ProgramFolder());
  EXPECT_TRUE(window->lastFolder().isEmpty());
  for (const auto& [editor, fresh] :
       {std::pair{window->Cmemo(), &freshC}, {window->PascalMemo(), &freshPascal}}) {
    const EditorSettings now = editor->settings();
    const EditorSettings initial = fresh->settings();
    EXPECT_EQ(now.font, initial.font);
    EXPECT_EQ(now.tabWidth, initial.tabWidth);
    EXPECT_EQ(now.gutterColour, initial.gutterColour);
    EXPECT_EQ(now.replacements, initial.replacements);
    EXPECT_EQ(now.templates, initial.templates);
  }
  // Nothing is written before the window closes, and the editors' options only once
  // they are applied.
  EXPECT_TRUE(store.allKeys().isEmpty());
  // Closing is what writes the store; the check before it proves that showing the window wrote
  // nothing.
  window->close();
  EXPECT_FALSE(store.allKeys().isEmpty());
  // The cEditor group stays empty because applyEditorOptions was never called in this test.
  store.beginGroup(QStringLiteral("cEditor"));
  EXPECT_TRUE(store.allKeys().isEmpty());
  store.endGroup();
}

TEST_F(SettingsTest, SecondStartRestoresWhatTheFirstSaved) {
  const QString sources = folder.filePath(QStringLiteral("sources"));
  ASSERT_TRUE(QDir().mkpath(sources));
  const QString file = sources + QStringLiteral("/a.c");
  // A real file in a folder of its own, so opening it changes the open folder to something a
  // second start can be checked against.
  writeBytes(file, "int a;\r\n");
  // Declared outside the block so the second window's options can be compared with what the first
  // one applied.
  EditorSettings cOptions;
  {
    // The first window lives in a block, so it is closed and destroyed before the second one reads
    // the store.
    auto first = start();
    first->resize(700, 560);
    QApplication::processEvents();
    const int total = first->splitter()->sizes()[0] + first->splitter()->sizes()[1];
    // Sets a 30 percent upper pane: a total of 500 gives 150 and 350. upperShare also counts the
    // handle, so the restored share is checked only to within 1.5 points.
    first->splitter()->setSizes({total * 30 / 100, total - total * 30 / 100});
    first->Pieceofcpde1()->trigger();
    dialogs.answers = {file};
    // The scripted answer picks the file, so opening it moves the open folder to sources.
    first->Cfile1Click();
    // Starts from the editor's current options, so only the fields changed below differ from the
    // defaults.
    cOptions = first->Cmemo()->settings();
    cOptions.tabWidth = 8;
    cOptions.edgeColumn = 100;
    cOptions.showGutter = false;
    cOptions.styles[1].foreground = QColor(1, 2, 3);
    // Flipped rather than set, so the check holds whatever the default style is.
    cOptions.styles[1].italic = !cOptions.styles[1].italic;
    cOptions.replacements.push_back({QStringLiteral("teh"), QStringLiteral("the")});
    cOptions.templates = {{QStringLiteral("w"), QStringLiteral("while (1) {\n}")}};
    cOptions.keys[0].key = QKeyCombination(Qt::ControlModifier, Qt::Key_U).toCombined();
    // Only applied options are stored; the Pascal editor is left alone so the second window can
    // show that its options stay the program's.
    first->applyEditorOptions(first->Cmemo(), cOptions);
    first->close();
  }

  auto second = start();
  EXPECT_EQ(second->size(), QSize(700, 560));
  EXPECT_NEAR(100.0 * upperShare(*second), 30.0, 1.5);
  EXPECT_TRUE(second->Pieceofcpde1()->isChecked());
  EXPECT_FALSE(second->Fullunit1()->isChecked());
  // The two mode items exclude each other, so switching must go on from the restored mode and not
  // from the default one.
  second->Fullunit1()->trigger();  // the toggle goes on from the restored mode
  EXPECT_TRUE(second->Fullunit1()->isChecked());
  EXPECT_FALSE(second->Pieceofcpde1()->isChecked());
  // Compared as QDir, so differences in how the same path is written do not matter.
  EXPECT_EQ(QDir(second->openFolder()), QDir(sources));
  // An empty answer cancels the save dialog; dialogs.lastFolder still records the folder it opened
  // in.
  dialogs.answers = {QString()};
  second->Pascalfile2Click();
  EXPECT_EQ(QDir(dialogs.lastFolder), QDir(sources));

  const EditorSettings c = second->Cmemo()->settings();
  EXPECT_EQ(c.tabWidth, 8);
  EXPECT_EQ(c.edgeColumn, 100);
  EXPECT_FALSE(c.showGutter);
  // Margin 0 is zero wide, so a hidden gutter is applied to the widget itself, not only kept in
  // the settings.
  EXPECT_EQ(second->Cmemo()->marginWidth(0), 0);
  EXPECT_EQ(c.styles[1].foreground, QColor(1, 2, 3));
  EXPECT_EQ(c.styles[1].italic, cOptions.styles[1].italic);
  EXPECT_EQ(c.replacements, cOptions.replacements);
  EXPECT_EQ(c.templates, cOptions.templates);
  EXPECT_EQ(c.keys[0].key, cOptions.keys[0].key);
  // The Pascal editor's options were never applied: they stay the program's.
  EXPECT_EQ(second->PascalMemo()->settings().tabWidth, 4);
  EXPECT_TRUE(second->PascalMemo()->settings().showGutter);
}

TEST_F(SettingsTest, AnyCheckItemUnderCSettingsIsRemembered) {
  // Used by both windows: the first checks the item before closing, the second needs an item of
  // the same object name in the menu before the store is applied.
  auto addItem = [](TMainForm& window) {
    QAction* item = window.Csettings1()->addAction(QStringLiteral("Another C setting"));
    item->setObjectName(QStringLiteral("AnotherSetting1"));
    item->setCheckable(true);
    return item;
  };
  {
    auto first = start([&](TMainForm& window) { addItem(window); });
    first->findChild<QAction*>(QStringLiteral("AnotherSetting1"))->setChecked(true);
    first->close();
  }
  QAction* restored = nullptr;
  auto second = start([&](TMainForm& window) { restored = addItem(window); });
  EXPECT_TRUE(restored->isChecked());
  // An extra item under C settings does not disturb the restored mode.
  EXPECT_TRUE(second->Fullunit1()->isChecked());
}

TEST_F(SettingsTest, IncludeFoldersAndMacrosSurviveANewWindow) {
  // One folder and two definitions: a list of one entry is stored as a plain string.
  const IncludesAndMacros lists{{QStringLiteral("/opt/my headers")}, {"FOO=3", "MSG=a, b"}};
  {
    auto first = start();
    EXPECT_EQ(first->includesAndMacros(), IncludesAndMacros());
    first->setIncludesAndMacros(lists);
    first->close();
  }
  // Two definitions come back from the store as a string list, matching the list that was set.
  EXPECT_EQ(store.value(QStringLiteral("cSettings/definitions")).toStringList(), lists.definitions);
  auto second = start();
  EXPECT_EQ(second->includesAndMacros(), lists);
  // Clearing both lists and closing writes empty lists, so the window after it starts with
  // nothing.
  second->setIncludesAndMacros({});
  second->close();
  EXPECT_EQ(start()->includesAndMacros(), IncludesAndMacros());

  // A store edited by hand: blank entries and malformed definitions are dropped.
  store.setValue(QStringLiteral("cSettings/includeFolders"), QStringList{" /a ", "", "/b"});
  store.setValue(QStringLiteral("cSettings/definitions"), QStringList{"X=1", "2Y", " ", "Z"});
  EXPECT_EQ(start()->includesAndMacros(), (IncludesAndMacros{{"/a", "/b"}, {"X=1", "Z"}}));
}

TEST_F(SettingsTest, ContradictoryModeInTheStoreFallsBackToFullUnit) {
  store.setValue(QStringLiteral("cSettings/Fullunit1"), true);
  store.setValue(QStringLiteral("cSettings/Pieceofcpde1"), true);
  // A share that is not a number has to fall back to the 45 percent checked below.
  store.setValue(QStringLiteral("window/upperPaneShare"), QStringLiteral("not a number"));
  auto window = start();
  EXPECT_TRUE(window->Fullunit1()->isChecked());
  EXPECT_FALSE(window->Pieceofcpde1()->isChecked());
  EXPECT_NEAR(100.0 * upperShare(*window), 45.0, 1.5);
  // After the fallback the items still toggle as usual.
  window->Pieceofcpde1()->trigger();
  EXPECT_TRUE(window->Pieceofcpde1()->isChecked());
  EXPECT_FALSE(window->Fullunit1()->isChecked());
}

TEST_F(SettingsTest, EditorStoreIgnoresWhatItCannotRead) {
  const SyntaxMemo memo(SyntaxMemo::Language::Pascal);
  // The defaults that loadEditorSettings must keep wherever a stored value cannot be read.
  const EditorSettings defaults = memo.settings();
  struct Case {
    const char* key;
    QVariant value;
  };
  // Each value is unreadable for its key: words for a number or a colour, a negative font size, a
  // style with one entry only, a style index beyond the list, and key text that is not a number.
  const Case cases[] = {{"tabWidth", QStringLiteral("wide")},
                        {"gutterColour", QStringLiteral("no colour")},
                        {"fontPixelSize", -3},
                        {"styles/9", QStringList{QStringLiteral("#ff0000")}},  // too short
                        {"styles/999", QStringList{"#ff0000", "#ffffff", "bold", "italic"}},
                        {"keys/2170", QStringLiteral("x y")}};
  for (const Case& c : cases) store.setValue(QLatin1String(c.key), c.value);
  const EditorSettings loaded = loadEditorSettings(store, defaults);
  EXPECT_EQ(loaded.tabWidth, defaults.tabWidth);
  EXPECT_EQ(loaded.gutterColour, defaults.gutterColour);
  EXPECT_EQ(loaded.font, defaults.font);
  // The style list keeps its length, so an out-of-range index such as 999 adds no entry; the keys
  // are checked the same way below.
  ASSERT_EQ(loaded.styles.size(), defaults.styles.size());
  for (std::size_t i = 0; i < loaded.styles.size(); ++i)
    EXPECT_EQ(loaded.styles[i].foreground, defaults.styles[i].foreground) << i;
  ASSERT_EQ(loaded.keys.size(), defaults.keys.size());
  for (std::size_t i = 0; i < loaded.keys.size(); ++i)
    EXPECT_EQ(loaded.keys[i].key, defaults.keys[i].key) << i;
}

}  // namespace
}  // namespace morvane::test
