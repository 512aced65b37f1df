#pragma once
// What the benchmarks share: the application object that drawing needs, and the
// default run computed for a client size.

#include <cstdlib>

#include "model/FrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"
#include "platform/Application.h"

namespace ondrova::bench {

// The panel's initial texts: KMin 6, KMax 7, Prop 1, 50 waves, 40 s, Res 6.
inline const ParameterTexts& kInitialTexts = kInitialParameterTexts;

// The windowing layer's application object, made once; the drawing runs on Qt's
// offscreen platform unless QT_QPA_PLATFORM says otherwise.
inline void EnsureApplication() {
  static bool done = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "ondrova_bench";
    static char* argv[] = {name, nullptr};
    platform::Application->Initialize(argc, argv);
    return true;
  }();
  (void)done;
}

// The default run (quadratic, the initial texts), computed for a client area of CW x CH.
inline SimulationState ComputeDefaultRun(int32_t CW, int32_t CH) {
  SimulationState s;
  UpdateParameters(s, kInitialTexts, Dispersion::Quadratic, ",", ",");
  InitViewWindow(s);
  WindowlessHost host;
  ComputeSet(s, {CW, CH, false}, host);
  return s;
}

}  // namespace ondrova::bench
