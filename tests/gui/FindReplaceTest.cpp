// Find and replace: the searches on one editor (case, whole words, regular
// expressions, both directions, the wrap at either end, empty matches, replace and
// replace all as one undo step), and the window's side: the dialog, the editor it
// acts on and what the status bar says.
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "app/gui/EditorFinder.h"
#include "app/gui/EditorSearch.h"
#include "app/gui/FindReplaceDialog.h"
#include "tests/gui/GuiTestSupport.h"

namespace morvane::test {
namespace {

// A half-open range of byte positions as Scintilla reports it. The defaulted == and the operator<<
// below let EXPECT_EQ compare ranges and print them when a check fails.
struct Selection {
  long start;
  long end;
  friend bool operator==(const Selection&, const Selection&) = default;
};

Selection selectionOf(const SyntaxMemo& memo) {
  return {memo.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART),
          memo.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND)};
}

std::ostream& operator<<(std::ostream& out, const Selection& s) {
  return out << '[' << s.start << ',' << s.end << ')';
}

// These helpers fill SearchOptions in this order: pattern, match case, whole words, regular
// expression. The pattern is read as Latin-1.
SearchOptions plain(const char* pattern) { return {QString::fromLatin1(pattern), false, false, false}; }
SearchOptions matchCase(const char* pattern) { return {QString::fromLatin1(pattern), true, false, false}; }
SearchOptions wholeWords(const char* pattern) { return {QString::fromLatin1(pattern), false, true, false}; }
SearchOptions regex(const char* pattern, bool whole = false) {
  return {QString::fromLatin1(pattern), false, whole, true};
}

// What one search is expected to leave behind: the selection and the result it returned.
struct Step {
  Selection selection;
  SearchResult result;
};

TEST(EditorSearchTest, FindsInBothDirectionsAndWrapsAtTheEnds) {
  constexpr auto Found = SearchResult::Found;
  constexpr auto Wrapped = SearchResult::FoundAfterWrap;
  constexpr auto Forward = SearchDirection::Forward;
  constexpr auto Backward = SearchDirection::Backward;
  struct Case {
    const char* name;
    std::string text;
    SearchOptions options;
    SearchDirection direction;
    long caret;
    // Each step searches again from the current selection, so later steps depend on where earlier
    // ones landed.
    std::vector<Step> steps;  // one search each, from where the one before left
  };
  const Case cases[] = {
      {"case ignored",
       "Foo foo FOO",
       plain("foo"),
       Forward,
       0,
       {{{0, 3}, Found}, {{4, 7}, Found}, {{8, 11}, Found}, {{0, 3}, Wrapped}}},
      {"match case", "Foo foo FOO", matchCase("foo"), Forward, 0, {{{4, 7}, Found}, {{4, 7}, Wrapped}}},
      {"whole words", "food foo foot", wholeWords("foo"), Forward, 0, {{{5, 8}, Found}, {{5, 8}, Wrapped}}},
      {"regex whole words",
       "food fooo fo",
       regex("fo+", true),
       Forward,
       0,
       {{{5, 9}, Found}, {{10, 12}, Found}, {{5, 9}, Wrapped}}},
      {"regex",
       "x1 y22 z",
       regex("[0-9]+|z"),
       Forward,
       0,
       {{{1, 2}, Found}, {{4, 6}, Found}, {{7, 8}, Found}}},
      {"backward", "a b a b", plain("a"), Backward, 7, {{{4, 5}, Found}, {{0, 1}, Found}, {{4, 5}, Wrapped}}},
      {"backward regex", "ab1 ab22", regex("[0-9]+"), Backward, 8, {{{6, 8}, Found}, {{2, 3}, Found}}},
      // Empty matches move on instead of finding the caret's place again.
      {"empty matches",
       "ab\r\ncd\r\nef",
       regex("^"),
       Forward,
       0,
       {{{4, 4}, Found}, {{8, 8}, Found}, {{0, 0}, Wrapped}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SyntaxMemo memo(SyntaxMemo::Language::C);
    memo.setWholeText(c.text);
    // SCI_GOTOPOS places the caret and leaves an empty selection there, which is where the first
    // search starts.
    memo.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(c.caret));
    for (const Step& step : c.steps) {
      EXPECT_EQ(findMatch(memo, c.options, c.direction), step.result);
      EXPECT_EQ(selectionOf(memo), step.selection);
    }
  }
}

// No failed search, in either direction, may move the selection [4,5). This covers an empty
// pattern, a character outside Latin-1, a malformed regular expression and one that would have to
// span lines.
TEST(EditorSearchTest, WhatCannotBeFoundLeavesTheSelection) {
  SyntaxMemo memo(SyntaxMemo::Language::C);
  memo.setWholeText("int a;\r\nint b;\r\n");
  memo.SendScintilla(QsciScintillaBase::SCI_SETSEL, 4UL, 5L);
  const struct {
    SearchOptions options;
    SearchResult result;
  } cases[] = {
      {plain("zz"), SearchResult::NotFound},
      {plain(""), SearchResult::NotFound},
      {SearchOptions{QStringLiteral("\u20ac"), false, false, false}, SearchResult::NotFound},  // not Latin-1
      {regex("int(a"), SearchResult::InvalidPattern},
      {regex("a\r\nint"), SearchResult::NotFound},  // a regular expression keeps to one line
  };
  for (const auto& c : cases) {
    for (const SearchDirection direction : {SearchDirection::Forward, SearchDirection::Backward}) {
      EXPECT_EQ(findMatch(memo, c.options, direction), c.result) << c.options.pattern.toStdString();
      EXPECT_EQ(selectionOf(memo), (Selection{4, 5}));
    }
  }
  // A malformed pattern in replace-all must be reported, and the text must stay unchanged.
  EXPECT_EQ(replaceAllMatches(memo, regex("("), QStringLiteral("x")).result, SearchResult::InvalidPattern);
  EXPECT_EQ(memo.wholeText(), "int a;\r\nint b;\r\n");
}

// \1 and \2 in the replacement swap the two captured letters.
TEST(EditorSearchTest, ReplaceShowsTheMatchFirstThenReplacesIt) {
  SyntaxMemo memo(SyntaxMemo::Language::Pascal);
  memo.setWholeText("f(x); g(y);");
  const SearchOptions call = regex("([a-z])\\(([a-z])\\)");
  const QString swapped = QStringLiteral("\\2(\\1)");
  // replaceMatch replaces only when the selection is already a match. Otherwise, as here, it just
  // selects the next match, [0,4).
  ReplaceResult result = replaceMatch(memo, call, swapped);  // the caret is no match: find it
  EXPECT_FALSE(result.replaced);
  EXPECT_EQ(result.next, SearchResult::Found);
  EXPECT_EQ(selectionOf(memo), (Selection{0, 4}));
  // The selected "f(x)" becomes "x(f)", and the next match "g(y)" at [6,10) is then selected.
  result = replaceMatch(memo, call, swapped);
  EXPECT_TRUE(result.replaced);
  EXPECT_EQ(memo.wholeText(), "x(f); g(y);");
  EXPECT_EQ(selectionOf(memo), (Selection{6, 10}));
  result = replaceMatch(memo, call, swapped);
  EXPECT_TRUE(result.replaced);
  EXPECT_EQ(memo.wholeText(), "x(f); y(g);");
  // The first replacement is a match again, now found past the end.
  EXPECT_EQ(result.next, SearchResult::FoundAfterWrap);
  EXPECT_EQ(selectionOf(memo), (Selection{0, 4}));
}

// Each case checks the count and the result text. A single undo must then restore the original,
// which shows replace-all is recorded as one undo step.
TEST(EditorSearchTest, ReplaceAllIsOneUndoStep) {
  struct Case {
    std::string text;
    SearchOptions options;
    const char* replacement;
    std::string after;
    long count;
  };
  const Case cases[] = {
      {"foo Foo FOO", plain("foo"), "bar", "bar bar bar", 3},
      {"foo Foo FOO", matchCase("Foo"), "x", "foo x FOO", 1},
      {"int integer int", wholeWords("int"), "long", "long integer long", 2},
      {"a1 b22", regex("([a-z])([0-9]+)"), "\\2\\1", "1a 22b", 2},
      // Replacements that hold the pattern are not searched again.
      {"aa", plain("a"), "aa", "aaaa", 2},
      // Empty matches: each place once, and the run ends.
      {"abc", regex("x*"), "-", "-a-b-c-", 4},
      {"ab\r\ncd", regex("^"), "> ", "> ab\r\n> cd", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.options.pattern.toStdString());
    SyntaxMemo memo(SyntaxMemo::Language::C);
    memo.setWholeText(c.text);
    const ReplaceAllResult result = replaceAllMatches(memo, c.options, QString::fromLatin1(c.replacement));
    EXPECT_EQ(result.result, SearchResult::Found);
    EXPECT_EQ(result.count, c.count);
    EXPECT_EQ(memo.wholeText(), c.after);
    memo.undo();
    EXPECT_EQ(memo.wholeText(), c.text);
  }
}

// A read-only editor must make both replace calls report ReadOnly, even when the selection already
// holds a match.
TEST(EditorSearchTest, AReadOnlyEditorIsNotChanged) {
  SyntaxMemo memo(SyntaxMemo::Language::C);
  memo.setWholeText("a a");
  memo.setReadOnly(true);
  EXPECT_EQ(replaceAllMatches(memo, plain("a"), QStringLiteral("b")).result, SearchResult::ReadOnly);
  memo.SendScintilla(QsciScintillaBase::SCI_SETSEL, 0UL, 1L);
  EXPECT_EQ(replaceMatch(memo, plain("a"), QStringLiteral("b")).next, SearchResult::ReadOnly);
  EXPECT_EQ(memo.wholeText(), "a a");
}

// The window's side, with the window shown so that the focus moves as a user moves it.
class FinderTest : public MainFormTest {
 protected:
  // The test aborts if the window cannot be made active, because the focus-dependent checks below
  // would mean nothing without it.
  void SetUp() override {
    MainFormTest::SetUp();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  FindReplaceDialog* dialog() const { return window->finder()->dialog(); }
  QString status() const { return window->statusBar()->currentMessage(); }
  // Buttons are found by their object names in the dialog.
  void click(const char* button) const {
    dialog()->findChild<QPushButton*>(QString::fromLatin1(button))->click();
  }
  // The window is activated again before the focus moves, because the dialog may have become the
  // active window. Processing events delivers the focus change, so the window can record which
  // editor was last focused.
  void focus(SyntaxMemo* editor) const {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    editor->setFocus();
    QApplication::processEvents();
  }
};

// Before any editor has had the focus, the C editor is the active one.
TEST_F(FinderTest, SearchesTheEditorLastFocusedAndTellsTheStatusBar) {
  window->Cmemo()->setWholeText("int count;\r\ncount = 1;\r\n");
  window->PascalMemo()->setWholeText("count:Integer;\r\ncount := 1;\r\n");
  EXPECT_EQ(window->activeEditor(), window->Cmemo());  // before either had the focus

  // Find takes the selection to find, and the dialog takes the focus.
  focus(window->PascalMemo());
  // The selected "count" is what Find puts into the dialog's field.
  window->PascalMemo()->SendScintilla(QsciScintillaBase::SCI_SETSEL, 0UL, 5L);
  action("Find1")->trigger();
  ASSERT_TRUE(dialog()->isVisible());
  EXPECT_EQ(dialog()->findField()->text(), QStringLiteral("count"));
  EXPECT_EQ(window->activeEditor(), window->PascalMemo());
  // "count:Integer;\r\n" is 16 bytes, so the next "count" after the selection is [16,21). A plain
  // find leaves the status bar empty.
  click("FindNextButton");
  EXPECT_EQ(selectionOf(*window->PascalMemo()), (Selection{16, 21}));
  EXPECT_TRUE(status().isEmpty());
  click("FindNextButton");
  EXPECT_EQ(selectionOf(*window->PascalMemo()), (Selection{0, 5}));
  EXPECT_EQ(status(), QStringLiteral("Passed the end: went on from the top"));
  // From [0,5), searching backward passes the start and wraps to the last "count", with its own
  // status message.
  click("FindPreviousButton");
  EXPECT_EQ(status(), QStringLiteral("Passed the start: went on from the end"));
  EXPECT_EQ(selectionOf(*window->PascalMemo()), (Selection{16, 21}));
  EXPECT_EQ(selectionOf(*window->Cmemo()), (Selection{0, 0}));

  // The keys go on with what the dialog holds, in the editor that has the focus.
  dialog()->close();
  focus(window->Cmemo());
  QTest::keyClick(window->Cmemo(), Qt::Key_F3);
  EXPECT_EQ(selectionOf(*window->Cmemo()), (Selection{4, 9}));
  QTest::keyClick(window->Cmemo(), Qt::Key_F3);
  QTest::keyClick(window->Cmemo(), Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(selectionOf(*window->Cmemo()), (Selection{4, 9}));
  EXPECT_FALSE(dialog()->isVisible());

  dialog()->setPattern(QStringLiteral("total"));
  QTest::keyClick(window->Cmemo(), Qt::Key_F3);
  // A pattern that is not found leaves the selection where it was and reports it in the status
  // bar.
  EXPECT_EQ(status(), QStringLiteral("'total' not found"));
  EXPECT_EQ(selectionOf(*window->Cmemo()), (Selection{4, 9}));
  dialog()->setPattern(QStringLiteral("co(unt"));
  // The third flag turns on regular expressions, so the unbalanced parenthesis is reported as an
  // invalid pattern.
  dialog()->setOptions(false, false, true);
  QTest::keyClick(window->Cmemo(), Qt::Key_F3);
  EXPECT_EQ(status(), QStringLiteral("'co(unt' is not a valid regular expression"));
}

// With no pattern yet, F3 opens the dialog with its find field focused. The test waits until the
// dialog is the active window before sending keys there.
TEST_F(FinderTest, FindNextWithNothingToFindOpensTheDialog) {
  focus(window->Cmemo());
  QTest::keyClick(window->Cmemo(), Qt::Key_F3);
  EXPECT_TRUE(dialog()->isVisible());
  EXPECT_EQ(dialog()->focusWidget(), dialog()->findField());
  // The dialog takes the focus, and there the keys search too.
  ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == dialog(); }));
  window->Cmemo()->setWholeText("a b a");
  dialog()->setPattern(QStringLiteral("a"));
  // Keys pressed in the dialog search the editor that last had the focus, which here is the C
  // editor.
  QTest::keyClick(dialog()->findField(), Qt::Key_F3);
  EXPECT_EQ(selectionOf(*window->Cmemo()), (Selection{0, 1}));
  QTest::keyClick(dialog()->findField(), Qt::Key_Return);  // Find next is the default button
  EXPECT_EQ(selectionOf(*window->Cmemo()), (Selection{4, 5}));
}

// Match case and whole words are on, so "xx" never matches. The first click only selects [0,1).
// The second replaces it with "y" and selects the "x" at [12,13).
TEST_F(FinderTest, ReplaceFromTheDialog) {
  window->Cmemo()->setWholeText("x = 1; xx = x;");
  focus(window->Cmemo());
  action("Replace1")->trigger();
  dialog()->setPattern(QStringLiteral("x"));
  dialog()->setReplacement(QStringLiteral("y"));
  dialog()->setOptions(true, true, false);
  click("ReplaceButton");  // shows the first match
  click("ReplaceButton");  // replaces it and shows the next
  EXPECT_EQ(window->Cmemo()->wholeText(), "y = 1; xx = x;");
  EXPECT_EQ(selectionOf(*window->Cmemo()), (Selection{12, 13}));
  // The third click leaves no "x" to find, and the status bar says so.
  click("ReplaceButton");
  EXPECT_EQ(status(), QStringLiteral("'x' not found"));
  window->Cmemo()->setWholeText("x = 1; xx = x;");
  // Replace all reports its count in the status bar, and one Undo takes back both replacements.
  click("ReplaceAllButton");
  EXPECT_EQ(window->Cmemo()->wholeText(), "y = 1; xx = y;");
  EXPECT_EQ(status(), QStringLiteral("Replaced 2 occurrences"));
  action("Undo1")->trigger();
  EXPECT_EQ(window->Cmemo()->wholeText(), "x = 1; xx = x;");

  // What the editor cannot hold is refused, not turned into question marks.
  dialog()->setReplacement(QStringLiteral("\u20ac"));
  click("ReplaceAllButton");
  EXPECT_EQ(window->Cmemo()->wholeText(), "x = 1; xx = x;");
  EXPECT_TRUE(status().contains(QStringLiteral("Latin-1")));
}

// The Edit menu actions act on the editor that last had the focus. Undo takes back only the second
// paste, Redo restores it, and the C editor is never touched.
TEST_F(FinderTest, EditCommandsActOnTheActiveEditor) {
  window->Cmemo()->setWholeText("int a;");
  window->PascalMemo()->setWholeText("a:Integer;");
  focus(window->PascalMemo());
  action("Selectall1")->trigger();
  action("Cut1")->trigger();
  EXPECT_EQ(window->PascalMemo()->wholeText(), "");
  action("Paste1")->trigger();
  action("Paste1")->trigger();
  EXPECT_EQ(window->PascalMemo()->wholeText(), "a:Integer;a:Integer;");
  action("Undo1")->trigger();
  EXPECT_EQ(window->PascalMemo()->wholeText(), "a:Integer;");
  action("Redo1")->trigger();
  EXPECT_EQ(window->PascalMemo()->wholeText(), "a:Integer;a:Integer;");
  EXPECT_EQ(window->Cmemo()->wholeText(), "int a;");
}

}  // namespace
}  // namespace morvane::test
