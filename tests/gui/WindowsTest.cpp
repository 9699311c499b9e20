// The About, progress and help windows.
#include <QApplication>
#include <QImage>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>

#include "app/gui/AboutForm.h"
#include "app/gui/HelpWindow.h"
#include "app/gui/ProgressForm.h"
#include "tests/gui/GuiTestSupport.h"

namespace morvane::test {
namespace {

// Each tick turns the curved label by 12 degrees, and the 100 ms timer runs only while the form is
// shown. Closing the form stops the timer again.
TEST(AboutFormTest, CurveTurnsWhileShown) {
  Taboutfrm about;
  EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
  EXPECT_EQ(about.size(), QSize(434, 195));
  EXPECT_FALSE(about.timer().isActive());
  about.show();
  EXPECT_TRUE(about.timer().isActive());
  EXPECT_EQ(about.timer().interval(), 100);
  about.tick();
  EXPECT_EQ(about.curvedLabel()->angle(), 12);
  // The angle does not wrap straight to 0. From 348, one tick gives 360, and only the next tick
  // wraps it to 0.
  about.curvedLabel()->setAngle(348);
  about.tick();
  EXPECT_EQ(about.curvedLabel()->angle(), 360);
  about.tick();
  EXPECT_EQ(about.curvedLabel()->angle(), 0);
  about.close();
  EXPECT_FALSE(about.timer().isActive());
}

// The label is rendered at every angle step from 0 to 359. At each step, the test counts the
// painted pixels that fall inside the label's keep-out rectangle, and that count must be zero.
TEST(AboutFormTest, TurningLabelNeverPaintsOverTheRestOfTheName) {
  Taboutfrm about;
  ShadowLabel* curve = about.curvedLabel();
  const QRect keepOut = curve->keepOut();
  ASSERT_FALSE(keepOut.isEmpty());
  // The label's geometry does reach into the keep-out area. Without this overlap, a count of zero
  // inside it would prove nothing.
  ASSERT_TRUE(curve->geometry().intersects(keepOut.translated(curve->pos())));  // it could
  for (int angle = 0; angle < 360; angle += Taboutfrm::kTurnPerTick) {
    curve->setAngle(angle);
    QImage image(curve->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The image starts fully transparent, so any pixel with a nonzero alpha was painted by the
    // label itself.
    curve->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, y)) == 0) continue;
        (keepOut.contains(x, y) ? inside : outside) += 1;
      }
    }
    EXPECT_EQ(inside, 0) << "angle " << angle;
    // This check guards against a label that paints nothing at all, which would also pass the
    // keep-out count.
    if (angle == 0) {
      EXPECT_GT(outside, 0) << "the label shows at angle 0";
    }
  }
}

TEST(ProgressFormTest, ClosesOnlyWhenTheRunIsDone) {
  Tprogressfrm progress;
  EXPECT_EQ(progress.windowTitle(), QStringLiteral("Progress"));
  EXPECT_EQ(progress.size(), QSize(304, 99));
  EXPECT_TRUE(progress.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(progress.bar()->objectName(), QStringLiteral("bar"));
  progress.show();
  // While the run is not done, close() is refused and the window stays visible.
  progress.TranslationDone = false;
  EXPECT_FALSE(progress.close());
  EXPECT_TRUE(progress.isVisible());
  progress.TranslationDone = true;
  EXPECT_TRUE(progress.close());
  EXPECT_FALSE(progress.isVisible());

  // The bar takes the latest value when the window is pumped (a new run pumps on
  // its first reduction).
  WindowProgress sink;
  sink.setWindow(&progress);
  // Each value is taken only when pump() is called after restart(). A percent above 100, such as
  // 150, shows as 100 on the bar.
  sink.restart();
  sink.setPercent(42);
  sink.pump();
  EXPECT_EQ(progress.bar()->value(), 42);
  sink.restart();
  sink.setPercent(150);  // past the last line
  sink.pump();
  EXPECT_EQ(progress.bar()->value(), 100);
}

TEST(HelpWindowTest, PlacedBesideTheOwnerOnTheScreen) {
  const QSize help(HelpWindow::kWidth, HelpWindow::kHeight);
  const int gap = HelpWindow::kGap;
  struct Case {
    const char* name;
    QRect owner;
    QRect screen;
    QPoint expected;
  };
  // In the cases, 560 and 480 match the help window's size used in the expected points. In the
  // third case the right has 1024 - 722 = 302 pixels and the left 200, so neither fits; the wider
  // right side wins, clamped to x = 1024 - 560. In the fourth case the left has 450 against 52, so
  // x is 0.
  const Case cases[] = {
      {"room on the right", {100, 50, 522, 420}, {0, 0, 1920, 1080}, {100 + 522 + gap, 50}},
      {"room on the left only", {1300, 50, 522, 420}, {0, 0, 1920, 1080}, {1300 - gap - 560, 50}},
      {"no room either side: the wider side, on the screen",
       {200, 0, 522, 420},
       {0, 0, 1024, 768},
       {1024 - 560, 0}},
      {"no room either side, more on the left", {450, 0, 522, 420}, {0, 0, 1024, 768}, {0, 0}},
      {"owner low on the screen", {0, 600, 522, 420}, {0, 0, 1920, 1080}, {522 + gap, 1080 - 480}},
      {"screen not at the origin", {1920, 100, 522, 420}, {1920, 0, 1920, 1080}, {1920 + 522 + gap, 100}},
  };
  for (const Case& c : cases) {
    const QPoint at = HelpWindow::placeBeside(c.owner, help, c.screen);
    EXPECT_EQ(at, c.expected) << c.name;
    // Whichever side is chosen, the help window must lie wholly on the screen.
    EXPECT_TRUE(c.screen.contains(QRect(at, help))) << c.name;
  }
}

TEST_F(MainFormTest, HelpOpensBesideTheWindowAndEscapeClosesIt) {
  window->move(0, 0);
  window->show();
  // Pending events are processed so the shown window's position is current before Help2 places the
  // help window beside it.
  QApplication::processEvents();
  action("Help2")->trigger();
  HelpWindow* help = window->helpWindow();
  ASSERT_TRUE(help->isVisible());
  EXPECT_NE(help->pos(), window->pos());
  EXPECT_TRUE(window->screen()->availableGeometry().contains(help->frameGeometry()));
  EXPECT_GT(help->x(), window->x());  // the offscreen screen has more room on the right
  // Escape pressed in the help browser hides the help window.
  QTest::keyClick(help->browser(), Qt::Key_Escape);
  EXPECT_FALSE(help->isVisible());
}

TEST_F(MainFormTest, HelpOpensAtWelcomeAndAboutIsNotModal) {
  action("Help2")->trigger();
  EXPECT_TRUE(window->helpWindow()->isVisible());
  EXPECT_EQ(window->helpWindow()->browser()->source().fragment(), QStringLiteral("Welcome"));
  EXPECT_TRUE(window->helpWindow()->browser()->toPlainText().contains(QStringLiteral("Welcome to Morvane")));
  // About opens while help is still shown, and it must not be modal.
  action("About1")->trigger();
  EXPECT_TRUE(window->aboutfrm()->isVisible());
  EXPECT_FALSE(window->aboutfrm()->isModal());
}

}  // namespace
}  // namespace morvane::test
