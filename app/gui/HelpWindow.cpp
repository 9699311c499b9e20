// HelpWindow.
#include "app/gui/HelpWindow.h"

#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

// The help page is a resource of the windows' static library: it must be asked for
// by name, or the linker leaves it out of the program.
static void initHelpResource() { Q_INIT_RESOURCE(morvane); }

namespace morvane {

const char* const HelpWindow::kHelpFile = "qrc:/help/morvanehelp.html";

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  initHelpResource();
  setObjectName(QStringLiteral("helpwindow"));
  setWindowTitle(QStringLiteral("Morvane Help"));
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(kWidth, kHeight);
}

QPoint HelpWindow::placeBeside(const QRect& owner, const QSize& size, const QRect& screen) {
  const int right = owner.right() + 1 + kGap;
  const int left = owner.left() - kGap - size.width();
  int x = right;
  if (right + size.width() > screen.right() + 1) {
    if (left >= screen.left())
      x = left;
    else if (screen.right() + 1 - owner.right() < owner.left() - screen.left())
      x = screen.left();
    else
      x = screen.right() + 1 - size.width();
  }
  x = std::max(screen.left(), std::min(x, screen.right() + 1 - size.width()));
  const int y = std::max(screen.top(), std::min(owner.top(), screen.bottom() + 1 - size.height()));
  return {x, y};
}

void HelpWindow::showTopic(const QString& topic) {
  QUrl url(QString::fromLatin1(kHelpFile));
  url.setFragment(topic);
  browser_->setSource(url);
  browser_->scrollToAnchor(topic);
  if (!isVisible() && parentWidget() != nullptr) {
    const QWidget* owner = parentWidget()->window();
    const QScreen* screen = owner->screen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(owner->frameGeometry());
    // Before its first showing the window has no frame yet: the owner's tells how
    // much the window manager adds.
    const QSize frame = owner->frameGeometry().size() - owner->size();
    move(placeBeside(owner->frameGeometry(), size() + frame, available));
  }
  show();
  raise();
  activateWindow();
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace morvane
