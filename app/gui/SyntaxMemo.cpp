// SyntaxMemo: text, lines, line colours, caret, files, drops and the rich copy.
// Everything goes through Scintilla's byte interface; QString appears only where Qt
// itself needs one (the clipboard), as Latin-1.
#include "app/gui/SyntaxMemo.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerpascal.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "support/FileIO.h"

namespace morvane {

// setUtf8(false) makes every position a byte offset, one byte per Latin-1 character, which the
// byte methods below rely on. New line breaks are CR LF. A language without a lexer leaves
// defaultBackground to the plain paper colour.
SyntaxMemo::SyntaxMemo(Language language, QWidget* parent) : QsciScintilla(parent), language_(language) {
  setUtf8(false);
  setEolMode(EolWindows);
  if (language == Language::C) {
    setLexer(new QsciLexerCPP(this));
    setSelectionBackgroundColor(QColor(0, 0, 128));  // navy
  } else if (language == Language::Pascal) {
    setLexer(new QsciLexerPascal(this));
    setSelectionBackgroundColor(QColor(0, 0, 255));  // blue
  } else {
    setSelectionBackgroundColor(QColor(0, 0, 128));
  }
  setSelectionForegroundColor(Qt::white);
  setMarginType(0, NumberMargin);
  setMarginLineNumbers(0, true);
  for (int margin = 1; margin < 5; ++margin) setMarginWidth(margin, 0);
  setEdgeColor(QColor(192, 192, 192));
  connect(this, &QsciScintillaBase::SCN_CHARADDED, this, &SyntaxMemo::autoCorrect);
  connect(this, &QsciScintilla::linesChanged, this, &SyntaxMemo::fitGutter);

  QFont font(QStringLiteral("Courier New"));
  font.setPixelSize(13);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);

  // The styles keep the highlighter's own colours and weights, in the editor's font.
  EditorSettings initial = settings();
  initial.font = font;
  initial.tabWidth = 4;
  initial.showEdge = true;
  initial.edgeColumn = 80;
  initial.showGutter = true;
  initial.gutterColour =
      language == Language::Pascal ? QColor(Qt::yellow) : palette().color(QPalette::Button);
  initial.autoIndent = true;
  initial.templateKey = QKeyCombination(Qt::ControlModifier, Qt::Key_J).toCombined();
  if (language == Language::Pascal) {
    initial.replacements = {{QStringLiteral("begni"), QStringLiteral("begin")},
                            {QStringLiteral("procdure"), QStringLiteral("procedure")}};
    initial.templates = {{QStringLiteral("beg"), QStringLiteral("Begin\nend;")},
                         {QStringLiteral("ifb"), QStringLiteral("if  then\nBegin\nend;")}};
  } else {
    initial.replacements = {{QStringLiteral("retrun"), QStringLiteral("return")},
                            {QStringLiteral("viod"), QStringLiteral("void")}};
    initial.templates = {{QStringLiteral("fori"), QStringLiteral("for (i = 0; i < n; i++) {\n}")},
                         {QStringLiteral("main"), QStringLiteral("int main(void)\n{\n  return 0;\n}")}};
  }
  applySettings(initial);
}

long SyntaxMemo::textLength() const { return SendScintilla(SCI_GETLENGTH); }

// The pointer points into Scintilla's own buffer and may move when the text changes, so callers
// read it just before use and copy what they keep.
const char* SyntaxMemo::bytes() const {
  return reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
}

std::string SyntaxMemo::wholeText() const {
  const long length = textLength();
  return length > 0 ? std::string(bytes(), static_cast<std::size_t>(length)) : std::string();
}

// Clear and append form one undo action, so a single undo brings back the previous text.
void SyntaxMemo::setWholeText(std::string_view text) {
  beginUndoAction();
  SendScintilla(SCI_CLEARALL);
  if (!text.empty()) SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.data());
  endUndoAction();
  SendScintilla(SCI_GOTOPOS, 0L);
}

// "a\r\nb\r\n" gives Scintilla 3 lines, the last of length 0, so 2 is returned. "a\r\nb" gives 2.
// An empty document gives 0.
std::int32_t SyntaxMemo::lineCount() const {
  const auto lines = static_cast<std::int32_t>(SendScintilla(SCI_GETLINECOUNT));
  // Scintilla counts the empty line after a final line break; the line list does not.
  const bool lastEmpty = SendScintilla(SCI_LINELENGTH, static_cast<unsigned long>(lines - 1)) == 0;
  return lastEmpty ? lines - 1 : lines;
}

long SyntaxMemo::lineStart(std::int32_t index) const {
  return SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(index));
}

long SyntaxMemo::lineEnd(std::int32_t index) const {
  return SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(index));
}

// The line's bytes without its line break; an index out of range gives an empty string.
std::string SyntaxMemo::line(std::int32_t index) const {
  if (index < 0 || index >= lineCount()) return {};
  const long start = lineStart(index);
  return std::string(bytes() + start, static_cast<std::size_t>(lineEnd(index) - start));
}

EditorLines SyntaxMemo::lines() const {
  EditorLines result;
  const std::int32_t count = lineCount();
  result.reserve(static_cast<std::size_t>(count));
  for (std::int32_t index = 0; index < count; ++index) result.push_back(line(index));
  return result;
}

// Replaces the bytes [start, end) through Scintilla's target, with no undo grouping of its own.
void SyntaxMemo::replaceRange(long start, long end, std::string_view text) {
  SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(start));
  SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(end));
  // Scintilla wants a pointer even for no text.
  SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(text.size()), text.empty() ? "" : text.data());
}

void SyntaxMemo::replaceLine(std::int32_t index, std::string_view text) {
  if (index < 0 || index >= lineCount()) return;
  replaceRange(lineStart(index), lineEnd(index), text);
}

void SyntaxMemo::deleteLine(std::int32_t index) {
  if (index < 0 || index >= lineCount()) return;
  const auto sciLines = static_cast<std::int32_t>(SendScintilla(SCI_GETLINECOUNT));
  const long end = index + 1 < sciLines ? lineStart(index + 1) : textLength();
  replaceRange(lineStart(index), end, {});
}

// One background marker per colour, cached by its rgb value. The nth new colour gets kLinkMarker +
// n, so the colours draw above the link marker. Past marker 24, or when markerDefine fails, it
// returns -1 and the line stays unmarked.
int SyntaxMemo::markerFor(const QColor& colour) {
  const auto found = colourMarkers_.find(colour.rgb());
  if (found != colourMarkers_.end()) return found->second;
  // Markers 0 to 24 are free for the application; 25 and up belong to folding. The
  // lowest is the linked lines': Scintilla draws the highest background on top.
  constexpr int kLastMarker = 24;
  const int next = static_cast<int>(colourMarkers_.size()) + kLinkMarker + 1;
  if (next > kLastMarker) return -1;
  const int marker = markerDefine(Background, next);
  if (marker < 0) return -1;
  setMarkerBackgroundColor(colour, marker);
  colourMarkers_.emplace(colour.rgb(), marker);
  return marker;
}

// One text-colour indicator per foreground colour, reused by rgb; -1 when Scintilla has none left.
int SyntaxMemo::textIndicatorFor(const QColor& colour) {
  const auto found = textIndicators_.find(colour.rgb());
  if (found != textIndicators_.end()) return found->second;
  const int indicator = indicatorDefine(TextColorIndicator);
  if (indicator < 0) return -1;
  setIndicatorForegroundColor(colour, indicator);
  textIndicators_.emplace(colour.rgb(), indicator);
  return indicator;
}

// For the error red (255,0,0) the luminance is 0.2126. Black text gives (0.2626)/0.05 = 5.25 and
// white text 1.05/0.2626 ≈ 4.0, so the text is black.
QColor SyntaxMemo::textColourOn(const QColor& background) {
  // The contrast ratio of the WCAG, for black and for white text.
  auto channel = [](double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  const double luminance = 0.2126 * channel(background.redF()) + 0.7152 * channel(background.greenF()) +
                           0.0722 * channel(background.blueF());
  const double onBlack = (luminance + 0.05) / 0.05;
  const double onWhite = 1.05 / (luminance + 0.05);
  return onBlack >= onWhite ? QColor(Qt::black) : QColor(Qt::white);
}

// The line is 1-based. Every colour marker and text indicator on it is cleared first, so a line
// holds one colour at most. Setting the default background only clears. An empty line gets the
// marker but no text indicator.
void SyntaxMemo::setLineColour(std::int32_t line, const QColor& colour) {
  if (line < 1 || line > lineCount()) return;
  for (const auto& entry : colourMarkers_) markerDelete(line - 1, entry.second);
  const long start = lineStart(line - 1);
  const long length = lineEnd(line - 1) - start;
  for (const auto& entry : textIndicators_) {
    SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(entry.second));
    SendScintilla(SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(start), length);
  }
  if (colour.rgb() == defaultBackground().rgb()) return;
  if (const int marker = markerFor(colour); marker >= 0) markerAdd(line - 1, marker);
  // The highlighter's colours are chosen for the editor's background; on a marked
  // line they may all but vanish.
  if (const int indicator = textIndicatorFor(textColourOn(colour)); indicator >= 0 && length > 0) {
    SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
    SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), length);
  }
}

// Reads the line's marker bitmask and returns the first cached colour whose marker bit is set. A
// line below 1, or with no colour marker, gives the default background.
QColor SyntaxMemo::lineColour(std::int32_t line) const {
  const unsigned mask = line >= 1 ? markersAtLine(line - 1) : 0;
  for (const auto& [rgb, marker] : colourMarkers_) {
    if ((mask & (1U << marker)) != 0) return QColor::fromRgb(rgb);
  }
  return defaultBackground();
}

// Only the indicator at the line's first byte is checked. An out-of-range line, or a line without
// one, gives an invalid QColor.
QColor SyntaxMemo::lineTextColour(std::int32_t line) const {
  if (line < 1 || line > lineCount()) return {};
  const long start = lineStart(line - 1);
  for (const auto& [rgb, indicator] : textIndicators_) {
    if (SendScintilla(SCI_INDICATORVALUEAT, static_cast<unsigned long>(indicator), start) != 0)
      return QColor::fromRgb(rgb);
  }
  return {};
}

QColor SyntaxMemo::defaultBackground() const {
  return lexer() != nullptr ? lexer()->defaultPaper() : paper();
}

// Clears every colour marker and text indicator across the whole text; the link marker is not
// among them.
void SyntaxMemo::resetLineColours() {
  for (const auto& entry : colourMarkers_) markerDeleteAll(entry.second);
  for (const auto& entry : textIndicators_) {
    SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(entry.second));
    SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, textLength());
  }
}

// Scintilla counts lines from 0; the result is 1-based.
std::int32_t SyntaxMemo::caretLine() const {
  const long position = SendScintilla(SCI_GETCURRENTPOS);
  return static_cast<std::int32_t>(
             SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position))) +
         1;
}

void SyntaxMemo::setCaret(std::int32_t column, std::int32_t line) {
  const auto sciLines = static_cast<std::int32_t>(SendScintilla(SCI_GETLINECOUNT));
  const std::int32_t index = std::clamp(line - 1, 0, sciLines - 1);
  const long start = lineStart(index);
  const long length = lineEnd(index) - start;
  const long offset = std::clamp<long>(static_cast<long>(column) - 1, 0, length);
  SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(start + offset));
}

void SyntaxMemo::loadFile(const std::filesystem::path& file) {
  std::string text;
  try {
    text = readFileBytes(file);
  } catch (const std::exception& error) {
    // The editor's own words for a missing file; for any other failure (a folder,
    // no permission, too large to hold) the reason follows on a second line.
    std::string message = "File '" + file.string() + "' cannot be opened for reading";
    std::error_code ec;
    // The error_code overload does not throw. A file that does not exist gets only the first
    // sentence of the message.
    if (std::filesystem::exists(file, ec)) message += std::string("\n") + error.what();
    throw std::runtime_error(message);
  }
  // A line ends at CR, LF or CR LF, as the editor counts them.
  std::size_t line = 1, longestLine = 0, longest = 0, start = 0;
  // The loop runs to i == size, so the last line is measured even without a final break.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
    if (i - start > longest) {
      longest = i - start;
      longestLine = line;
    }
    // CR LF is one break: i skips the LF, so it is not counted as a second, empty line.
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    start = i + 1;
    ++line;
  }
  if (longest > kMaxFileLine) {
    throw std::runtime_error("File '" + file.string() + "' was not opened: its line " +
                             std::to_string(longestLine) + " holds " + std::to_string(longest) +
                             " bytes, and the editor shows lines of up to " + std::to_string(kMaxFileLine) +
                             " bytes (morvane-cli translates such a file)");
  }
  setWholeText(text);
}

bool SyntaxMemo::holdsNulBytes() const {
  const long length = textLength();
  return length > 0 && std::memchr(bytes(), 0, static_cast<std::size_t>(length)) != nullptr;
}

void SyntaxMemo::saveFile(const std::filesystem::path& file) const { writeFileAtomically(file, wholeText()); }

namespace {

QString htmlColour(const QColor& colour) { return colour.name(QColor::HexRgb); }

// Escapes the four HTML-special bytes. CR LF and a lone CR each become one "\n"; a lone LF passes
// through the default branch unchanged.
void appendEscaped(QString& html, const char* text, long length) {
  for (long i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '&':
        html += QStringLiteral("&amp;");
        break;
      case '<':
        html += QStringLiteral("&lt;");
        break;
      case '>':
        html += QStringLiteral("&gt;");
        break;
      case '"':
        html += QStringLiteral("&quot;");
        break;
      case '\r':
        if (i + 1 < length && text[i + 1] == '\n') break;
        html += QLatin1Char('\n');
        break;
      default:
        html += QChar(c);  // Latin-1: the byte is the code point
    }
  }
}

}  // namespace

// Builds HTML only when `text` is byte for byte the current selection; otherwise it returns empty
// and the copy stays plain. Colouring up to `to` first makes the styles current. Each run of bytes
// with one style becomes a span in that style's colours, background, bold and italic.
QString SyntaxMemo::selectionHtml(const QByteArray& text) const {
  const long from = SendScintilla(SCI_GETSELECTIONSTART);
  const long to = SendScintilla(SCI_GETSELECTIONEND);
  if (lexer() == nullptr || to - from != text.size() ||
      std::memcmp(bytes() + from, text.constData(), text.size()) != 0) {
    return {};
  }
  SendScintilla(SCI_COLOURISE, 0L, to);
  const QFont base = lexer()->defaultFont();
  QString html =
      QStringLiteral("<html><body><pre style=\"font-family:'%1',monospace; background-color:%2;\">")
          .arg(base.family(), htmlColour(defaultBackground()));
  long runStart = from;
  while (runStart < to) {
    const int style = static_cast<int>(SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(runStart)));
    long runEnd = runStart + 1;
    while (runEnd < to && SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(runEnd)) == style)
      ++runEnd;
    const QFont font = lexer()->font(style);
    html += QStringLiteral("<span style=\"color:%1;background-color:%2;%3%4\">")
                .arg(htmlColour(lexer()->color(style)), htmlColour(lexer()->paper(style)),
                     font.bold() ? QStringLiteral("font-weight:bold;") : QString(),
                     font.italic() ? QStringLiteral("font-style:italic;") : QString());
    appendEscaped(html, bytes() + runStart, runEnd - runStart);
    html += QStringLiteral("</span>");
    runStart = runEnd;
  }
  html += QStringLiteral("</pre></body></html>");
  return html;
}

// Rectangular selections and a turned-off rich copy keep only Scintilla's own data.
QMimeData* SyntaxMemo::toMimeData(const QByteArray& text, bool rectangular) const {
  QMimeData* data = QsciScintilla::toMimeData(text, rectangular);
  if (richCopy_ && !rectangular) {
    if (const QString html = selectionHtml(text); !html.isEmpty()) data->setHtml(html);
  }
  return data;
}

// The template key is consumed only when a template expands; otherwise it reaches Scintilla as a
// normal key.
void SyntaxMemo::keyPressEvent(QKeyEvent* event) {
  if (templateKey_ != 0 && event->keyCombination().toCombined() == templateKey_ && expandTemplate()) {
    event->accept();
    return;
  }
  QsciScintilla::keyPressEvent(event);
}

// Accepting URL drags here keeps Scintilla from taking them as text to insert.
void SyntaxMemo::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) {
    event->acceptProposedAction();
    return;
  }
  QsciScintilla::dragEnterEvent(event);
}

void SyntaxMemo::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasUrls()) {
    event->acceptProposedAction();
    return;
  }
  QsciScintilla::dragMoveEvent(event);
}

// Only the first local file is reported. A drop with only non-local URLs falls through to
// Scintilla.
void SyntaxMemo::dropEvent(QDropEvent* event) {
  if (event->mimeData()->hasUrls()) {
    for (const QUrl& url : event->mimeData()->urls()) {
      if (url.isLocalFile()) {
        event->acceptProposedAction();
        emit fileDropped(url.toLocalFile());
        return;
      }
    }
  }
  QsciScintilla::dropEvent(event);
}

}  // namespace morvane
