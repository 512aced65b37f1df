// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window stand-in for the frame computation: the windowless host, recording what
// reaches the progress, and able to ask for a cancel; with the client
// size and dispersion choice a window would pass.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/FrameSet.h"
#include "model/WindowlessHost.h"

namespace ondrova::test {

// The tables' choice of relation.
inline DispersionRelation RelationOf(bool linear) {
  return linear ? DispersionRelation::Linear : DispersionRelation::Quadratic;
}

class FakeComputeHost : public WindowlessHost {
 public:
  FakeComputeHost(int32_t cw, int32_t ch, bool linear) : input{cw, ch, RelationOf(linear)} {}
  FakeComputeHost(int32_t cw, int32_t ch, DispersionRelation relation) : input{cw, ch, relation} {}

  void setProgressPosition(int32_t value) override {
    positions.push_back(value);
    if (onPosition) onPosition(value);
  }
  void showProgress() override {
    visible = true;
    log.push_back("show");
  }
  void hideProgress() override {
    visible = false;
    log.push_back("hide");
  }
  void serveEventsWhileBusy() override { ++serves; }
  bool cancelRequested() override { return cancel; }

  const RunInput input;  // what the window would pass
  int32_t max = -1;
  bool visible = false;
  int serves = 0;
  bool cancel = false;
  std::vector<int32_t> positions;
  std::vector<std::string> log;
  std::function<void(int32_t)> onPosition;  // runs on the UI thread at every position

 protected:
  void showProgressMax(int32_t value) override {
    max = value;
    log.push_back("max " + std::to_string(value));
  }
};

// Computes the run of s for the host's window; the error's text, or "" when it completed.
// run: the run made; after an error, the run as far as it came (computeRun's unfinished),
// or none when the error came before its row table.
inline std::string Compute(const SimulationState& s, FakeComputeHost& host, std::shared_ptr<const ComputedRun>& run,
                           unsigned workers = 0) {
  run.reset();
  try {
    run = computeRun(s, host.input, host, workers, &run);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace ondrova::test
