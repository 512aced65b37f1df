// SPDX-License-Identifier: GPL-3.0-or-later
// The frame computation on 1 to 4 workers equals the one-frame-after-another order
// bit for bit: rows, error, time and window; a refused run changes nothing.
//
// Input: client width and height (0 to 64), workers, dispersion, then the six
// parameters as a 16-bit mantissa and a 16-bit decimal exponent each. They go through the
// parameter update and the view window, as a run from the panel does.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/model/SequentialFrameSet.h"
#include "FuzzSupport.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"

using namespace ondrova;
using namespace ondrova::fuzz;

namespace {

// Sine-cosine pairs one input may cost, and frames: keeps an execution to about a
// millisecond, so the fuzzer tries many shapes rather than a few large runs.
constexpr int64_t kMaxPairs = 8192;
constexpr int64_t kMaxFrames = 48;

// The windowless host, with a record of what reached the progress panel and bar.
class RecordingHost : public WindowlessHost {
 public:
  void showProgressMax(int32_t value) override {
    max = value;
    ++calls;
    WindowlessHost::showProgressMax(value);
  }
  void setProgressPosition(int32_t value) override {
    positions.push_back(value);
    WindowlessHost::setProgressPosition(value);
  }
  void showProgress() override {
    visible = true;
    ++calls;
    WindowlessHost::showProgress();
  }
  void hideProgress() override {
    visible = false;
    ++calls;
    WindowlessHost::hideProgress();
  }

  int32_t max = -1;
  int calls = 0;
  bool visible = false;
  std::vector<int32_t> positions;
};

std::string ParameterText(ByteReader& in) {
  const int16_t mantissa = static_cast<int16_t>(in.U16());
  const int exponent = static_cast<int16_t>(in.U16()) % 5000;  // the whole extended range
  return std::to_string(mantissa) + "E" + std::to_string(exponent);
}

void Compare(const ComputedRun& got, const test::SequentialRun& want, const std::string& what,
             const std::string& context) {
  CompareRunEnd(got.simTime, got.view.xMin, got.view.xMax, want.simTime, want.xMin, want.xMax, what, context);
  if (got.frames.size() != want.frames.size())
    fail(std::to_string(got.frames.size()) + " frames, " + what + " gives " +
         std::to_string(want.frames.size()) + "; " + context);
  for (size_t j = 0; j < got.frames.size(); ++j) {
    if (got.frames[j] == want.frames[j]) continue;
    std::string detail;
    for (size_t i = 0; i < std::max(got.frames[j].size(), want.frames[j].size()); ++i) {
      const bool g = i < got.frames[j].size(), w = i < want.frames[j].size();
      if (g && w && got.frames[j][i] == want.frames[j][i]) continue;
      detail = "column " + std::to_string(i) + ": " + (g ? std::to_string(got.frames[j][i]) : "-") +
               " / " + (w ? std::to_string(want.frames[j][i]) : "-");
      break;
    }
    fail("frame " + std::to_string(j) + " differs from " + what + " (" + detail + "); " + context);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteReader in(data, size);
  const int32_t clientWidth = in.Byte() % 65;
  const int32_t clientHeight = in.Byte() % 65;
  const uint8_t choice = in.Byte();
  const unsigned workers = 1u + choice % 4u;
  // The third choice: no relation chosen; the run is then quadratic.
  const std::optional<DispersionRelation> dispersion =
      (choice >> 2) % 3 < 2 ? std::optional(static_cast<DispersionRelation>((choice >> 2) % 3)) : std::nullopt;
  // (choice >> 4) gave the rows of an earlier run, when a run was computed into them.
  ParameterTexts texts;
  for (std::string& t : texts) t = ParameterText(in);

  std::string context = "client " + std::to_string(clientWidth) + "x" + std::to_string(clientHeight) + ", " +
                        std::to_string(workers) + " workers, dispersion " +
                        (dispersion ? std::to_string(static_cast<int>(*dispersion)) : std::string("none")) + ", texts";
  for (const std::string& t : texts) context += " " + t;

  SimulationState s;
  if (applyParameterTexts(s, texts, dispersion, ".", ".").outcome != UpdateOutcome::Completed)
    return -1;
  try {
    initViewWindow(s);
  } catch (const FloatError&) {
    return -1;
  }
  const bool linear = dispersion == DispersionRelation::Linear;
  const RunInput input{clientWidth, clientHeight, dispersion.value_or(DispersionRelation::Quadratic)};
  RecordingHost host;

  // A refused run: the same error from the computation, and nothing changed.
  int64_t F = 0;
  RunSize runSize;
  std::string refusal;
  try {
    F = ceil64(mul(s.duration, s.framesPerSecond));
    runSize = checkRunIsFeasible(s, F, clientWidth);
  } catch (const ModelError& e) {
    refusal = e.what();
  }
  std::shared_ptr<const ComputedRun> run;
  if (!refusal.empty()) {
    try {
      run = computeRun(s, input, host, workers, &run);
      fail("the run went ahead, its check says " + Quoted(refusal) + "; " + context);
    } catch (const ModelError& e) {
      if (e.what() != refusal)
        fail("refused with " + Quoted(e.what()) + ", its check says " + Quoted(refusal) + "; " +
             context);
    }
    if (run) fail("a refused run left frames; " + context);
    if (host.calls != 0 || !host.positions.empty())
      fail("a refused run reached the progress panel; " + context);
    return 0;
  }
  // A negative frame count: every host refuses it as the progress bar does, before
  // anything changes.
  if (F < 0) {
    std::string error;
    try {
      run = computeRun(s, input, host, workers, &run);
    } catch (const ModelError& e) {
      error = e.what();
    }
    if (error != kNegativeFrameCountText.source)
      fail("a negative frame count gave " + Quoted(error) + "; " + context);
    if (run) fail("a refused run left frames; " + context);
    if (host.calls != 0 || !host.positions.empty())
      fail("a refused run reached the progress panel; " + context);
    return 0;
  }
  if (F > kMaxFrames || runSize.terms * F * clientWidth > kMaxPairs) return -1;

  test::SequentialRun expected;
  const std::string expectedError = test::SequentialComputeSet(s, expected, clientWidth, clientHeight, linear);
  std::string error;
  try {
    run = computeRun(s, input, host, workers, &run);
  } catch (const ModelError& e) {
    error = e.what();
  } catch (const std::exception& e) {
    fail(std::string("an error that is not the model's: ") + e.what() + "; " + context);
  }
  if (error != expectedError)
    fail("error " + Quoted(error) + ", one frame after another gives " + Quoted(expectedError) +
         "; " + context);
  // After an error, the run as far as it came.
  if (!run) fail("no run, not even as far as it came; " + context);
  Compare(*run, expected, "one frame after another", context);
  if (host.max != static_cast<int32_t>(F))
    fail("progress maximum " + std::to_string(host.max) + " for " + std::to_string(F) +
         " frames; " + context);
  if (host.positions.empty() || host.positions[0] != 0)
    fail("the bar was not reset; " + context);
  for (size_t p = 1; p < host.positions.size(); ++p)
    if (host.positions[p] != static_cast<int32_t>(p) - 1)
      fail("progress out of order at " + std::to_string(p) + "; " + context);
  if (error.empty() && host.positions.size() != static_cast<size_t>(F) + 1)
    fail("progress missed frames; " + context);
  if (host.visible != !error.empty())  // a failed run leaves the panel up
    fail(std::string("progress panel ") + (host.visible ? "shown" : "hidden") + " after the run; " +
         context);
  return 0;
}
