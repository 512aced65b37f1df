// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frame computation without a window: no progress to show, no events to serve. For
// the benchmarks, the tests and the tools that compute runs headless. It keeps every
// rule of a host: a negative frame count is refused as the progress bar refuses it.

#include "FrameSet.h"

namespace ondrova {

class WindowlessHost : public ComputeHost {
 public:
  void setProgressPosition(int32_t) override {}
  void showProgress() override {}
  void hideProgress() override {}
  void serveEventsWhileBusy() override {}

 protected:
  void showProgressMax(int32_t) override {}
};

}  // namespace ondrova
