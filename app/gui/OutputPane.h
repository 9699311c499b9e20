// OutputPane: the "Output" pane below the Pascal editor, the third pane of the
// splitter, hidden until Compile and run first uses it. It shows what the compiler
// and the program wrote and how the run ended; a compiler message that names a line
// of the Pascal file (`name.pas(LINE,COL) Error: ...`) takes the Pascal editor there
// when clicked. Its Stop button ends the compiler or the program.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QWidget>
#include <optional>

class QToolBar;
class QAction;

namespace morvane {

struct CompilerMessagePlace {
  int line = 0;    // 1-based line of the Pascal file
  int column = 0;  // 1-based; 0 when the message gives none
};

// The place a compiler message line names in `fileName`; none for other lines.
std::optional<CompilerMessagePlace> compilerMessagePlace(const QString& text, const QString& fileName);

class OutputText : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit OutputText(QWidget* parent = nullptr);

 signals:
  void lineClicked(const QString& text);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class OutputPane : public QWidget {
  Q_OBJECT

 public:
  explicit OutputPane(QWidget* parent = nullptr);

  // A new run of the Pascal file `fileName`: the text is cleared.
  void begin(const QString& fileName);
  void append(const QString& text);
  void end(const QString& summary);
  // Acts as a click on a line of the text (0-based block number).
  void clickLine(int index);

  QPlainTextEdit* text() const { return text_; }
  QAction* stopAction() const { return stop_; }

 signals:
  void pascalLineChosen(int line, int column);
  void stopRequested();

 private:
  void chooseLine(const QString& line);

  OutputText* text_;
  QToolBar* toolBar_;
  QAction* stop_;
  QString fileName_;
};

}  // namespace morvane
