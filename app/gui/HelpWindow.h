// The help window: the bundled HTML help (a Qt resource) in a browser, opened at a
// topic, which is an anchor of the help page. It opens beside the window that owns
// it, so that both can be read at once, and Escape closes it.
#pragma once

#include <QRect>
#include <QWidget>

class QTextBrowser;

namespace morvane {

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  static const char* const kHelpFile;  // the resource holding the help page
  static constexpr int kWidth = 560;
  static constexpr int kHeight = 480;
  static constexpr int kGap = 8;  // between the owner's frame and the help window

  explicit HelpWindow(QWidget* parent = nullptr);

  void showTopic(const QString& topic);
  QTextBrowser* browser() const { return browser_; }

  // Where a window of this size goes beside the owner's frame on the screen's
  // available area: to the right when it fits, else to the left, else at the side
  // with more room, kept on the screen and level with the owner's top.
  static QPoint placeBeside(const QRect& owner, const QSize& size, const QRect& screen);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTextBrowser* browser_;
};

}  // namespace morvane
