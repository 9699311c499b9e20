// The Free Pascal output in the window: the output choice and its caption, Translate
// through the Free Pascal target off the GUI thread (progress window with Cancel,
// the window answering meanwhile), errors marked as the classic output marks them,
// the fragment mode, the C comments option, and a missing module.
#include <QApplication>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>

#include "app/core/FreePascalTarget.h"
#include "app/gui/OutputPane.h"
#include "tests/gui/FreePascalTestSupport.h"

namespace morvane::test {
namespace {

const QColor kRed(255, 0, 0);

const char* const kProgram =
    "#include <stdio.h>\n"
    "\n"
    "/* Twice a number. */\n"
    "static int twice(int n)\n"
    "{\n"
    "    return 2 * n;\n"
    "}\n"
    "\n"
    "int main(void)\n"
    "{\n"
    "    printf(\"%d\\n\", twice(21));\n"
    "    return 3;\n"
    "}\n";

// Many small functions: a translation that takes long enough to be cancelled.
std::string largeProgram(int functions) {
  std::string text;
  for (int i = 0; i < functions; ++i) {
    const std::string n = std::to_string(i);
    text +=
        "static int f" + n + "(int a) { int b = a * " + n + "; if (b > 3) b -= a; return b + " + n + "; }\n";
  }
  return text + "int main(void) { return f1(2); }\n";
}

TEST_F(MainFormTest, OutputChoiceIsPascalTextUntilChosenAndRemembered) {
  auto* caption = window->findChild<QLabel*>(QStringLiteral("PascalCaption"));
  ASSERT_NE(caption, nullptr);
  EXPECT_TRUE(window->Outputpascaltext1()->isChecked());
  EXPECT_FALSE(window->Outputfreepascal1()->isChecked());
  EXPECT_EQ(window->output(), TMainForm::Output::PascalText);
  EXPECT_EQ(caption->text(), QStringLiteral("Pascal text"));
  EXPECT_TRUE(window->Ccomments1()->isChecked());
  EXPECT_FALSE(window->Translateastype1()->isChecked());

  // Radio items: one of the two, whichever is clicked, and clicking the checked one keeps it.
  for (int round = 0; round < 2; ++round) {
    window->Outputfreepascal1()->trigger();
    EXPECT_TRUE(window->Outputfreepascal1()->isChecked());
    EXPECT_FALSE(window->Outputpascaltext1()->isChecked());
    EXPECT_EQ(caption->text(), QStringLiteral("Free Pascal program"));
  }
  window->Outputpascaltext1()->trigger();
  EXPECT_EQ(window->output(), TMainForm::Output::PascalText);
  EXPECT_EQ(caption->text(), QStringLiteral("Pascal text"));

  QSettings store(folder.filePath(QStringLiteral("morvane.conf")), QSettings::IniFormat);
  {
    TMainForm first(&dialogs);
    first.rememberIn(&store);
    first.Outputfreepascal1()->trigger();
    first.Ccomments1()->trigger();
    first.Translateastype1()->trigger();
    first.close();
  }
  TMainForm second(&dialogs);
  second.rememberIn(&store);
  EXPECT_EQ(second.output(), TMainForm::Output::FreePascalProgram);
  EXPECT_EQ(second.findChild<QLabel*>(QStringLiteral("PascalCaption"))->text(),
            QStringLiteral("Free Pascal program"));
  EXPECT_FALSE(second.Ccomments1()->isChecked());
  EXPECT_TRUE(second.Translateastype1()->isChecked());
}

TEST_F(FreePascalWindowTest, TranslateShowsTheProgramWithComments) {
  window->PascalMemo()->setWholeText("old text");
  translate(kProgram);
  EXPECT_EQ(status(), QStringLiteral("Sucess !!!"));
  const std::string pascal = window->PascalMemo()->wholeText();
  EXPECT_NE(pascal.find("program untitled;"), std::string::npos) << pascal;
  EXPECT_NE(pascal.find("// Twice a number."), std::string::npos) << pascal;
  EXPECT_NE(pascal.find("\r\n"), std::string::npos);  // the editor's line ends
  EXPECT_FALSE(window->progressfrm()->isVisible());
  EXPECT_TRUE(window->progressfrm()->TranslationDone);

  window->Ccomments1()->trigger();
  translate(kProgram);
  EXPECT_EQ(window->PascalMemo()->wholeText().find("Twice a number"), std::string::npos);
}

TEST_F(FreePascalWindowTest, RunsOffTheGuiThreadAndCancels) {
  window->show();
  window->PascalMemo()->setWholeText("kept");
  window->Cmemo()->setWholeText(largeProgram(3000));
  window->TranslateProc();
  ASSERT_TRUE(window->freePascalRun()->running());
  // The window answers while the translator works: the progress window shows with
  // Cancel, the editors refuse changes, and a second Translate starts nothing.
  QApplication::processEvents();
  EXPECT_TRUE(window->progressfrm()->isVisible());
  EXPECT_TRUE(window->progressfrm()->cancelButton()->isVisible());
  EXPECT_TRUE(window->Cmemo()->isReadOnly());
  EXPECT_FALSE(window->progressfrm()->close());  // refused until the run ends
  window->TranslateProc();
  window->progressfrm()->cancelButton()->click();
  ASSERT_TRUE(waitUntil([this] { return translated(); }, 30000));
  EXPECT_EQ(status(), QStringLiteral("Cancelled"));
  EXPECT_EQ(window->PascalMemo()->wholeText(), "kept");
  EXPECT_FALSE(window->progressfrm()->isVisible());
  EXPECT_FALSE(window->Cmemo()->isReadOnly());
  // The classic progress window has no Cancel.
  window->Outputpascaltext1()->trigger();
  window->Cmemo()->setWholeText("int x;\n");
  window->progress().setAfterPump(
      [this] { EXPECT_FALSE(window->progressfrm()->cancelButton()->isVisible()); });
  window->TranslateProc();
  EXPECT_EQ(status(), QStringLiteral("Sucess !!!"));
}

struct ErrorCase {
  const char* name;
  bool fragment;
  const char* text;
  int line;
  int column;
  const char* reason;
};

class FreePascalErrorTest : public FreePascalWindowTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(FreePascalErrorTest, MarksTheCLineAndKeepsThePascalText) {
  const ErrorCase& c = GetParam();
  window->show();
  window->activateWindow();
  if (c.fragment) window->Pieceofcpde1()->trigger();
  window->PascalMemo()->setWholeText("kept");
  translate(c.text);
  EXPECT_EQ(status(), QStringLiteral("Error !!!"));
  EXPECT_TRUE(window->Status()->toolTip().contains(QString::fromLatin1(c.reason)))
      << window->Status()->toolTip().toStdString();
  EXPECT_TRUE(window->Status()->toolTip().contains(QStringLiteral(":%1:%2:").arg(c.line).arg(c.column)))
      << window->Status()->toolTip().toStdString();
  EXPECT_EQ(window->Cmemo()->lineColour(c.line).rgb(), kRed.rgb());
  EXPECT_EQ(window->Cmemo()->caretLine(), c.line);
  int line = 0;
  int index = 0;
  window->Cmemo()->getCursorPosition(&line, &index);
  EXPECT_EQ(index, c.column - 1);
  EXPECT_EQ(window->PascalMemo()->wholeText(), "kept");
  // The next run clears the mark.
  translate(c.fragment ? "int ok = 1;\n" : "int ok;\n");
  EXPECT_EQ(window->Cmemo()->lineColour(c.line), window->Cmemo()->defaultBackground());
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FreePascalErrorTest,
    ::testing::Values(ErrorCase{"ClangError", false, "int a;\nint f(void)\n{\n    return a + ;\n}\n", 4, 16,
                                "expected expression"},
                      ErrorCase{"Refusal", false, "int f(void)\n{\n  __asm__(\"nop\");\n  return 0;\n}\n", 3,
                                3, "cannot translate to Free Pascal"},
                      // Undeclared names of a fragment are clang's errors, on the fragment's lines;
                      // line 1's columns do not count the wrapper.
                      ErrorCase{"FragmentSecondLine", true, "int a = 1;\nb = a;\n", 2, 1,
                                "undeclared identifier 'b'"},
                      ErrorCase{"FragmentFirstLine", true, "c = 2;\n", 1, 1, "undeclared identifier 'c'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FreePascalWindowTest, FragmentShowsTheBodyOnly) {
  window->Pieceofcpde1()->trigger();
  translate("int a = 2;\r\na = a * 3;\r\n");
  EXPECT_EQ(status(), QStringLiteral("Sucess !!!"));
  const std::string pascal = window->PascalMemo()->wholeText();
  EXPECT_EQ(pascal.find("procedure test"), std::string::npos) << pascal;
  EXPECT_EQ(pascal.find("unit "), std::string::npos) << pascal;
  EXPECT_NE(pascal.find("a := 2;"), std::string::npos) << pascal;
  EXPECT_NE(pascal.find("a := a * 3;"), std::string::npos) << pascal;
  // The statements stand at the left margin, the local declarations as they were.
  EXPECT_EQ(window->PascalMemo()->line(0), "var");
  EXPECT_EQ(window->PascalMemo()->line(window->PascalMemo()->lineCount() - 1), "a := a * 3;");
}

// A module that cannot be loaded: only in a process that has not loaded the real one
// yet (ctest runs each test in its own).
TEST_F(FreePascalWindowTest, MissingModuleIsAClearMessage) {
  qputenv(kFreePascalModuleVariable, QFile::encodeName(folder.filePath(QStringLiteral("no-such-module.so"))));
  translate("int x;\n");
  qunsetenv(kFreePascalModuleVariable);
  if (status() == QStringLiteral("Sucess !!!")) GTEST_SKIP() << "the module was loaded before this test";
  EXPECT_EQ(status(), QStringLiteral("Error !!!"));
  ASSERT_EQ(dialogs.errors.size(), 1U);
  EXPECT_TRUE(dialogs.errors[0].startsWith(
      QStringLiteral("The Free Pascal output cannot be made: the Free Pascal module was not found")))
      << dialogs.errors[0].toStdString();
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("MORVANE_FPC_MODULE")))
      << dialogs.errors[0].toStdString();
}

}  // namespace
}  // namespace morvane::test
