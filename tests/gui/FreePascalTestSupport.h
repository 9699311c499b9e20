// What the tests of the Free Pascal output, Compile and run, the linked lines and
// live translation share: waiting for the window's asynchronous work while its
// event loop runs, and a window fixture with the Free Pascal output chosen.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QThread>
#include <functional>

#include "app/gui/CompileRun.h"
#include "app/gui/FreePascalRun.h"
#include "app/gui/OutputPane.h"
#include "tests/gui/GuiTestSupport.h"

namespace morvane::test {

// Runs the event loop until `done` holds; false after `limit` milliseconds.
inline bool waitUntil(const std::function<bool()>& done, int limit = 120000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > limit) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  QCoreApplication::processEvents();
  return true;
}

// Runs the event loop for a while, whatever happens.
inline void spin(int milliseconds) {
  waitUntil([] { return false; }, milliseconds);
}

class FreePascalWindowTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    window->Outputfreepascal1()->trigger();
  }

  bool translated() const { return !window->freePascalRun()->running(); }

  // Translate with the Free Pascal output, waiting for the run to end.
  void translate(const std::string& text) {
    window->Cmemo()->setWholeText(text);
    window->TranslateProc();
    ASSERT_TRUE(waitUntil([this] { return translated(); }));
  }

  bool ran() const { return !window->compileRun()->running(); }
  QString output() const { return window->outputPane()->text()->toPlainText(); }
  QString status() const { return window->Status()->text(); }
};

}  // namespace morvane::test
