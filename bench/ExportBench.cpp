// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the default run (1280 x 720, 239 frames shown) as an animated GIF and as an
// H.264 MP4: the drawing of every frame by the frame painter and its encoding. The file's
// size is a counter. Targets: the GIF under 1 s and 3 MB, the MP4 under 2 s.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "export/Animation.h"

namespace ondrova {
namespace {

constexpr int32_t kCW = 1280;
constexpr int32_t kCH = 720;

// The default run, computed once.
const ComputedRun& DefaultRun() {
  static const std::shared_ptr<const ComputedRun> run = bench::ComputeDefaultRun(kCW, kCH);
  return *run;
}

void ExportDefaultRun(benchmark::State& st, const char* extension) {
  const ComputedRun& run = DefaultRun();
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("ondrova_export_bench_" + std::to_string(getpid()) + extension);
  for (auto _ : st) exporting::exportAnimation(run, {kCW, kCH, 1.0}, {}, path.string());
  st.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  st.counters["frames"] = static_cast<double>(run.frames.size() - 1);
  std::filesystem::remove(path);
}

void BM_ExportGif(benchmark::State& st) { ExportDefaultRun(st, ".gif"); }
BENCHMARK(BM_ExportGif)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportMp4(benchmark::State& st) { ExportDefaultRun(st, ".mp4"); }
BENCHMARK(BM_ExportMp4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ondrova
