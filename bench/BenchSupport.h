// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the benchmarks share: the default run computed for a client size. Drawing a
// frame and exporting a run need no application object; a benchmark that draws text
// would make its own QGuiApplication.

#include <memory>

#include "model/FrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"

namespace ondrova::bench {

// The default run (quadratic, the panel's initial texts), computed for a client area of
// clientWidth x clientHeight; with realPart, with the real part's rows too, as the window computes a run.
inline std::shared_ptr<const ComputedRun> ComputeDefaultRun(int32_t clientWidth, int32_t clientHeight,
                                                            bool realPart = false) {
  SimulationState s;
  applyParameterTexts(s, kInitialParameterTexts, DispersionRelation::Quadratic, ",", ",");
  initViewWindow(s);
  WindowlessHost host;
  RunInput in{clientWidth, clientHeight, DispersionRelation::Quadratic};
  in.realPart = realPart;
  return computeRun(s, in, host);
}

}  // namespace ondrova::bench
