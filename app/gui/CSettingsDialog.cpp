// The include folders and macros dialog: two plain-text lists read line by line,
// a folder chooser that appends to the first, and OK refusing a definition that the
// C preprocessor would read as something else than the user meant.
#include "app/gui/CSettingsDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "app/gui/DialogProvider.h"

namespace morvane {

namespace {

// One line per block: a line separator pasted into a line stays in it, where a
// definition then fails the check instead of splitting unseen.
QStringList editorLines(const QPlainTextEdit* editor) {
  QStringList lines;
  for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
    lines << block.text();
  return lines;
}

QPlainTextEdit* makeList(const QString& objectName, const QStringList& entries, QWidget* parent) {
  auto* list = new QPlainTextEdit(entries.join(QLatin1Char('\n')), parent);
  list->setObjectName(objectName);
  list->setLineWrapMode(QPlainTextEdit::NoWrap);  // one entry per line, as it is read
  return list;
}

}  // namespace

CSettingsDialog::CSettingsDialog(const IncludesAndMacros& lists, DialogProvider& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("CSettingsDialog"));
  setWindowTitle(QStringLiteral("Include folders and macros"));
  includeFolders_ = makeList(QStringLiteral("includeFolders"), lists.includeFolders, this);
  definitions_ = makeList(QStringLiteral("definitions"), lists.definitions, this);
  addFolder_ = new QPushButton(QStringLiteral("Add folder..."), this);
  connect(addFolder_, &QPushButton::clicked, this, &CSettingsDialog::addFolder);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CSettingsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      QStringLiteral("Include folders, one per line (searched after the C file's folder):"), this));
  layout->addWidget(includeFolders_);
  auto* folderRow = new QHBoxLayout;
  folderRow->addStretch(1);
  folderRow->addWidget(addFolder_);
  layout->addLayout(folderRow);
  layout->addWidget(new QLabel(QStringLiteral("Macro definitions, one per line: NAME or NAME=VALUE"), this));
  layout->addWidget(definitions_);
  layout->addWidget(buttons);
  resize(440, 380);
}

IncludesAndMacros CSettingsDialog::lists() const {
  return {listEntries(editorLines(includeFolders_)), listEntries(editorLines(definitions_))};
}

void CSettingsDialog::accept() {
  int lineNumber = 0;
  for (const QString& line : editorLines(definitions_)) {
    const QString entry = line.trimmed();
    if (!entry.isEmpty() && !isMacroDefinition(entry)) {
      // The faulty line selected, so that it is plain which one to mend.
      QTextCursor cursor(definitions_->document()->findBlockByNumber(lineNumber));
      cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      definitions_->setTextCursor(cursor);
      definitions_->setFocus();
      dialogs_.showError(this, QStringLiteral("\"%1\" is not a macro definition: write NAME or NAME=VALUE, "
                                              "where NAME is a C identifier (letters, digits and _, not "
                                              "beginning with a digit).")
                                   .arg(entry));
      return;
    }
    ++lineNumber;
  }
  QDialog::accept();
}

void CSettingsDialog::addFolder() {
  const QStringList folders = listEntries(editorLines(includeFolders_));
  const QString folder = dialogs_.chooseFolder(this, folders.isEmpty() ? QString() : folders.back());
  if (folder.isEmpty()) return;
  includeFolders_->appendPlainText(QDir::toNativeSeparators(folder));
}

}  // namespace morvane
