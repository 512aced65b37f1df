// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the live controls do: K and the control bar's button open and close them over a
// run computed to its end; each change is read and checked as the panel and a start
// would (model/LiveChange.h), refused with one line that says why, or computed in the
// background (LiveComputation) while the old run plays. The new run then takes the old
// one's place at the same simulated time, and the panel's texts and choices follow.

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "app/LiveComputation.h"
#include "app/LiveControls.h"
#include "model/LiveChange.h"

class QKeyEvent;

namespace ondrova {

class Player;

class LivePresenter : public QObject {
  Q_OBJECT

 public:
  // What the window lends the controls.
  struct Host {
    Player& player;
    std::string separator;
    // Every call from Qt into our handlers passes here.
    std::function<void(const std::function<void()>&)> guard;
    // The window's parameters as the panel's texts and choices made them, and those texts.
    std::function<const SimulationState&()> state;
    std::function<ParameterTexts()> texts;
    // What a run of relation and amplitudes is computed with, for the run's geometry.
    std::function<RunInput(DispersionRelation, Amplitudes)> runInput;
    // The panel shows a run's texts and choices (one update).
    std::function<void(DispersionRelation, const ParameterTexts&, Amplitudes)> showOnPanel;
  };
  explicit LivePresenter(Host host, QObject* parent = nullptr);
  ~LivePresenter() override;

  // K: opens the controls over a run computed to its end, or closes them.
  void toggle();
  bool shown() const;
  // The run ends (Esc, a new start): the controls close and a change at work is dropped.
  void end();
  // A key the focused control uses itself (arrows, Page Up/Down, Home, End) while the
  // focus is on the controls: the run's commands leave it be.
  bool takesKey(const QKeyEvent& event) const;
  // Whether a change is being computed.
  bool computing() const { return computation_.busy(); }
  // The strip, for the player's layout and the tests.
  LiveControls& controls() { return *controls_; }
  // Workers of the background computation (0: one per core).
  void setWorkers(unsigned workers) { workers_ = workers; }

 signals:
  // A changed run is on the screen.
  void runChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void change(LiveControl control, const LiveValues& values);
  void showRun(std::shared_ptr<const ComputedRun> run);
  // The strip shows the values asked for last, on scales around the present run.
  void showAccepted();

  Host host_;
  LiveControls* controls_;
  LiveComputation computation_;
  unsigned workers_ = 0;
  // The last change taken: its values and texts; a refused one goes back to these.
  LiveValues accepted_;
  ParameterTexts acceptedTexts_;
  LiveControls::Scales acceptedScales_;
};

}  // namespace ondrova
