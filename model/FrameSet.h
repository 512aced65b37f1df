#pragma once
// The frame set of a run: for every frame and pixel column, the pixel row of the
// squared modulus of the wave sum. Computed on every core; the result, the progress
// and the errors are those of the one-frame-after-another order.

#include <cstdint>

#include "SimulationState.h"

namespace ondrova {

// What the computation needs of the main window.
class ComputeHost {
 public:
  virtual ~ComputeHost() = default;
  virtual int32_t ClientWidth() = 0;
  virtual int32_t ClientHeight() = 0;
  virtual bool LinearDown() = 0;                        // btnLinear.Down
  virtual void SetProgressMax(int32_t value) = 0;       // PB.Max; the bar refuses a value below 0
  virtual void SetProgressPosition(int32_t value) = 0;  // PB.Position, visible at once
  virtual int32_t ProgressPanelWidth() = 0;
  virtual int32_t ProgressPanelHeight() = 0;
  virtual void PlaceProgressPanel(int32_t left, int32_t top) = 0;
  virtual void ShowProgressPanel() = 0;  // Visible := true, then Repaint
  virtual void HideProgressPanel() = 0;
  // Called on the UI thread now and then while the workers compute: serve paint and
  // window-system events without running any application handler, then return.
  virtual void ServeEventsWhileBusy() = 0;
};

// Limits of a run, chosen from measurements (see the README).
inline constexpr int64_t kMaxTermsPerColumn = 1'000'000;
inline constexpr int64_t kMaxSinCosPairs = 4'000'000'000;
inline constexpr int64_t kMaxFrameSetBytes = int64_t{1} << 30;

// Refuses, with a RunRefused error and before anything changes, a run whose sum over
// k never ends, has too many terms, needs too much work or too much memory.
// F is the frame count, CW the client width.
struct RunSize {
  int64_t terms = 0;        // M, the terms of every sum (0 when no column is computed)
  bool kOverflows = false;  // the running wave number leaves the extended range
};
RunSize CheckRunIsFeasible(const SimulationState& s, int64_t F, int32_t CW);

// workers = 0: one per core.
void ComputeSet(SimulationState& s, ComputeHost& host, unsigned workers = 0);

}  // namespace ondrova
