// Tools > Compile and run: the Pascal text built in a temporary folder and run with
// no standard input, the output and the exit code in the Output pane, a compiler
// message that takes the Pascal editor (and through the links the C editor) to its
// line, Stop, a missing compiler, and once the real fpc on a translated program.
// A fake compiler (a shell script) stands in for fpc where the test is about the
// window.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStandardPaths>

#include "app/gui/OutputPane.h"
#include "tests/gui/FreePascalTestSupport.h"

namespace morvane::test {
namespace {

// A compiler whose script body gets $SOURCE (the file it was given) and $PROGRAM
// (the program it should build, beside it).
QString fakeCompiler(const QTemporaryDir& folder, const QString& body) {
  const QString path = folder.filePath(QStringLiteral("fake-fpc"));
  const QString script = QStringLiteral(
                             "#!/bin/sh\n"
                             "for SOURCE; do :; done\n"
                             "PROGRAM=\"${SOURCE%.pas}\"\n") +
                         body;
  writeBytes(path, script.toStdString());
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
  return path;
}

// Builds a program that prints a line and what it read, and exits with 4.
const QString kBuildsAProgram = QStringLiteral(
    "echo \"compiling $SOURCE\"\n"
    "printf '#!/bin/sh\\necho hello from the program\\nread LINE && echo \"read $LINE\"\\nexit 4\\n' > "
    "\"$PROGRAM\"\n"
    "chmod +x \"$PROGRAM\"\n");

class CompileRunTest : public FreePascalWindowTest {
 protected:
  void run() {
    window->CompileAndRun1Click();
    ASSERT_TRUE(waitUntil([this] { return ran(); }));
  }

  QTemporaryDir tools;
};

TEST_F(CompileRunTest, ShowsTheOutputAndTheExitCodeInAPaneThatAppearsWhenUsed) {
  window->show();
  spin(50);
  EXPECT_EQ(window->splitter()->count(), 2);
  EXPECT_FALSE(window->outputPane()->isVisible());
  window->compileRun()->setCompiler(fakeCompiler(tools, kBuildsAProgram));
  window->PascalMemo()->setWholeText("program hello;\r\nbegin\r\nend.\r\n");
  run();
  EXPECT_TRUE(window->outputPane()->isVisible());
  EXPECT_EQ(window->splitter()->count(), 3);
  EXPECT_GT(window->splitter()->sizes()[2], 0);
  // The program read nothing: its standard input is empty.
  EXPECT_EQ(output(), QStringLiteral("compiling hello.pas\nhello from the program\n[exit code 4]\n"));
  EXPECT_FALSE(window->outputPane()->stopAction()->isEnabled());
  EXPECT_TRUE(window->Compileandrun1()->isEnabled());
  EXPECT_EQ(window->Compileandrun1()->shortcut(), QKeySequence(Qt::Key_F9));
  ASSERT_EQ(window->runToolBar()->actions().size(), 1);
  EXPECT_EQ(window->runToolBar()->actions()[0], window->Compileandrun1());
}

TEST_F(CompileRunTest, CompilerMessagesTakeTheEditorsToTheirLines) {
  window->show();
  translate("int g;\nint main(void)\n{\n    g = 5;\n    return g;\n}\n");
  ASSERT_EQ(status(), QStringLiteral("Sucess !!!"));
  // The Pascal line that holds the assignment of C line 4.
  int assignment = 0;
  for (int i = 0; i < window->PascalMemo()->lineCount(); ++i)
    if (window->PascalMemo()->line(i).find("g := 5;") != std::string::npos) assignment = i + 1;
  ASSERT_GT(assignment, 0);
  window->compileRun()->setCompiler(
      fakeCompiler(tools, QStringLiteral("echo \"$SOURCE(%1,5) Error: Identifier not found \\\"g\\\"\"\necho "
                                         "\"other.pas(2,1) Error: elsewhere\"\nexit 1\n")
                              .arg(assignment)));
  run();
  EXPECT_TRUE(output().endsWith(QStringLiteral("[the compiler failed: exit code 1]\n")))
      << output().toStdString();
  window->outputPane()->clickLine(1);  // another file's message: nothing moves
  EXPECT_EQ(window->PascalMemo()->caretLine(), 1);
  window->outputPane()->clickLine(0);
  EXPECT_EQ(window->PascalMemo()->caretLine(), assignment);
  int line = 0;
  int index = 0;
  window->PascalMemo()->getCursorPosition(&line, &index);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(window->Cmemo()->linkedLines(), std::vector<std::int32_t>{4});
}

TEST(CompilerMessagePlace, ReadsFpcMessagesOfTheFileOnly) {
  struct Case {
    const char* text;
    int line;
    int column;
  };
  const Case cases[] = {
      {"prog.pas(12,5) Error: Identifier not found \"x\"", 12, 5},
      {"prog.pas(14) Fatal: There were 1 errors compiling module, stopping", 14, 0},
      {"prog.pas(3,1) Warning: unreachable code", 3, 1},
      {"other.pas(3,1) Error: x", 0, 0},
      {"prog.pas(0,1) Error: x", 0, 0},
      {"Fatal: Compilation aborted", 0, 0},
      {"prog.pas(3,1)Error: no blank", 0, 0},
      {"hello prog.pas(3,1) Error: x", 0, 0},
  };
  for (const Case& c : cases) {
    const auto place = compilerMessagePlace(QString::fromLatin1(c.text), QStringLiteral("prog.pas"));
    EXPECT_EQ(place ? place->line : 0, c.line) << c.text;
    EXPECT_EQ(place ? place->column : 0, c.column) << c.text;
  }
}

TEST_F(CompileRunTest, StopEndsAProgramThatRunsTooLong) {
  window->compileRun()->setCompiler(fakeCompiler(
      tools,
      QStringLiteral(
          "printf '#!/bin/sh\\necho started\\nexec sleep 60\\n' > \"$PROGRAM\"\nchmod +x \"$PROGRAM\"\n")));
  window->PascalMemo()->setWholeText("program slow;\r\nbegin\r\nend.\r\n");
  window->CompileAndRun1Click();
  ASSERT_TRUE(waitUntil([this] { return output().contains(QStringLiteral("started")); }, 20000));
  EXPECT_TRUE(window->outputPane()->stopAction()->isEnabled());
  QElapsedTimer timer;
  timer.start();
  window->outputPane()->stopAction()->trigger();
  ASSERT_TRUE(waitUntil([this] { return ran(); }, 10000));
  EXPECT_LT(timer.elapsed(), 5000);
  EXPECT_TRUE(output().endsWith(QStringLiteral("[stopped]\n"))) << output().toStdString();
}

TEST_F(CompileRunTest, AMissingCompilerNamesTheDebianPackage) {
  for (const QString& compiler :
       {tools.filePath(QStringLiteral("fpc")), QStringLiteral("no-such-fpc-compiler")}) {
    window->compileRun()->setCompiler(compiler);
    window->PascalMemo()->setWholeText("program p;\r\nbegin\r\nend.\r\n");
    run();
    EXPECT_TRUE(output().contains(QStringLiteral("install the Debian package fp-compiler")))
        << output().toStdString();
  }
}

TEST_F(CompileRunTest, TheRealFpcBuildsAndRunsATranslatedProgram) {
  if (QStandardPaths::findExecutable(QStringLiteral("fpc")).isEmpty()) GTEST_SKIP() << "fpc is not installed";
  const QString source = folder.filePath(QStringLiteral("answer.c"));
  writeBytes(source,
             "#include <stdio.h>\n"
             "int main(void)\n"
             "{\n"
             "    printf(\"the answer is %d\\n\", 6 * 7);\n"
             "    return 3;\n"
             "}\n");
  window->openInto(window->Cmemo(), source);
  window->TranslateProc();
  ASSERT_TRUE(waitUntil([this] { return translated(); }));
  ASSERT_EQ(status(), QStringLiteral("Sucess !!!"));
  window->compileRun()->setCompiler(QStringLiteral("fpc"));
  run();
  EXPECT_TRUE(output().contains(QStringLiteral("the answer is 42\n"))) << output().toStdString();
  EXPECT_TRUE(output().endsWith(QStringLiteral("[exit code 3]\n"))) << output().toStdString();
  // Nothing was written beside the user's file.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("answer.c")});
}

}  // namespace
}  // namespace morvane::test
