// SPDX-License-Identifier: GPL-3.0-or-later
// The playback clock on its own: a key that leaves the speed where it is (Down at x1/4,
// held with auto-repeat) must not push back the tick that is due, or the run would stand
// still while the key is held. The speeds and the x4 pace are checked through the window
// in PlaybackControlTest.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "app/PlaybackClock.h"

namespace ondrova {
namespace {

TEST(PlaybackClock, ASpeedThatStaysLeavesTheDueTickWhereItIs) {
  PlaybackClock clock;
  clock.changeSpeed(-2);
  ASSERT_STREQ(clock.speedText(), "×¼");
  ASSERT_EQ(clock.timer().interval(), 200);
  clock.timer().start();
  QElapsedTimer since;
  since.start();
  QTest::qWait(100);
  clock.changeSpeed(-1);  // already the slowest
  const int remaining = clock.timer().remainingTime();
  // A machine that stalled past the tick cannot tell a restarted timer from one that
  // kept its period.
  if (since.elapsed() >= 190) GTEST_SKIP() << "stalled for " << since.elapsed() << " ms";
  EXPECT_STREQ(clock.speedText(), "×¼");
  // Kept: at most 100 ms left of the 200; restarted: more than 110.
  EXPECT_LE(remaining, 105);
}

}  // namespace
}  // namespace ondrova
