// What the editors show beyond their text: a gutter wide enough for every line
// number, readable text on a coloured line, and the highlighter styles the options
// dialog lists.
#include <Qsci/qscilexer.h>

#include <QListWidget>
#include <cmath>
#include <set>
#include <string>

#include "app/gui/EditorOptionsDialog.h"
#include "app/gui/SyntaxMemo.h"
#include "tests/gui/GuiTestSupport.h"

namespace morvane::test {
namespace {

// Asks Scintilla how many pixels the text takes in the line-number style, so the expected gutter
// widths follow whatever font the editor actually uses rather than a fixed pixel count.
int textWidth(SyntaxMemo& memo, const std::string& text) {
  return static_cast<int>(memo.SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                             static_cast<unsigned long>(QsciScintillaBase::STYLE_LINENUMBER),
                                             text.c_str()));
}

// Builds an editor text of exactly count lines, CRLF between them and none after the last; for
// example 3 gives "x;\r\nx;\r\nx;", and 1 gives just "x;" because the loop never runs.
std::string numberedLines(int count) {
  std::string text;
  for (int line = 1; line < count; ++line) text += "x;\r\n";
  return text + "x;";
}

// Both highlighted languages are checked, because each constructs its own editor and each must
// size its own gutter.
TEST(EditorLookTest, GutterHasRoomForTheLargestLineNumber) {
  for (const SyntaxMemo::Language language : {SyntaxMemo::Language::C, SyntaxMemo::Language::Pascal}) {
    SyntaxMemo memo(language);
    // A first start looks as it always has: room for "00000".
    EXPECT_EQ(memo.marginWidth(0), textWidth(memo, "00000"));
    int previous = 0;
    // 9, 9999 and 99999 fit within five digits, while 123456 needs six, so the width must grow
    // past the "00000" room by that last count.
    for (const int lines : {9, 9999, 10000, 99999, 123456}) {
      memo.setWholeText(numberedLines(lines));
      const int width = memo.marginWidth(0);
      // Scintilla keeps 3 pixels free beside the number; the digits must fit besides.
      EXPECT_GE(width, textWidth(memo, std::to_string(lines)) + 3) << lines << " lines";
      // The counts rise, so the width may stay the same or grow from one count to the next but
      // must never drop.
      EXPECT_GE(width, previous) << lines << " lines";
      previous = width;
    }
    // Back to a single line: the gutter returns to the five-digit room it started with, not to the
    // width of the single digit "1".
    memo.setWholeText("x;");
    EXPECT_EQ(memo.marginWidth(0), textWidth(memo, "00000"));  // and shrinks back with the text
  }
}

// Loading 12345 lines while the gutter is switched off must not bring it back. Switching it on
// again through applySettings must size it for the text that is already loaded.
TEST(EditorLookTest, HiddenGutterStaysHiddenAsTheTextGrows) {
  SyntaxMemo memo(SyntaxMemo::Language::C);
  EditorSettings settings = memo.settings();
  settings.showGutter = false;
  memo.applySettings(settings);
  memo.setWholeText(numberedLines(12345));
  EXPECT_EQ(memo.marginWidth(0), 0);
  EXPECT_FALSE(memo.settings().showGutter);
  settings.showGutter = true;
  memo.applySettings(settings);
  EXPECT_GE(memo.marginWidth(0), textWidth(memo, "12345") + 3);
}

// WCAG contrast ratio. Each sRGB channel is linearised, the channels are weighted into a relative
// luminance, and the result is (lighter + 0.05) / (darker + 0.05), which runs from 1 to 21. For
// example, white (1.0) on black (0.0) gives 1.05 / 0.05 = 21.
double contrast(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Two checks: textColourOn must pick readable text for light, dark and saturated backgrounds
// alike, and an editor line given a colour must report that text colour.
TEST(EditorLookTest, TextOnAColouredLineIsReadable) {
  // The contrast the WCAG asks of body text.
  for (const QColor& background : {QColor(255, 0, 0), QColor(Qt::yellow), QColor(0, 0, 128),
                                   QColor(Qt::white), QColor(Qt::black), QColor(0, 128, 0)}) {
    EXPECT_GE(contrast(SyntaxMemo::textColourOn(background), background), 4.5)
        << background.name().toStdString();
  }
  SyntaxMemo memo(SyntaxMemo::Language::C);
  memo.setWholeText("int a = 10; /* ten */\r\n#define B 2\r\nint c;\r\n");
  const QColor red(255, 0, 0);
  for (const int line : {1, 2}) memo.setLineColour(line, red);
  for (const int line : {1, 2}) {
    EXPECT_EQ(memo.lineColour(line).rgb(), red.rgb()) << line;  // the red stays
    EXPECT_EQ(memo.lineTextColour(line), SyntaxMemo::textColourOn(red)) << line;
  }
  // An invalid colour from lineTextColour means the line keeps its normal highlighter colours.
  EXPECT_FALSE(memo.lineTextColour(3).isValid());
  // Colouring a line with the default background counts as clearing it, so its text colour goes
  // back to invalid. The other coloured line is untouched.
  memo.setLineColour(1, memo.defaultBackground());
  EXPECT_FALSE(memo.lineTextColour(1).isValid());
  EXPECT_TRUE(memo.lineTextColour(2).isValid());
  memo.resetLineColours();
  EXPECT_FALSE(memo.lineTextColour(2).isValid());
}

// Every style the highlighter gives the text.
std::set<int> stylesOf(SyntaxMemo& memo) {
  // Colourises the whole document first, so that every position has a current style. It then reads
  // the style at each byte; the set keeps each distinct style once.
  const long length = memo.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  memo.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, length);
  std::set<int> styles;
  for (long position = 0; position < length; ++position) {
    styles.insert(static_cast<int>(
        memo.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(position))));
  }
  return styles;
}

// Every style the highlighter actually produces must be listed for that language. The options
// dialog must list exactly those styles, with none named after another language or a construct the
// language lacks.
TEST(EditorLookTest, HighlightingPageListsTheStylesOfItsLanguageOnly) {
  struct Case {
    SyntaxMemo::Language language;
    std::string text;  // as much of the language as the highlighter tells apart
  };
  // The samples cover comments, doc comments, preprocessor lines, inactive code, numbers,
  // characters and unclosed strings, so that rarely produced styles show up too.
  const Case cases[] = {
      {SyntaxMemo::Language::C,
       "/* block */ // line\r\n/** doc @param x @bogus */\r\n/// doc line\r\n"
       "#include <stdio.h> /* pre */ // pre line\r\n#define N 10\r\n#if 0\r\nint dead;\r\n#endif\r\n"
       "static int f(int x) { return x + 0x1F + 1.5e3 + 'c'; }\r\nchar *s = \"text\\n\";\r\n"
       "char *open = \"unclosed\r\n"},
      {SyntaxMemo::Language::Pascal,
       "{ brace } (* paren *) // line\r\n{$IFDEF X} (*$R+*)\r\nprogram p;\r\n"
       "var x: Integer;\r\nbegin x := 10 + $1F; s := 'text' + #13; asm nop end; t := 'open\r\nend.\r\n"},
  };
  for (const Case& c : cases) {
    SyntaxMemo memo(c.language);
    memo.setWholeText(c.text);
    // shownStyles is a static list per language. It is compared against both the styles the text
    // produced and the rows of the dialog.
    const std::vector<int>& shown = SyntaxMemo::shownStyles(c.language);
    for (const int style : stylesOf(memo)) {
      EXPECT_TRUE(std::find(shown.begin(), shown.end(), style) != shown.end())
          << "style " << style << " (" << memo.lexer()->description(style).toStdString() << ") is not listed";
    }
    EditorOptionsDialog dialog(memo, QStringLiteral("Options"));
    const QListWidget* list = dialog.findChild<QListWidget*>(QStringLiteral("styleList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), static_cast<int>(shown.size()));
    for (int row = 0; row < list->count(); ++row) {
      const QString name = list->item(row)->text();
      // These names belong to the shared C-family highlighter's other languages and constructs.
      // None of them may appear in a row.
      for (const char* foreign : {"C#", "JavaScript", "Vala", "IDL", "Pike", "raw string", "triple-quoted",
                                  "hash-quoted", "Global classes", "Secondary keywords"}) {
        EXPECT_FALSE(name.contains(QLatin1String(foreign), Qt::CaseInsensitive)) << name.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace morvane::test
