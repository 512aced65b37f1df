// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When the run's control bar is on the screen and what it says: a move of the mouse
// during a run shows it, a rest of kBarRestMs hides it (not while its time line is
// dragged, nor while the pointer rests on the bar), and while it is shown it follows the player's state, its time written from
// the run's clock.

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "app/ControlBar.h"
#include "model/Velocities.h"

namespace ondrova {

class ControlBarPresenter : public QObject {
  Q_OBJECT

 public:
  // The bar hides when the mouse has rested this long.
  static constexpr int kBarRestMs = 3000;

  // What the player gives the bar: its state (the time is the presenter's to write) and
  // the clock of the run it is in. None while no run computed to its end is shown.
  struct RunState {
    BarState bar;
    RunClock clock;
  };
  using StateSource = std::function<std::optional<RunState>()>;

  // Every call from Qt into the presenter passes it (the player's guard).
  using Guard = std::function<void(const std::function<void()>&)>;

  // bar: hidden until a move; separator: the user's, for the time.
  ControlBarPresenter(ControlBar* bar, std::string separator, StateSource state,
                      Guard guard = [](const std::function<void()>& handler) { handler(); });

  bool shown() const;
  // The pointer moved to global (over the run view or the bar).
  void pointerMoved(QPoint global);
  // The player's state changed: a bar on the screen shows it.
  void refresh();
  void hide();
  // A new run is being computed: no bar until the mouse moves again once it is there.
  void beginRun();

 private:
  ControlBar* bar_;
  std::string separator_;
  StateSource state_;
  Guard guard_;
  QTimer restTimer_;        // hides the bar when the mouse rests
  FrameClockCursor clock_;  // the bar's time, from the frame shown before
  QPoint lastPointer_;      // where the mouse was last seen: a move must go somewhere
  bool pointerOnBar_ = false;  // the bar stays while the pointer rests on it
};

}  // namespace ondrova
