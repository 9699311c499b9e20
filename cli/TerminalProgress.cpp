// The terminal progress bar: a label, 40 cells and the percentage, redrawn in place.
#include "cli/TerminalProgress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace morvane::cli {

namespace {

constexpr int kBarWidth = 40;

}  // namespace

bool wantsProgressBar(bool quiet, std::size_t inputBytes) {
  return !quiet && inputBytes > kProgressThreshold && ::isatty(STDERR_FILENO) == 1;
}

TerminalProgress::~TerminalProgress() {
  if (drawn_) std::fprintf(stderr, "\r%*s\r", static_cast<int>(label_.size()) + kBarWidth + 10, "");
}

void TerminalProgress::setPercent(std::int32_t percent) {
  // Not clamped by the driver: a bar shows 0 to 100.
  percent = std::clamp(percent, 0, 100);
  if (percent == shown_) return;
  shown_ = percent;
  drawn_ = true;
  const int filled = percent * kBarWidth / 100;
  std::fprintf(stderr, "\r%s [%s%s] %3d%%", label_.c_str(),
               std::string(static_cast<std::size_t>(filled), '#').c_str(),
               std::string(static_cast<std::size_t>(kBarWidth - filled), ' ').c_str(), percent);
  std::fflush(stderr);
}

}  // namespace morvane::cli
