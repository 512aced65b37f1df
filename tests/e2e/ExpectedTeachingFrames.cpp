// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the screen must show of the teaching views in a default run on a client
// area of the given size (in device pixels), for every frame playback shows: the rows of
// the real part, of its envelope above and below, and the markers' columns. The
// end-to-end test finds the frame on its screenshot among these and checks it.
//
//   ondrova_expected_teaching_frames clientWidth clientHeight [length in seconds]
//   -> "frames N", then per frame j: "frame j", "real ...", "upper ...", "lower ...",
//      "markers PHASE GROUP" (-1 for none)

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "model/FrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/Velocities.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"

namespace {

void PrintRow(const char* name, const std::vector<int32_t>& row) {
  std::printf("%s", name);
  for (int32_t v : row) std::printf(" %d", v);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s clientWidth clientHeight [length]\n", argv[0]);
    return 2;
  }
  using namespace ondrova;
  const int32_t clientWidth = std::atoi(argv[1]);
  const int32_t clientHeight = std::atoi(argv[2]);
  SimulationState s;
  ParameterTexts texts = kInitialParameterTexts;
  texts[durationText] = argc > 3 ? argv[3] : "40";
  applyParameterTexts(s, texts, DispersionRelation::Quadratic, ".", ".");
  initViewWindow(s);
  WindowlessHost host;
  RunInput in{clientWidth, clientHeight, DispersionRelation::Quadratic};
  in.realPart = true;
  const std::shared_ptr<const ComputedRun> run = computeRun(s, in, host);
  const ComputedRun& t = *run;
  const int32_t N = t.frameCount();
  std::printf("frames %d\n", N);
  FrameClockCursor cursor;
  for (int32_t j = 0; j + 1 < N; ++j) {
    if (!t.hasRealPart(j)) return 1;
    std::printf("frame %d\n", j);
    PrintRow("real", t.realRows[static_cast<size_t>(j)]);
    PrintRow("upper", t.upperRows[static_cast<size_t>(j)]);
    PrintRow("lower", t.lowerRows[static_cast<size_t>(j)]);
    const MarkerColumns m = markerColumnsAt(t.velocities, cursor.at(t.clock, j), clientWidth);
    std::printf("markers %d %d\n", m.phase.value_or(-1), m.group.value_or(-1));
  }
  return 0;
}
