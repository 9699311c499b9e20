// LargeStackThread: pthread, as std::thread cannot set the stack size.
#include "freepascal/LargeStackThread.h"

#include <utility>

namespace morvane::fpc {

LargeStackThread::LargeStackThread(std::function<void()> work, std::size_t stackBytes)
    : work_(std::move(work)) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, stackBytes);
  // When pthread_create fails, started_ stays false, so join() and the destructor do nothing; the
  // attribute object can be destroyed as soon as the thread exists.
  started_ = pthread_create(&thread_, &attributes, run, this) == 0;
  pthread_attr_destroy(&attributes);
}

LargeStackThread::~LargeStackThread() { join(); }

void LargeStackThread::join() {
  if (!started_ || joined_) return;
  pthread_join(thread_, nullptr);
  joined_ = true;
}

// Entry point handed to pthread_create: self is this object, which the destructor's join keeps
// alive until work_ returns.
void* LargeStackThread::run(void* self) {
  static_cast<LargeStackThread*>(self)->work_();
  return nullptr;
}

}  // namespace morvane::fpc
