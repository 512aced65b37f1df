// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The twin without dispersion computed with its run (ViewFrame.h): what computeRun asks
// before the run and after it. The twin is a run of its own, computed by computeRun on
// every core with the fast sum, its progress after the run's on the same bar.

#include <cstdint>
#include <memory>

#include "ComputedRun.h"
#include "FrameSet.h"

namespace ondrova {

// Whether the twin asked for by in is computed: the linear relation is its own twin, and
// a run whose twin does not fit the memory limit beside it is computed alone. frames: the
// run's frame count where it can be formed (else the run raises its error itself).
struct TwinPlan {
  TwinState state = TwinState::NotAsked;
  int64_t frames = 0;
};
TwinPlan planTwin(const SimulationState& s, const RunInput& in);

// The host of one part of a run with its twin: the progress of part `part` (0: the run,
// 1: the twin) of two, on one bar of 2F; the bar is hidden only after the last part.
class TwinPartHost : public ComputeHost {
 public:
  TwinPartHost(ComputeHost& host, int64_t frames, int part) : host_(host), frames_(frames), part_(part) {}
  void setProgressPosition(int32_t value) override;
  void showProgress() override { host_.showProgress(); }
  void hideProgress() override {
    if (part_ == 1) host_.hideProgress();
  }
  void serveEventsWhileBusy() override { host_.serveEventsWhileBusy(); }
  bool cancelRequested() override { return host_.cancelRequested(); }

 protected:
  void showProgressMax(int32_t value) override;

 private:
  ComputeHost& host_;
  int64_t frames_;
  int part_;
};

// The twin of the run of s as asked by in (the run computed to its end, in the upper
// half): a run of the linear relation in the lower half, or a run without frames when
// the user cancelled.
std::shared_ptr<const ComputedRun> computeTwin(const SimulationState& s, const RunInput& in, ComputeHost& host,
                                               int64_t frames, unsigned workers);

}  // namespace ondrova
