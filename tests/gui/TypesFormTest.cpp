// The "User types" window: its shape, and Open, Save, Add and Delete over the grid.
#include <QHeaderView>
#include <QTableWidget>
#include <QToolBar>

#include "app/gui/TypesForm.h"
#include "tests/gui/GuiTestSupport.h"
#include "usertypes/StandardTypes.h"

namespace morvane::test {
namespace {

// Drives the User types window with no parent and with scripted dialogs, using files in a
// temporary folder. setCell and cell reach the grid's items directly, and rows() gives the whole
// grid as pairs that each test compares with what it expects. A user type file holds a C name and
// a Pascal name on alternate CRLF lines. Open replaces the grid and leaves an empty row after the
// last pair. Save writes trimmed pairs and leaves the grid as it is.
class TypesFormTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }

  void setCell(int row, int column, const QString& text) {
    // Dereferences item() directly, so it relies on each cell of the grid having an item.
    form.typesgrid()->item(row, column)->setText(text);
  }
  QString cell(int row, int column) const { return form.typesgrid()->item(row, column)->text(); }
  QString path(const QString& name) const { return folder.filePath(name); }

  QTemporaryDir folder;
  ScriptedDialogs dialogs;
  // Declared after dialogs, which is built first and whose address the form keeps.
  Ttypesform form{nullptr, &dialogs};
};

TEST_F(TypesFormTest, StartsWithOneEmptyRowAndItsCommands) {
  EXPECT_EQ(form.windowTitle(), QStringLiteral("User types"));
  EXPECT_EQ(form.size(), QSize(288, 375));
  EXPECT_EQ(form.typesgrid()->objectName(), QStringLiteral("typesgrid"));
  EXPECT_EQ(form.typesgrid()->rowCount(), 1);
  EXPECT_EQ(form.typesgrid()->columnCount(), 2);
  EXPECT_TRUE(form.typesgrid()->horizontalHeader()->isHidden());
  EXPECT_TRUE(form.typesgrid()->verticalHeader()->isHidden());
  EXPECT_EQ(toolHints(form.toolBar()), QStringList({"Open", "Save", "Add", "Delete", "Open standard types"}));
  // A new form holds a single row with both cells empty.
  EXPECT_EQ(form.rows(), (UserTypeRows{{"", ""}}));
}

TEST_F(TypesFormTest, OpenFillsTheGridFromTheFile) {
  const QString file = path(QStringLiteral("types.txt"));
  // Five lines: two pairs, then " LONG " alone, which becomes a row with no Pascal name and keeps
  // its spaces. The two old rows are replaced, giving 3 rows plus the empty one.
  writeBytes(file, "DWORD\r\nCardinal\r\nHANDLE\r\nTHandle\r\n LONG \r\n");
  setCell(0, 0, QStringLiteral("old"));
  form.AddClick();
  dialogs.answers = {file};
  tool(form.toolBar(), QStringLiteral("Open"))->trigger();
  // Open passes no file filters to the dialog.
  EXPECT_EQ(dialogs.lastFilters, QStringList());
  ASSERT_EQ(form.typesgrid()->rowCount(), 4);
  EXPECT_EQ(form.rows(),
            (UserTypeRows{{"DWORD", "Cardinal"}, {"HANDLE", "THandle"}, {" LONG ", ""}, {"", ""}}));
  EXPECT_EQ(cell(1, 1), QStringLiteral("THandle"));
}

TEST_F(TypesFormTest, OpenStandardTypesFillsTheGridWithTheBuiltInList) {
  setCell(0, 0, QStringLiteral("old"));
  tool(form.toolBar(), QStringLiteral("Open standard types"))->trigger();
  // The built-in list is loaded with no file dialog.
  EXPECT_EQ(dialogs.fileDialogs, 0);
  const UserTypeRows standard = standardTypeRows();
  UserTypeRows expected = standard;
  expected.push_back({"", ""});  // as Open leaves it: an empty row after the last pair
  EXPECT_EQ(form.rows(), expected);
  EXPECT_EQ(cell(0, 0), QStringLiteral("size_t"));
  EXPECT_EQ(cell(0, 1), QStringLiteral("SizeUInt"));
  // Saved, it is a user type file like any other.
  const QString file = path(QStringLiteral("std.txt"));
  dialogs.answers = {file};
  form.SaveClick();
  // The first 18 bytes are "size_t", "SizeUInt" and two CRLFs (6 + 2 + 8 + 2).
  EXPECT_EQ(readBytes(file).substr(0, 18), "size_t\r\nSizeUInt\r\n");
}

TEST_F(TypesFormTest, OpenThatFailsLeavesTheGridAsItWas) {
  setCell(0, 0, QStringLiteral("DWORD"));
  form.AddClick();
  setCell(1, 0, QStringLiteral("HANDLE"));
  // A file that does not exist gives one error, and both rows stay as they were.
  dialogs.answers = {path(QStringLiteral("missing.txt"))};
  form.OpenClick();
  EXPECT_EQ(dialogs.errors.size(), 1U);
  EXPECT_EQ(form.rows(), (UserTypeRows{{"DWORD", ""}, {"HANDLE", ""}}));
}

TEST_F(TypesFormTest, SaveWritesTrimmedPairsAndLeavesTheGridAlone) {
  // Rows are {" A ", ""}, {"", "B"} and {"C", "\tD"}. Saved, " A " is trimmed and written twice
  // because its Pascal name is empty, the row without a C name is skipped, and "\tD" becomes "D".
  setCell(0, 0, QStringLiteral(" A "));
  form.AddClick();
  setCell(1, 1, QStringLiteral("B"));
  form.AddClick();
  setCell(2, 0, QStringLiteral("C"));
  setCell(2, 1, QStringLiteral("\tD"));
  const QString file = path(QStringLiteral("saved.txt"));
  dialogs.answers = {file};
  tool(form.toolBar(), QStringLiteral("Save"))->trigger();
  EXPECT_EQ(readBytes(file), "A\r\nA\r\nC\r\nD\r\n");
  EXPECT_EQ(cell(0, 0), QStringLiteral(" A "));
  EXPECT_TRUE(dialogs.errors.empty());

  // A folder that does not exist makes Save report one error.
  dialogs.answers = {path(QStringLiteral("no/folder/saved.txt"))};
  form.SaveClick();
  EXPECT_EQ(dialogs.errors.size(), 1U);
}

TEST_F(TypesFormTest, AddAndDeleteRows) {
  setCell(0, 0, QStringLiteral("first"));
  tool(form.toolBar(), QStringLiteral("Add"))->trigger();
  // The toolbar button and AddClick each add a row, giving three rows.
  form.AddClick();
  setCell(1, 0, QStringLiteral("second"));
  setCell(2, 0, QStringLiteral("third"));
  // Delete removes the current row, here "second".
  form.typesgrid()->setCurrentCell(1, 0);
  tool(form.toolBar(), QStringLiteral("Delete"))->trigger();
  EXPECT_EQ(form.rows(), (UserTypeRows{{"first", ""}, {"third", ""}}));
  form.typesgrid()->setCurrentCell(1, 0);
  form.DeleteClick();
  EXPECT_EQ(form.rows(), (UserTypeRows{{"first", ""}}));
  form.DeleteClick();  // the grid keeps at least one row
  EXPECT_EQ(form.rows(), (UserTypeRows{{"first", ""}}));
}

}  // namespace
}  // namespace morvane::test
