// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame set of a run: for every frame and pixel column, the pixel row of the
// squared modulus of the wave sum. Computed on every core; the result, the progress
// and the errors are those of the one-frame-after-another order.

#include <cstdint>
#include <memory>
#include <optional>

#include "Amplitudes.h"
#include "ComputedRun.h"
#include "Dispersion.h"
#include "FastSum.h"
#include "ModelError.h"
#include "RunLimits.h"
#include "SimulationState.h"
#include "ViewFrame.h"

namespace ondrova {

// What a run is computed for, read once as it starts: the window's client area in
// device pixels and the dispersion relation; the amplitudes of the waves.
struct RunInput {
  int32_t clientWidth;
  int32_t clientHeight;
  DispersionRelation dispersion;
  Amplitudes amplitudes = Amplitudes::Equal;
  // Keep the real part's rows too (RealPart.h), where they fit the memory limit.
  bool realPart = false;
  // The fast sum with the exact path where it cannot decide a row, or the exact path only.
  SumMethod sumMethod = SumMethod::Fast;
  // The view the frames are computed in, and a twin without dispersion beside the run
  // (ViewFrame.h): the run then takes the upper half of clientHeight, the twin the lower.
  ViewFrame frame = ViewFrame::Comoving;
  Comparison comparison = Comparison::None;
};

// What the computation talks back to while it runs: its progress, and a cancel. Where
// the progress is shown is the host's business.
class ComputeHost {
 public:
  virtual ~ComputeHost() = default;
  // The number of frames, 0 or more: computeRun refuses a negative count itself.
  void setProgressMax(int32_t value) { showProgressMax(value); }
  virtual void setProgressPosition(int32_t value) = 0;  // the frame just finished
  // The progress is shown from the first frame on and hidden when the frames are done
  // or cancelled; an error leaves it shown.
  virtual void showProgress() = 0;
  virtual void hideProgress() = 0;
  // Called on the UI thread now and then while the workers compute: serve paint and
  // window-system events without running any application handler, then return.
  virtual void serveEventsWhileBusy() = 0;
  // Asked on the UI thread after serving events: the user wants the computation
  // stopped (Esc, or the window closed).
  virtual bool cancelRequested() { return false; }

 protected:
  virtual void showProgressMax(int32_t value) = 0;  // value >= 0
};

// What one frame of clientWidth columns takes in memory while it is computed and kept: its row
// with the allocator's own overhead, its place in the row table and its bookkeeping.
int64_t frameBytes(int32_t clientWidth);

// One row of clientWidth entries as the allocator hands it out, with its place in a row table.
int64_t rowBytes(int32_t clientWidth);

// The limits of RunLimits.h for F frames at client width clientWidth: refuses with a
// RunRefused error before anything changes.
RunSize checkRunIsFeasible(const SimulationState& s, int64_t F, int32_t clientWidth);

// The frame count F = ceil(Dur × Res), checked.
int64_t frameCount(const SimulationState& s);

// Refuses, with a RunRefused error, a run beyond the limits at client width clientWidth; returns
// its frame count, or nothing when that cannot be formed (the start raises that error in
// its own step).
std::optional<int64_t> refuseInfeasibleRun(const SimulationState& s, int32_t clientWidth);

// The run of the parameters (with frame 0's view window and the vertical scale set by
// initViewWindow) for in. workers = 0: one per core. Every allocation and thread start
// that fails ends in "Out of memory". When the host asks to cancel, the workers stop
// and the run ends as one without frames: no frames, simTime 0, the view window of
// frame 0, the progress hidden.
//
// An error is raised as it comes, the progress left shown. Once the row table was made,
// the run as far as it came goes to *unfinished first (when given): the frames before
// the failing one complete, the failing frame's row as far as its columns were computed
// (the rest 0; empty when nothing of it was), the later rows empty, no real part, the
// time and the window of the failing frame. Nothing is left there for an error before
// (a refused run, a frame count that cannot be formed, a row table that cannot be had).
std::shared_ptr<const ComputedRun> computeRun(const SimulationState& parameters, const RunInput& in,
                                              ComputeHost& host, unsigned workers = 0,
                                              std::shared_ptr<const ComputedRun>* unfinished = nullptr);

}  // namespace ondrova
