// SyntaxMemo: reading and applying the options-dialog settings, and the two typing
// aids they configure: auto-correct (a word replaced when a non-word character
// follows it) and templates (the abbreviation before the caret expanded by a key).
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerpascal.h>

#include <algorithm>
#include <string>

#include "app/gui/SyntaxMemo.h"

namespace morvane {

namespace {

// The gutter has room for this many digits at least (four digits and a margin, as
// wide as the editors have always shown it).
constexpr int kMinGutterDigits = 4;

// Word bytes are letters, digits, underscore and every byte of 0x80 or above; a negative value
// also counts, so a char above 0x7F read as signed still belongs to a word.
bool isIdentifierByte(int c) {
  return c < 0 || c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

// Scintilla sizes its fonts in points: a font given in pixels is converted at the
// screen's resolution.
QFont inPoints(QFont font, double dotsPerInch) {
  // pixelSize() is above zero only for a font given in pixels; for example, 16 px at 96 dpi
  // becomes 16 * 72 / 96 = 12 pt, while a font already in points passes through unchanged.
  if (font.pixelSize() > 0) font.setPointSizeF(font.pixelSize() * 72.0 / dotsPerInch);
  return font;
}

}  // namespace

const std::vector<int>& SyntaxMemo::shownStyles(Language language) {
  // The C highlighter greys what #if 0 and the like leave out: each C style has an
  // inactive twin, 64 above it.
  static const std::vector<int> c = [] {
    // These 17 are the active C styles; the loop below adds their inactive twins, giving 34
    // entries.
    std::vector<int> styles = {
        QsciLexerCPP::Default,
        QsciLexerCPP::Comment,
        QsciLexerCPP::CommentLine,
        QsciLexerCPP::CommentDoc,
        QsciLexerCPP::CommentLineDoc,
        QsciLexerCPP::CommentDocKeyword,
        QsciLexerCPP::CommentDocKeywordError,
        QsciLexerCPP::Number,
        QsciLexerCPP::Keyword,
        QsciLexerCPP::DoubleQuotedString,
        QsciLexerCPP::SingleQuotedString,
        QsciLexerCPP::UnclosedString,
        QsciLexerCPP::PreProcessor,
        QsciLexerCPP::PreProcessorComment,
        QsciLexerCPP::PreProcessorCommentLineDoc,
        QsciLexerCPP::Operator,
        QsciLexerCPP::Identifier,
    };
    // The size is taken before the loop, so the loop reads only the original entries while
    // push_back grows the vector; each style s gains s + InactiveDefault.
    const std::size_t active = styles.size();
    for (std::size_t i = 0; i < active; ++i) styles.push_back(styles[i] + QsciLexerCPP::InactiveDefault);
    return styles;
  }();
  static const std::vector<int> pascal = {
      QsciLexerPascal::Default,
      QsciLexerPascal::Identifier,
      QsciLexerPascal::Comment,
      QsciLexerPascal::CommentParenthesis,
      QsciLexerPascal::CommentLine,
      QsciLexerPascal::PreProcessor,
      QsciLexerPascal::PreProcessorParenthesis,
      QsciLexerPascal::Number,
      QsciLexerPascal::HexNumber,
      QsciLexerPascal::Keyword,
      QsciLexerPascal::SingleQuotedString,
      QsciLexerPascal::UnclosedString,
      QsciLexerPascal::Character,
      QsciLexerPascal::Operator,
      QsciLexerPascal::Asm,
  };
  // Plain text has no highlighter styles, so the options dialog lists none; the return after the
  // switch also serves any value outside the enum.
  static const std::vector<int> none;
  switch (language) {
    case Language::C:
      return c;
    case Language::Pascal:
      return pascal;
    case Language::Plain:
      break;
  }
  return none;
}

// The gutter is sized for at least kMinGutterDigits digits; for example, 200 lines measure "99999"
// and 12345 lines measure "999999", both in the line-number style.
int SyntaxMemo::gutterWidthNeeded() {
  const auto lines = static_cast<long>(SendScintilla(SCI_GETLINECOUNT));
  const int digits = std::max(kMinGutterDigits, static_cast<int>(std::to_string(lines).size()));
  // The largest number and one digit more: Scintilla keeps a few pixels of the
  // gutter free beside the number.
  const std::string widest(static_cast<std::size_t>(digits) + 1, '9');
  return static_cast<int>(
      SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_LINENUMBER), widest.c_str()));
}

void SyntaxMemo::fitGutter() {
  // A hidden gutter gets width 0, and the margin is set only when its width actually changes.
  const int width = gutterShown_ ? gutterWidthNeeded() : 0;
  if (marginWidth(0) != width) setMarginWidth(0, width);
}

EditorSettings SyntaxMemo::settings() const {
  EditorSettings settings;
  // font_ keeps the font as the settings gave it, not the point-size copy the highlighter holds,
  // so a pixel-sized font comes back as it was chosen.
  settings.font = font_;
  settings.tabWidth = tabWidth();
  settings.showEdge = edgeMode() != EdgeNone;
  settings.edgeColumn = edgeColumn();
  settings.showGutter = gutterShown_;
  settings.gutterColour = gutterColour_;
  settings.autoIndent = autoIndent();
  // Styles are read only when a highlighter is set, and a style without a description is left out
  // of the dialog.
  if (const QsciLexer* highlighter = lexer()) {
    for (const int style : shownStyles(language_)) {
      const QString name = highlighter->description(style);
      if (name.isEmpty()) continue;
      const QFont font = highlighter->font(style);
      settings.styles.push_back(
          {style, name, highlighter->color(style), highlighter->paper(style), font.bold(), font.italic()});
    }
  }
  // Every standard command is listed with both of its key bindings, so applySettings can find each
  // one again by its command id.
  for (const QsciCommand* command : standardCommands()->commands()) {
    settings.keys.push_back({static_cast<int>(command->command()), command->description(), command->key(),
                             command->alternateKey()});
  }
  settings.replacements = replacements_;
  settings.templates = templates_;
  settings.templateKey = templateKey_;
  return settings;
}

void SyntaxMemo::applySettings(const EditorSettings& settings) {
  font_ = settings.font;
  const QFont base = inPoints(settings.font, logicalDpiY());
  if (QsciLexer* highlighter = lexer()) {
    highlighter->setDefaultFont(base);
    // Style -1 gives the base font to every style first; the loop then sets bold, italic and
    // colours per style, and the reverse order would wipe those out.
    highlighter->setFont(base, -1);
    for (const StyleSetting& style : settings.styles) {
      QFont font = base;
      font.setBold(style.bold);
      font.setItalic(style.italic);
      highlighter->setFont(font, style.style);
      highlighter->setColor(style.foreground, style.style);
      highlighter->setPaper(style.background, style.style);
    }
  } else {
    setFont(base);
  }
  setMarginsFont(base);
  setTabWidth(settings.tabWidth);
  setEdgeMode(settings.showEdge ? EdgeLine : EdgeNone);
  setEdgeColumn(settings.edgeColumn);
  // gutterShown_ must be set before fitGutter, which reads it to choose the width.
  gutterShown_ = settings.showGutter;
  fitGutter();
  gutterColour_ = settings.gutterColour;
  setMarginsBackgroundColor(settings.gutterColour);
  setAutoIndent(settings.autoIndent);
  for (const KeySetting& key : settings.keys) {
    QsciCommand* command = standardCommands()->find(static_cast<QsciCommand::Command>(key.command));
    if (command == nullptr) continue;
    // A key of 0 clears that binding; a nonzero key that validKey rejects leaves the command's
    // current binding in place.
    if (key.key == 0 || QsciCommand::validKey(key.key)) command->setKey(key.key);
    if (key.alternateKey == 0 || QsciCommand::validKey(key.alternateKey))
      command->setAlternateKey(key.alternateKey);
  }
  replacements_ = settings.replacements;
  templates_ = settings.templates;
  templateKey_ = settings.templateKey;
}

// Nothing happens while a word byte is typed, because the word is still growing; for example, with
// "teh" -> "the", typing "teh " makes end point just before the space and start three bytes
// earlier, so only "teh" is replaced and the space stays.
void SyntaxMemo::autoCorrect(int added) {
  // A line break arrives as CR then LF; the word is looked at once, on the LF.
  if (replacements_.empty() || added == '\r' || isIdentifierByte(added)) return;
  const long position = SendScintilla(SCI_GETCURRENTPOS);
  long end = position - 1;
  if (added == '\n') {
    const auto line =
        static_cast<std::int32_t>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    if (line == 0) return;
    end = lineEnd(line - 1);
  }
  if (end <= 0) return;
  const long start = SendScintilla(SCI_WORDSTARTPOSITION, static_cast<unsigned long>(end), 1L);
  if (start >= end) return;
  const QString word = QString::fromLatin1(bytes() + start, end - start);
  // The first pair whose text matches the word exactly wins, compared as Latin-1 so bytes map one
  // to one.
  for (const TextPair& pair : replacements_) {
    if (pair.from == word) {
      const QByteArray replacement = pair.to.toLatin1();
      replaceRange(start, end,
                   std::string_view(replacement.constData(), static_cast<std::size_t>(replacement.size())));
      return;
    }
  }
}

// Returns false, with the text untouched, when no word ends at the caret or no template matches
// the word.
bool SyntaxMemo::expandTemplate() {
  const long position = SendScintilla(SCI_GETCURRENTPOS);
  const long start = SendScintilla(SCI_WORDSTARTPOSITION, static_cast<unsigned long>(position), 1L);
  if (start >= position) return false;
  const QString word = QString::fromLatin1(bytes() + start, position - start);
  for (const TextPair& pair : templates_) {
    if (pair.from != word) continue;
    // Continuation lines take the indentation of the line the abbreviation is on.
    const auto line =
        static_cast<std::int32_t>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(start)));
    const long lineBegin = lineStart(line);
    long indentEnd = lineBegin;
    while (indentEnd < start && (bytes()[indentEnd] == ' ' || bytes()[indentEnd] == '\t')) ++indentEnd;
    const QString indentation = QString::fromLatin1(bytes() + lineBegin, indentEnd - lineBegin);
    const QString lineBreak = eolMode() == EolWindows ? QStringLiteral("\r\n")
                              : eolMode() == EolMac   ? QStringLiteral("\r")
                                                      : QStringLiteral("\n");
    QString expansion = pair.to;
    // For example, on a line indented by two spaces with Windows line breaks, the template "if (x)
    // {\n}" becomes "if (x) {\r\n  }".
    expansion.replace(QLatin1Char('\n'), lineBreak + indentation);
    const QByteArray text = expansion.toLatin1();
    // The replacement and the caret move form one undo step, and the caret ends just after the
    // inserted text.
    beginUndoAction();
    replaceRange(start, position, std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(start + text.size()));
    endUndoAction();
    return true;
  }
  return false;
}

}  // namespace morvane
