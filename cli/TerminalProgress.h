// The progress bar that morvane-cli draws on standard error for large inputs when
// standard error is a terminal; it wipes itself when it goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "translate/CParser.h"

namespace morvane::cli {

// Inputs above this size get a progress bar when standard error is a terminal.
inline constexpr std::size_t kProgressThreshold = 4u << 20;

// Whether a run of this many input bytes shows a bar: on a terminal, without -q.
bool wantsProgressBar(bool quiet, std::size_t inputBytes);

class TerminalProgress : public TranslationProgress {
 public:
  explicit TerminalProgress(std::string label) : label_(std::move(label)) {}
  ~TerminalProgress() override;
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  void setPercent(std::int32_t percent) override;
  void pump() override {}

 private:
  std::string label_;
  std::int32_t shown_ = -1;
  bool drawn_ = false;
};

}  // namespace morvane::cli
