// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PlaybackClock.h"

#include <algorithm>
#include <iterator>

namespace ondrova {

namespace {

struct Speed {
  const char* text;
  // Ticks alternate between these two intervals: every frame is shown at its time,
  // 12.5 ms apart at x4, none skipped.
  int shortTick, longTick;
};
// Slowest first.
constexpr Speed kSpeeds[] = {
    {"×¼", 200, 200}, {"×½", 100, 100}, {"×1", 50, 50}, {"×2", 25, 25}, {"×4", 12, 13},
};
constexpr int kSpeedCount = static_cast<int>(std::size(kSpeeds));
constexpr int kNormalSpeed = 2;  // x1: a frame every 50 ms

}  // namespace

PlaybackClock::PlaybackClock() : speedIndex_(kNormalSpeed) {
  timer_.setInterval(kSpeeds[kNormalSpeed].shortTick);
  timer_.setTimerType(Qt::PreciseTimer);
}

const char* PlaybackClock::speedText() const { return kSpeeds[speedIndex_].text; }

void PlaybackClock::changeSpeed(int steps) {
  speedIndex_ = std::clamp(speedIndex_ + steps, 0, kSpeedCount - 1);
  longTick_ = false;
  // A new interval restarts a running timer: a speed that stays (a key held at x1/4)
  // leaves the tick that is due where it is.
  const int interval = kSpeeds[speedIndex_].shortTick;
  if (timer_.interval() != interval) timer_.setInterval(interval);
}

void PlaybackClock::reset() {
  speedIndex_ = kNormalSpeed;
  longTick_ = false;
  timer_.setInterval(kSpeeds[kNormalSpeed].shortTick);
}

// At x4 the ticks alternate 12 and 13 ms, 12.5 ms on average; the other speeds keep
// their interval and the timer its period.
void PlaybackClock::pace() {
  const Speed& speed = kSpeeds[speedIndex_];
  if (speed.shortTick == speed.longTick) return;
  longTick_ = !longTick_;
  timer_.setInterval(longTick_ ? speed.longTick : speed.shortTick);
}

}  // namespace ondrova
