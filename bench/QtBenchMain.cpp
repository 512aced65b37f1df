// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>

#include "render/Fonts.h"

// The main of the benchmarks that drive the window, on Qt's offscreen platform with the
// screen its target names (ONDROVA_BENCH_SCREEN), and with the window's own heap
// settings (app/main.cpp): one heap for every thread, and freed rows kept for the next
// run, so that a run measured after a run costs what it costs in the window.
int main(int argc, char** argv) {
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ONDROVA_BENCH_SCREEN);
  QApplication application(argc, argv);
  ondrova::render::registerFonts();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
