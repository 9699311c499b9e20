// Options › C settings › Include folders and macros: the dialog's reading of its two
// lists and its refusal of a malformed definition, the menu item that applies them,
// and the lists reaching both outputs' translations (the classic one through "Run
// the C preprocessor", the Free Pascal one through clang).
#include <QDialogButtonBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "app/gui/CSettingsDialog.h"
#include "tests/gui/FreePascalTestSupport.h"

namespace morvane::test {
namespace {

const QColor kRed(255, 0, 0);

struct DefinitionsCase {
  const char* name;
  const char* text;     // the definitions list as typed
  const char* refused;  // the entry OK refuses; null when OK takes the list
  QStringList taken;    // the definitions OK takes
};

class DefinitionsListTest : public ::testing::TestWithParam<DefinitionsCase> {};

TEST_P(DefinitionsListTest, OkTakesTrimmedEntriesOrRefusesABadName) {
  const DefinitionsCase& c = GetParam();
  ScriptedDialogs dialogs;
  CSettingsDialog dialog({}, dialogs);
  dialog.includeFolders()->setPlainText(QStringLiteral("  /usr/local/include \n\n\t/opt/my headers\t\n"));
  dialog.definitions()->setPlainText(QString::fromLatin1(c.text));
  dialog.accept();
  if (c.refused == nullptr) {
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(dialog.lists().includeFolders, QStringList({"/usr/local/include", "/opt/my headers"}));
    EXPECT_EQ(dialog.lists().definitions, c.taken);
    return;
  }
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(dialogs.errors.size(), 1U);
  EXPECT_TRUE(dialogs.errors[0].startsWith(
      QStringLiteral("\"%1\" is not a macro definition").arg(QString::fromLatin1(c.refused))))
      << dialogs.errors[0].toStdString();
  // The faulty line is selected for mending.
  EXPECT_EQ(dialog.definitions()->textCursor().selectedText().trimmed(), QString::fromLatin1(c.refused));
}

INSTANTIATE_TEST_SUITE_P(
    Definitions, DefinitionsListTest,
    ::testing::Values(DefinitionsCase{"NamesAndValues",
                                      " FOO=3 \n\n_x1\nMSG=a = b\nEMPTY=\n",
                                      nullptr,
                                      {"FOO=3", "_x1", "MSG=a = b", "EMPTY="}},
                      DefinitionsCase{"Empty", "\n  \n", nullptr, {}},
                      DefinitionsCase{"LeadingDigit", "FOO\n3X=1\n", "3X=1", {}},
                      DefinitionsCase{"SpaceInName", "FOO BAR", "FOO BAR", {}},
                      DefinitionsCase{"SpaceBeforeEquals", "OK=1\nFOO =3\n", "FOO =3", {}},
                      DefinitionsCase{"NoName", "=1", "=1", {}},
                      DefinitionsCase{"FunctionLike", "SQUARE(x)=((x)*(x))", "SQUARE(x)=((x)*(x))", {}},
                      DefinitionsCase{"NotAscii", "CAF\xC9=1", "CAF\xC9=1", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CSettingsDialogTest, AddFolderAppendsTheChosenFolder) {
  ScriptedDialogs dialogs;
  CSettingsDialog dialog({{QStringLiteral("/first")}, {}}, dialogs);
  dialogs.answers = {QStringLiteral("/chosen/folder"), QString()};
  dialog.addFolderButton()->click();
  EXPECT_EQ(dialogs.lastFolder, QStringLiteral("/first"));  // the chooser starts at the last folder
  EXPECT_EQ(dialog.includeFolders()->toPlainText(), QStringLiteral("/first\n/chosen/folder"));
  dialog.addFolderButton()->click();  // cancelled
  EXPECT_EQ(dialogs.lastFolder, QStringLiteral("/chosen/folder"));
  EXPECT_EQ(dialog.lists().includeFolders, QStringList({"/first", "/chosen/folder"}));

  CSettingsDialog empty({}, dialogs);
  dialogs.answers = {QStringLiteral("/only")};
  empty.addFolderButton()->click();
  EXPECT_EQ(empty.includeFolders()->toPlainText(), QStringLiteral("/only"));
}

// Runs `answer` on the dialog once the menu item has opened it.
void whenDialogOpens(TMainForm& window, const std::function<void(CSettingsDialog&)>& answer) {
  QTimer::singleShot(0, &window, [&window, answer] {
    auto* dialog = window.findChild<CSettingsDialog*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    answer(*dialog);
  });
}

void clickOk(CSettingsDialog& dialog) {
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

TEST_F(MainFormTest, IncludeFoldersAndMacrosItemAppliesTheDialogOnOk) {
  ASSERT_NE(window->Includefoldersandmacros1(), nullptr);
  EXPECT_EQ(window->includesAndMacros(), IncludesAndMacros());
  whenDialogOpens(*window, [this](CSettingsDialog& dialog) {
    dialog.includeFolders()->setPlainText(QStringLiteral("/inc/one\n /inc/two "));
    dialog.definitions()->setPlainText(QStringLiteral("FOO=3\n1BAD\n"));
    clickOk(dialog);
    EXPECT_TRUE(dialog.isVisible());  // refused: the dialog stays open
    EXPECT_EQ(dialogs.errors.size(), 1U);
    dialog.definitions()->setPlainText(QStringLiteral("FOO=3\nBAR\n"));
    clickOk(dialog);
  });
  window->Includefoldersandmacros1()->trigger();
  const IncludesAndMacros applied{{"/inc/one", "/inc/two"}, {"FOO=3", "BAR"}};
  EXPECT_EQ(window->includesAndMacros(), applied);
  const TranslationRequest request = window->translationRequest();
  EXPECT_EQ(request.includeFolders, (std::vector<std::string>{"/inc/one", "/inc/two"}));
  EXPECT_EQ(request.definitions, (std::vector<std::string>{"FOO=3", "BAR"}));

  // The dialog shows the lists; Cancel keeps them.
  whenDialogOpens(*window, [](CSettingsDialog& dialog) {
    EXPECT_EQ(dialog.includeFolders()->toPlainText(), QStringLiteral("/inc/one\n/inc/two"));
    dialog.definitions()->clear();
    dialog.reject();
  });
  window->Includefoldersandmacros1()->trigger();
  EXPECT_EQ(window->includesAndMacros(), applied);
}

// A C text that needs both a folder of the settings and a macro of theirs.
const char* const kIncludingText =
    "#include \"x.h\"\n"
    "#if FOO == 3\n"
    "int twice(int n) { return 2 * n; }\n"
    "#else\n"
    "#error FOO is not 3\n"
    "#endif\n";

struct IncludeCase {
  const char* name;
  bool freePascal;
  bool folder;        // the header's folder in the settings
  bool macro;         // FOO=3 in the settings
  const char* error;  // a text of the status tip; null: translated
  int line;           // the C line marked after an error
};

class IncludesAndMacrosTranslationTest : public MainFormTest,
                                         public ::testing::WithParamInterface<IncludeCase> {};

TEST_P(IncludesAndMacrosTranslationTest, ReachTheOutput) {
  const IncludeCase& c = GetParam();
  const QString headers = path(QStringLiteral("headers"));
  ASSERT_TRUE(QDir().mkpath(headers));
  writeBytes(headers + QStringLiteral("/x.h"), "int fromHeader;\n");
  IncludesAndMacros lists;
  if (c.folder) lists.includeFolders << QStringLiteral("/no/such/folder") << headers;
  lists.definitions << QStringLiteral("OTHER=1 2");
  if (c.macro) lists.definitions << QStringLiteral("FOO=3");
  window->setIncludesAndMacros(lists);
  (c.freePascal ? window->Outputfreepascal1() : window->Preprocessor1())->trigger();

  window->Cmemo()->setWholeText(kIncludingText);
  window->TranslateProc();
  ASSERT_TRUE(waitUntil([this] { return !window->freePascalRun()->running(); }));
  const QString tip = window->Status()->toolTip();
  if (c.error == nullptr) {
    EXPECT_EQ(window->Status()->text(), QStringLiteral("Sucess !!!")) << tip.toStdString();
    const std::string pascal = window->PascalMemo()->wholeText();
    EXPECT_NE(pascal.find("fromHeader"), std::string::npos) << pascal;
    EXPECT_NE(pascal.find("twice"), std::string::npos) << pascal;
    return;
  }
  EXPECT_EQ(window->Status()->text(), QStringLiteral("Error !!!"));
  EXPECT_TRUE(tip.contains(QLatin1String(c.error))) << tip.toStdString();
  EXPECT_EQ(window->Cmemo()->lineColour(c.line).rgb(), kRed.rgb());
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, IncludesAndMacrosTranslationTest,
    ::testing::Values(IncludeCase{"FreePascal", true, true, true, nullptr, 0},
                      IncludeCase{"FreePascalWithoutFolder", true, false, true, "'x.h' file not found", 1},
                      IncludeCase{"FreePascalWithoutMacro", true, true, false, "FOO is not 3", 5},
                      IncludeCase{"Classic", false, true, true, nullptr, 0},
                      IncludeCase{"ClassicWithoutFolder", false, false, true, "x.h: No such file", 1},
                      IncludeCase{"ClassicWithoutMacro", false, true, false, "FOO is not 3", 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane::test
