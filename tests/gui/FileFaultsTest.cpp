// The window's files under faults: opens that cannot be read, saves and conversions
// that fail part-way (injected through support/FileIO's test seam), a binary file,
// and a window closed during a run. Each gives a message, leaves the file on disk
// as it was and the editors usable.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTableWidget>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/gui/TypesForm.h"
#include "support/FileIO.h"
#include "tests/gui/GuiTestSupport.h"

namespace morvane::test {
namespace {

// Answers the dialog, then takes the file away before the window reads it.
class VanishingDialogs : public ScriptedDialogs {
 public:
  QString chooseOpenFile(QWidget* parent, const QString& folder, const QStringList& filters) override {
    const QString file = ScriptedDialogs::chooseOpenFile(parent, folder, filters);
    QFile::remove(file);
    return file;
  }
};

// The editor still takes typing after a failure.
void expectUsable(SyntaxMemo* editor) {
  EXPECT_FALSE(editor->isReadOnly());
  const std::string before = editor->wholeText();
  editor->append(QStringLiteral("x"));
  EXPECT_EQ(editor->wholeText(), before + "x");
  editor->setWholeText(before);
}

std::size_t entriesIn(const QString& folder) {
  return static_cast<std::size_t>(
      QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size());
}

TEST_F(MainFormTest, OpenFailuresGiveAMessageAndLeaveTheEditor) {
  window->Cmemo()->setWholeText("int x;");
  const QString sparse = path(QStringLiteral("huge.c"));
  {
    const int fd = ::open(QFile::encodeName(sparse).constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);  // 3 GiB, none of it on the disk
    ::close(fd);
  }
  writeBytes(path(QStringLiteral("locked.c")), "int y;");
  struct Case {
    QString file;
    const char* reason;  // in the message, after the editor's own sentence
    FileStep step;       // the read step that fails (Write: none, the file itself fails)
  };
  const Case cases[] = {
      {folder.path(), "Is a directory", FileStep::Write},
      {sparse, "too large", FileStep::Write},
      {path(QStringLiteral("locked.c")), "Permission denied", FileStep::ReadOpen},
      {path(QStringLiteral("locked.c")), "Input/output error", FileStep::Read},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    dialogs.errors.clear();
    dialogs.answers = {c.file};
    {
      ScopedFileFault fault(c.step, c.step == FileStep::Read ? EIO : EACCES);
      window->Cfile1Click();
    }
    ASSERT_EQ(dialogs.errors.size(), 1U);
    EXPECT_TRUE(
        dialogs.errors[0].startsWith(QStringLiteral("File '%1' cannot be opened for reading").arg(c.file)));
    EXPECT_TRUE(dialogs.errors[0].contains(QString::fromLatin1(c.reason))) << dialogs.errors[0].toStdString();
    EXPECT_EQ(window->Cmemo()->wholeText(), "int x;");
    expectUsable(window->Cmemo());
  }
}

// A line of megabytes would take the editor minutes to lay out: such a file is
// refused with the line and its length; a file as large in many lines opens.
TEST_F(MainFormTest, FileWithAVeryLongLineIsNotOpened) {
  const QString file = path(QStringLiteral("long.c"));
  writeBytes(file, "int a;\r\nint b = " + std::string(SyntaxMemo::kMaxFileLine, '1') + ";\r\n");
  window->PascalMemo()->setWholeText("kept");
  dialogs.answers = {file};
  window->Pascalfile1Click();
  ASSERT_EQ(dialogs.errors.size(), 1U);
  EXPECT_EQ(dialogs.errors[0],
            QStringLiteral(
                "File '%1' was not opened: its line 2 holds %2 bytes, and the editor shows lines of up to %3 "
                "bytes (morvane-cli translates such a file)")
                .arg(file)
                .arg(SyntaxMemo::kMaxFileLine + 9)
                .arg(SyntaxMemo::kMaxFileLine));
  EXPECT_EQ(window->PascalMemo()->wholeText(), "kept");
  expectUsable(window->PascalMemo());

  std::string lines;
  while (lines.size() <= SyntaxMemo::kMaxFileLine) lines += "int a;\r";  // CR-only line ends
  writeBytes(file, lines);
  dialogs.answers = {file};
  window->Pascalfile1Click();
  EXPECT_EQ(dialogs.errors.size(), 1U);
  EXPECT_EQ(window->PascalMemo()->wholeText(), lines);
}

TEST(FileVanishesTest, BetweenTheDialogAndTheRead) {
  QTemporaryDir folder;
  VanishingDialogs dialogs;
  TMainForm window(&dialogs);
  const QString file = folder.filePath(QStringLiteral("gone.c"));
  writeBytes(file, "int gone;");
  window.PascalMemo()->setWholeText("Begin end;");
  dialogs.answers = {file};
  window.Pascalfile1Click();
  ASSERT_EQ(dialogs.errors.size(), 1U);
  EXPECT_EQ(dialogs.errors[0], QStringLiteral("File '%1' cannot be opened for reading").arg(file));
  EXPECT_EQ(window.PascalMemo()->wholeText(), "Begin end;");
  expectUsable(window.PascalMemo());
}

TEST_F(MainFormTest, BinaryFileOpensWithANoteAndTranslatesToAnError) {
  // The start of a PNG image: a signature with a NUL, then a chunk header.
  const std::string image("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0", 33);
  const QString file = path(QStringLiteral("picture.png"));
  writeBytes(file, image);
  dialogs.answers = {file};
  window->Cfile1Click();
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(window->Cmemo()->wholeText(), image);
  EXPECT_TRUE(window->statusBar()->currentMessage().contains(QStringLiteral("NUL bytes")))
      << window->statusBar()->currentMessage().toStdString();
  window->TranslateProc();
  EXPECT_EQ(window->Status()->text(), QStringLiteral("Error !!!"));
  expectUsable(window->Cmemo());
  expectUsable(window->PascalMemo());

  writeBytes(file, "int x;\n");
  dialogs.answers = {file};
  window->Cfile1Click();
  EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Opened %1 (7 bytes)").arg(file));
}

// Every save of the window and the conversion: a failure at any step keeps the old
// file byte for byte, leaves no temporary file, and says why.
TEST_F(MainFormTest, SavesAndConversionsThatFailKeepTheOldFile) {
  struct Fault {
    FileStep step;
    int error;
    std::size_t afterBytes;
  };
  const Fault faults[] = {
      {FileStep::WriteOpen, EACCES, 0},
      {FileStep::Write, ENOSPC, 3},
      {FileStep::Sync, EIO, 0},
      {FileStep::Rename, EXDEV, 0},
  };
  const std::string old = "old\nbytes\n";
  window->Cmemo()->setWholeText("int c;\r\n");
  window->PascalMemo()->setWholeText("Begin\r\nend;\r\n");
  window->typesform()->typesgrid()->item(0, 0)->setText(QStringLiteral("DWORD"));
  struct Writer {
    const char* name;
    std::function<void()> run;
    const char* prefix;  // what the message starts with
  };
  const QString file = path(QStringLiteral("target.txt"));
  const Writer writers[] = {
      {"Save C file", [&] { window->C1Click(); }, "cannot "},
      {"Save Pascal file", [&] { window->Pascalfile2Click(); }, "cannot "},
      {"Save user types", [&] { window->typesform()->SaveClick(); }, "cannot "},
      {"Convert UNIX to DOS", [&] { window->ConvertUNIXtoDOS1Click(); }, "'"},
  };
  for (const Writer& writer : writers) {
    for (const Fault& f : faults) {
      SCOPED_TRACE(std::string(writer.name) + ", step " + std::to_string(static_cast<int>(f.step)));
      writeBytes(file, old);
      dialogs.errors.clear();
      dialogs.answers = {file};
      {
        ScopedFileFault fault(f.step, f.error, f.afterBytes);
        writer.run();
        EXPECT_TRUE(fault.hit());
      }
      ASSERT_EQ(dialogs.errors.size(), 1U);
      EXPECT_TRUE(dialogs.errors[0].startsWith(QString::fromLatin1(writer.prefix)));
      EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("target.txt")));
      EXPECT_TRUE(dialogs.errors[0].contains(QString::fromLocal8Bit(std::strerror(f.error))))
          << dialogs.errors[0].toStdString();
      EXPECT_EQ(readBytes(file), old);
      EXPECT_EQ(entriesIn(folder.path()), 1U);
    }
  }
  EXPECT_EQ(window->Cmemo()->wholeText(), "int c;\r\n");
  EXPECT_EQ(window->PascalMemo()->wholeText(), "Begin\r\nend;\r\n");
  expectUsable(window->Cmemo());
  expectUsable(window->PascalMemo());
}

TEST_F(MainFormTest, ClosingTheWindowDuringARunClosesItWhenTheRunEnds) {
  window->show();
  window->Cmemo()->setWholeText("int a;\r\nint b;\r\nint c;\r\n");
  bool closedDuringRun = false;
  window->progress().setAfterPump([&] {
    if (closedDuringRun) return;
    closedDuringRun = true;
    window->close();
    EXPECT_TRUE(window->isVisible());  // the run holds the window's state: it waits
  });
  window->TranslateProc();
  ASSERT_TRUE(closedDuringRun);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->Status()->text(), QStringLiteral("Sucess !!!"));
  EXPECT_NE(window->PascalMemo()->wholeText().find("a:Integer;"), std::string::npos);
  expectUsable(window->Cmemo());
  expectUsable(window->PascalMemo());
}

// Not in ctest: fuzz/hostile.sh runs it on a file of its own (MORVANE_HOSTILE_FILE)
// and reports the time and memory; it opens the file, translates it, and shows that
// the editors still work.
TEST_F(MainFormTest, DISABLED_HostileFileOpensAndTranslates) {
  const char* hostile = std::getenv("MORVANE_HOSTILE_FILE");
  if (hostile == nullptr) GTEST_SKIP() << "MORVANE_HOSTILE_FILE names no file";
  const QString file = QFile::decodeName(hostile);
  QElapsedTimer timer;
  timer.start();
  dialogs.answers = {file};
  window->Cfile1Click();
  const qint64 opened = timer.elapsed();
  for (const QString& error : dialogs.errors) std::printf("message: %s\n", error.toLocal8Bit().constData());
  if (dialogs.errors.empty()) {
    EXPECT_EQ(static_cast<qint64>(window->Cmemo()->byteCount()), QFileInfo(file).size());
  }
  window->TranslateProc();
  std::printf("open %lld ms, translate %lld ms, status '%s' %s\n", static_cast<long long>(opened),
              static_cast<long long>(timer.elapsed() - opened),
              window->Status()->text().toLocal8Bit().constData(),
              window->Status()->toolTip().left(120).toLocal8Bit().constData());
  expectUsable(window->Cmemo());
  expectUsable(window->PascalMemo());
}

}  // namespace
}  // namespace morvane::test
