// SPDX-License-Identifier: GPL-3.0-or-later
// Time under the user's hand and the teaching views while a run plays: Left and Right
// step a frame back or forward (Shift: ten), pausing first; Up and Down change the
// speed through x1/4 .. x4; R switches between the squared modulus and the real part,
// M turns the velocity markers on and off, F1 shows the keys. Once one of them is used,
// a line at the top left shows the frame, its time and the speed.

#include "app/Player.h"

#include <QKeyEvent>
#include <algorithm>
#include <array>
#include <vector>

#include "app/RunView.h"

namespace ondrova {

namespace {

struct Speed {
  const char* text;
  // Ticks alternate between these two intervals: every frame is shown at its time,
  // 12.5 ms apart at x4, none skipped.
  int shortTick, longTick;
};
constexpr Speed kSpeeds[Player::kSpeedCount] = {
    {"×¼", 200, 200}, {"×½", 100, 100}, {"×1", 50, 50}, {"×2", 25, 25}, {"×4", 12, 13},
};

constexpr Qt::KeyboardModifiers kAnyModifiers = Qt::KeyboardModifierMask;
constexpr Qt::KeyboardModifiers kNone{};

// The keys of a run, in the key box's order. Esc, Pause and Ctrl+S work on the panel too.
const std::array<KeyBinding, 13> kKeyBindings = {{
    {Qt::Key_Pause, kNone, kAnyModifiers, KeyAction::Pause, 0, false, "Pause", "paus / fortsätt"},
    {Qt::Key_Home, kNone, kAnyModifiers, KeyAction::Replay, 0, true, "Home", "från början"},
    {Qt::Key_Escape, kNone, kAnyModifiers, KeyAction::BackToPanel, 0, false, "Esc", "tillbaka till panelen"},
    {Qt::Key_S, Qt::ControlModifier, kAnyModifiers & ~Qt::ControlModifier, KeyAction::Save, 0, false, "Ctrl+S",
     "spara som animation"},
    {Qt::Key_Left, kNone, kNone, KeyAction::Step, -1, true, "← →", "en bild bakåt / framåt (Skift: tio)"},
    {Qt::Key_Right, kNone, kNone, KeyAction::Step, 1, true, nullptr, nullptr},
    {Qt::Key_Left, Qt::ShiftModifier, kNone, KeyAction::Step, -10, true, nullptr, nullptr},
    {Qt::Key_Right, Qt::ShiftModifier, kNone, KeyAction::Step, 10, true, nullptr, nullptr},
    {Qt::Key_Up, kNone, Qt::ShiftModifier, KeyAction::ChangeSpeed, 1, true, "↑ ↓", "snabbare / långsammare (×¼ … ×4)"},
    {Qt::Key_Down, kNone, Qt::ShiftModifier, KeyAction::ChangeSpeed, -1, true, nullptr, nullptr},
    {Qt::Key_R, kNone, Qt::ShiftModifier, KeyAction::ToggleView, 0, true, "R", "visa |ψ|² / realdel"},
    {Qt::Key_M, kNone, Qt::ShiftModifier, KeyAction::ToggleMarkers, 0, true, "M", "markörer av / på"},
    {Qt::Key_F1, kNone, Qt::ShiftModifier, KeyAction::ToggleKeyBox, 0, true, "F1", "visa / dölj tangenterna"},
}};

}  // namespace

std::span<const KeyBinding> Player::keyBindings() { return kKeyBindings; }

const KeyBinding* Player::bindingFor(const QKeyEvent& event) {
  const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
  for (const KeyBinding& binding : kKeyBindings)
    if (event.key() == binding.key && (held & ~binding.ignored) == binding.modifiers) return &binding;
  return nullptr;
}

std::span<const render::KeyRow> Player::keyBoxRows() {
  static const std::vector<render::KeyRow> rows = [] {
    std::vector<render::KeyRow> r;
    for (const KeyBinding& binding : kKeyBindings)
      if (binding.boxKeys) r.push_back({binding.boxKeys, binding.boxText});
    return r;
  }();
  return rows;
}

Player::Player(SimulationState& state, Guard guard, QWidget* parent)
    : QWidget(parent), state_(state), guard_(std::move(guard)), runView_(new RunView(this)) {
  playbackTimer_.setInterval(kSpeeds[kNormalSpeed].shortTick);
  playbackTimer_.setTimerType(Qt::PreciseTimer);
  connect(&playbackTimer_, &QTimer::timeout, this, [this] { guard_([this] { showNextFrame(); }); });
}

Player::~Player() = default;

void Player::resizeEvent(QResizeEvent*) { runView_->setGeometry(rect()); }

const QImage& Player::shownImage() const { return runView_->image(); }

void Player::makeBackBuffer(QSize size) { backBuffer_ = render::MakeFrameImage(size.width(), size.height()); }

void Player::clearBackBuffer() { render::FramePainter::Clear(backBuffer_); }

const char* Player::speedText() const { return kSpeeds[speedIndex_].text; }

void Player::perform(const KeyBinding& binding) {
  switch (binding.action) {
    case KeyAction::Pause:
      togglePause();
      break;
    case KeyAction::Replay:
      replay();
      break;
    case KeyAction::Step:
      stepFrames(binding.amount);
      break;
    case KeyAction::ChangeSpeed:
      changeSpeed(binding.amount);
      break;
    case KeyAction::ToggleView:
      toggleView();
      break;
    case KeyAction::ToggleMarkers:
      toggleMarkers();
      break;
    case KeyAction::ToggleKeyBox:
      toggleKeyBox();
      break;
    case KeyAction::BackToPanel:
    case KeyAction::Save:
      break;  // the window's
  }
}

void Player::resetControls() {
  speedIndex_ = kNormalSpeed;
  timeLineShown_ = false;
  keyBoxShown_ = false;
  longTick_ = false;
  playbackTimer_.setInterval(kSpeeds[kNormalSpeed].shortTick);
}

void Player::beginRun(const render::FrameGeometry& geometry) {
  runGeometry_ = geometry;
  hasRun_ = false;
}

void Player::play() {
  if (!playbackTimer_.isActive()) playbackTimer_.start();
}

void Player::showNextFrame() {
  if (showingFrame_ || state_.Paused) return;
  showingFrame_ = true;
  const struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{showingFrame_};
  paceTimer();
  const int64_t N = static_cast<int64_t>(state_.Sets.size());
  // A frame outside the set (a run without frames) is never drawn; the run just ends.
  if (state_.Frame >= 0 && state_.Frame < N) showFrameNow(state_.Frame);
  if (state_.Frame >= N - 1) endRun();
}

void Player::endRun() {
  playbackTimer_.stop();
  runView_->showEndMessage();
}

void Player::togglePause() { state_.Paused = !state_.Paused; }

void Player::replay() {
  state_.Frame = 0;
  play();
}

// From the frame on the screen (the one before Frame); the run is held afterwards, and
// Pause goes on from there. Stepping onto the last frame playback shows ends the run as
// a tick would, with the end message.
void Player::stepFrames(int count) {
  timeLineShown_ = true;
  const int64_t N = static_cast<int64_t>(state_.Sets.size());
  if (!hasRun_ || N == 0 || showingFrame_) return;
  state_.Paused = true;
  const int64_t last = std::max<int64_t>(N - 2, 0);
  const int64_t target = std::clamp<int64_t>(int64_t{state_.Frame} - 1 + count, 0, last);
  showFrameNow(static_cast<int32_t>(target));
  if (state_.Frame >= N - 1) {
    endRun();
  } else {
    play();
  }
}

void Player::changeSpeed(int steps) {
  timeLineShown_ = true;
  speedIndex_ = std::clamp(speedIndex_ + steps, 0, kSpeedCount - 1);
  longTick_ = false;
  const int interval = kSpeeds[speedIndex_].shortTick;
  if (playbackTimer_.interval() != interval) playbackTimer_.setInterval(interval);
  redrawShownFrame();
}

void Player::toggleView() {
  timeLineShown_ = true;
  state_.Teaching.View = state_.Teaching.View == WaveView::Modulus ? WaveView::RealPart : WaveView::Modulus;
  emit teachingChanged();
  redrawShownFrame();
}

void Player::toggleMarkers() {
  timeLineShown_ = true;
  state_.Teaching.Markers = !state_.Teaching.Markers;
  emit teachingChanged();
  redrawShownFrame();
}

void Player::toggleKeyBox() {
  timeLineShown_ = true;
  keyBoxShown_ = !keyBoxShown_;
  redrawShownFrame();
}

render::PlaybackOverlay Player::playbackOverlay() const {
  render::PlaybackOverlay overlay;
  overlay.timeLine = timeLineShown_;
  overlay.speed = kSpeeds[speedIndex_].text;
  overlay.lastFrame = static_cast<int32_t>(std::max<int64_t>(static_cast<int64_t>(state_.Sets.size()) - 2, 0));
  overlay.keyBox = keyBoxShown_;
  overlay.keyRows = keyBoxRows();
  return overlay;
}

void Player::showFrameNow(int32_t j) {
  showingFrame_ = true;
  const struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{showingFrame_};
  state_.Frame = j;
  painter_.SetPlaybackOverlay(playbackOverlay());
  painter_.DrawFrame(backBuffer_, state_, runGeometry_);
  runView_->showFrame(backBuffer_);
  state_.Frame = j + 1;
}

// What a key changed shows at once, also while held or after the end (whose message
// stays); before the first frame of a run nothing is on the screen to change.
void Player::redrawShownFrame() {
  const int64_t N = static_cast<int64_t>(state_.Sets.size());
  const int64_t shown = int64_t{state_.Frame} - 1;
  if (!hasRun_ || showingFrame_ || shown < 0 || shown >= N) return;
  showFrameNow(static_cast<int32_t>(shown));
  if (!playbackTimer_.isActive() && state_.Frame >= N - 1) runView_->showEndMessage();
}

// At x4 the ticks alternate 12 and 13 ms, 12.5 ms on average; the other speeds keep
// their interval and the timer its period.
void Player::paceTimer() {
  const Speed& speed = kSpeeds[speedIndex_];
  if (speed.shortTick == speed.longTick) return;
  longTick_ = !longTick_;
  playbackTimer_.setInterval(longTick_ ? speed.longTick : speed.shortTick);
}

}  // namespace ondrova
