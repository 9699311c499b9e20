// OutputPane: the run's output and the links of the compiler's messages.
#include "app/gui/OutputPane.h"

#include <QAction>
#include <QFontDatabase>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

namespace morvane {

std::optional<CompilerMessagePlace> compilerMessagePlace(const QString& text, const QString& fileName) {
  // fpc: "name.pas(12,5) Error: ..." and "name.pas(14) Fatal: ..."
  static const QRegularExpression kMessage(QStringLiteral(R"(^(.+)\((\d+)(?:,(\d+))?\) [A-Z][a-z]+: )"));
  const QRegularExpressionMatch match = kMessage.match(text);
  if (!match.hasMatch() || match.captured(1) != fileName) return std::nullopt;
  bool lineRead = false;
  const int line = match.captured(2).toInt(&lineRead);
  if (!lineRead || line <= 0) return std::nullopt;
  // With no column the third group is empty, and toInt turns it into 0, the "no column" value of
  // CompilerMessagePlace.
  return CompilerMessagePlace{line, match.captured(3).toInt()};
}

OutputText::OutputText(QWidget* parent) : QPlainTextEdit(parent) {}

// The base handler runs first, so the caret and selection already reflect this click. A drag that
// selected text therefore counts as no click.
void OutputText::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && !textCursor().hasSelection())
    emit lineClicked(cursorForPosition(event->position().toPoint()).block().text());
}

// The Stop action starts disabled; begin enables it and end disables it again. The text gets the
// stretch, so it takes all spare height.
OutputPane::OutputPane(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("OutputPane"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* strip = new QLabel(QStringLiteral("Output"), this);
  strip->setObjectName(QStringLiteral("OutputCaption"));
  strip->setFrameShape(QFrame::Panel);
  strip->setFrameShadow(QFrame::Raised);
  strip->setContentsMargins(4, 1, 4, 1);
  QFont bold = strip->font();
  bold.setBold(true);
  strip->setFont(bold);
  strip->setAutoFillBackground(true);
  strip->setBackgroundRole(QPalette::Mid);
  strip->setForegroundRole(QPalette::BrightText);
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("OutputToolBar"));
  toolBar_->setIconSize(QSize(16, 16));
  toolBar_->setMovable(false);
  stop_ = toolBar_->addAction(QStringLiteral("Stop"));
  stop_->setObjectName(QStringLiteral("Stoprun1"));
  stop_->setToolTip(QStringLiteral("Stop the compiler or the program"));
  stop_->setEnabled(false);
  connect(stop_, &QAction::triggered, this, &OutputPane::stopRequested);
  text_ = new OutputText(this);
  text_->setObjectName(QStringLiteral("OutputText"));
  text_->setReadOnly(true);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  connect(text_, &OutputText::lineClicked, this, &OutputPane::chooseLine);
  layout->addWidget(strip);
  layout->addWidget(toolBar_);
  layout->addWidget(text_, 1);
}

void OutputPane::begin(const QString& fileName) {
  fileName_ = fileName;
  text_->clear();
  stop_->setEnabled(true);
}

// Moving to the end before inserting keeps new output at the bottom even after a click has moved
// the caret. Moving again afterwards makes the view follow it.
void OutputPane::append(const QString& text) {
  text_->moveCursor(QTextCursor::End);
  text_->insertPlainText(text);
  text_->moveCursor(QTextCursor::End);
}

// The summary always starts on a line of its own: output "abc" becomes "abc\nsummary\n". Empty
// output adds no blank line first.
void OutputPane::end(const QString& summary) {
  const QString all = text_->toPlainText();
  if (!all.isEmpty() && !all.endsWith(QLatin1Char('\n'))) append(QStringLiteral("\n"));
  append(summary + QLatin1Char('\n'));
  stop_->setEnabled(false);
}

// An index past the last block finds an invalid block with empty text, which names no place, so
// nothing happens.
void OutputPane::clickLine(int index) { chooseLine(text_->document()->findBlockByNumber(index).text()); }

void OutputPane::chooseLine(const QString& line) {
  if (const auto place = compilerMessagePlace(line, fileName_))
    emit pascalLineChosen(place->line, place->column);
}

}  // namespace morvane
