// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the screen must show at the end of a default run on a client area of the
// given size (in device pixels), optionally with another run length: the curve rows of
// the last frame shown and the columns of its ticks. The end-to-end test compares its
// screenshot with these.
//
//   ondrova_expected_frame clientWidth clientHeight [length in seconds]
//   -> "frames N", "frame J", "rows r0 r1 ...", "ticks c0 c1 ..."

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "model/FrameSet.h"
#include "model/GridTicks.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"


int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s clientWidth clientHeight [length]\n", argv[0]);
    return 2;
  }
  const int32_t clientWidth = std::atoi(argv[1]);
  const int32_t clientHeight = std::atoi(argv[2]);
  using namespace ondrova;
  const std::string length = argc > 3 ? argv[3] : "40";
  SimulationState s;
  ParameterTexts texts = kInitialParameterTexts;
  texts[durationText] = length;
  applyParameterTexts(s, texts, DispersionRelation::Quadratic, ".", ".");
  initViewWindow(s);
  WindowlessHost host;
  const std::shared_ptr<const ComputedRun> run =
      computeRun(s, {clientWidth, clientHeight, DispersionRelation::Quadratic}, host);
  const int32_t N = run->frameCount();
  const int32_t j = N - 2;
  std::printf("frames %d\nframe %d\nrows", N, j);
  for (int32_t v : run->frames[static_cast<size_t>(j)]) std::printf(" %d", v);
  std::vector<int32_t> ticks;
  visibleTickColumns(*run, j, clientWidth, ticks);
  std::printf("\nticks");
  for (int32_t c : ticks) std::printf(" %d", c);
  std::printf("\n");
  return 0;
}
