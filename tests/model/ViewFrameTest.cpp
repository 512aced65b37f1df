// SPDX-License-Identifier: GPL-3.0-or-later
// The lab frame and the twin without dispersion, over the four relations: what a class
// must see in the frames themselves (the envelope crossing the still screen at v_g, the
// ticks standing still, the twin's crests standing in its envelope beside the run's),
// and what the computation decides about a twin (the linear relation, the memory limit,
// the progress and a cancel).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FakeComputeHost.h"
#include "model/FrameSet.h"
#include "model/GridTicks.h"
#include "model/ParameterUpdate.h"
#include "model/RealPart.h"
#include "model/Twin.h"
#include "model/ViewFrame.h"
#include "model/ViewWindow.h"

namespace ondrova {
namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 300;

// Each relation with a constant that gives v_g ≈ 10 m/s at k0 = 6.5: over 8 s the packet
// crosses more than half of the 105 m wide screen, so the lab view steps at least once.
struct Relation {
  DispersionRelation relation;
  const char* constant;
};
constexpr Relation kRelations[] = {{DispersionRelation::Linear, "10"},
                                   {DispersionRelation::Quadratic, "0.77"},
                                   {DispersionRelation::DeepWater, "2600"},
                                   {DispersionRelation::Capillary, "6.84"}};

SimulationState StateFor(const Relation& r) {
  SimulationState s;
  const ParameterTexts texts = {"6", "7", r.constant, "50", "8", "6"};
  applyParameterTexts(s, texts, r.relation, ".", ".");
  initViewWindow(s);
  return s;
}

std::shared_ptr<const ComputedRun> ComputeFor(const Relation& r, ViewFrame frame, Comparison comparison,
                                              test::FakeComputeHost* hostOut = nullptr) {
  test::FakeComputeHost local(kWidth, kHeight, r.relation);
  test::FakeComputeHost& host = hostOut ? *hostOut : local;
  RunInput in = host.input;
  in.realPart = true;
  in.frame = frame;
  in.comparison = comparison;
  return computeRun(StateFor(r), in, host, 2);
}

double CentreColumn(const ComputedRun& run, int32_t j);

// The envelope's centre in a frame, in columns: the centroid of |ψ|² above its baseline
// over a quarter of the width on either side of where v_g·t puts it (the side lobes of
// equal amplitudes reach far; cut off alike on both sides they move the centroid nowhere).
double EnvelopeCentre(const ComputedRun& run, int32_t j) {
  const int32_t baseline = valueToRow(run.view, 0, run.clientHeight);
  double sum = 0, moment = 0;
  const FrameRow& row = run.frames[static_cast<size_t>(j)];
  const double expected = CentreColumn(run, j);
  const size_t from = static_cast<size_t>(std::max(0.0, expected - run.clientWidth / 4.0));
  const size_t to = static_cast<size_t>(std::min<double>(row.size(), expected + run.clientWidth / 4.0));
  for (size_t i = from; i < to; ++i) {
    const double w = std::max(0, baseline - row[i]);
    sum += w;
    moment += w * static_cast<double>(i);
  }
  return sum > 0 ? moment / sum : -1;
}

// Where the packet's centre v_g·t lies in frame j's own window, in columns.
double CentreColumn(const ComputedRun& run, int32_t j) {
  FrameClockCursor cursor;
  const FrameClock f = cursor.at(run.clock, j);
  const Extended x = run.velocities.group * f.simTime;
  return static_cast<double>(static_cast<Extended>(run.clientWidth) * (x - f.xMin) / (f.xMax - f.xMin));
}

// The crest nearest the envelope's centre: the middle of the columns within a third of
// a wavelength of the centre where Re ψ is highest (its smallest row).
double CrestNearCentre(const ComputedRun& run, int32_t j, double centre) {
  const FrameRow& real = run.realRows[static_cast<size_t>(j)];
  const double wavelength = 2 * M_PI / 6.5 * run.clientWidth / static_cast<double>(run.clock.xMax - run.clock.xMin);
  const int32_t from = std::max(1, static_cast<int32_t>(centre - wavelength / 3));
  const int32_t to = std::min(run.clientWidth - 1, static_cast<int32_t>(centre + wavelength / 3));
  int32_t best = INT32_MAX, first = -1, last = -1;
  for (int32_t i = from; i <= to; ++i) {
    const int32_t y = real[static_cast<size_t>(i)];
    if (y < best) best = y, first = last = i;
    else if (y == best) last = i;
  }
  return (first + last) / 2.0;
}

class ViewFrameOverRelations : public testing::TestWithParam<Relation> {};

TEST_P(ViewFrameOverRelations, TheLabFrameStandsStillAndStepsByWholeWidths) {
  const Relation r = GetParam();
  const auto lab = ComputeFor(r, ViewFrame::Lab, Comparison::None);
  const auto travelling = ComputeFor(r, ViewFrame::Comoving, Comparison::None);
  ASSERT_EQ(lab->frameCount(), 48);
  EXPECT_EQ(lab->frame, ViewFrame::Lab);
  // It starts where the travelling view starts.
  EXPECT_EQ(lab->frames[0], travelling->frames[0]);

  const double pixelsPerFrame = static_cast<double>(lab->velocities.group * lab->clock.timeStep * kWidth /
                                                    (lab->clock.xMax - lab->clock.xMin));
  std::vector<int32_t> ticks0, ticks;
  visibleTickColumns(*lab, 0, kWidth, ticks0);
  ASSERT_FALSE(ticks0.empty());
  int steps = 0;
  FrameClockCursor cursor;
  for (int32_t j = 0; j + 1 < lab->frameCount(); ++j) {
    // The packet is never lost: its centre is on the screen in every frame.
    const double centre = CentreColumn(*lab, j);
    EXPECT_GE(centre, 0) << "frame " << j;
    EXPECT_LT(centre, kWidth) << "frame " << j;
    visibleTickColumns(*lab, j, kWidth, ticks);
    EXPECT_EQ(ticks, ticks0) << "frame " << j;
    const FrameClock now = cursor.at(lab->clock, j);
    const FrameClock next = cursor.at(lab->clock, j + 1);
    if (now.xMin != next.xMin) {
      // One step of whole widths, in the direction of travel.
      ++steps;
      EXPECT_NEAR(static_cast<double>(next.xMax - next.xMin), static_cast<double>(now.xMax - now.xMin), 1e-9);
      const double widths = static_cast<double>((next.xMin - now.xMin) / (now.xMax - now.xMin));
      EXPECT_NEAR(widths, 1.0, 1e-12) << "frame " << j;
      continue;
    }
    // Between steps the envelope crosses the still screen by v_g per frame's time;
    // measured where it lies wholly on the screen.
    if (centre < 0.3 * kWidth || centre + pixelsPerFrame > 0.7 * kWidth) continue;
    EXPECT_NEAR(EnvelopeCentre(*lab, j + 1) - EnvelopeCentre(*lab, j), pixelsPerFrame, 1.0) << "frame " << j;
    // In the travelling view it stays where it is.
    EXPECT_NEAR(EnvelopeCentre(*travelling, j + 1), EnvelopeCentre(*travelling, j), 1.0) << "frame " << j;
  }
  EXPECT_GE(steps, 1);
}

TEST_P(ViewFrameOverRelations, TheTwinKeepsItsShapeBesideTheRun) {
  const Relation r = GetParam();
  for (const ViewFrame frame : {ViewFrame::Comoving, ViewFrame::Lab}) {
    const auto run = ComputeFor(r, frame, Comparison::Nondispersive);
    if (r.relation == DispersionRelation::Linear) {
      // The linear relation is its own twin: one run, the whole height.
      EXPECT_EQ(run->twinState, TwinState::SameAsRun);
      EXPECT_FALSE(run->twin);
      EXPECT_EQ(run->clientHeight, kHeight);
      continue;
    }
    ASSERT_EQ(run->twinState, TwinState::Computed);
    ASSERT_TRUE(run->twin);
    const ComputedRun& twin = *run->twin;
    EXPECT_EQ(run->clientHeight, kHeight / 2);
    EXPECT_EQ(twin.clientHeight, kHeight - kHeight / 2);
    ASSERT_EQ(twin.frameCount(), run->frameCount());
    ASSERT_TRUE(twin.hasRealPart(twin.frameCount() - 1));
    EXPECT_EQ(twin.dispersion, DispersionRelation::Linear);
    EXPECT_EQ(twin.velocities.phase, run->velocities.group);
    EXPECT_EQ(twin.velocities.group, run->velocities.group);
    EXPECT_EQ(twin.frame, frame);
    EXPECT_EQ(twin.clock.xMin, run->clock.xMin);
    EXPECT_EQ(twin.clock.drift, run->clock.drift);
    EXPECT_EQ(twin.view.yMax, run->view.yMax);  // as high as the run at t = 0
    // At t = 0 the twin is the run's packet.
    EXPECT_EQ(twin.frames[0], run->frames[0]);

    const double twinCrest0 = CrestNearCentre(twin, 0, EnvelopeCentre(twin, 0)) - EnvelopeCentre(twin, 0);
    const double runCrest0 = CrestNearCentre(*run, 0, EnvelopeCentre(*run, 0)) - EnvelopeCentre(*run, 0);
    double runSlip = 0;
    for (int32_t j = 0; j < run->frameCount(); ++j) {
      const double centre = CentreColumn(twin, j);
      if (centre < 0.3 * kWidth || centre > 0.7 * kWidth) continue;
      const double twinCentre = EnvelopeCentre(twin, j);
      // Level with the run's centre; its crests stand still in its envelope.
      EXPECT_NEAR(twinCentre, EnvelopeCentre(*run, j), 1.0) << "frame " << j;
      EXPECT_NEAR(CrestNearCentre(twin, j, twinCentre) - twinCentre, twinCrest0, 1.5) << "frame " << j;
      const double runCentre = EnvelopeCentre(*run, j);
      runSlip = std::max(runSlip, std::fabs(CrestNearCentre(*run, j, runCentre) - runCentre - runCrest0));
    }
    // While the run's crests slip through its envelope (the measure sees it).
    EXPECT_GT(runSlip, 3.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Relations, ViewFrameOverRelations, testing::ValuesIn(kRelations),
                         [](const testing::TestParamInfo<Relation>& info) {
                           std::string name(dispersionOf(info.param.relation).name);
                           std::erase(name, '-');
                           return name;
                         });

TEST(Twin, PlannedWithinTheMemoryLimit) {
  SimulationState s = StateFor(kRelations[1]);
  RunInput in{7680, 1080, DispersionRelation::Quadratic};
  in.realPart = true;
  EXPECT_EQ(planTwin(s, in).state, TwinState::NotAsked);
  in.comparison = Comparison::Nondispersive;
  EXPECT_EQ(planTwin(s, in).state, TwinState::Computed);  // 48 frames
  // The largest frame count whose twin fits, and one more.
  const int64_t perFrame = frameBytes(7680) + realPartFrameBytes(7680);
  const int64_t largest = kMaxFrameSetBytes / (2 * perFrame);
  for (const auto& [frames, state] : {std::pair{largest, TwinState::Computed}, std::pair{largest + 1, TwinState::BeyondMemory}}) {
    s.duration = static_cast<Extended>(frames);
    s.framesPerSecond = 1;
    ASSERT_TRUE(realPartFits(frames, 7680));  // the run alone keeps its real part
    EXPECT_EQ(planTwin(s, in).state, state) << frames;
  }
  // Without the real part the twin needs only its frames.
  in.realPart = false;
  EXPECT_EQ(planTwin(s, in).state, TwinState::Computed);
  in.dispersion = DispersionRelation::Linear;
  EXPECT_EQ(planTwin(s, in).state, TwinState::SameAsRun);
}

TEST(Twin, OneBarForBothAndACancelDuringTheTwin) {
  test::FakeComputeHost host(kWidth, kHeight, DispersionRelation::Quadratic);
  const auto run = ComputeFor(kRelations[1], ViewFrame::Comoving, Comparison::Nondispersive, &host);
  ASSERT_TRUE(run->twin);
  std::vector<int32_t> expected;
  expected.push_back(0);
  for (int32_t j = 0; j < 48; ++j) expected.push_back(j);
  expected.push_back(48);  // the twin's first report, at its own 0
  for (int32_t j = 0; j < 48; ++j) expected.push_back(48 + j);
  EXPECT_EQ(host.positions, expected);
  EXPECT_EQ(host.max, 96);
  EXPECT_FALSE(host.visible);
  EXPECT_EQ(host.log.back(), "hide");
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "hide"), 1);

  test::FakeComputeHost cancelling(kWidth, kHeight, DispersionRelation::Quadratic);
  // Past the run's 48 frames: the computation asks at least every 15 ms.
  cancelling.onPosition = [&](int32_t p) {
    if (p < 60) return;
    cancelling.cancel = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  };
  const auto cancelled = ComputeFor(kRelations[1], ViewFrame::Comoving, Comparison::Nondispersive, &cancelling);
  EXPECT_TRUE(cancelled->frames.empty());
  EXPECT_FALSE(cancelled->twin);
  EXPECT_FALSE(cancelled->hasRealPart(0));
  EXPECT_FALSE(cancelling.visible);
}

}  // namespace
}  // namespace ondrova
