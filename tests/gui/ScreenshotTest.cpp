// The README's pictures of the main window: after a translation of the bundled
// sample, after a failed translation with its red line, and with the Free Pascal
// output: linked lines and the Output pane after Compile and run. The test takes them
// every run and checks what they must show; MORVANE_UPDATE_SCREENSHOTS=1 also
// writes them to docs/images/ for review and commit.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QStandardPaths>

#include "app/gui/OutputPane.h"
#include "tests/gui/FreePascalTestSupport.h"

namespace morvane::test {
namespace {

// A size at which both editors show a good part of their text.
constexpr QSize kShotSize(780, 560);

const char* const kFailingText =
    "/* One semicolon is missing: the translation stops on the line after it. */\n"
    "enum color { RED, GREEN = 2, BLUE, BLACK = 10 };\n"
    "\n"
    "struct point {\n"
    "    int x;\n"
    "    int y;\n"
    "};\n"
    "\n"
    "int area(int width, int height)\n"
    "{\n"
    "    int result;\n"
    "    result = width * height\n"
    "    return result;\n"
    "}\n";

class ScreenshotTest : public MainFormTest {
 protected:
  QImage shoot(const QString& name) {
    QApplication::processEvents();
    const QImage image = window->grab().toImage();
    const QString folder = qEnvironmentVariableIsSet("MORVANE_UPDATE_SCREENSHOTS")
                               ? QStringLiteral(MORVANE_SOURCE_DIR "/docs/images")
                               : this->folder.path();
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + QLatin1Char('/') + name)) << name.toStdString();
    return image;
  }

  void SetUp() override {
    MainFormTest::SetUp();
    window->resize(kShotSize);
    window->show();
    QApplication::processEvents();
  }
};

// Rows of the image where most of a line is the given colour.
int rowsOf(const QImage& image, QRgb colour) {
  int rows = 0;
  for (int y = 0; y < image.height(); ++y) {
    int count = 0;
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour ? 1 : 0;
    rows += count > image.width() / 2 ? 1 : 0;
  }
  return rows;
}

TEST_F(ScreenshotTest, MainWindowAfterATranslation) {
  window->openInto(window->Cmemo(), QStringLiteral(MORVANE_SOURCE_DIR "/examples/sample.c"));
  window->TranslateProc();
  ASSERT_EQ(window->Status()->text(), QStringLiteral("Sucess !!!"));
  const QImage image = shoot(QStringLiteral("main-window.png"));
  EXPECT_EQ(image.size(), kShotSize * image.devicePixelRatio());
  EXPECT_EQ(rowsOf(image, qRgb(255, 0, 0)), 0);
}

TEST_F(ScreenshotTest, MainWindowAfterAFailedTranslation) {
  window->Cmemo()->setWholeText(kFailingText);
  window->TranslateProc();
  ASSERT_EQ(window->Status()->text(), QStringLiteral("Error !!!"));
  ASSERT_EQ(window->Cmemo()->caretLine(), 13);
  const QImage image = shoot(QStringLiteral("main-window-error.png"));
  // The red line shows, with the text on it in the readable colour.
  EXPECT_GE(rowsOf(image, qRgb(255, 0, 0)), 8);
  EXPECT_EQ(window->Cmemo()->lineTextColour(13), SyntaxMemo::textColourOn(QColor(255, 0, 0)));
}

const char* const kCountingProgram =
    "#include <stdio.h>\n"
    "\n"
    "#define LIMIT 5\n"
    "\n"
    "/* Sums the squares below a limit. */\n"
    "static unsigned sum_squares(unsigned n)\n"
    "{\n"
    "    unsigned total = 0;\n"
    "    for (unsigned i = 1; i < n; i++)\n"
    "        total += i * i;\n"
    "    return total;\n"
    "}\n"
    "\n"
    "int main(int argc, char **argv)\n"
    "{\n"
    "    printf(\"sum: %u\\n\", sum_squares(LIMIT + argc));\n"
    "    return argc > 1 ? 3 : 0;\n"
    "}\n";

TEST_F(ScreenshotTest, MainWindowWithTheFreePascalOutput) {
  if (QStandardPaths::findExecutable(QStringLiteral("fpc")).isEmpty()) GTEST_SKIP() << "fpc is not installed";
  window->resize(kShotSize.width(), kShotSize.height() + 240);
  window->Outputfreepascal1()->trigger();
  window->Cmemo()->setWholeText(kCountingProgram);
  window->TranslateProc();
  ASSERT_TRUE(waitUntil([this] { return !window->freePascalRun()->running(); }));
  ASSERT_EQ(window->Status()->text(), QStringLiteral("Sucess !!!"));
  window->CompileAndRun1Click();
  ASSERT_TRUE(waitUntil([this] { return !window->compileRun()->running(); }));
  ASSERT_TRUE(window->outputPane()->text()->toPlainText().endsWith(QStringLiteral("[exit code 0]\n")));
  // The caret on the loop's body: its Pascal line gets the soft background.
  window->Cmemo()->setFocus();
  window->Cmemo()->setCursorPosition(9, 8);
  spin(50);
  ASSERT_FALSE(window->PascalMemo()->linkedLines().empty());
  const QImage image = shoot(QStringLiteral("main-window-free-pascal.png"));
  EXPECT_GE(rowsOf(image, SyntaxMemo::linkColour(SyntaxMemo::Language::Pascal).rgb()), 8);
}

}  // namespace
}  // namespace morvane::test
