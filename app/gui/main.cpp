// The desktop program: the main window, and a C file from the command line opened
// in its C editor. --version and --help are answered before Qt starts, so they need
// no display.
#include <QApplication>
#include <QSettings>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "MorvaneVersion.h"
#include "app/gui/GuiTexts.h"
#include "app/gui/MainForm.h"
#include "app/gui/SyntaxMemo.h"
#include "support/Memory.h"

namespace {

constexpr const char* kUsage =
    "Usage: morvane [FILE.c]\n"
    "Opens the Morvane window, with FILE.c in the C editor when one is given.\n"
    "\n"
    "  -h, --help  print this help and exit\n"
    "  --version   print the version and exit\n";

}  // namespace

int main(int argc, char* argv[]) {
  morvane::useSystemMemoryForLargeBuffers();
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s\n", morvane::versionLine("morvane").c_str());
    return 0;
  }
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Past the file size limit (ulimit -f) a save fails with EFBIG and is reported,
  // instead of the program being killed half-way through it.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication application(argc, argv);
  QApplication::setApplicationName(morvane::kMainCaption);
  // ~/.config/morvane/morvane.conf
  QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("morvane"),
                     QStringLiteral("morvane"));
  morvane::TMainForm window;
  window.rememberIn(&settings);
  window.show();
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) window.openInto(window.Cmemo(), arguments.at(1));
  return QApplication::exec();
}
