// LargeStackThread: a thread with a stack of a chosen size. The tree walks recurse as
// deep as the C nests (clang bounds that), and clang's own parser needs room on deep
// input too: more than a default thread's 8 MB.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace morvane::fpc {

constexpr std::size_t kDeepStackBytes = std::size_t{512} << 20;

class LargeStackThread {
 public:
  // Starts `work` on a new thread; when none can be made, started() is false and
  // nothing runs.
  explicit LargeStackThread(std::function<void()> work, std::size_t stackBytes = kDeepStackBytes);
  ~LargeStackThread();  // joins
  LargeStackThread(const LargeStackThread&) = delete;
  LargeStackThread& operator=(const LargeStackThread&) = delete;

  bool started() const { return started_; }
  void join();

 private:
  static void* run(void* self);

  std::function<void()> work_;
  pthread_t thread_{};
  bool started_ = false;
  bool joined_ = false;
};

}  // namespace morvane::fpc
