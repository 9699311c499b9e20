// The Find and replace dialog: what to find, what replaces it, the three options and
// the buttons. It does not search: it asks for each search through its signals and
// stays open beside the editors (not modal).
#pragma once

#include <QDialog>

#include "app/gui/EditorSearch.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace morvane {

class FindReplaceDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FindReplaceDialog(QWidget* parent = nullptr);

  SearchOptions options() const;
  QString replacement() const;
  void setPattern(const QString& pattern);
  void setReplacement(const QString& replacement);
  void setOptions(bool matchCase, bool wholeWords, bool regularExpression);

  // Shows the dialog in front with its text selected in the find field, or in the
  // replace field.
  void present(bool toReplace);

  QLineEdit* findField() const { return findField_; }
  QLineEdit* replaceField() const { return replaceField_; }

 signals:
  void findNextRequested();
  void findPreviousRequested();
  void replaceRequested();
  void replaceAllRequested();

 private:
  QPushButton* addButton(const QString& caption, const char* name);

  QLineEdit* findField_;
  QLineEdit* replaceField_;
  QCheckBox* matchCase_;
  QCheckBox* wholeWords_;
  QCheckBox* regularExpression_;
  QWidget* buttons_;
};

}  // namespace morvane
