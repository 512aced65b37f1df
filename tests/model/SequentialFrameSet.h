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
// once the window has drifted by its own right edge (drift = xMax after
// initViewWindow), phases that overflow in the right part of frame 1's row.
inline void SetUpPhaseOverflow(SimulationState& s) {
  s.kMin = 1e-4900L;
  s.kMax = 3e29L;
  s.waveCount = 1.2L;
  s.waveNumberStep = (s.kMax - s.kMin) / s.waveCount;
  s.duration = 1;
}

// What the computation one frame after another leaves: the rows, and the time and the
// window after the last frame, or those of the failing frame after an error.
struct SequentialRun {
  FrameSet frames;
  Extended simTime = 0;
  Extended xMin = 0;
  Extended xMax = 0;
};

// Fills out from the parameters of s (frame 0's window and the vertical scale set);
// returns the error's text, or "" when the run completed. polar gives each term's sine
// and cosine; weights, when given, the amplitude each term is multiplied by.
// omega(prop, k): the relation, every operation checked.
using OmegaOf = Extended (*)(Extended prop, Extended k);

inline std::string SequentialComputeSet(const SimulationState& parameters, SequentialRun& out, int32_t clientWidth,
                                        int32_t clientHeight, OmegaOf omegaOf, Complex (*polar)(Extended) = unitPhasor,
                                        const std::vector<Extended>* weights = nullptr) {
  SimulationState s = parameters;  // its window moves on frame by frame
  out = {};
  out.xMin = s.xMin;
  out.xMax = s.xMax;
  try {
    const int64_t F = ceil64(mul(s.duration, s.framesPerSecond));
    out.frames.resize(static_cast<size_t>(F));
    out.simTime = 0;
    for (int64_t j = 0; j < F; ++j) {
      FrameRow& row = out.frames[static_cast<size_t>(j)];
      row.resize(static_cast<size_t>(clientWidth));
      for (int32_t i = 0; i < clientWidth; ++i) {
        Complex S;
        Extended k = s.kMin;
        size_t n = 0;
        do {
          const Extended omega = omegaOf(s.proportionality, k);
          const Extended phi = sub(mul(columnToWorld(s, i, clientWidth), k), mul(omega, out.simTime));
          Complex term = polar(phi);
          if (weights) term = {mul((*weights)[n], term.sine), mul((*weights)[n], term.cosine)};
          S = complexSum(S, term);
          k = add(k, s.waveNumberStep);
          ++n;
        } while (k < s.kMax);
        const Extended m = modulusOf(S);
        row[static_cast<size_t>(i)] = valueToRow(s, mul(m, m), clientHeight);
      }
      out.simTime = add(out.simTime, div(1, s.framesPerSecond));
      s.xMin = out.xMin = add(s.xMin, s.drift);
      s.xMax = out.xMax = add(s.xMax, s.drift);
    }
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// The linear relation, or the quadratic one.
inline std::string SequentialComputeSet(const SimulationState& s, SequentialRun& out, int32_t clientWidth,
                                        int32_t clientHeight, bool linear, Complex (*polar)(Extended) = unitPhasor,
                                        const std::vector<Extended>* weights = nullptr) {
  const OmegaOf omegaOf = linear ? OmegaOf([](Extended prop, Extended k) { return mul(prop, k); })
                                 : OmegaOf([](Extended prop, Extended k) { return mul(mul(prop, k), k); });
  return SequentialComputeSet(s, out, clientWidth, clientHeight, omegaOf, polar, weights);
}

}  // namespace ondrova::test
