// SPDX-License-Identifier: GPL-3.0-or-later
// The fast sum gives the exact path's rows: the squared modulus's, the real part's three,
// the errors and everything else a run leaves behind, on fuzzed runs.
//
// Input: client width (1 to 96) and height (1 to 2048, two bytes), a choice byte (workers,
// dispersion relation, amplitudes, real part, a drift of its own), a margin byte (0 mostly;
// else a wider bound, which sends columns near a boundary the exact way), then kMin, the
// width kMax - kMin, waveCount, proportionality, duration, framesPerSecond and the drift,
// each as a 16-bit mantissa and an 8-bit decimal exponent: wave numbers up and down to
// 10^+-127, phases past 10^12.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "model/Amplitudes.h"
#include "model/Dispersion.h"
#include "model/FastSum.h"
#include "model/FrameSet.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"

using namespace ondrova;
using namespace ondrova::fuzz;

namespace {

// Sine-cosine pairs of the exact run one input may cost.
constexpr int64_t kMaxPairs = 20000;

Extended number(ByteReader& in) {
  const int16_t mantissa = static_cast<int16_t>(in.U16());
  const int exponent = static_cast<int8_t>(in.Byte());
  return static_cast<Extended>(mantissa) * std::pow(10.0L, static_cast<Extended>(exponent) - 4);
}

struct Outcome {
  ComputedRun run;  // the run, or as far as it came; empty when nothing was made
  std::string error;
};

Outcome run(const SimulationState& start, const RunInput& in, unsigned workers) {
  Outcome o;
  WindowlessHost host;
  std::shared_ptr<const ComputedRun> made;
  try {
    made = computeRun(start, in, host, workers, &made);
  } catch (const ModelError& e) {
    o.error = e.what();
  } catch (const std::exception& e) {
    fail(std::string("an error that is not the model's: ") + e.what());
  }
  if (made) o.run = *made;
  return o;
}

void compareRows(const std::vector<std::vector<int32_t>>& got, const std::vector<std::vector<int32_t>>& want,
                 const char* what, const std::string& context) {
  if (got.size() != want.size())
    fail(std::string(what) + ": " + std::to_string(got.size()) + " frames, the exact path " +
         std::to_string(want.size()) + "; " + context);
  for (size_t j = 0; j < got.size(); ++j) {
    if (got[j] == want[j]) continue;
    for (size_t i = 0; i < std::min(got[j].size(), want[j].size()); ++i)
      if (got[j][i] != want[j][i])
        fail(std::string(what) + ", frame " + std::to_string(j) + ", column " + std::to_string(i) +
             ": " + std::to_string(got[j][i]) + ", the exact path " + std::to_string(want[j][i]) +
             "; " + context);
    fail(std::string(what) + ", frame " + std::to_string(j) + ": rows of other lengths; " + context);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteReader in(data, size);
  const int32_t clientWidth = 1 + in.Byte() % 96;
  const int32_t clientHeight = 1 + in.U16() % 2048;
  const uint8_t choice = in.Byte();
  const uint8_t marginByte = in.Byte();
  const unsigned workers = 1u + choice % 3u;
  // Bits 2 and 6 pick the dispersion relation.
  const size_t relation = static_cast<size_t>(((choice >> 2) & 1) | ((choice >> 5) & 2)) % kDispersions.size();
  const Dispersion& dispersion = kDispersions[relation];
  RunInput input{clientWidth, clientHeight, dispersion.relation};
  input.amplitudes = (choice & 8) != 0 ? Amplitudes::Gauss : Amplitudes::Equal;
  input.realPart = (choice & 16) != 0;
  const bool ownDrift = (choice & 32) != 0;

  SimulationState s;
  s.kMin = number(in);
  s.kMax = s.kMin + std::fabs(number(in));
  s.waveCount = std::fabs(number(in));
  s.proportionality = number(in);
  s.duration = std::fabs(number(in));
  s.framesPerSecond = std::fabs(number(in));
  const Extended drift = number(in);
  s.waveNumberStep = (s.kMax - s.kMin) / s.waveCount;
  s.drift = ownDrift ? drift
                     : dispersion.groupVelocity(s.proportionality, s.kMin, s.kMax) / s.framesPerSecond;
  const std::string context = "client " + std::to_string(clientWidth) + "x" + std::to_string(clientHeight) +
                              ", " + std::string(dispersion.name) + ", choice " + std::to_string(choice) +
                              ", margin " + std::to_string(marginByte) +
                              ", kMin " + Show(s.kMin) + ", kMax " + Show(s.kMax) + ", waveCount " +
                              Show(s.waveCount) + ", proportionality " + Show(s.proportionality) + ", duration " + Show(s.duration) +
                              ", framesPerSecond " + Show(s.framesPerSecond) + ", drift " + Show(s.drift);
  for (Extended v : {s.kMin, s.kMax, s.waveNumberStep, s.proportionality, s.duration, s.framesPerSecond, s.drift})
    if (!std::isfinite(v)) return -1;
  try {
    initViewWindow(s, input.amplitudes);
    const int64_t F = ceil64(mul(s.duration, s.framesPerSecond));
    const RunSize runSize = checkRunIsFeasible(s, F, clientWidth);
    if (F < 0 || runSize.terms * F * clientWidth > kMaxPairs) return -1;
  } catch (const ModelError&) {
    return -1;
  }

  // Mostly the bound as it is; now and then a wider one, down to a tiny fraction of a row.
  setFastSumExtraMargin(marginByte < 192 ? 0.0 : std::ldexp(1.0, -(marginByte - 192) / 2));
  input.sumMethod = SumMethod::Fast;
  const Outcome fast = run(s, input, workers);
  setFastSumExtraMargin(0);
  input.sumMethod = SumMethod::Exact;
  const Outcome exact = run(s, input, workers);

  if (fast.error != exact.error)
    fail("error " + Quoted(fast.error) + ", the exact path " + Quoted(exact.error) + "; " + context);
  CompareRunEnd(fast.run.simTime, fast.run.view.xMin, fast.run.view.xMax, exact.run.simTime, exact.run.view.xMin,
                exact.run.view.xMax, "the exact path", context);
  compareRows(fast.run.frames, exact.run.frames, "squared modulus", context);
  compareRows(fast.run.realRows, exact.run.realRows, "real part", context);
  compareRows(fast.run.upperRows, exact.run.upperRows, "upper envelope", context);
  compareRows(fast.run.lowerRows, exact.run.lowerRows, "lower envelope", context);
  return 0;
}
