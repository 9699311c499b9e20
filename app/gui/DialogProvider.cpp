// The standard dialog provider: QFileDialog and QMessageBox.
#include "app/gui/DialogProvider.h"

#include <QFileDialog>
#include <QMessageBox>

#include "app/gui/GuiTexts.h"

namespace morvane {

// Filters are joined with ";;", the separator QFileDialog expects between filter entries;
// cancelling returns an empty string.
QString DialogProvider::chooseOpenFile(QWidget* parent, const QString& folder, const QStringList& filters) {
  return QFileDialog::getOpenFileName(parent, {}, folder, filters.join(QStringLiteral(";;")));
}

QString DialogProvider::chooseSaveFile(QWidget* parent, const QString& folder, const QStringList& filters) {
  return QFileDialog::getSaveFileName(parent, {}, folder, filters.join(QStringLiteral(";;")));
}

QString DialogProvider::chooseFolder(QWidget* parent, const QString& folder) {
  return QFileDialog::getExistingDirectory(parent, {}, folder);
}

// A modal critical box captioned with kMainCaption.
void DialogProvider::showError(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, kMainCaption, text);
}

// One shared instance, built on the first call.
DialogProvider& DialogProvider::standard() {
  static DialogProvider provider;
  return provider;
}

}  // namespace morvane
