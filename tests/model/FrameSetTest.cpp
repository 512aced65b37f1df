// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "Digits.h"
#include "FakeComputeHost.h"
#include "SequentialFrameSet.h"
#include "model/WindowlessHost.h"
#include "model/Complex.h"
#include "model/FrameSet.h"
#include "model/ViewWindow.h"

namespace ondrova {
namespace {

using test::Compute;
using test::Digits;
using test::FakeComputeHost;
using test::SequentialComputeSet;

// The parameters the panel starts with: quadratic dispersion.
SimulationState Defaults() {
  SimulationState s;
  s.kMin = 6;
  s.kMax = 7;
  s.proportionality = 1;
  s.waveCount = 50;
  // The step is derived from kMin, kMax and waveCount and is not kept in step by anything else, so
  // every test that changes one of them recomputes it, as here: (7 − 6) / 50 = 0.02.
  s.waveNumberStep = (s.kMax - s.kMin) / s.waveCount;
  // Forty seconds at six frames a second gives the 240 frames DefaultsAtFullHd expects.
  s.duration = 40;
  s.framesPerSecond = 6;
  // Quadratic drift per frame: (6 + 7) × 1 / 6 = 13/6 ≈ 2.1667; the linear scenario replaces it
  // with proportionality / framesPerSecond.
  s.drift = ((s.kMin + s.kMax) * s.proportionality) / s.framesPerSecond;
  return s;
}

TEST(ComputeSet, DefaultsAtFullHd) {
  SimulationState s = Defaults();
  initViewWindow(s);
  FakeComputeHost host(1920, 1080, false);
  // Terms are the wave numbers from kMin up to kMax: 50 steps of 0.02 from 6 to 7 give 51, both
  // ends counted.
  EXPECT_EQ(checkRunIsFeasible(s, 240, 1920).terms, 51);
  std::shared_ptr<const ComputedRun> run;
  // Compute hands back the error text, "" on success, and fills run.
  ASSERT_EQ(Compute(s, host, run), "");

  ASSERT_EQ(run->frames.size(), 240u);
  for (const FrameRow& row : run->frames) ASSERT_EQ(row.size(), 1920u);
  EXPECT_EQ(run->frames[0][960], 525);  // y = 51^2 where x = 0
  EXPECT_EQ(run->frames[0][0], 899);    // y = 4
  // The clock after 240 frames is not exactly 40 in extended precision, so it is compared to 21
  // digits.
  EXPECT_EQ(Digits(run->simTime, 21), "40.0000000000000000104");
  // The window's centre is (467.64… + 572.35…) / 2 = 520 = 240 × 13/6: the view has moved one
  // drift per frame from frame 0, where column 960 is x = 0.
  EXPECT_EQ(Digits(run->view.xMin, 21), "467.640122440170112022");
  EXPECT_EQ(Digits(run->view.xMax, 21), "572.359877559829886950");
  // What it was computed from and for, and frame 0's window for the clock.
  EXPECT_EQ(run->parameters.xMin, s.xMin);
  // The clock keeps frame 0's left edge and the drift, while view holds the window after the last
  // frame.
  EXPECT_EQ(run->clock.xMin, s.xMin);
  EXPECT_EQ(run->clock.drift, s.drift);
  EXPECT_EQ(run->view.yMax, s.yMax);
  EXPECT_EQ(run->clientWidth, 1920);
  EXPECT_EQ(run->clientHeight, 1080);

  // The bar's maximum is the frame count.
  EXPECT_EQ(host.max, 240);
  ASSERT_EQ(host.positions.size(), 241u);  // the reset to 0, then one per frame
  EXPECT_EQ(host.positions[0], 0);
  for (int32_t j = 0; j < 240; ++j) EXPECT_EQ(host.positions[static_cast<size_t>(j) + 1], j);
  // Bar maximum first, then show, then hide once the run is done; a failed run leaves out the
  // hide, as ParallelEqualsTheOneAfterAnotherOrder checks.
  EXPECT_EQ(host.log, (std::vector<std::string>{"max 240", "show", "hide"}));
  EXPECT_FALSE(host.visible);
}

TEST(ComputeSet, DefaultsAt1024x768) {
  SimulationState s = Defaults();
  // 1/6 s at 6 frames a second rounds up to exactly one frame.
  s.duration = 1.0L / 6;  // frame 0 is all this needs
  initViewWindow(s);
  FakeComputeHost host(1024, 768, false);
  std::shared_ptr<const ComputedRun> run;
  ASSERT_EQ(Compute(s, host, run), "");
  ASSERT_EQ(run->frames.size(), 1u);
  // Column 512 is the middle of 1024, the x = 0 column as 960 is at 1920 wide.
  EXPECT_EQ(run->frames[0][512], 374);
  EXPECT_EQ(run->frames[0][0], 640);
}

TEST(ComputeSet, FrameCountFromDurationAndResolution) {
  struct Case {
    Extended dur;
    size_t frames;
    int32_t lastPosition;
  };
  // The frame count is duration × rate rounded up: 40.1 × 6 = 240.6 gives 241, 40 × 6 = 240 gives
  // 240, 0.1 × 6 = 0.6 gives 1; the last bar position is the count minus one.
  for (const Case& c : {Case{40.1L, 241, 240}, Case{40, 240, 239}, Case{0.1L, 1, 0}}) {
    SimulationState s = Defaults();
    s.duration = c.dur;
    initViewWindow(s);
    // Three columns keep the 241-frame run cheap; only the count matters here.
    FakeComputeHost host(3, 768, false);
    std::shared_ptr<const ComputedRun> run;
    ASSERT_EQ(Compute(s, host, run), "");
    EXPECT_EQ(run->frames.size(), c.frames);
    EXPECT_EQ(host.positions.back(), c.lastPosition);
  }
}

// −0.1 × 6 = −0.6 rounds up to 0 frames: the run completes empty, with the window unmoved, bar
// maximum 0 and only the reset position.
TEST(ComputeSet, SlightlyNegativeRunHasNoFrames) {
  SimulationState s = Defaults();
  s.duration = -0.1L;
  initViewWindow(s);
  const Extended left = s.xMin;
  FakeComputeHost host(1024, 768, false);
  std::shared_ptr<const ComputedRun> run;
  ASSERT_EQ(Compute(s, host, run), "");
  EXPECT_TRUE(run->frames.empty());
  EXPECT_EQ(run->simTime, 0);
  EXPECT_EQ(run->view.xMin, left);
  EXPECT_EQ(host.max, 0);
  EXPECT_EQ(host.positions, std::vector<int32_t>{0});
  EXPECT_EQ(host.log, (std::vector<std::string>{"max 0", "show", "hide"}));
}

// −1 × 6 = −6 frames: setting the bar's maximum fails first, so nothing is shown, logged or made.
TEST(ComputeSet, NegativeFrameCountIsRefusedByTheBarWithNothingChanged) {
  SimulationState s = Defaults();
  s.duration = -1;
  initViewWindow(s);
  FakeComputeHost host(1024, 768, false);
  std::shared_ptr<const ComputedRun> run;
  EXPECT_EQ(Compute(s, host, run), "TProgressBar property out of range");
  EXPECT_EQ(run, nullptr);  // nothing made, not even as far as it came
  EXPECT_TRUE(host.log.empty());
}

TEST(ComputeSet, FlatCurvesWithOneTerm) {
  // Equal bounds give a step of 0 and kMin above kMax a step of −0.02; both are run as one term,
  // and every column of every frame lands on row 640.
  for (auto [kMin, kMax] : {std::pair{6.0L, 6.0L}, std::pair{7.0L, 6.0L}}) {
    SimulationState s = Defaults();
    s.kMin = kMin;
    s.kMax = kMax;
    s.waveNumberStep = (kMax - kMin) / s.waveCount;
    s.duration = 1;
    initViewWindow(s);
    EXPECT_EQ(checkRunIsFeasible(s, 6, 64).terms, 1);
    FakeComputeHost host(64, 768, false);
    std::shared_ptr<const ComputedRun> run;
    ASSERT_EQ(Compute(s, host, run), "");
    for (const FrameRow& row : run->frames)
      for (int32_t v : row) ASSERT_EQ(v, 640);
  }
}

TEST(ComputeSet, TermCounts) {
  SimulationState s = Defaults();
  EXPECT_EQ(checkRunIsFeasible(s, 240, 1920).terms, 51);
  // 2.5 waves give a step of 0.4, so 1 / 0.4 = 2.5 steps, counted as 3 terms; no view window is
  // needed for the check.
  s.waveCount = 2.5L;
  s.waveNumberStep = (s.kMax - s.kMin) / s.waveCount;
  EXPECT_EQ(checkRunIsFeasible(s, 240, 1920).terms, 3);
}

// Wave number 30000 at proportionality 299792458 drives the phases past 2^63 after frame 205; from
// then on the frames hold 640, the row a flat curve gives, instead of 384.
TEST(ComputeSet, PhasesBeyondTwoToThe63AddNothing) {
  SimulationState s = Defaults();
  s.proportionality = 299792458;
  s.kMin = s.kMax = 30000;
  s.waveCount = 1;
  s.waveNumberStep = 0;
  initViewWindow(s);
  // Eight columns keep the 240 frames cheap.
  FakeComputeHost host(8, 768, false);
  std::shared_ptr<const ComputedRun> run;
  ASSERT_EQ(Compute(s, host, run), "");
  ASSERT_EQ(run->frames.size(), 240u);
  for (size_t j = 0; j < 240; ++j)
    for (int32_t v : run->frames[j]) ASSERT_EQ(v, j <= 205 ? 384 : 640) << "frame " << j;
}

// Scenarios for the comparison with the one-after-another order, errors included.
struct Scenario {
  const char* name;
  // Applied to Defaults() before initViewWindow, so a scenario may change anything the window is
  // derived from.
  std::function<void(SimulationState&)> set;
  bool linear;
  int32_t clientWidth, clientHeight;
};

// The index order matters: OverflowScenarioFailsInsideTheSecondRow picks the overflow scenario as
// element 4.
std::vector<Scenario> Scenarios() {
  return {
      {"quadratic", [](SimulationState& s) { s.duration = 50; }, false, 301, 480},
      {"linear", [](SimulationState& s) { s.duration = 40; s.drift = s.proportionality / s.framesPerSecond; }, true, 257, 300},
      {"negative kMin",
       [](SimulationState& s) {
         s.kMin = -6;
         // The step follows the new kMin: (7 − (−6)) / 50 = 0.26.
         s.waveNumberStep = (s.kMax - s.kMin) / s.waveCount;
         s.duration = 10;
       },
       false, 200, 300},
      {"no waves", [](SimulationState& s) { s.waveCount = 0; }, false, 300, 300},
      {"phase overflow in the second frame, right part of the row", test::SetUpPhaseOverflow, true, 300, 200},
  };
}

// For each scenario and 1, 2 and 3 workers the parallel run must match the one-after-another run
// bit for bit: error text, frames as far as they came, clock and window.
TEST(ComputeSet, ParallelEqualsTheOneAfterAnotherOrder) {
  for (const Scenario& sc : Scenarios()) {
    for (unsigned workers : {1u, 2u, 3u}) {
      SimulationState s = Defaults();
      sc.set(s);
      // The overflow scenario is recognised by its name, so renaming it would drop the drift set
      // below.
      const bool drifts = std::string(sc.name).find("overflow") != std::string::npos;
      initViewWindow(s);
      if (drifts) s.drift = s.xMax;  // frame 1's window runs from about 0 to twice the width
      test::SequentialRun expected;
      const std::string expectedError =
          SequentialComputeSet(s, expected, sc.clientWidth, sc.clientHeight, sc.linear);
      FakeComputeHost host(sc.clientWidth, sc.clientHeight, sc.linear);
      std::shared_ptr<const ComputedRun> run;
      const std::string error = Compute(s, host, run, workers);

      SCOPED_TRACE(std::string(sc.name) + ", workers " + std::to_string(workers));
      EXPECT_EQ(error, expectedError);
      // A failed run as far as it came.
      ASSERT_NE(run, nullptr);
      EXPECT_EQ(run->frames, expected.frames);
      EXPECT_EQ(run->simTime, expected.simTime);
      EXPECT_EQ(run->view.xMin, expected.xMin);
      EXPECT_EQ(run->view.xMax, expected.xMax);
      EXPECT_EQ(host.visible, !error.empty());  // a failed run leaves the panel up
      // Index 0 is the reset; position p reports frame p − 1, and after an error the list ends at
      // the last finished frame.
      for (size_t p = 1; p < host.positions.size(); ++p)
        EXPECT_EQ(host.positions[p], static_cast<int32_t>(p) - 1);
    }
  }
}

TEST(ComputeSet, OverflowScenarioFailsInsideTheSecondRow) {
  // Guards the scenario above: the error must fall mid-row in a later frame.
  SimulationState s = Defaults();
  // Same setup as the scenario loop uses for the overflow case, with one worker by default.
  Scenarios()[4].set(s);
  initViewWindow(s);
  s.drift = s.xMax;
  FakeComputeHost host(300, 200, true);
  std::shared_ptr<const ComputedRun> run;
  EXPECT_EQ(Compute(s, host, run), "Floating point overflow");
  ASSERT_NE(run, nullptr);
  // The row table has six entries though only frames 0 and 1 were started; frames not reached stay
  // empty, as frames[5] shows.
  ASSERT_EQ(run->frames.size(), 6u);
  // Row 0 (the top, above any value a packet reaches) is never a computed column's row:
  // a 0 is a column the failure left unwritten.
  const FrameRow& second = run->frames[1];
  ASSERT_EQ(second.size(), 300u);
  EXPECT_EQ(std::count(run->frames[0].begin(), run->frames[0].end(), 0), 0);
  const auto firstUnwritten = std::find(second.begin(), second.end(), 0) - second.begin();
  // The failure falls in the right half of the row and before its last column, so both written and
  // unwritten columns are seen.
  EXPECT_GT(firstUnwritten, 150);
  EXPECT_LT(firstUnwritten, 299);
  EXPECT_EQ(std::count(second.begin() + firstUnwritten, second.end(), 0), 300 - firstUnwritten);
  EXPECT_TRUE(run->frames[5].empty());
  // The reset and frame 0 only: frame 1 failed and was never reported.
  EXPECT_EQ(host.positions, (std::vector<int32_t>{0, 0}));
}

TEST(ComputeSet, AColumnWhosePlaceOverflowsFailsThereWithTheColumnsBeforeItKept) {
  // Columns are computed two at a time: the place x = i * width / clientWidth + xMin overflows
  // first in the second column of a pair (3) or in the first (2).
  struct Case {
    Extended width;
    int32_t firstFailing;
  };
  // Near the extended maximum of about 1.19e4932, i × width overflows before the division: 3 ×
  // 0.4e4932 = 1.2e4932 while 2 × 0.4e4932 fits, and 2 × 0.7e4932 = 1.4e4932 while 1 × 0.7e4932
  // fits.
  for (const Case& c : {Case{0.4e4932L, 3}, Case{0.7e4932L, 2}}) {
    for (unsigned workers : {1u, 2u}) {
      SimulationState s = Defaults();
      s.duration = 1;
      initViewWindow(s);
      // Set after initViewWindow so that the width is exactly c.width and the place starts at 0.
      s.xMin = 0;
      s.xMax = c.width;
      test::SequentialRun expected;
      const std::string expectedError = SequentialComputeSet(s, expected, 300, 200, false);
      FakeComputeHost host(300, 200, false);

      SCOPED_TRACE("first failing column " + std::to_string(c.firstFailing) + ", workers " +
                   std::to_string(workers));
      std::shared_ptr<const ComputedRun> run;
      EXPECT_EQ(Compute(s, host, run, workers), "Floating point overflow");
      EXPECT_EQ(expectedError, "Floating point overflow");
      ASSERT_NE(run, nullptr);
      EXPECT_EQ(run->frames, expected.frames);
      // Unwritten columns are 0, a row no computed column reaches.
      const FrameRow& first = run->frames[0];
      ASSERT_EQ(first.size(), 300u);
      // From the failing column to the end every value is 0, and before it none is.
      EXPECT_EQ(std::count(first.begin() + c.firstFailing, first.end(), 0), 300 - c.firstFailing);
      EXPECT_EQ(std::count(first.begin(), first.begin() + c.firstFailing, 0), 0);
    }
  }
}

// Refusals come from checks made before any frame exists, each with its cause in the panel's
// language.
TEST(ComputeSet, RefusesRunsThatCannotFinishWithTheirCause) {
  const std::string neverEnds = "Summan över vågtalen tar aldrig slut: vågtalssteget (Max − Min) / antal vågor ";
  const std::string negativeStep =
      neverEnds + "är negativt, så vågtalet går från Min bort från Max. Välj Min under Max och ett positivt antal vågor";
  // With 1e30 waves the step is 1e-30, and 6 + 1e-30 rounds back to 6 in extended precision.
  const std::string tooSmall =
      neverEnds + "är så litet att vågtalet inte ändras när steget läggs till. Minska antalet vågor";
  const auto memory = [](const char* frames, const char* columns, const char* megabytes) {
    return std::string("Körningen har ") + frames + " bilder med " + columns + " var och behöver " +
           megabytes + " MB minne, mer än de högst 1\u00A0024 MB som bilderna får ta. Minska längden eller upplösningen";
  };
  // The step is recomputed from the new wave count, as Defaults derives it.
  const auto waves = [](Extended n) {
    return [n](SimulationState& s) {
      s.waveCount = n;
      s.waveNumberStep = (s.kMax - s.kMin) / s.waveCount;
    };
  };
  const auto frames = [](Extended dur, Extended res) {
    return [dur, res](SimulationState& s) {
      s.duration = dur;
      s.framesPerSecond = res;
      s.kMax = s.kMin;  // one term: only the memory can be too much
      s.waveNumberStep = 0;
    };
  };
  struct Case {
    const char* name;
    std::function<void(SimulationState&)> set;
    int32_t clientWidth;
    std::string text;
  };
  // Frame counts are duration × 6, so 1e7 seconds give 60 000 000 frames and 1e12 seconds a count
  // beyond 32 bits; 240 × 1920 × 30 001 = 13 824 460 800 pairs exceeds the 13 000 000 000 bound,
  // with a step of 1/30000 giving 30 001 terms.
  const Case cases[] = {
      {"negative number of waves", waves(-5), 1920, negativeStep},
      {"Min above Max, fewer than one wave",
       [](SimulationState& s) {
         s.kMin = 7;
         s.kMax = 6;
         s.waveCount = 0.5L;
         s.waveNumberStep = (s.kMax - s.kMin) / s.waveCount;
       },
       1920, negativeStep},
      {"step too small to move k", waves(1e30L), 1920, tooSmall},
      {"too many terms", waves(2'000'000), 1920,
       "Varje summa över vågtalen skulle få omkring 2\u00A0000\u00A0000 termer, en per vågtal från Min till Max, "
       "men högst 1\u00A0000\u00A0000 kan beräknas. Minska antalet vågor"},
      {"too many terms, far too many", waves(1e17L), 1920,
       "Varje summa över vågtalen skulle få omkring 1E17 termer, en per vågtal från Min till Max, "
       "men högst 1\u00A0000\u00A0000 kan beräknas. Minska antalet vågor"},
      {"too much work", [](SimulationState& s) { s.waveNumberStep = 1.0L / 30000; }, 1920,
       "Körningen kräver 240 bilder × 1\u00A0920 kolumner × 30\u00A0001 termer = 13\u00A0824\u00A0460\u00A0800 par av sinus "
       "och cosinus, fler än de högst 13\u00A0000\u00A0000\u00A0000 som hinner beräknas inom rimlig tid. Minska "
       "antalet vågor, längden eller upplösningen"},
      {"too many frames", [](SimulationState& s) { s.duration = 1e7; }, 1920,
       memory("60\u00A0000\u00A0000", "1\u00A0920 punkter", "450\u00A0440")},
      {"frame count beyond 32 bits", [](SimulationState& s) { s.duration = 1e12; }, 1920,
       memory("6\u00A0000\u00A0000\u00A0000\u00A0000", "1\u00A0920 punkter", "45\u00A0043\u00A0945\u00A0313")},
      {"frames without columns", [](SimulationState& s) { s.duration = 1e8; }, 0,
       memory("600\u00A0000\u00A0000", "0 punkter", "100\u00A0709")},
      {"narrow, one frame beyond the memory", frames(5'162'221, 1), 1,
       memory("5\u00A0162\u00A0221", "1 punkt", "1\u00A0025")},
      {"wide, one frame beyond the memory", frames(136'401, 1), 1920,
       memory("136\u00A0401", "1\u00A0920 punkter", "1\u00A0025")},
  };
  for (const Case& c : cases) {
    SimulationState s = Defaults();
    c.set(s);
    initViewWindow(s);
    FakeComputeHost host(c.clientWidth, 1080, false);
    std::shared_ptr<const ComputedRun> run;
    EXPECT_EQ(Compute(s, host, run), c.text) << c.name;
    EXPECT_EQ(run, nullptr) << c.name;  // refused before anything was made
    // A refused run never reaches the host: no bar maximum, no show, no position.
    EXPECT_TRUE(host.log.empty()) << c.name;
    EXPECT_TRUE(host.positions.empty()) << c.name;
  }
  // One frame fewer passes, narrow or wide.
  SimulationState s = Defaults();
  // frames(1, 1) leaves one term, so these calls test only the memory bound, one frame below each
  // refused count.
  frames(1, 1)(s);
  EXPECT_NO_THROW(checkRunIsFeasible(s, 5'162'220, 1));
  EXPECT_NO_THROW(checkRunIsFeasible(s, 136'400, 1920));
}

// Every host refuses a negative frame count as the bar does, the windowless one too,
// and nothing changes.
TEST(ComputeSet, TheWindowlessHostRefusesANegativeFrameCount) {
  SimulationState s = Defaults();
  s.duration = -1;
  initViewWindow(s);
  WindowlessHost host;
  std::shared_ptr<const ComputedRun> unfinished;
  try {
    (void)computeRun(s, {1024, 768, DispersionRelation::Quadratic}, host, 0, &unfinished);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "TProgressBar property out of range");
  }
  EXPECT_EQ(unfinished, nullptr);
}

// A cancel leaves the run as one without frames, whenever it comes.
TEST(ComputeSet, ACancelEndsTheRunWithoutFrames) {
  // −1 cancels before the first frame; 0 and 3 cancel once the bar reports that frame.
  for (const int32_t cancelAfter : {-1, 0, 3}) {  // -1: before the first frame is done
    SimulationState s = Defaults();
    s.waveCount = 5000;  // about a second of work: a cancel always finds it running
    // 5000 waves give a step of 0.0002 and 5001 terms per column.
    s.waveNumberStep = (s.kMax - s.kMin) / s.waveCount;
    initViewWindow(s);
    const Extended left = s.xMin, right = s.xMax;
    FakeComputeHost host(1920, 1080, false);
    host.cancel = cancelAfter < 0;
    host.onPosition = [&](int32_t j) {
      if (j == cancelAfter) host.cancel = true;
    };
    SCOPED_TRACE("cancel after frame " + std::to_string(cancelAfter));
    std::shared_ptr<const ComputedRun> run;
    // A cancel is not an error: Compute returns "".
    ASSERT_EQ(Compute(s, host, run, 2), "");
    EXPECT_TRUE(run->frames.empty());
    EXPECT_TRUE(run->realRows.empty());
    EXPECT_EQ(run->simTime, 0);
    // The window returns to its state before the run, unlike a finished run, where view holds the
    // last frame's window.
    EXPECT_EQ(run->view.xMin, left);
    EXPECT_EQ(run->view.xMax, right);
    EXPECT_FALSE(host.visible);
    EXPECT_EQ(host.log.back(), "hide");
    EXPECT_GT(host.serves, 0);
    EXPECT_LT(host.positions.back(), 200);  // far from the last of 240 frames
  }
}

}  // namespace
}  // namespace ondrova
