// FindReplaceDialog: two fields and three options on the left, the buttons in a
// column on the right; Enter finds the next match.
#include "app/gui/FindReplaceDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvane {

namespace {

// Creates the check box without a parent and adds it to the layout; it gets its parent once the
// layout is installed on the dialog, and the object name lets other code find it with findChild.
QCheckBox* addOption(QVBoxLayout* layout, const QString& caption, const char* name) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(QString::fromLatin1(name));
  layout->addWidget(box);
  return box;
}

}  // namespace

// The left column holds the two fields, then the options, then a stretch that keeps both at the
// top; the button column sits on the right.
FindReplaceDialog::FindReplaceDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FindReplaceDialog"));
  setWindowTitle(QStringLiteral("Find and replace"));
  setModal(false);

  findField_ = new QLineEdit(this);
  findField_->setObjectName(QStringLiteral("FindText"));
  replaceField_ = new QLineEdit(this);
  replaceField_->setObjectName(QStringLiteral("ReplaceText"));
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Find:"), findField_);
  fields->addRow(QStringLiteral("Replace with:"), replaceField_);
  auto* options = new QVBoxLayout;
  matchCase_ = addOption(options, QStringLiteral("Match case"), "MatchCase");
  wholeWords_ = addOption(options, QStringLiteral("Whole words"), "WholeWords");
  regularExpression_ = addOption(options, QStringLiteral("Regular expression"), "RegularExpression");
  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  left->addLayout(options);
  left->addStretch();

  // buttons_ and its layout must exist before the first addButton call, because addButton parents
  // each button to buttons_ and adds it through buttons_->layout().
  buttons_ = new QWidget(this);
  auto* column = new QVBoxLayout(buttons_);
  column->setContentsMargins(0, 0, 0, 0);
  QPushButton* findNext = addButton(QStringLiteral("Find next"), "FindNextButton");
  // Find next is the dialog's default button, so Enter pressed in either field finds the next
  // match.
  findNext->setDefault(true);
  connect(findNext, &QPushButton::clicked, this, &FindReplaceDialog::findNextRequested);
  connect(addButton(QStringLiteral("Find previous"), "FindPreviousButton"), &QPushButton::clicked, this,
          &FindReplaceDialog::findPreviousRequested);
  connect(addButton(QStringLiteral("Replace"), "ReplaceButton"), &QPushButton::clicked, this,
          &FindReplaceDialog::replaceRequested);
  connect(addButton(QStringLiteral("Replace all"), "ReplaceAllButton"), &QPushButton::clicked, this,
          &FindReplaceDialog::replaceAllRequested);
  // Close only hides the dialog, so the fields and options keep their values for the next
  // present().
  connect(addButton(QStringLiteral("Close"), "CloseButton"), &QPushButton::clicked, this, &QDialog::close);
  column->addStretch();

  auto* layout = new QHBoxLayout(this);
  // Stretch factor 1 gives the left column all extra width; the button column keeps its natural
  // size.
  layout->addLayout(left, 1);
  layout->addWidget(buttons_);
}

QPushButton* FindReplaceDialog::addButton(const QString& caption, const char* name) {
  auto* button = new QPushButton(caption, buttons_);
  button->setObjectName(QString::fromLatin1(name));
  // In a dialog a push button with autoDefault becomes the default while it has focus; turning it
  // off keeps Enter on Find next.
  button->setAutoDefault(false);
  buttons_->layout()->addWidget(button);
  return button;
}

SearchOptions FindReplaceDialog::options() const {
  return {findField_->text(), matchCase_->isChecked(), wholeWords_->isChecked(),
          regularExpression_->isChecked()};
}

QString FindReplaceDialog::replacement() const { return replaceField_->text(); }

void FindReplaceDialog::setPattern(const QString& pattern) { findField_->setText(pattern); }

void FindReplaceDialog::setReplacement(const QString& replacement) { replaceField_->setText(replacement); }

void FindReplaceDialog::setOptions(bool matchCase, bool wholeWords, bool regularExpression) {
  matchCase_->setChecked(matchCase);
  wholeWords_->setChecked(wholeWords);
  regularExpression_->setChecked(regularExpression);
}

// Raising and activating brings the dialog to the front when it is already open behind the
// editors; selecting the field's text lets the next typing replace it.
void FindReplaceDialog::present(bool toReplace) {
  show();
  raise();
  activateWindow();
  QLineEdit* field = toReplace ? replaceField_ : findField_;
  field->setFocus();
  field->selectAll();
}

}  // namespace morvane
