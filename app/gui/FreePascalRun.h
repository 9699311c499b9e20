// FreePascalRun: one Free Pascal translation of the C editor's text at a time, off
// the GUI thread (the translator is synchronous and may take seconds). The window
// starts a job, may cancel it (the translator's progress callback then answers
// false), and gets the outcome through `finished` on the GUI thread.
#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>
#include <string>

#include "app/gui/FreePascalView.h"
#include "freepascal/FreePascal.h"

namespace morvane {

struct FreePascalJob {
  std::string cText;
  bool fragmentMode = false;
  std::string sourcePath;  // the name messages give the C text (the opened file's, or untitled.c)
  fpc::Options options;    // without progress: the run sets its own
};

struct FreePascalOutcome {
  enum class Kind {
    Translated,     // view holds the Pascal text
    Failed,         // clang's error or a refusal: error holds the first one
    Cancelled,      // cancel() stopped it
    ModuleMissing,  // the Free Pascal module could not be loaded: message
    OtherError,     // any other failure: message
  };
  Kind kind = Kind::Translated;
  FreePascalView view;
  FreePascalErrorPlace error;
  std::string message;
};

// Runs the translator synchronously on the calling thread: the work of a job.
FreePascalOutcome runFreePascalJob(const FreePascalJob& job, const std::atomic<bool>& cancelled,
                                   const std::function<void(int)>& progress = {});

class FreePascalRun : public QObject {
  Q_OBJECT

 public:
  explicit FreePascalRun(QObject* parent = nullptr);
  ~FreePascalRun() override;  // cancels a job under way and waits for it

  // False (nothing started) while a job runs.
  bool start(FreePascalJob job);
  void cancel() noexcept { cancelled_->store(true); }  // nothing when no job runs
  bool running() const noexcept { return thread_ != nullptr; }

 signals:
  void progressed(int percent);
  void finished(const morvane::FreePascalOutcome& outcome);

 private:
  void collect();

  std::unique_ptr<QThread> thread_;
  std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<FreePascalOutcome> outcome_;
};

}  // namespace morvane

Q_DECLARE_METATYPE(morvane::FreePascalOutcome)
