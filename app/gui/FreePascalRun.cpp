// FreePascalRun: the job on a thread of its own, its outcome back on the GUI thread.
#include "app/gui/FreePascalRun.h"

#include <exception>
#include <new>

#include "app/core/FreePascalTarget.h"

namespace morvane {

// The translator's progress callback forwards each percentage and answers false once cancelled is
// set, which asks the translator to stop; only the first error and the first unit of the result
// are used.
FreePascalOutcome runFreePascalJob(const FreePascalJob& job, const std::atomic<bool>& cancelled,
                                   const std::function<void(int)>& progress) {
  FreePascalOutcome outcome;
  fpc::Options options = job.options;
  // The lambda holds references to this function's parameters; it lives inside the local options,
  // so it cannot outlast them.
  options.progress = [&cancelled, &progress](int percent) {
    if (progress) progress(percent);
    return !cancelled.load();
  };
  try {
    const fpc::SourceFile file{job.sourcePath, freePascalSource(job.cText, job.fragmentMode), {}};
    const fpc::Result result = translateToFreePascal({file}, options);
    // Cancellation is tested first, so a run stopped midway reports Cancelled even when its
    // partial result has errors.
    if (cancelled.load()) {
      outcome.kind = FreePascalOutcome::Kind::Cancelled;
    } else if (!result.ok()) {
      outcome.kind = FreePascalOutcome::Kind::Failed;
      outcome.error = errorPlace(result.errors.front(), job.sourcePath, job.fragmentMode);
    } else if (result.units.empty()) {
      outcome.kind = FreePascalOutcome::Kind::OtherError;
      outcome.message = "the Free Pascal translator gave no unit";
    } else {
      outcome.view = viewOfUnit(result.units.front(), job.fragmentMode);
    }
  } catch (const FreePascalModuleError& error) {
    outcome.kind = FreePascalOutcome::Kind::ModuleMissing;
    outcome.message = error.what();
  } catch (const std::bad_alloc&) {
    outcome.kind = FreePascalOutcome::Kind::OtherError;
    outcome.message = "Out of memory";
  } catch (const std::exception& error) {
    outcome.kind = FreePascalOutcome::Kind::OtherError;
    outcome.message = error.what();
  }
  return outcome;
}

FreePascalRun::FreePascalRun(QObject* parent) : QObject(parent) {}

// Cancelling and then waiting keeps the thread, whose progress callback uses this, from running
// after the object is gone.
FreePascalRun::~FreePascalRun() {
  if (thread_) {
    cancel();
    thread_->wait();
  }
}

bool FreePascalRun::start(FreePascalJob job) {
  // Each job gets a fresh flag and outcome, shared with the thread's lambda by copies of the
  // pointers.
  if (thread_) return false;
  cancelled_ = std::make_shared<std::atomic<bool>>(false);
  outcome_ = std::make_shared<FreePascalOutcome>();
  // The thread owns copies of what it touches: the window may go on meanwhile.
  thread_.reset(QThread::create([this, job = std::move(job), cancelled = cancelled_, outcome = outcome_] {
    *outcome = runFreePascalJob(job, *cancelled, [this](int percent) {
      // Queued, so progressed is emitted on the thread this object lives on, not on the worker
      // thread.
      QMetaObject::invokeMethod(
          this, [this, percent] { emit progressed(percent); }, Qt::QueuedConnection);
    });
  }));
  // The queued connection runs collect on this object's thread after the worker finishes.
  connect(thread_.get(), &QThread::finished, this, &FreePascalRun::collect, Qt::QueuedConnection);
  thread_->start();
  return true;
}

void FreePascalRun::collect() {
  // After the first call thread_ is null, so a repeated call does nothing.
  if (!thread_) return;
  // The wait makes sure the thread has fully ended before the QThread is deleted and its outcome
  // is read.
  thread_->wait();
  thread_.reset();
  FreePascalOutcome outcome = std::move(*outcome_);
  // A cancel that arrives after the translator has already returned still reports Cancelled.
  if (cancelled_->load()) outcome.kind = FreePascalOutcome::Kind::Cancelled;
  emit finished(outcome);
}

}  // namespace morvane
