// The main window's shape and commands: menus, toolbars, the mode toggle, the
// clipboard and text tools, and the file commands with their dialogs.
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStyle>
#include <QUrl>

#include "app/gui/AboutForm.h"
#include "app/gui/GuiTexts.h"
#include "app/gui/TypesForm.h"
#include "tests/gui/GuiTestSupport.h"

namespace morvane::test {
namespace {

// A menu as captions, "-" for a separator, submenus as "caption>" followed by their items and "<".
void describeMenu(const QMenu* menu, QStringList& out) {
  // Walks the actions in menu order and recurses into each submenu, so a submenu's items sit
  // between its "caption>" and its "<", and the nesting can be read back from the flat list.
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) {
      out << QStringLiteral("-");
    } else if (action->menu() != nullptr) {
      out << action->text() + QStringLiteral(">");
      describeMenu(action->menu(), out);
      out << QStringLiteral("<");
    } else {
      out << action->text();
    }
  }
}

// The window's fixed size, the vertical splitter and its handle, the two captions and a status
// that starts empty, with the three secondary forms hidden after show.
TEST_F(MainFormTest, ShowsTheWindowLayout) {
  window->show();
  QApplication::processEvents();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Morvane"));
  EXPECT_EQ(window->size(), QSize(522, 420));
  EXPECT_EQ(window->splitter()->orientation(), Qt::Vertical);
  EXPECT_EQ(window->splitter()->handleWidth(), 7);
  const QList<int> sizes = window->splitter()->sizes();
  ASSERT_EQ(sizes.size(), 2);
  // The top pane's share counts the 7-pixel handle in the total. For example, sizes of 180 and 213
  // give 180 / (180 + 213 + 7) = 180 / 400, which is 45%, and the check allows 1.5 points either
  // way.
  EXPECT_NEAR(100.0 * sizes[0] / (sizes[0] + sizes[1] + 7), 45.0, 1.5);
  EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("SourceCaption"))->text(), QStringLiteral("Source"));
  EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("PascalCaption"))->text(),
            QStringLiteral("Pascal text"));
  EXPECT_TRUE(window->Status()->text().isEmpty());
  EXPECT_EQ(window->Cmemo()->objectName(), QStringLiteral("Cmemo"));
  EXPECT_EQ(window->PascalMemo()->objectName(), QStringLiteral("PascalMemo"));
  // Only the trailing native separator is checked here, not which folder it is.
  EXPECT_TRUE(window->ProgramFolder().endsWith(QDir::separator()));
  EXPECT_FALSE(window->progressfrm()->isVisible());
  EXPECT_FALSE(window->aboutfrm()->isVisible());
  EXPECT_FALSE(window->typesform()->isVisible());
}

// Each top-level menu gets the same caption> … < framing that describeMenu gives submenus, so the
// whole menu bar compares as one flat list.
TEST_F(MainFormTest, MenusHaveTheirCaptionsInOrder) {
  QStringList menus;
  for (const QAction* action : window->menuBar()->actions()) {
    menus << action->text() + QStringLiteral(">");
    describeMenu(action->menu(), menus);
    menus << QStringLiteral("<");
  }
  // On a fresh window "Recent files>" is followed at once by "<", because its submenu has no items
  // yet.
  const QStringList expected = {"File>",
                                "Open...>",
                                "C file...",
                                "Pascal file...",
                                "<",
                                "Save...>",
                                "C file...",
                                "Pascal file...",
                                "<",
                                "Recent files>",
                                "<",
                                "-",
                                "Exit",
                                "<",
                                "Edit>",
                                "Undo",
                                "Redo",
                                "-",
                                "Cut",
                                "Copy",
                                "Paste",
                                "Select all",
                                "-",
                                "Find...",
                                "Find next",
                                "Find previous",
                                "Replace...",
                                "<",
                                "Tools>",
                                "Translate",
                                "Indent",
                                "Convert UNIX to DOS",
                                "-",
                                "Compile and run",
                                "<",
                                "Options>",
                                "C settings>",
                                "Full unit",
                                "Piece of code",
                                "-",
                                "Recognise typedef names",
                                "Run the C preprocessor",
                                "Use the standard C types",
                                "-",
                                "Include folders and macros...",
                                "<",
                                "User defined types...",
                                "Output>",
                                "Pascal text",
                                "Free Pascal program",
                                "<",
                                "C comments in the Free Pascal program",
                                "Translate as you type",
                                "-",
                                "C editor options...",
                                "Pascal Editor Options...",
                                "<",
                                "Help>",
                                "Help",
                                "-",
                                "About",
                                "<"};
  EXPECT_EQ(menus, expected);
  // Items are looked up by object name. The ASSERT inside the loop ends the test at the first name
  // that is not found, before it can be dereferenced.
  for (const char* name :
       {"Cfile1", "Pascalfile1", "C1", "Pascalfile2", "Exit1", "Indent1", "ConvertUNIXtoDOS1", "Fullunit1",
        "Pieceofcpde1", "Typedefnames1", "Preprocessor1", "Standardtypes1", "Includefoldersandmacros1",
        "Userdefinedtypes1", "Ceditoroptions1", "PascalEditorOptions1", "Help2", "About1"}) {
    ASSERT_NE(action(name), nullptr) << name;
    EXPECT_TRUE(action(name)->isEnabled()) << name;  // saving the Pascal text is offered
  }
  // Full unit is the starting mode.
  EXPECT_TRUE(window->Fullunit1()->isChecked());
  EXPECT_FALSE(window->Pieceofcpde1()->isChecked());
}

// The three C options default to off. The request built from the window copies each one as it is,
// and has no source folder until a C file is opened.
TEST_F(MainFormTest, RealCOptionsStartUncheckedAndReachTheRequest) {
  QAction* const options[] = {window->Typedefnames1(), window->Preprocessor1(), window->Standardtypes1()};
  for (QAction* option : options) {
    ASSERT_NE(option, nullptr);
    EXPECT_TRUE(option->isCheckable());
    EXPECT_FALSE(option->isChecked()) << option->text().toStdString();
  }
  TranslationRequest request = window->translationRequest();
  EXPECT_FALSE(request.typedefNames);
  EXPECT_FALSE(request.preprocess);
  EXPECT_FALSE(request.standardTypes);
  EXPECT_TRUE(request.sourceFolder.empty());

  // Each item on its own, and the mode items untouched by them.
  window->Typedefnames1()->trigger();
  request = window->translationRequest();
  EXPECT_TRUE(request.typedefNames);
  EXPECT_FALSE(request.preprocess);
  EXPECT_FALSE(request.standardTypes);
  window->Preprocessor1()->trigger();
  window->Standardtypes1()->trigger();
  request = window->translationRequest();
  EXPECT_TRUE(request.typedefNames && request.preprocess && request.standardTypes);
  EXPECT_TRUE(window->Fullunit1()->isChecked());
  EXPECT_FALSE(request.fragmentMode);
  // A second trigger of a checkable item turns it back off.
  window->Typedefnames1()->trigger();
  EXPECT_FALSE(window->translationRequest().typedefNames);

  // The folder of the C file last opened is where cpp looks for its headers.
  const QString file = folder.filePath(QStringLiteral("prog.c"));
  writeBytes(file, "int a;\r\n");
  // Opening into the C editor sets the request's source folder to the file's absolute folder. It
  // is compared as a filesystem path string.
  window->openInto(window->Cmemo(), file);
  EXPECT_EQ(window->translationRequest().sourceFolder, toPath(QFileInfo(file).absolutePath()).string());
  window->openInto(window->PascalMemo(), file);  // the Pascal editor's files do not count
  EXPECT_EQ(window->translationRequest().sourceFolder, toPath(QFileInfo(file).absolutePath()).string());
}

TEST_F(MainFormTest, ToolbarsHaveTheirHintsInOrder) {
  // The hints come in toolbar order, with "-" for each separator. "Ident" is checked as it stands.
  EXPECT_EQ(toolHints(window->cToolBar()), QStringList({"Open C file", "Save C file", "-", "Cut", "Copy",
                                                        "Paste", "Comment line", "Erase", "-", "Translate"}));
  EXPECT_EQ(toolHints(window->pascalToolBar()), QStringList({"Open Pascal file", "Save Pascal file", "-",
                                                             "Cut", "Copy", "Paste", "Erase", "-", "Ident"}));
  for (const QAction* action : window->pascalToolBar()->actions()) EXPECT_TRUE(action->isVisible());
  // The tooltip wake-up delay is an application-wide style hint, read in milliseconds.
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
}

// Clicks are applied in order, each followed by a check of both items. Tracing from Full unit
// checked: Piece → Full off, Piece again → Full on, Full → Full off, Piece → Full on. So a click
// on either item flips both, even on the one already checked.
TEST_F(MainFormTest, ModeToggleKeepsExactlyOneItemChecked) {
  struct Click {
    QAction* item;
    bool fullUnitAfter;
  };
  const Click clicks[] = {{window->Pieceofcpde1(), false},
                          {window->Pieceofcpde1(), true},
                          {window->Fullunit1(), false},
                          {window->Pieceofcpde1(), true}};
  for (const Click& click : clicks) {
    click.item->trigger();
    EXPECT_EQ(window->Fullunit1()->isChecked(), click.fullUnitAfter);
    EXPECT_EQ(window->Pieceofcpde1()->isChecked(), !click.fullUnitAfter);
  }
}

TEST_F(MainFormTest, EraseEmptiesOnlyItsEditor) {
  window->Cmemo()->setWholeText("int x;\r\n");
  window->PascalMemo()->setWholeText("x: Integer;\r\n");
  tool(window->cToolBar(), QStringLiteral("Erase"))->trigger();
  EXPECT_EQ(window->Cmemo()->wholeText(), "");
  EXPECT_EQ(window->PascalMemo()->wholeText(), "x: Integer;\r\n");
  tool(window->pascalToolBar(), QStringLiteral("Erase"))->trigger();
  EXPECT_EQ(window->PascalMemo()->wholeText(), "");
}

TEST_F(MainFormTest, CommentLineWrapsTheCaretLine) {
  window->Cmemo()->setWholeText("a = 1;\r\nb = 2;\r\nc = 3;\r\n");
  // The second argument picks the line: 3 is "c = 3;".
  window->Cmemo()->setCaret(3, 3);
  tool(window->cToolBar(), QStringLiteral("Comment line"))->trigger();
  // The whole caret line is wrapped, whatever the caret's column, and its CRLF stays after the
  // closing marker.
  EXPECT_EQ(window->Cmemo()->wholeText(), "a = 1;\r\nb = 2;\r\n/*c = 3;*/\r\n");
  // On the empty line after the last line break: an empty comment.
  window->Cmemo()->setCaret(1, 4);
  // This calls the button's handler directly rather than through the toolbar action.
  window->RzToolbarButton15Click();
  // No line break is added after the empty comment.
  EXPECT_EQ(window->Cmemo()->wholeText(), "a = 1;\r\nb = 2;\r\n/*c = 3;*/\r\n/**/");
}

TEST_F(MainFormTest, IndentFromMenuAndToolbar) {
  window->PascalMemo()->setWholeText("if a then\r\nBegin\r\nx:=1;\r\nend;\r\n");
  // The line between Begin and end gains two spaces for each run.
  action("Indent1")->trigger();
  EXPECT_EQ(window->PascalMemo()->wholeText(), "if a then\r\nBegin\r\n  x:=1;\r\nend;\r\n");
  tool(window->pascalToolBar(), QStringLiteral("Ident"))->trigger();  // twice indents twice
  EXPECT_EQ(window->PascalMemo()->wholeText(), "if a then\r\nBegin\r\n    x:=1;\r\nend;\r\n");
}

TEST_F(MainFormTest, ConvertRewritesTheChosenFile) {
  const QString file = path(QStringLiteral("unix.c"));
  writeBytes(file, "a\nb\r\n");
  window->Cmemo()->setWholeText("kept");
  // The dialog stub returns the queued answers, so the Convert command's open dialog picks this
  // file.
  dialogs.answers = {file};
  action("ConvertUNIXtoDOS1")->trigger();
  // A lone LF becomes CRLF and an existing CRLF is not doubled: "a\nb\r\n" becomes "a\r\nb\r\n".
  EXPECT_EQ(readBytes(file), "a\r\nb\r\n");
  EXPECT_EQ(dialogs.lastFolder, window->ProgramFolder());
  // Only the chosen file is rewritten; the C editor's text is untouched.
  EXPECT_EQ(window->Cmemo()->wholeText(), "kept");
  EXPECT_TRUE(dialogs.errors.empty());

  dialogs.answers = {QString()};  // cancelled: nothing happens
  window->ConvertUNIXtoDOS1Click();
  EXPECT_TRUE(dialogs.errors.empty());

  // A file that cannot be read adds one error, and the error's text names the file.
  dialogs.answers = {path(QStringLiteral("missing.c"))};
  window->ConvertUNIXtoDOS1Click();
  ASSERT_EQ(dialogs.errors.size(), 1U);
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("missing.c")));
}

TEST_F(MainFormTest, FileDialogsUseTheFilterAndTheProgramFolder) {
  // The filters must match exactly, including the two spaces in the last one.
  const QStringList filters = {"C files (*.c)", "C++ files (*.cpp)", "Pascal files (*.pas)",
                               "Text files (*.txt)", "All files  (*)"};
  dialogs.answers = {QString()};
  window->Cfile1Click();
  EXPECT_EQ(dialogs.lastFilters, filters);
  // The C open dialog starts in the program folder.
  EXPECT_EQ(dialogs.lastFolder, window->ProgramFolder());
  dialogs.answers = {QString()};
  window->Pascalfile2Click();
  EXPECT_EQ(dialogs.lastFilters, filters);
  // The Pascal save dialog is given no starting folder.
  EXPECT_TRUE(dialogs.lastFolder.isEmpty());
}

TEST_F(MainFormTest, OpenAndSaveKeepEveryByte) {
  std::string bytes;
  // All 256 byte values, including NUL, CR, LF and bytes above 127, must come back unchanged
  // through open and save.
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  const QString source = path(QStringLiteral("bytes.c"));
  writeBytes(source, bytes);
  dialogs.answers = {source};
  action("Cfile1")->trigger();
  EXPECT_EQ(window->Cmemo()->wholeText(), bytes);

  const QString copy = path(QStringLiteral("copy.c"));
  dialogs.answers = {copy};
  tool(window->cToolBar(), QStringLiteral("Save C file"))->trigger();
  EXPECT_EQ(readBytes(copy), bytes);

  window->PascalMemo()->setWholeText("Begin\r\nend;\r\n");
  const QString pascal = path(QStringLiteral("out.pas"));
  dialogs.answers = {pascal};
  action("Pascalfile2")->trigger();
  EXPECT_EQ(readBytes(pascal), "Begin\r\nend;\r\n");
  dialogs.answers = {pascal};
  // Opening the saved file through the toolbar checks the Pascal round trip from the other
  // command.
  tool(window->pascalToolBar(), QStringLiteral("Open Pascal file"))->trigger();
  EXPECT_EQ(window->PascalMemo()->wholeText(), "Begin\r\nend;\r\n");
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(MainFormTest, FileFailuresAreReportedAndChangeNothing) {
  window->Cmemo()->setWholeText("int x;");
  const QString missing = path(QStringLiteral("missing.c"));
  dialogs.answers = {missing};
  window->Cfile1Click();
  ASSERT_EQ(dialogs.errors.size(), 1U);
  // The open error quotes the full path in single quotes.
  EXPECT_EQ(dialogs.errors[0], QStringLiteral("File '%1' cannot be opened for reading").arg(missing));
  EXPECT_EQ(window->Cmemo()->wholeText(), "int x;");

  // A save into a folder that does not exist fails and says so.
  dialogs.answers = {path(QStringLiteral("no/such/folder/x.c"))};
  window->C1Click();
  // Errors pile up in dialogs.errors, so each failure is checked by the running count.
  EXPECT_EQ(dialogs.errors.size(), 2U);

  // A failed save leaves the old file as it was: the target is a folder.
  const QString target = path(QStringLiteral("target.pas"));
  // A folder takes the target's name, so writing to it must fail.
  QDir(folder.path()).mkdir(QStringLiteral("target.pas"));
  dialogs.answers = {target};
  window->Pascalfile2Click();
  EXPECT_EQ(dialogs.errors.size(), 3U);
  // The folder is still there after the failed save, so nothing was written over it.
  EXPECT_TRUE(QFileInfo(target).isDir());
}

TEST_F(MainFormTest, DroppedFileOpensInTheEditor) {
  const QString file = path(QStringLiteral("dropped.pas"));
  writeBytes(file, "Begin\r\nend;\r\n");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(file)});
  // A drop goes to the widget that accepted the drag when it entered.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // The drag-enter goes to the editor's viewport, the widget that takes drag and drop events for a
  // scroll area.
  QApplication::sendEvent(window->PascalMemo()->viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window->PascalMemo()->viewport(), &drop);
  // The dropped file's bytes end up in the Pascal editor.
  EXPECT_EQ(window->PascalMemo()->wholeText(), "Begin\r\nend;\r\n");
}

}  // namespace
}  // namespace morvane::test
