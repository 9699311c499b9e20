// Translate in the window: status texts, the red line and the caret after an error,
// the Pascal editor fed from the core (compared with a Translator of the test's own),
// OutputText kept between runs, the progress window's close guard, and failures
// other than engine errors.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <algorithm>
#include <stdexcept>

#include "app/gui/GuiTexts.h"
#include "app/gui/TypesForm.h"
#include "lexer/LexTable.h"
#include "parser/ParseTable.h"
#include "tests/gui/GuiTestSupport.h"

namespace morvane::test {
namespace {

// Runs TranslateProc on the main window and checks what it leaves behind: the status text and its
// tooltip, the red background of the error line, the caret and focus, and the Pascal editor's
// text. Expected Pascal text comes from a Translator owned by the fixture, given the same requests
// in the same order, so state kept from one run to the next matches the window's. Hooks set with
// setAfterPump run during a run and record what is enabled or read-only at that moment. The last
// test builds a window whose table loaders throw. kRed is the background an error line is expected
// to get.
const QColor kRed(255, 0, 0);

class TranslateTest : public MainFormTest {
 protected:
  // What a Translator of our own makes of the text, run after the same earlier runs.
  TranslationResult reference(const std::string& text, bool fragment = false, UserTypeRows rows = {}) {
    TranslationRequest request;
    request.cText = text;
    request.fragmentMode = fragment;
    // The rows are moved into the request, so the default empty list means no user types.
    request.userTypes = std::move(rows);
    return referenceTranslator.translate(request);
  }

  void translate(const std::string& text) {
    // Replaces the whole C text, then runs the same procedure as the Translate command.
    window->Cmemo()->setWholeText(text);
    window->TranslateProc();
  }

  // Lives as long as the test, so a second reference() call sees the output of the first, just as
  // the window's own translator does.
  Translator referenceTranslator;
};

TEST_F(TranslateTest, CleanRunShowsSuccessAndThePascalText) {
  const std::string text = "int x;\r\nint f(int a)\r\n{\r\n  return a + 1;\r\n}\r\n";
  const TranslationResult expected = reference(text);
  // Guards the premise: if the reference run is not clean, the checks below would test the wrong
  // path.
  ASSERT_EQ(expected.status, TranslationStatus::Clean) << expected.message;
  window->PascalMemo()->setWholeText("old text");
  translate(text);
  EXPECT_EQ(window->Status()->text(), QStringLiteral("Sucess !!!"));
  EXPECT_EQ(window->PascalMemo()->wholeText(), expected.pascalText);
  EXPECT_FALSE(window->PascalMemo()->wholeText().empty());
  // lineColour takes 1-based lines; every line must keep the default background after a clean run.
  for (int line = 1; line <= window->Cmemo()->lineCount(); ++line) {
    EXPECT_EQ(window->Cmemo()->lineColour(line), window->Cmemo()->defaultBackground()) << line;
  }
  EXPECT_FALSE(window->progressfrm()->isVisible());
  EXPECT_TRUE(window->progressfrm()->TranslationDone);
}

TEST_F(TranslateTest, EngineErrorMarksTheLineAndPlacesTheCaret) {
  // Shown and active, so the check that the C editor holds the focus after an error can pass.
  window->show();
  window->activateWindow();
  QApplication::processEvents();
  const std::string text = "int x;\r\nint y;\r\nint z = ;\r\nint w;\r\n";
  const TranslationResult expected = reference(text);
  ASSERT_EQ(expected.status, TranslationStatus::EngineError);
  translate(text);
  EXPECT_EQ(window->Status()->text(), QStringLiteral("Error !!!"));
  // The engine's message, then the note at the token's own place.
  EXPECT_EQ(
      window->Status()->toolTip(),
      latin1Text(expected.message) +
          QStringLiteral("\n3:9: note: unexpected ';'; expected identifier, constant, string, '(', '{', "
                         "'*', '&', '+', '-', '~', '!', '++', '--' or 'sizeof'"));
  EXPECT_EQ(expected.line, 3);
  EXPECT_EQ(window->Cmemo()->lineColour(3).rgb(), kRed.rgb());
  // The line's text colour is picked by textColourOn for the red background, not left as the usual
  // text colour.
  EXPECT_EQ(window->Cmemo()->lineTextColour(3), SyntaxMemo::textColourOn(kRed));  // readable on red
  for (const int line : {1, 2, 4}) EXPECT_NE(window->Cmemo()->lineColour(line).rgb(), kRed.rgb()) << line;
  int line = 0;
  int index = 0;
  // getCursorPosition returns a 0-based line and index; with a 1-based offset of 9 the caret
  // stands at index 8, just before the ';', and offsets of 0 or 1 both give index 0.
  window->Cmemo()->getCursorPosition(&line, &index);
  EXPECT_EQ(line + 1, expected.line);
  EXPECT_EQ(index, std::max(0, expected.offset - 1));
  EXPECT_EQ(window->focusWidget(), window->Cmemo());
  // The declarations before the error.
  EXPECT_EQ(window->PascalMemo()->wholeText(), expected.pascalText);
  EXPECT_FALSE(window->progressfrm()->isVisible());

  // The next run clears the mark before it starts.
  translate("int x;\r\n");
  EXPECT_EQ(window->Status()->text(), QStringLiteral("Sucess !!!"));
  EXPECT_NE(window->Cmemo()->lineColour(3).rgb(), kRed.rgb());
  EXPECT_TRUE(window->Status()->toolTip().isEmpty());
}

TEST_F(TranslateTest, PreprocessorAndStandardTypesReachTheTranslation) {
  const QString file = folder.filePath(QStringLiteral("prog.c"));
  // defs.h lies beside prog.c, so the quoted #include finds it.
  writeBytes(folder.filePath(QStringLiteral("defs.h")), "#define SIZE 4\n");
  writeBytes(file, "#include <stddef.h>\r\n#include \"defs.h\"\r\nsize_t n;\r\nint a[SIZE];\r\n");
  window->openInto(window->Cmemo(), file);
  window->Preprocessor1()->trigger();
  // With the preprocessor on, SIZE becomes a Pascal const; with standard types on, size_t becomes
  // SizeUInt.
  window->Standardtypes1()->trigger();
  window->TranslateProc();
  EXPECT_EQ(window->Status()->text(), QStringLiteral("Sucess !!!"));
  EXPECT_EQ(window->PascalMemo()->wholeText(),
            "const\r\nSIZE = 4;\r\nn:SizeUInt;\r\na: array [0..SIZE-1] of Integer;\r\n");

  // An error in the header marks the #include line of the C editor.
  writeBytes(folder.filePath(QStringLiteral("defs.h")), "int ok;\nint bad bad;\n");
  translate("int a;\r\n\r\n#include \"defs.h\"\r\nint b;\r\n");
  EXPECT_EQ(window->Status()->text(), QStringLiteral("Error !!!"));
  EXPECT_EQ(window->Cmemo()->lineColour(3).rgb(), kRed.rgb());
  EXPECT_NE(window->Cmemo()->lineColour(2).rgb(), kRed.rgb());
  // The tooltip begins with the header's path and its line, not with a place in the C editor.
  EXPECT_TRUE(window->Status()->toolTip().startsWith(folder.filePath(QStringLiteral("defs.h")) + ":2:"))
      << window->Status()->toolTip().toStdString();
  // The note names the header too, at the token's place in it.
  EXPECT_TRUE(window->Status()->toolTip().contains(QStringLiteral("\n") +
                                                   folder.filePath(QStringLiteral("defs.h")) +
                                                   ":2:9: note: unexpected identifier 'bad'"))
      << window->Status()->toolTip().toStdString();
}

TEST_F(TranslateTest, RecogniseTypedefNamesReachesTheTranslation) {
  const std::string text = "typedef unsigned long ulong;\r\nulong n;\r\n";
  translate(text);
  EXPECT_EQ(window->Status()->text(), QStringLiteral("Error !!!"));
  EXPECT_EQ(window->Cmemo()->lineColour(2).rgb(), kRed.rgb());
  window->Typedefnames1()->trigger();
  translate(text);
  EXPECT_EQ(window->Status()->text(), QStringLiteral("Sucess !!!"));
  EXPECT_EQ(window->PascalMemo()->wholeText(), "ulong:{TYPEDEF} {UNSIGNED} Longint;\r\nn:ulong;\r\n");
  EXPECT_NE(window->Cmemo()->lineColour(2).rgb(), kRed.rgb());
}

TEST_F(TranslateTest, CaretColumnIsOneBasedFromTheConsumer) {
  // An invalid character on line 1: column 0 there stands before the first character.
  translate("#");
  EXPECT_EQ(window->Status()->text(), QStringLiteral("Error !!!"));
  int line = -1;
  int index = -1;
  window->Cmemo()->getCursorPosition(&line, &index);
  EXPECT_EQ(line, 0);
  // Allows either 0 or 1, since column 0 stands before the first character.
  EXPECT_LE(index, 1);
  EXPECT_EQ(window->Cmemo()->lineColour(1).rgb(), kRed.rgb());
}

TEST_F(TranslateTest, FailedRunKeepsTheOutputOfAnEarlierRun) {
  const std::string first = "int x;\r\n";
  // Run only to keep the reference translator in step with the window's.
  reference(first);
  translate(first);
  const std::string afterFirst = window->PascalMemo()->wholeText();
  ASSERT_FALSE(afterFirst.empty());
  // Fails before any declaration is complete: OutputText still holds the first run's.
  const TranslationResult expected = reference("#include <stdio.h>\r\n");
  translate("#include <stdio.h>\r\n");
  EXPECT_EQ(window->Status()->text(), QStringLiteral("Error !!!"));
  EXPECT_EQ(window->PascalMemo()->wholeText(), expected.pascalText);
  EXPECT_EQ(window->PascalMemo()->wholeText(), afterFirst);
  EXPECT_EQ(window->Cmemo()->lineColour(1).rgb(), kRed.rgb());
}

TEST_F(TranslateTest, PieceOfCodeShowsOnlyTheStatements) {
  // Fragment mode on; the reference gets the same request with fragment set to true.
  window->Pieceofcpde1()->trigger();
  const TranslationResult expected = reference("x = 1;\r\ny = 2;\r\n", true);
  ASSERT_EQ(expected.status, TranslationStatus::Clean) << expected.message;
  translate("x = 1;\r\ny = 2;\r\n");
  EXPECT_EQ(window->Status()->text(), QStringLiteral("Sucess !!!"));
  EXPECT_EQ(window->PascalMemo()->wholeText(), expected.pascalText);
  // The procedure heading, the body's opening line and the last line are gone.
  const std::string pascal = window->PascalMemo()->wholeText();
  // The absence of "test" shows the procedure heading was removed; the presence of "x" shows the
  // statements remain.
  EXPECT_EQ(pascal.find("test"), std::string::npos) << pascal;
  EXPECT_NE(pascal.find("x"), std::string::npos) << pascal;
}

TEST_F(TranslateTest, UserTypesOfTheGridReachTheTranslation) {
  QTableWidget* grid = window->typesform()->typesgrid();
  // Row 0 of the grid maps DWORD to Cardinal; the reference gets the same pair as its user types.
  grid->item(0, 0)->setText(QStringLiteral("DWORD"));
  grid->item(0, 1)->setText(QStringLiteral("Cardinal"));
  const TranslationResult expected = reference("DWORD x;\r\n", false, {{"DWORD", "Cardinal"}});
  ASSERT_EQ(expected.status, TranslationStatus::Clean) << expected.message;
  translate("DWORD x;\r\n");
  EXPECT_EQ(window->PascalMemo()->wholeText(), expected.pascalText);
  EXPECT_NE(window->PascalMemo()->wholeText().find("Cardinal"), std::string::npos);
}

TEST_F(TranslateTest, ProgressWindowRefusesToCloseDuringTheRun) {
  // Each field starts at the value the run must not show, so a hook that never sees the expected
  // state fails the test.
  struct Seen {
    int pumps = 0;
    bool visibleAfterClose = true;
    bool done = true;
    bool translateEnabled = true;
    bool cReadOnly = false;
  } seen;
  QAction* translateItem = action("Translate1");
  // The hook runs each time the progress window pumps events during a run.
  window->progress().setAfterPump([&] {
    ++seen.pumps;
    // The close attempt has to be refused while the run goes on.
    window->progressfrm()->close();
    seen.visibleAfterClose = seen.visibleAfterClose && window->progressfrm()->isVisible();
    seen.done = seen.done && window->progressfrm()->TranslationDone;
    // Counts as enabled if either the menu item or the toolbar button is.
    seen.translateEnabled = translateItem->isEnabled() || tool(window->cToolBar(), "Translate")->isEnabled();
    seen.cReadOnly = window->Cmemo()->isReadOnly();
    // A nested TranslateProc must not start a second run; the outer run still ends with success.
    window->TranslateProc();  // re-entry is refused
  });
  translate("int a;\r\nint b;\r\nint c;\r\n");
  // Without at least one pump the hook's findings would mean nothing.
  ASSERT_GE(seen.pumps, 1);
  EXPECT_TRUE(seen.visibleAfterClose);
  EXPECT_FALSE(seen.done);
  EXPECT_FALSE(seen.translateEnabled);
  EXPECT_TRUE(seen.cReadOnly);
  // After the run the progress window is hidden, Translate is enabled again and the C editor is
  // writable.
  EXPECT_EQ(window->Status()->text(), QStringLiteral("Sucess !!!"));
  EXPECT_FALSE(window->progressfrm()->isVisible());
  EXPECT_TRUE(translateItem->isEnabled());
  EXPECT_FALSE(window->Cmemo()->isReadOnly());
}

TEST_F(TranslateTest, PascalToolsWaitForTheRunThatReplacesTheirWork) {
  // Everything that changes the Pascal text is off during a run; reading it is not.
  QList<QAction*> changing = {action("Indent1"), action("Pascalfile1")};
  // The toolbar buttons are found by their hint text, used as it stands.
  for (const char* hint : {"Open Pascal file", "Cut", "Paste", "Erase", "Ident"})
    changing << tool(window->pascalToolBar(), QString::fromLatin1(hint));
  const QList<QAction*> reading = {tool(window->pascalToolBar(), QStringLiteral("Copy")),
                                   tool(window->pascalToolBar(), QStringLiteral("Save Pascal file")),
                                   action("Pascalfile2")};
  // These values are the opposite of the expected ones, so a hook that never ran or never saw the
  // right state fails.
  bool anyChangingEnabled = true;
  bool allReadingEnabled = false;
  bool pascalReadOnly = false;
  int pumps = 0;
  window->progress().setAfterPump([&] {
    ++pumps;
    anyChangingEnabled =
        std::any_of(changing.begin(), changing.end(), [](QAction* a) { return a->isEnabled(); });
    allReadingEnabled =
        std::all_of(reading.begin(), reading.end(), [](QAction* a) { return a->isEnabled(); });
    pascalReadOnly = window->PascalMemo()->isReadOnly();
  });
  translate("int a;\r\nint b;\r\n");
  ASSERT_GE(pumps, 1);
  EXPECT_FALSE(anyChangingEnabled);
  EXPECT_TRUE(allReadingEnabled);
  EXPECT_TRUE(pascalReadOnly);
  // Once the run ends, each changing tool is enabled again.
  for (QAction* a : changing) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
  EXPECT_FALSE(window->PascalMemo()->isReadOnly());
}

TEST(TranslateFailureTest, TableThatCannotLoadIsReportedInAMessageBox) {
  ScriptedDialogs dialogs;
  TableLoaders loaders;
  // Both loaders throw, so whichever table is loaded first reports the failure.
  loaders.lexTable = []() -> std::unique_ptr<LexTable> { throw std::runtime_error("no lexer table here"); };
  loaders.parseTable = []() -> std::unique_ptr<ParseTable> {
    throw std::runtime_error("no parse table here");
  };
  TMainForm window(&dialogs, std::move(loaders));
  // Text that must still be there after the failed run.
  window.PascalMemo()->setWholeText("kept");
  window.Cmemo()->setWholeText("int x;\r\n");
  window.TranslateProc();
  ASSERT_EQ(dialogs.errors.size(), 1U);
  // "table here" appears in both messages, so the check holds whichever loader failed first.
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("table here")));
  EXPECT_EQ(window.Status()->text(), QStringLiteral("Error !!!"));
  EXPECT_FALSE(window.progressfrm()->isVisible());
  EXPECT_EQ(window.PascalMemo()->wholeText(), "kept");
  // A failed run must not leave the C editor read-only.
  EXPECT_FALSE(window.Cmemo()->isReadOnly());
}

}  // namespace
}  // namespace morvane::test
