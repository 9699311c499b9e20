// What the window's benches share before their QApplication: the offscreen platform
// unless another is named, the program's memory setting and test standard paths.
#pragma once

#include <QStandardPaths>
#include <QtGlobal>

#include "support/Memory.h"

namespace morvane::bench {

inline void prepareWindowBench() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  useSystemMemoryForLargeBuffers();          // as the program's own main does
  QStandardPaths::setTestModeEnabled(true);  // the user's settings stay untouched
}

}  // namespace morvane::bench
