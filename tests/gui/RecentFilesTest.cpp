// File › Recent files: the C files opened or saved last, most recent first, ten at
// most, remembered in the settings store at once, and a vanished file taken off the
// list with a message.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>

#include "app/gui/RecentFiles.h"
#include "tests/gui/GuiTestSupport.h"

namespace morvane::test {
namespace {

class RecentFilesTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    window->rememberIn(&store);
  }

  QString cFile(int number) {
    const QString file = path(QStringLiteral("f%1.c").arg(number));
    writeBytes(file, "int f" + std::to_string(number) + ";\r\n");
    return file;
  }

  QStringList menuTexts() const {
    QStringList texts;
    for (const QAction* item : window->recentFilesMenu()->actions()) texts << item->text();
    return texts;
  }

  QSettings store{folder.filePath(QStringLiteral("morvane.conf")), QSettings::IniFormat};
};

TEST_F(RecentFilesTest, MostRecentFirstTenAtMost) {
  EXPECT_FALSE(window->recentFilesMenu()->isEnabled());  // nothing to show yet
  for (int number = 1; number <= 12; ++number) window->openInto(window->Cmemo(), cFile(number));
  QStringList expected;
  for (int number = 12; number >= 3; --number) expected << path(QStringLiteral("f%1.c").arg(number));
  EXPECT_EQ(window->recentFiles().files(), expected);

  // A file opened again moves to the front; the Pascal editor's files do not count,
  // nor does a file that failed to open.
  window->openInto(window->Cmemo(), cFile(5));
  window->openInto(window->PascalMemo(), cFile(13));
  window->openInto(window->Cmemo(), path(QStringLiteral("missing.c")));
  EXPECT_EQ(dialogs.errors.size(), 1U);
  expected.removeAll(path(QStringLiteral("f5.c")));
  expected.prepend(path(QStringLiteral("f5.c")));
  EXPECT_EQ(window->recentFiles().files(), expected);

  // A C file saved counts as one opened.
  const QString saved = path(QStringLiteral("saved.c"));
  dialogs.answers = {saved};
  window->C1Click();
  EXPECT_EQ(window->recentFiles().files().front(), saved);
  EXPECT_EQ(window->recentFiles().files().size(), RecentFiles::kLimit);

  const QStringList texts = menuTexts();
  ASSERT_EQ(texts.size(), RecentFiles::kLimit);
  EXPECT_EQ(texts.front(), QStringLiteral("&1 ") + QDir::toNativeSeparators(saved));
  EXPECT_TRUE(texts.back().startsWith(QStringLiteral("1&0 ")));
  EXPECT_TRUE(window->recentFilesMenu()->isEnabled());

  // Choosing an item opens its file in the C editor and puts it first.
  window->recentFilesMenu()->actions().at(3)->trigger();
  QApplication::processEvents();  // the menu's old items go once the event loop runs
  EXPECT_EQ(window->Cmemo()->wholeText(), "int f11;\r\n");
  EXPECT_EQ(window->recentFiles().files().front(), path(QStringLiteral("f11.c")));
  EXPECT_EQ(menuTexts().front(),
            QStringLiteral("&1 ") + QDir::toNativeSeparators(path(QStringLiteral("f11.c"))));
  EXPECT_EQ(dialogs.errors.size(), 1U);
}

TEST_F(RecentFilesTest, RememberedInTheStoreForANewWindow) {
  window->openInto(window->Cmemo(), cFile(1));
  const QString odd = path(QStringLiteral("a&b.c"));  // '&' would mark a key in the menu
  writeBytes(odd, "int ab;\r\n");
  window->openInto(window->Cmemo(), odd);

  // Written at once: the first window is still open.
  TMainForm second(&dialogs);
  second.rememberIn(&store);
  EXPECT_EQ(second.recentFiles().files(), QStringList({odd, path(QStringLiteral("f1.c"))}));
  ASSERT_EQ(second.recentFilesMenu()->actions().size(), 2);
  EXPECT_EQ(second.recentFilesMenu()->actions().front()->text(),
            QStringLiteral("&1 ") + QDir::toNativeSeparators(path(QStringLiteral("a&&b.c"))));
  EXPECT_TRUE(second.recentFilesMenu()->isEnabled());
}

TEST_F(RecentFilesTest, AVanishedFileLeavesTheListWithAMessage) {
  const QString kept = cFile(1);
  const QString gone = cFile(2);
  window->openInto(window->Cmemo(), kept);
  window->openInto(window->Cmemo(), gone);
  window->openInto(window->Cmemo(), kept);
  ASSERT_TRUE(QFile::remove(gone));

  window->recentFilesMenu()->actions().at(1)->trigger();
  QApplication::processEvents();
  ASSERT_EQ(dialogs.errors.size(), 1U);
  EXPECT_TRUE(dialogs.errors[0].contains(gone));
  EXPECT_EQ(window->Cmemo()->wholeText(), "int f1;\r\n");
  EXPECT_EQ(window->recentFiles().files(), QStringList({kept}));
  EXPECT_EQ(menuTexts().size(), 1);
  RecentFiles stored;
  stored.load(store);
  EXPECT_EQ(stored.files(), QStringList({kept}));

  // A file that is there but cannot be read stays: it may be readable again later.
  ASSERT_TRUE(QFile::remove(kept));
  ASSERT_TRUE(QDir().mkdir(kept));
  window->recentFilesMenu()->actions().at(0)->trigger();
  EXPECT_EQ(dialogs.errors.size(), 2U);
  EXPECT_EQ(window->recentFiles().files(), QStringList({kept}));
}

TEST_F(RecentFilesTest, AStoreEditedByHandIsTidied) {
  QStringList entries = {QString(), path(QStringLiteral("a.c")), path(QStringLiteral("x/../a.c"))};
  for (int number = 0; number < 12; ++number) entries << path(QStringLiteral("n%1.c").arg(number));
  store.setValue(QStringLiteral("files/recentFiles"), entries);
  RecentFiles files;
  files.load(store);
  ASSERT_EQ(files.files().size(), RecentFiles::kLimit);
  EXPECT_EQ(files.files().at(0), path(QStringLiteral("a.c")));
  EXPECT_EQ(files.files().at(1), path(QStringLiteral("n0.c")));
  EXPECT_EQ(files.files().back(), path(QStringLiteral("n8.c")));
}

}  // namespace
}  // namespace morvane::test
