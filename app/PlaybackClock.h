// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How fast a run plays: the speed, x1/4 .. x4, and the timer whose ticks show its frames,
// paced so that every frame is shown at its time.

#include <QTimer>

namespace ondrova {

class PlaybackClock {
 public:
  // The timer at x1, precise: at x4 a tick is 12 or 13 ms.
  PlaybackClock();

  QTimer& timer() { return timer_; }
  const QTimer& timer() const { return timer_; }

  // The current speed's text: "×1" ...
  const char* speedText() const;
  // Faster when positive, within x1/4 .. x4.
  void changeSpeed(int steps);
  // x1 again, as every run starts.
  void reset();
  // Once a tick, before its frame: sets the interval to the next tick.
  void pace();

 private:
  QTimer timer_;
  int speedIndex_;
  bool longTick_ = false;  // x4 alternates ticks of 12 and 13 ms
};

}  // namespace ondrova
