// Ttypesform: the grid is written to the table after every command and read back
// from it before one, so a cell being edited counts as soon as the user leaves it.
#include "app/gui/TypesForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>
#include <string>

#include "app/gui/DialogProvider.h"
#include "app/gui/Latin1.h"
#include "support/FileIO.h"
#include "usertypes/StandardTypes.h"

namespace morvane {

namespace {

// Cells hold 8-bit text: one byte per character both ways.
std::string cellBytes(const QTableWidgetItem* item) {
  // A cell that has no item reads as an empty string.
  return item == nullptr ? std::string() : latin1Bytes(item->text());
}

// A plus or a minus sign for Add and Delete.
QIcon signIcon(bool plus) {
  // The icon is a 16 by 16 transparent pixmap with a 3-pixel horizontal bar, green for plus and
  // red for minus; the plus sign adds a vertical bar.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QPen(plus ? QColor(0, 130, 0) : QColor(190, 0, 0), 3));
  painter.drawLine(3, 8, 13, 8);
  if (plus) painter.drawLine(8, 3, 8, 13);
  return QIcon(pixmap);
}

}  // namespace

// When no dialog provider is given, the standard one is used, so dialogs_ is never null.
Ttypesform::Ttypesform(QWidget* parent, DialogProvider* dialogs)
    : QDialog(parent), dialogs_(dialogs != nullptr ? dialogs : &DialogProvider::standard()) {
  setObjectName(QStringLiteral("typesform"));
  setWindowTitle(QStringLiteral("User types"));
  resize(kWidth, kHeight);

  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("typestoolbar"));
  toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  struct Command {
    const char* hint;
    QIcon icon;
    void (Ttypesform::*slot)();
  };
  // Each hint serves as both the action text and its tooltip, and the entries appear on the
  // toolbar in this order.
  const Command commands[] = {
      {"Open", style()->standardIcon(QStyle::SP_DialogOpenButton), &Ttypesform::OpenClick},
      {"Save", style()->standardIcon(QStyle::SP_DialogSaveButton), &Ttypesform::SaveClick},
      {"Add", signIcon(true), &Ttypesform::AddClick},
      {"Delete", signIcon(false), &Ttypesform::DeleteClick},
      {"Open standard types", style()->standardIcon(QStyle::SP_FileDialogInfoView),
       &Ttypesform::StandardTypesClick},
  };
  for (const Command& command : commands) {
    QAction* action = toolBar_->addAction(command.icon, QString::fromLatin1(command.hint));
    action->setToolTip(QString::fromLatin1(command.hint));
    connect(action, &QAction::triggered, this, command.slot);
  }

  // The table starts with one row; showGrid then sets the row count to the grid's.
  typesgrid_ = new QTableWidget(1, 2, this);
  typesgrid_->setObjectName(QStringLiteral("typesgrid"));
  typesgrid_->horizontalHeader()->hide();
  typesgrid_->verticalHeader()->hide();
  typesgrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  typesgrid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  typesgrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // showGrid's own setText calls also raise itemChanged, and the showing_ flag keeps those from
  // being written back into grid_, while user edits reach grid_ at once.
  connect(typesgrid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!showing_) grid_.setCell(item->row(), item->column(), cellBytes(item));
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolBar_);
  layout->addWidget(typesgrid_);
  showGrid();
}

const UserTypeRows& Ttypesform::rows() {
  takeEdits();
  return grid_.rows();
}

void Ttypesform::takeEdits() {
  // A cell still open in its editor reaches its item when the editor loses focus.
  if (QWidget* editor = QApplication::focusWidget();
      editor != nullptr && editor != typesgrid_ && typesgrid_->isAncestorOf(editor)) {
    editor->clearFocus();
  }
  // Only rows present in both the table and the grid are copied.
  for (int row = 0; row < typesgrid_->rowCount() && row < grid_.rowCount(); ++row) {
    for (int column = 0; column < 2; ++column) {
      grid_.setCell(row, column, cellBytes(typesgrid_->item(row, column)));
    }
  }
}

void Ttypesform::showGrid() {
  showing_ = true;
  // The current row is read before the row count changes; if the grid has shrunk past it, the last
  // row becomes current.
  const int current = typesgrid_->currentRow();
  typesgrid_->setRowCount(grid_.rowCount());
  for (int row = 0; row < grid_.rowCount(); ++row) {
    for (int column = 0; column < 2; ++column) {
      const QString text = latin1Text(grid_.cell(row, column));
      if (QTableWidgetItem* item = typesgrid_->item(row, column)) {
        item->setText(text);
      } else {
        typesgrid_->setItem(row, column, new QTableWidgetItem(text));
      }
    }
  }
  if (current >= grid_.rowCount()) typesgrid_->setCurrentCell(grid_.rowCount() - 1, 0);
  showing_ = false;
}

void Ttypesform::OpenClick() {
  const QString file = dialogs_->chooseOpenFile(this, {}, {});
  if (file.isEmpty()) return;
  // Pending edits are taken only after a file is chosen, so a cancelled dialog changes nothing;
  // showGrid runs even after an error and shows the unchanged rows.
  takeEdits();
  // The file is read before the grid is cut, so a file that cannot be read leaves
  // the rows as they were.
  try {
    const std::string text = readFileBytes(toPath(file));
    grid_.loadFileText(text);
  } catch (const std::exception& error) {
    dialogs_->showError(this, QString::fromLocal8Bit(error.what()));
  }
  showGrid();
}

void Ttypesform::StandardTypesClick() {
  takeEdits();
  grid_.loadFileText(standardTypesFileText());
  showGrid();
}

void Ttypesform::SaveClick() {
  const QString file = dialogs_->chooseSaveFile(this, {}, {});
  if (file.isEmpty()) return;
  takeEdits();
  try {
    writeFileAtomically(toPath(file), grid_.fileText());
  } catch (const std::exception& error) {
    dialogs_->showError(this, QString::fromLocal8Bit(error.what()));
  }
}

void Ttypesform::AddClick() {
  takeEdits();
  grid_.addRow();
  showGrid();
}

void Ttypesform::DeleteClick() {
  takeEdits();
  const int row = typesgrid_->currentRow();
  // With no current row, currentRow() is -1 and row 0 is deleted.
  grid_.deleteRow(row < 0 ? 0 : row);
  showGrid();
}

}  // namespace morvane
