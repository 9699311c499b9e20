// BodyPipeline: the hand-over of bodies between the reading (this thread) and the
// lowering (a LargeStackThread), under one mutex.
#include "freepascal/BodyPipeline.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "freepascal/LargeStackThread.h"

namespace morvane::fpc {

namespace {

// Bodies read beyond the one being lowered: enough that a long body, read or lowered,
// seldom keeps the other side waiting; few enough that memory stays that of a few
// routines.
constexpr std::size_t kAhead = 3;

class Pipeline : public BodySource {
 public:
  Pipeline(BodyReader& reader, TranslationUnit& unit)
      : reader_(reader), unit_(unit), routines_(definitionOrder(unit)), slots_(routines_.size()) {}

  const std::vector<FunctionDecl*>& routines() const override { return routines_; }

  // On the lowering's thread.
  void take(FunctionDecl& f) override {
    const std::size_t i = indexOf(f);
    if (readsOnTake_) readNext(i);
    std::unique_lock lock(mutex_);
    taken_ = i + 1;
    changed_.notify_all();
    changed_.wait(lock, [&] { return read_ > i; });
    lock.unlock();
    Slot& slot = slots_[i];
    for (std::unique_ptr<FunctionDecl>& declared : slot.declared)
      unit_.functions.push_back(std::move(declared));
    slot.declared.clear();
    if (slot.failure) std::rethrow_exception(slot.failure);
  }

  void release(FunctionDecl& f) override {
    if (readsOnTake_) {
      f.body.reset();
      return;
    }
    const std::size_t i = indexOf(f);
    std::lock_guard lock(mutex_);
    released_ = i + 1;
    changed_.notify_all();
  }

  // The lowering has ended, whichever way.
  void finish() {
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
  }

  // On this thread, until finish(): bodies up to kAhead beyond the one the lowering
  // has asked for, and each released body freed.
  void serve() {
    std::size_t freed = 0;
    std::size_t next = 0;  // the next body to read
    bool reading = !routines_.empty();
    for (;;) {
      std::size_t released = 0;
      bool readNow = false;
      {
        std::unique_lock lock(mutex_);
        const auto mayRead = [&] { return reading && taken_ > 0 && next < taken_ + kAhead; };
        changed_.wait(lock, [&] { return finished_ || released_ > freed || mayRead(); });
        if (finished_) break;
        released = released_;
        readNow = mayRead();
      }
      for (; freed < released; ++freed) routines_[freed]->body.reset();
      if (readNow) {
        // After a failed body the lowering stops there: nothing more to read.
        reading = readNext(next) && next + 1 < routines_.size();
        ++next;
      }
    }
    // The lowering is over: nothing reads the bodies any more.
    for (; freed < next; ++freed) routines_[freed]->body.reset();
  }

  // When no second thread can be made: each body read when it is taken and freed
  // when it is released, all on this thread.
  void readOnTake() { readsOnTake_ = true; }

 private:
  struct Slot {
    std::vector<std::unique_ptr<FunctionDecl>> declared;
    std::exception_ptr failure;
  };

  std::size_t indexOf(const FunctionDecl& f) {
    // Taken and released in order: the lowering walks routines().
    while (cursor_ < routines_.size() && routines_[cursor_] != &f) ++cursor_;
    return cursor_;
  }

  // Reads body i; false once a reading has failed (the lowering stops at that body).
  bool readNext(std::size_t i) {
    Slot& slot = slots_[i];
    try {
      reader_.readBody(*routines_[i], slot.declared);
    } catch (...) {
      slot.failure = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    read_ = i + 1;
    changed_.notify_all();
    return !slot.failure;
  }

  BodyReader& reader_;
  TranslationUnit& unit_;
  const std::vector<FunctionDecl*> routines_;
  std::vector<Slot> slots_;  // slot i: the reading's until read_ > i, then the lowering's
  std::size_t cursor_ = 0;   // the lowering's place in routines_
  bool readsOnTake_ = false;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t taken_ = 0;     // routines the lowering has asked for
  std::size_t released_ = 0;  // routines the lowering is done with
  std::size_t read_ = 0;      // bodies read (or failed)
  bool finished_ = false;
};

}  // namespace

Unit lowerReadingAhead(TranslationUnit& unit, const Options& options, const std::string& unitName,
                       const Exports& exports, BodyReader& reader) {
  Pipeline pipeline(reader, unit);
  Unit out;
  std::exception_ptr failure;
  LargeStackThread lowering([&] {
    try {
      out = lowerUnit(unit, options, unitName, exports, pipeline);
    } catch (...) {
      failure = std::current_exception();
    }
    pipeline.finish();
  });
  if (!lowering.started()) {
    pipeline.readOnTake();
    return lowerUnit(unit, options, unitName, exports, pipeline);
  }
  pipeline.serve();
  lowering.join();
  if (failure) std::rethrow_exception(failure);
  return out;
}

}  // namespace morvane::fpc
