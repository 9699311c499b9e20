// Options › C settings › Include folders and macros: the two lists as plain text,
// one entry per line, with a folder chooser and OK / Cancel.
#pragma once

#include <QDialog>

#include "app/gui/IncludesAndMacros.h"

class QPlainTextEdit;
class QPushButton;

namespace morvane {

class DialogProvider;

class CSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  CSettingsDialog(const IncludesAndMacros& lists, DialogProvider& dialogs, QWidget* parent = nullptr);

  // The lists as the dialog shows them now, cleaned as OK takes them.
  IncludesAndMacros lists() const;
  QPlainTextEdit* includeFolders() const { return includeFolders_; }
  QPlainTextEdit* definitions() const { return definitions_; }
  QPushButton* addFolderButton() const { return addFolder_; }

 public slots:
  // OK: a definition whose name is no C identifier is shown and the dialog stays open.
  void accept() override;

 private:
  void addFolder();

  DialogProvider& dialogs_;
  QPlainTextEdit* includeFolders_ = nullptr;
  QPlainTextEdit* definitions_ = nullptr;
  QPushButton* addFolder_ = nullptr;
};

}  // namespace morvane
