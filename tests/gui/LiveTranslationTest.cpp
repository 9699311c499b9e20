// Translate as you type: a pause after the last edit translates the C text in both
// outputs, an error marks its line without moving the caret or taking the focus, a
// text over the limit waits for Translate, and with the item off nothing runs.
#include <QApplication>
#include <QStatusBar>

#include "tests/gui/FreePascalTestSupport.h"

namespace morvane::test {
namespace {

const QColor kRed(255, 0, 0);

class LiveTranslationTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    window->show();
    window->activateWindow();
    spin(20);
  }

  void type(const std::string& text) {
    window->Cmemo()->setFocus();
    window->Cmemo()->setWholeText(text);
  }

  // Waits for the pause and the run; true when the Pascal text became `expected`.
  bool pascalBecomes(const std::string& expected) {
    return waitUntil([&] { return window->PascalMemo()->wholeText() == expected; }, 60000);
  }
};

TEST_F(LiveTranslationTest, ClassicOutputFollowsTheText) {
  window->Translateastype1()->trigger();
  window->PascalMemo()->setWholeText("before");
  type("int a;\r\nint b;\r\n");
  spin(TMainForm::kLivePause / 2);
  EXPECT_EQ(window->PascalMemo()->wholeText(), "before");  // not before the pause
  TranslationRequest request;
  request.cText = "int a;\r\nint b;\r\n";
  Translator reference;
  ASSERT_TRUE(pascalBecomes(reference.translate(request).pascalText));
  EXPECT_EQ(window->Status()->text(), QStringLiteral("Sucess !!!"));
  EXPECT_FALSE(window->progressfrm()->isVisible());

  // An error: the line is red, the caret and the focus stay where the typing was.
  window->Cmemo()->setWholeText("int a;\r\nint b = ;\r\nint c;\r\n");
  window->Cmemo()->setCursorPosition(2, 3);
  ASSERT_TRUE(waitUntil([this] { return window->Status()->text() == QStringLiteral("Error !!!"); }, 10000));
  EXPECT_EQ(window->Cmemo()->lineColour(2).rgb(), kRed.rgb());
  int line = 0;
  int index = 0;
  window->Cmemo()->getCursorPosition(&line, &index);
  EXPECT_EQ(line, 2);
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(dialogs.errors.empty());
  // Fixed: the mark goes.
  window->Cmemo()->setWholeText("int a;\r\nint b = 1;\r\nint c;\r\n");
  ASSERT_TRUE(waitUntil([this] { return window->Status()->text() == QStringLiteral("Sucess !!!"); }, 10000));
  EXPECT_EQ(window->Cmemo()->lineColour(2), window->Cmemo()->defaultBackground());
}

TEST_F(LiveTranslationTest, FreePascalOutputFollowsTheText) {
  window->Outputfreepascal1()->trigger();
  window->Translateastype1()->trigger();
  type("int counter;\n");
  ASSERT_TRUE(waitUntil(
      [this] { return window->PascalMemo()->wholeText().find("counter: LongInt;") != std::string::npos; }));
  EXPECT_EQ(window->Status()->text(), QStringLiteral("Sucess !!!"));
  EXPECT_FALSE(window->Cmemo()->isReadOnly());
  // Edits during a run are translated after it; the last text wins.
  type("int first;\n");
  spin(TMainForm::kLivePause + 50);
  type("int second;\n");
  ASSERT_TRUE(waitUntil(
      [this] { return window->PascalMemo()->wholeText().find("second: LongInt;") != std::string::npos; }));
  spin(TMainForm::kLivePause + 200);
  ASSERT_TRUE(waitUntil([this] { return !window->freePascalRun()->running(); }));
  EXPECT_NE(window->PascalMemo()->wholeText().find("second: LongInt;"), std::string::npos);

  type("int x = ;\n");
  ASSERT_TRUE(waitUntil([this] { return window->Status()->text() == QStringLiteral("Error !!!"); }));
  EXPECT_EQ(window->Cmemo()->lineColour(1).rgb(), kRed.rgb());
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(LiveTranslationTest, OffOrOverTheLimitNothingRuns) {
  window->PascalMemo()->setWholeText("before");
  type("int a;\r\n");
  spin(TMainForm::kLivePause * 2);
  EXPECT_EQ(window->PascalMemo()->wholeText(), "before");
  EXPECT_TRUE(window->Status()->text().isEmpty());

  window->Translateastype1()->trigger();
  std::string large;
  while (large.size() <= static_cast<std::size_t>(TMainForm::kLiveLimit))
    large += "int variable_name_here;\r\n";
  type(large);
  spin(TMainForm::kLivePause * 2);
  EXPECT_EQ(window->PascalMemo()->wholeText(), "before");
  EXPECT_TRUE(window->statusBar()->currentMessage().contains(QStringLiteral("Translate translates it")));

  // Turned off before the pause ends: no run.
  type("int b;\r\n");
  window->Translateastype1()->trigger();
  spin(TMainForm::kLivePause * 2);
  EXPECT_EQ(window->PascalMemo()->wholeText(), "before");
}

}  // namespace
}  // namespace morvane::test
