// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computation one frame after another, one column after another, straight from
// its definition: the oracle for the parallel one (model tests and fuzz harness).

#include <exception>
#include <string>
#include <vector>

#include "model/Complex.h"
#include "model/FrameSet.h"
#include "model/ViewWindow.h"

namespace ondrova::test {

// Wave numbers from 1e-4900 to 3e29 in one second of frames: tiny phases at first, and,
// once the window has drifted by its own right edge (Drift = XMax after
// InitViewWindow), phases that overflow in the right part of frame 1's row.
inline void SetUpPhaseOverflow(SimulationState& s) {
  s.KMin = 1e-4900L;
  s.KMax = 3e29L;
  s.NWaves = 1.2L;
  s.DK = (s.KMax - s.KMin) / s.NWaves;
  s.Dur = 1;
}

// Returns the error's text, or "" when the run completed. polar gives each term's sine
// and cosine; weights, when given, the amplitude each term is multiplied by.
inline std::string SequentialComputeSet(SimulationState& s, int32_t CW, int32_t CH, bool linear,
                                        Complex (*polar)(Extended) = CPolar,
                                        const std::vector<Extended>* weights = nullptr) {
  try {
    const int64_t F = Ceil64(Mul(s.Dur, s.Res));
    s.Sets.resize(static_cast<size_t>(F));
    s.SimTime = 0;
    for (int64_t j = 0; j < F; ++j) {
      FrameRow& row = s.Sets[static_cast<size_t>(j)];
      row.resize(static_cast<size_t>(CW));
      for (int32_t i = 0; i < CW; ++i) {
        Complex S;
        Extended k = s.KMin;
        size_t n = 0;
        do {
          const Extended omega = linear ? Mul(s.Prop, k) : Mul(Mul(s.Prop, k), k);
          const Extended phi = Sub(Mul(Lx(s, i, CW), k), Mul(omega, s.SimTime));
          Complex term = polar(phi);
          if (weights) term = {Mul((*weights)[n], term.Re), Mul((*weights)[n], term.Im)};
          S = CAdd(S, term);
          k = Add(k, s.DK);
          ++n;
        } while (k < s.KMax);
        const Extended m = CAbs(S);
        row[static_cast<size_t>(i)] = Sy(s, Mul(m, m), CH);
      }
      s.SimTime = Add(s.SimTime, Div(1, s.Res));
      s.XMin = Add(s.XMin, s.Drift);
      s.XMax = Add(s.XMax, s.Drift);
    }
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace ondrova::test
