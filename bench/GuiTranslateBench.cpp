// morvane-gui-bench FILE [RUNS]: the desktop window's Translate on a C file, as a
// user runs it (progress window, message pumps, the Pascal editor filled), on the
// offscreen platform unless another is named. Prints the seconds of each run; the
// first run includes loading the tables, as the first Translate of a session does.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

#include "app/gui/MainForm.h"
#include "bench/WindowBench.h"

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: morvane-gui-bench FILE [RUNS]\n");
    return 2;
  }
  morvane::bench::prepareWindowBench();
  QApplication application(argc, argv);
  morvane::TMainForm window;
  window.show();
  window.openInto(window.Cmemo(), QString::fromLocal8Bit(argv[1]));
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer timer;
    timer.start();
    window.TranslateProc();
    std::printf("%.3f\n", static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
  return 0;
}
