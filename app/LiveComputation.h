// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The new run of a live change, computed off the UI thread while the old one plays: the
// frame computation on every core, on a thread of its own, without a progress panel or
// a hold on the input. A newer request cancels the older one at once and waits only for
// its workers to let go of the cores; only the newest request's run is handed back.

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "model/FrameSet.h"

namespace ondrova {

class LiveComputation : public QObject {
  Q_OBJECT

 public:
  explicit LiveComputation(QObject* parent = nullptr);
  // Cancels every request and waits for their threads.
  ~LiveComputation() override;

  // Computes the run of parameters for in, on workers (0: every core). The request
  // before, if still at work, is cancelled.
  void start(const SimulationState& parameters, const RunInput& in, unsigned workers = 0);
  // Cancels the request at work; nothing is handed back for it.
  void cancel();
  // Whether the newest request is still at work.
  bool busy() const { return busy_; }

 signals:
  // On the UI thread: the newest request's run, computed to its end, or its error.
  void computed(std::shared_ptr<const ComputedRun> run);
  void failed(std::exception_ptr error);

 private:
  struct Job;
  void reapFinished();

  std::vector<std::shared_ptr<Job>> jobs_;  // the newest last
  // One job computes at a time: a new one waits until the cancelled ones have stopped.
  std::shared_ptr<std::mutex> computing_ = std::make_shared<std::mutex>();
  uint64_t newest_ = 0;
  bool busy_ = false;
};

}  // namespace ondrova
