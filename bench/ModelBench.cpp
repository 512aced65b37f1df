// SPDX-License-Identifier: GPL-3.0-or-later
// The frame computation and the parameter update at the panel's initial values.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "BenchSupport.h"
#include "model/ExtendedLoops.h"
#include "model/FastSum.h"
#include "model/SineCosine.h"

namespace ondrova {
namespace {


SimulationState DefaultState() {
  SimulationState s;
  applyParameterTexts(s, kInitialParameterTexts, DispersionRelation::Quadratic, ",", ",");
  return s;
}

// The share of the columns the fast sum left to the exact path since the last reset.
double exactShare() {
  const FastSumCounts c = fastSumCounts();
  return c.columns == 0 ? 1.0 : static_cast<double>(c.exact) / static_cast<double>(c.columns);
}

// 240 frames x clientWidth columns x 51 terms a run: the panel's initial texts with the
// relation kDispersions[relation] (1: quadratic, the defaults); fast = 1: the fast sum
// with the exact path where it cannot decide a row, 0: the exact path only.
void BM_ComputeSet(benchmark::State& state) {
  const unsigned workers = static_cast<unsigned>(state.range(0));
  const int32_t clientWidth = static_cast<int32_t>(state.range(1));
  const int32_t clientHeight = static_cast<int32_t>(state.range(2));
  const DispersionRelation relation = kDispersions[static_cast<size_t>(state.range(4))].relation;
  RunInput in{clientWidth, clientHeight, relation};
  in.sumMethod = state.range(3) != 0 ? SumMethod::Fast : SumMethod::Exact;
  SimulationState s;
  applyParameterTexts(s, kInitialParameterTexts, relation, ",", ",");
  WindowlessHost host;
  resetFastSumCounts();
  for (auto _ : state) {
    initViewWindow(s);
    const std::shared_ptr<const ComputedRun> run = computeRun(s, in, host, workers);
    benchmark::DoNotOptimize(run->frames.data());
  }
  state.counters["pairs/s"] = benchmark::Counter(
      240.0 * 51.0 * clientWidth * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["exact share"] = in.sumMethod == SumMethod::Fast ? exactShare() : 1.0;
  state.SetLabel(sineCosineTargetName(activeSineCosineTarget()));
}
BENCHMARK(BM_ComputeSet)
    ->ArgNames({"workers", "CW", "CH", "fast", "relation"})
    ->ArgsProduct({{0, 1}, {1920}, {1080}, {1, 0}, {1}})
    ->Args({0, 3840, 2160, 1, 1})
    ->Args({0, 3840, 2160, 0, 1})
    ->ArgsProduct({{0}, {1920}, {1080}, {1, 0}, {0, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()  // the workers' time too: the work, whatever else runs
    ->UseRealTime();

// A large run: 5000 waves (5001 terms) over 200 seconds, 1200 frames at 1920x1080, on
// every core; the exact path takes about a minute of it.
void BM_ComputeSetLarge(benchmark::State& state) {
  RunInput in{1920, 1080, DispersionRelation::Quadratic};
  in.sumMethod = state.range(0) != 0 ? SumMethod::Fast : SumMethod::Exact;
  SimulationState s = DefaultState();
  applyParameterTexts(s, {"6", "7", "1", "5000", "200", "6"}, DispersionRelation::Quadratic, ",", ",");
  WindowlessHost host;
  resetFastSumCounts();
  for (auto _ : state) {
    initViewWindow(s);
    const std::shared_ptr<const ComputedRun> run = computeRun(s, in, host);
    benchmark::DoNotOptimize(run->frames.data());
    if (run->frames.size() != 1200) state.SkipWithError("not 1200 frames");
  }
  state.counters["pairs/s"] = benchmark::Counter(
      1200.0 * 5001.0 * 1920 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["exact share"] = in.sumMethod == SumMethod::Fast ? exactShare() : 1.0;
}
BENCHMARK(BM_ComputeSetLarge)
    ->ArgNames({"fast"})
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The same with the real part's rows kept beside the squared modulus's, as the window
// computes every run: Re ψ, +|ψ| and −|ψ| for every column (the bar: 1.15 times the
// run without them).
void BM_ComputeSetWithRealPart(benchmark::State& state) {
  const unsigned workers = static_cast<unsigned>(state.range(0));
  const int32_t clientWidth = static_cast<int32_t>(state.range(1));
  const int32_t clientHeight = static_cast<int32_t>(state.range(2));
  SimulationState s = DefaultState();
  WindowlessHost host;
  RunInput in{clientWidth, clientHeight, DispersionRelation::Quadratic};
  in.realPart = true;
  for (auto _ : state) {
    initViewWindow(s);
    const std::shared_ptr<const ComputedRun> run = computeRun(s, in, host, workers);
    benchmark::DoNotOptimize(run->frames.data());
    if (run->realRows.size() != 240) state.SkipWithError("no real part");
  }
  state.counters["pairs/s"] = benchmark::Counter(
      240.0 * 51.0 * clientWidth * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputeSetWithRealPart)
    ->ArgNames({"workers", "CW", "CH"})
    ->Args({0, 1920, 1080})
    ->Args({1, 1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The default run as the window computes it (with the real part, on every core), alone
// or with its twin without dispersion (twin = 1: the run in the upper half of 1920 x
// 1080, the twin in the lower), in the travelling view or the lab frame (lab = 1). The
// bar: the twin costs at most the run's own time again.
void BM_ComputeSetWithTwin(benchmark::State& state) {
  SimulationState s = DefaultState();
  WindowlessHost host;
  RunInput in{1920, 1080, DispersionRelation::Quadratic};
  in.realPart = true;
  in.comparison = state.range(0) != 0 ? Comparison::Nondispersive : Comparison::None;
  in.frame = state.range(1) != 0 ? ViewFrame::Lab : ViewFrame::Comoving;
  for (auto _ : state) {
    initViewWindow(s);
    const std::shared_ptr<const ComputedRun> run = computeRun(s, in, host);
    benchmark::DoNotOptimize(run->frames.data());
    if (state.range(0) != 0 && (!run->twin || run->twin->realRows.size() != 240)) state.SkipWithError("no twin");
  }
  state.counters["pairs/s"] = benchmark::Counter(
      240.0 * 51.0 * 1920 * (state.range(0) != 0 ? 2 : 1) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputeSetWithTwin)
    ->ArgNames({"twin", "lab"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Sine-cosine pairs from extended phases to extended values, as the frame loop takes
// them: the x87 fsincos (target -1) beside each kernel target (0 baseline, 1 AVX2,
// 2 AVX-512). Phases up to 2^10 as in a default run, or about 10^11 as with proportionality
// 299792458.
void BM_SineCosine(benchmark::State& state) {
  const int target = static_cast<int>(state.range(0));
  const int exponent = static_cast<int>(state.range(1));
  constexpr size_t kCount = 4096;
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::vector<Extended> x(kCount);
  for (Extended& v : x) v = std::ldexp(static_cast<Extended>(unit(rng)), exponent);
  std::vector<double> h(kCount), l(kCount), sh(kCount), sl(kCount), ch(kCount), cl(kCount);
  // Both sum their sines and their cosines in order, as the frame loop does: two
  // columns of kCount / 2 terms at a time.
  constexpr size_t kHalf = kCount / 2;
  Extended sums[4] = {0, 0, 0, 0};
  if (target < 0) {
    state.SetLabel("fsincos");
    for (auto _ : state) {
      for (size_t i = 0; i < kHalf; ++i) {
        Extended s0, c0, s1, c1;
        sineCosineX87(x[i], s0, c0);
        sineCosineX87(x[kHalf + i], s1, c1);
        sums[0] = sums[0] + s0;
        sums[1] = sums[1] + c0;
        sums[2] = sums[2] + s1;
        sums[3] = sums[3] + c1;
      }
    }
  } else {
    const auto t = static_cast<SineCosineTarget>(target);
    state.SetLabel(sineCosineTargetName(t));
    if (!sineCosineTargetSupported(t)) {
      state.SkipWithError("target not supported by this CPU");
      return;
    }
    for (auto _ : state) {
      for (size_t i = 0; i < kCount; ++i) splitPhaseUnchecked(x[i], h[i], l[i]);
      if (!sineCosineDDOn(t, h.data(), l.data(), kCount, sh.data(), sl.data(), ch.data(), cl.data()))
        state.SkipWithError("irregular phases");
      sumTermsOfTwoColumns(sh.data(), sl.data(), ch.data(), cl.data(), kHalf, sums);
    }
  }
  Extended re = sums[0] + sums[2], im = sums[1] + sums[3];
  benchmark::DoNotOptimize(re);
  benchmark::DoNotOptimize(im);
  state.counters["pairs/s"] = benchmark::Counter(
      static_cast<double>(kCount) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SineCosine)
    ->ArgNames({"target", "log2x"})
    ->ArgsProduct({{-1, 0, 1, 2}, {10, 37}})
    ->Unit(benchmark::kMicrosecond);

void BM_UpdateParameters(benchmark::State& state) {
  SimulationState s;
  for (auto _ : state) {
    UpdateResult r = applyParameterTexts(s, kInitialParameterTexts, DispersionRelation::Quadratic, ",", ",");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_UpdateParameters)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ondrova
