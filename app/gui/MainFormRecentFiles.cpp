// TMainForm's File > Recent files: the C files opened into the C editor or saved from
// it, most recent first. The list is written to the settings store as soon as it
// changes, so that a program that ends without closing its window keeps it.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

#include "app/gui/DialogProvider.h"
#include "app/gui/MainForm.h"

namespace morvane {

void TMainForm::createRecentFilesMenu() {
  // Below Open... and Save..., above the separator before Exit.
  auto* file = menuBar()->findChild<QMenu*>(QStringLiteral("File1"));
  QAction* before = findChild<QAction*>(QStringLiteral("Exit1"));
  const QList<QAction*> items = file->actions();
  if (const qsizetype exit = items.indexOf(before); exit > 0 && items[exit - 1]->isSeparator())
    before = items[exit - 1];
  recentFilesMenu_ = new QMenu(QStringLiteral("Recent files"), file);
  recentFilesMenu_->setObjectName(QStringLiteral("Recentfiles1"));
  recentFilesMenu_->menuAction()->setObjectName(QStringLiteral("Recentfiles1"));
  file->insertMenu(before, recentFilesMenu_);
  // A run reads the C editor: its files cannot be opened meanwhile.
  connect(recentFilesMenu_, &QMenu::aboutToShow, this, [this] {
    for (QAction* item : recentFilesMenu_->actions()) item->setEnabled(!translating_);
  });
  fillRecentFilesMenu();
}

void TMainForm::fillRecentFilesMenu() {
  // Later, not now: the item that was chosen may be what is running.
  for (QAction* old : recentFilesMenu_->actions()) {
    recentFilesMenu_->removeAction(old);
    old->deleteLater();
  }
  const QStringList& files = recentFiles_.files();
  for (qsizetype index = 0; index < files.size(); ++index) {
    // &1 to &9, then 1&0: the digit to press while the menu is open.
    const QString number = index < 9 ? QStringLiteral("&%1").arg(index + 1) : QStringLiteral("1&0");
    QString shown = QDir::toNativeSeparators(files[index]);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* item = recentFilesMenu_->addAction(number + QLatin1Char(' ') + shown);
    const QString file = files[index];
    connect(item, &QAction::triggered, this, [this, file] { openRecentFile(file); });
  }
  recentFilesMenu_->setEnabled(!files.isEmpty());
}

void TMainForm::rememberRecentFile(const QString& file) {
  recentFiles_.add(file);
  fillRecentFilesMenu();
  if (store_ != nullptr) recentFiles_.save(*store_);
}

void TMainForm::forgetRecentFile(const QString& file) {
  if (!recentFiles_.remove(file)) return;
  fillRecentFilesMenu();
  if (store_ != nullptr) recentFiles_.save(*store_);
}

void TMainForm::openRecentFile(const QString& file) {
  if (translating_) return;
  if (!QFileInfo::exists(file)) {
    forgetRecentFile(file);
    dialogs_->showError(
        this, QStringLiteral("'%1' no longer exists; it has been taken off the recent files.").arg(file));
    return;
  }
  openInto(cmemo_, file);
}

}  // namespace morvane
