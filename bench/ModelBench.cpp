// The frame computation and the parameter update at the panel's initial values.

#include <benchmark/benchmark.h>

#include "model/FrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"

namespace ondrova {
namespace {


const ParameterTexts kInitialTexts = {"6", "7", "1", "50", "40", "6"};

SimulationState DefaultState() {
  SimulationState s;
  UpdateParameters(s, kInitialTexts, Dispersion::Quadratic, ",", ",");
  return s;
}

// 240 frames x 1920 columns x 51 terms = 23,500,800 sine-cosine pairs a run.
void BM_ComputeSet(benchmark::State& state) {
  const unsigned workers = static_cast<unsigned>(state.range(0));
  SimulationState s = DefaultState();
  WindowlessHost host(1920, 1080, false);
  for (auto _ : state) {
    InitViewWindow(s);
    ComputeSet(s, host, workers);
    benchmark::DoNotOptimize(s.Sets.data());
  }
  state.counters["pairs/s"] =
      benchmark::Counter(23500800.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputeSet)->ArgName("workers")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UpdateParameters(benchmark::State& state) {
  SimulationState s;
  for (auto _ : state) {
    UpdateResult r = UpdateParameters(s, kInitialTexts, Dispersion::Quadratic, ",", ",");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_UpdateParameters)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ondrova
