// TTimer: never re-entered, no piled-up ticks, Enabled re-assigned leaves the period
// alone.

#include <gtest/gtest.h>

#include <QThread>

#include "WidgetSupport.h"

namespace ondrova::platform {
namespace {

TEST(Timer, IsNeverReenteredByANestedEventLoop) {
  TTimer timer(nullptr);
  timer.SetInterval(2);
  int depth = 0, deepest = 0, ticks = 0;
  timer.OnTimer = [&](TObject* sender) {
    EXPECT_EQ(sender, &timer);
    ++ticks;
    deepest = std::max(deepest, ++depth);
    if (ticks == 1) {
      for (int i = 0; i < 30; ++i) {  // an event loop inside the handler, many periods long
        QThread::msleep(2);
        Application->ProcessMessages();
      }
    }
    --depth;
  };
  ASSERT_TRUE(test::ServeUntil([&] { return ticks >= 3; }));
  EXPECT_EQ(deepest, 1);
}

TEST(Timer, TicksThatFellDueDuringALongHandlerAreNotMadeUp) {
  TTimer timer(nullptr);
  timer.SetInterval(1);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    if (++ticks == 1) QThread::msleep(40);  // forty periods
  };
  ASSERT_TRUE(test::ServeUntil([&] { return ticks >= 1; }));
  Application->ProcessMessages();
  EXPECT_LE(ticks, 2);
}

TEST(Timer, AssigningTheHeldEnabledValueDoesNotRestartThePeriod) {
  TTimer timer(nullptr);
  timer.SetInterval(30);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) { ++ticks; };
  // Were each assignment a restart, no period would ever run out.
  EXPECT_TRUE(test::ServeUntil([&] {
    timer.SetEnabled(true);
    return ticks > 0;
  }));
}

TEST(Timer, DisabledItStaysQuiet) {
  TTimer timer(nullptr);
  timer.SetInterval(1);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    ++ticks;
    timer.SetEnabled(false);
  };
  ASSERT_TRUE(test::ServeUntil([&] { return ticks > 0; }));
  for (int i = 0; i < 10; ++i) {
    QThread::msleep(2);
    Application->ProcessMessages();
  }
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(timer.Enabled());
}

}  // namespace
}  // namespace ondrova::platform
