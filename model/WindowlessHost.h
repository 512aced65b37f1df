#pragma once
// A frame computation without a window: a fixed client size and a dispersion choice,
// no progress to show. For the benchmarks, the tests and the tools that compute runs
// headless. It keeps every rule of a host: a negative frame count is refused as the
// progress bar refuses it.

#include "FrameSet.h"

namespace ondrova {

class WindowlessHost : public ComputeHost {
 public:
  WindowlessHost(int32_t cw, int32_t ch, bool linear) : cw_(cw), ch_(ch), linear_(linear) {}
  int32_t ClientWidth() override { return cw_; }
  int32_t ClientHeight() override { return ch_; }
  bool LinearDown() override { return linear_; }
  void SetProgressPosition(int32_t) override {}
  int32_t ProgressPanelWidth() override { return 0; }
  int32_t ProgressPanelHeight() override { return 0; }
  void PlaceProgressPanel(int32_t, int32_t) override {}
  void ShowProgressPanel() override {}
  void HideProgressPanel() override {}
  void ServeEventsWhileBusy() override {}

 protected:
  void ShowProgressMax(int32_t) override {}

 private:
  int32_t cw_, ch_;
  bool linear_;
};

}  // namespace ondrova
