// morvane-live-bench FILE classic|fpc [RUNS]: the window's "Translate as you type" on
// a C file, on the offscreen platform unless another is named. Each run types one
// character into the C editor (a blank at the start of the last line, then takes it
// away again) and waits until the Pascal editor holds the new translation; it prints
// the seconds from the keystroke to that moment less the pause the window waits
// after the last edit (TMainForm::kLivePause). The first run loads the tables or the
// Free Pascal module; the size limit of live runs is lifted for the bench.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/gui/MainForm.h"
#include "app/gui/SyntaxMemo.h"
#include "bench/WindowBench.h"

int main(int argc, char* argv[]) {
  if (argc < 3 || (std::strcmp(argv[2], "classic") != 0 && std::strcmp(argv[2], "fpc") != 0)) {
    std::fprintf(stderr, "usage: morvane-live-bench FILE classic|fpc [RUNS]\n");
    return 2;
  }
  morvane::bench::prepareWindowBench();
  QApplication application(argc, argv);
  morvane::TMainForm window;
  window.show();
  window.setLiveLimit(-1);
  if (std::strcmp(argv[2], "fpc") == 0) window.Outputfreepascal1()->trigger();
  window.openInto(window.Cmemo(), QString::fromLocal8Bit(argv[1]));
  window.Translateastype1()->trigger();
  const int runs = argc > 3 ? std::atoi(argv[3]) : 3;
  morvane::SyntaxMemo* c = window.Cmemo();
  const int last = c->lineCount() - 1;
  for (int run = 0; run < runs; ++run) {
    window.Status()->clear();
    QElapsedTimer timer;
    timer.start();
    if (run % 2 == 0) {
      c->insertAt(QStringLiteral(" "), last, 0);
    } else {
      c->setSelection(last, 0, last, 1);
      c->removeSelectedText();
    }
    // The window sets the status text in the same step that fills the Pascal editor.
    while (window.Status()->text().isEmpty()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::usleep(200);
    }
    const double seconds =
        static_cast<double>(timer.nsecsElapsed()) / 1e9 - morvane::TMainForm::kLivePause / 1e3;
    if (window.Status()->text() != QStringLiteral("Sucess !!!")) {
      std::fprintf(stderr, "morvane-live-bench: the translation failed: %s\n",
                   window.Status()->toolTip().toLocal8Bit().constData());
      return 1;
    }
    std::printf("%.3f\n", seconds);
    std::fflush(stdout);
  }
  return 0;
}
