// SPDX-License-Identifier: GPL-3.0-or-later
// Time under the user's hand and the teaching views, while a run plays (the parameter
// panel hidden): Left and Right step a frame back or forward (Shift: ten), pausing
// first; Up and Down change the speed through x1/4 .. x4; R switches between the
// squared modulus and the real part, M turns the velocity markers on and off, F1 shows
// the keys. Once one of them is used, a line at the top left shows the frame, its time
// and the speed. The panel's pairs choose the view and the markers as well.

#include <QKeyEvent>
#include <algorithm>

#include "app/MainWindow.h"

namespace ondrova {

namespace {

struct Speed {
  const char* text;
  // Ticks alternate between these two intervals: every frame is shown at its time,
  // 12.5 ms apart at x4, none skipped.
  int shortTick, longTick;
};
constexpr Speed kSpeeds[MainWindow::kSpeedCount] = {
    {"×¼", 200, 200}, {"×½", 100, 100}, {"×1", 50, 50}, {"×2", 25, 25}, {"×4", 12, 13},
};

}  // namespace

const char* MainWindow::speedText(int index) { return kSpeeds[std::clamp(index, 0, kSpeedCount - 1)].text; }

void MainWindow::chooseModulusView() {
  state_.teaching.view = WaveView::Modulus;
  showTeachingChoices();
}

void MainWindow::chooseRealView() {
  state_.teaching.view = WaveView::RealPart;
  showTeachingChoices();
}

void MainWindow::chooseMarkersOff() {
  state_.teaching.markers = false;
  showTeachingChoices();
}

void MainWindow::chooseMarkersOn() {
  state_.teaching.markers = true;
  showTeachingChoices();
}

// The pairs show what is chosen, by the panel or by the keys during the run.
void MainWindow::showTeachingChoices() {
  const bool real = state_.teaching.view == WaveView::RealPart;
  modulusViewButton->setChecked(!real);
  realViewButton->setChecked(real);
  markersOffButton->setChecked(!state_.teaching.markers);
  markersOnButton->setChecked(state_.teaching.markers);
}

// Every run starts at today's speed, without the playback lines.
void MainWindow::resetPlaybackControls() {
  speedIndex_ = kNormalSpeed;
  timeLineShown_ = false;
  keyBoxShown_ = false;
  longTick_ = false;
  playbackTimer.setInterval(kSpeeds[kNormalSpeed].shortTick);
}

bool MainWindow::playbackKey(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool plain = !(modifiers & ~Qt::ShiftModifier);
  if (!plain) return false;
  const int step = (modifiers & Qt::ShiftModifier) ? 10 : 1;
  switch (event->key()) {
    case Qt::Key_Left:
      stepFrames(-step);
      return true;
    case Qt::Key_Right:
      stepFrames(step);
      return true;
    case Qt::Key_Up:
      changeSpeed(1);
      return true;
    case Qt::Key_Down:
      changeSpeed(-1);
      return true;
    case Qt::Key_R:
      toggleView();
      return true;
    case Qt::Key_M:
      toggleMarkers();
      return true;
    case Qt::Key_F1:
      toggleKeyBox();
      return true;
    default:
      return false;
  }
}

// From the frame on the screen (the one before Frame); the run is held afterwards, and
// Pause goes on from there. Stepping onto the last frame playback shows ends the run as
// a tick would, with the end message.
void MainWindow::stepFrames(int count) {
  timeLineShown_ = true;
  const int64_t N = static_cast<int64_t>(state_.frames.size());
  if (!computedRun_ || N == 0 || showingFrame_) return;
  state_.paused = true;
  const int64_t last = std::max<int64_t>(N - 2, 0);
  const int64_t target = std::clamp<int64_t>(int64_t{state_.nextFrame} - 1 + count, 0, last);
  showFrameNow(static_cast<int32_t>(target));
  if (state_.nextFrame >= N - 1) {
    endRun();
  } else if (!playbackTimer.isActive()) {
    playbackTimer.start();
  }
}

void MainWindow::changeSpeed(int steps) {
  timeLineShown_ = true;
  speedIndex_ = std::clamp(speedIndex_ + steps, 0, kSpeedCount - 1);
  longTick_ = false;
  const int interval = kSpeeds[speedIndex_].shortTick;
  if (playbackTimer.interval() != interval) playbackTimer.setInterval(interval);
  redrawShownFrame();
}

void MainWindow::toggleView() {
  timeLineShown_ = true;
  state_.teaching.view = state_.teaching.view == WaveView::Modulus ? WaveView::RealPart : WaveView::Modulus;
  showTeachingChoices();
  redrawShownFrame();
}

void MainWindow::toggleMarkers() {
  timeLineShown_ = true;
  state_.teaching.markers = !state_.teaching.markers;
  showTeachingChoices();
  redrawShownFrame();
}

void MainWindow::toggleKeyBox() {
  timeLineShown_ = true;
  keyBoxShown_ = !keyBoxShown_;
  redrawShownFrame();
}

render::PlaybackOverlay MainWindow::playbackOverlay() const {
  render::PlaybackOverlay overlay;
  overlay.timeLine = timeLineShown_;
  overlay.speed = kSpeeds[speedIndex_].text;
  overlay.lastFrame = static_cast<int32_t>(std::max<int64_t>(static_cast<int64_t>(state_.frames.size()) - 2, 0));
  overlay.keyBox = keyBoxShown_;
  return overlay;
}

void MainWindow::showFrameNow(int32_t j) {
  showingFrame_ = true;
  const struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{showingFrame_};
  state_.nextFrame = j;
  painter_.setPlaybackOverlay(playbackOverlay());
  painter_.drawFrame(backBuffer_, state_, runGeometry_);
  runView->showFrame(backBuffer_);
  state_.nextFrame = j + 1;
}

// What a key changed shows at once, also while held or after the end (whose message
// stays); before the first frame of a run nothing is on the screen to change.
void MainWindow::redrawShownFrame() {
  const int64_t N = static_cast<int64_t>(state_.frames.size());
  const int64_t shown = int64_t{state_.nextFrame} - 1;
  if (!computedRun_ || showingFrame_ || shown < 0 || shown >= N) return;
  showFrameNow(static_cast<int32_t>(shown));
  if (!playbackTimer.isActive() && state_.nextFrame >= N - 1) runView->showEndMessage();
}

// At x4 the ticks alternate 12 and 13 ms, 12.5 ms on average; the other speeds keep
// their interval and the timer its period.
void MainWindow::paceTimer() {
  const Speed& speed = kSpeeds[speedIndex_];
  if (speed.shortTick == speed.longTick) return;
  longTick_ = !longTick_;
  playbackTimer.setInterval(longTick_ ? speed.longTick : speed.shortTick);
}

}  // namespace ondrova
