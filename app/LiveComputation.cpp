// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LiveComputation.h"

#include <QMetaObject>

namespace ondrova {

namespace {

// Nothing to show or serve: only the cancel, asked from the computing thread.
class BackgroundHost : public ComputeHost {
 public:
  explicit BackgroundHost(const std::atomic<bool>& cancelled) : cancelled_(cancelled) {}
  void setProgressPosition(int32_t) override {}
  void showProgress() override {}
  void hideProgress() override {}
  void serveEventsWhileBusy() override {}
  bool cancelRequested() override { return cancelled_.load(); }

 protected:
  void showProgressMax(int32_t) override {}

 private:
  const std::atomic<bool>& cancelled_;
};

}  // namespace

struct LiveComputation::Job {
  uint64_t id = 0;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> finished{false};
  std::thread thread;
};

LiveComputation::LiveComputation(QObject* parent) : QObject(parent) {}

LiveComputation::~LiveComputation() {
  for (const std::shared_ptr<Job>& job : jobs_) job->cancelled = true;
  for (const std::shared_ptr<Job>& job : jobs_)
    if (job->thread.joinable()) job->thread.join();
}

void LiveComputation::cancel() {
  for (const std::shared_ptr<Job>& job : jobs_) job->cancelled = true;
  ++newest_;  // a result already on its way is dropped
  busy_ = false;
  reapFinished();
}

void LiveComputation::reapFinished() {
  std::erase_if(jobs_, [](const std::shared_ptr<Job>& job) {
    if (!job->finished) return false;
    job->thread.join();
    return true;
  });
}

void LiveComputation::start(const SimulationState& parameters, const RunInput& in, unsigned workers) {
  cancel();
  auto job = std::make_shared<Job>();
  job->id = newest_;
  busy_ = true;
  // The destructor joins every thread before the object goes, so this outlives them.
  job->thread = std::thread([this, job, parameters, in, workers, computing = computing_] {
    std::shared_ptr<const ComputedRun> run;
    std::exception_ptr error;
    {
      // The cancelled jobs before this one stop within a frame; the cores are then this one's.
      const std::lock_guard<std::mutex> alone(*computing);
      if (!job->cancelled) {
        BackgroundHost host(job->cancelled);
        try {
          run = computeRun(parameters, in, host, workers);
        } catch (...) {
          error = std::current_exception();
        }
      }
    }
    const bool cancelled = job->cancelled;
    job->finished = true;
    if (cancelled) return;
    // Handed to the UI thread, where the object lives; a newer request drops it there.
    QMetaObject::invokeMethod(
        this,
        [this, id = job->id, run = std::move(run), error] {
          if (id != newest_) return;
          busy_ = false;
          reapFinished();
          if (error)
            emit failed(error);
          else
            emit computed(run);
        },
        Qt::QueuedConnection);
  });
  jobs_.push_back(std::move(job));
}

}  // namespace ondrova
