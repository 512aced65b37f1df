// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ControlBarPresenter.h"

#include <QCursor>

#include "model/Quantity.h"

namespace ondrova {

ControlBarPresenter::ControlBarPresenter(ControlBar* bar, std::string separator, StateSource state, Guard guard)
    : bar_(bar), separator_(std::move(separator)), state_(std::move(state)), guard_(std::move(guard)) {
  bar_->hide();
  restTimer_.setSingleShot(true);
  restTimer_.setInterval(kBarRestMs);
  connect(&restTimer_, &QTimer::timeout, this, [this] {
    guard_([this] {
      if (bar_->dragging() || pointerOnBar_)
        restTimer_.start();
      else
        hide();
    });
  });
  connect(bar_, &ControlBar::pointerMoved, this, [this](QPoint global) { guard_([this, global] { pointerMoved(global); }); });
  connect(bar_, &ControlBar::pointerLeft, this, [this] { pointerOnBar_ = false; });
}

bool ControlBarPresenter::shown() const { return bar_->isVisible(); }

// Only a move shows the bar: a pointer that rests where it was when the run started
// (a run started by a key, or by a click) leaves the frames as they are.
void ControlBarPresenter::pointerMoved(QPoint global) {
  if (global == lastPointer_) return;
  lastPointer_ = global;
  if (!state_()) return;  // never over the frames while they are computed
  restTimer_.start();
  if (!bar_->isVisible()) {
    bar_->show();
    bar_->raise();
    refresh();
  }
  pointerOnBar_ = bar_->rect().contains(bar_->mapFromGlobal(global));
}

void ControlBarPresenter::refresh() {
  if (!bar_->isVisible()) return;
  std::optional<RunState> state = state_();
  if (!state) return;
  // From the frame shown last, not from the first: this runs at every tick.
  state->bar.time =
      QString::fromStdString(quantityText(clock_.at(state->clock, state->bar.frame).simTime, Unit::Second, separator_));
  bar_->showState(state->bar);
}

void ControlBarPresenter::hide() {
  restTimer_.stop();
  pointerOnBar_ = false;
  bar_->hide();
}

void ControlBarPresenter::beginRun() {
  hide();
  lastPointer_ = QCursor::pos();
}

}  // namespace ondrova
