// SPDX-License-Identifier: GPL-3.0-or-later
// Time under the user's hand and the teaching views while a run plays: Left and Right
// step a frame back or forward (Shift: ten), pausing first; Up and Down change the
// speed through x1/4 .. x4; R switches between the squared modulus and the real part,
// M turns the velocity markers on and off, F1 shows the keys. Once one of them is used,
// a line at the top left shows the frame, its time and the speed.

#include "app/Player.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/ControlBar.h"
#include "app/RunView.h"
#include "model/LiveChange.h"
#include "model/Velocities.h"

namespace ondrova {

Player::Player(Guard guard, std::string separator, QWidget* parent)
    : QWidget(parent),
      guard_(std::move(guard)),
      separator_(std::move(separator)),
      runView_(new RunView(this)),
      controlBar_(new ControlBar(this)),
      barPresenter_(controlBar_, separator_, [this] { return barState(); }, guard_) {
  connect(&clock_.timer(), &QTimer::timeout, this, [this] { guard_([this] { showNextFrame(); }); });
  runView_->setMouseTracking(true);
  runView_->installEventFilter(this);
  connect(controlBar_, &ControlBar::triggered, this, [this](KeyAction action, int amount) {
    guard_([this, action, amount] {
      if (action == KeyAction::BackToPanel || action == KeyAction::Save || action == KeyAction::ToggleLiveControls) {
        emit windowActionRequested(action);
        return;
      }
      perform(action, amount);
    });
  });
  // The time line leaves a prediction: the frame it asked about is no longer shown.
  connect(controlBar_, &ControlBar::frameChosen, this, [this](int frame) {
    guard_([this, frame] {
      leavePrediction(false);
      holdAtFrame(frame);
    });
  });
}

Player::~Player() = default;

void Player::resizeEvent(QResizeEvent*) {
  runView_->setGeometry(rect());
  placeControlBar();
}

// At the bottom, as large as the lines and texts, and above the numbers along x while
// they are shown: the bar never covers them.
void Player::placeControlBar() {
  controlBar_->setScale(lineScale());
  int bottom = height();
  if (axisNumbersShown_) {
    const double ratio = devicePixelRatioF();
    const render::FrameGeometry larger{static_cast<int32_t>(std::lround(width() * ratio)),
                                       static_cast<int32_t>(std::lround(height() * ratio)), ratio * lineScale()};
    bottom = std::min(bottom, static_cast<int>(std::floor(render::horizontalAxisNumbersTop(larger) / ratio)));
  }
  controlBar_->setGeometry(0, bottom - controlBar_->scaledHeight(), width(), controlBar_->scaledHeight());
}

// The last frame playback shows: the run's frames but the one past its end.
int32_t Player::lastShownFrame() const {
  return static_cast<int32_t>(std::max<int64_t>(int64_t{frameCount()} - 2, 0));
}

// Only a run computed to its end has a bar: none over frames being computed.
std::optional<ControlBarPresenter::RunState> Player::barState() const {
  if (!hasRun_ || !run_) return std::nullopt;
  ControlBarPresenter::RunState state;
  state.bar.paused = paused_;
  state.bar.realPart = view_ == WaveView::RealPart;
  state.bar.markers = markers_;
  state.bar.labFrame = frame_ == ViewFrame::Lab;
  state.bar.twin = comparison_ == Comparison::Nondispersive;
  state.bar.probes = measure_.picture().probes;
  state.bar.crest = measure_.picture().crest;
  state.bar.widthChart = measure_.picture().widthChart;
  state.bar.ruler = measure_.picture().ruler;
  state.bar.speed = speedText();
  state.bar.frame = std::clamp(nextFrame_ - 1, 0, lastShownFrame());
  state.bar.lastFrame = lastShownFrame();
  state.clock = run_->clock;
  return state;
}

// A new size resumes a held run: a prediction asked or shown on the old one is left.
void Player::makeBackBuffer(QSize size) {
  leavePrediction(false);
  backBuffer_ = render::makeFrameImage(size.width(), size.height());
}

void Player::windowResized(QSize size) {
  paused_ = false;
  makeBackBuffer(size);
}

void Player::clearBackBuffer() { render::FramePainter::clear(backBuffer_); }

void Player::perform(KeyAction action, int amount) {
  // A word to the user lasts until the next command; Home asks twice during a prediction.
  const bool replayAsked = std::exchange(replayAsked_, false);
  const bool hadNotice = !notice_.empty();
  notice_.clear();
  switch (action) {
    case KeyAction::Pause:
      // During a prediction, what Enter does: nothing plays past the time asked about.
      if (prediction_.active())
        revealPrediction();
      else
        togglePause();
      break;
    case KeyAction::Replay:
      if (prediction_.active() && !replayAsked) {
        replayAsked_ = true;
        showNotice(tr("Home en gång till spelar från början och avslutar förutsägelsen.").toStdString());
        break;
      }
      leavePrediction(false);
      replay();
      break;
    case KeyAction::Step:
      leavePrediction(false);
      stepFrames(amount);
      break;
    case KeyAction::ChangeSpeed:
      changeSpeed(amount);
      break;
    case KeyAction::ToggleView:
      toggleView();
      break;
    case KeyAction::ToggleMarkers:
      toggleMarkers();
      break;
    case KeyAction::ToggleFrame:
    case KeyAction::ToggleComparison:
      toggleRunChoice(action);
      break;
    case KeyAction::ToggleKeyBox:
      toggleKeyBox();
      break;
    case KeyAction::Predict:
      startPrediction();
      break;
    case KeyAction::ToggleAxisNumbers:
      toggleAxisNumbers();
      break;
    case KeyAction::ScaleLines:
      scaleLines(amount);
      break;
    case KeyAction::ToggleProbes:
    case KeyAction::ToggleCrest:
    case KeyAction::ToggleWidthChart:
    case KeyAction::ToggleRuler:
    case KeyAction::MoveToolPoint:
    case KeyAction::ChooseToolPoint:
      if (measure_.perform(action, amount, frameOnScreen().value_or(0), runGeometry_)) {
        redrawShownFrame();
        showPredictionLine();
      }
      break;
    case KeyAction::BackToPanel:
    case KeyAction::Save:
    case KeyAction::OpenLesson:
    case KeyAction::ChangeLessonRun:
    case KeyAction::ToggleLiveControls:
      break;  // the window's
  }
  if (hadNotice && notice_.empty()) {
    redrawShownFrame();
    showPredictionLine();
  }
  barPresenter_.refresh();
}

void Player::showNotice(const std::string& text) {
  notice_ = text;
  redrawShownFrame();
  showPredictionLine();
}

void Player::resetControls() {
  leavePrediction(false);
  notice_.clear();
  replayAsked_ = false;
  clock_.reset();
  timeLineShown_ = false;
  keyBoxShown_ = false;
  // The size and the numbered axes stay as chosen last, like the view and the markers.
  measure_.reset();
}

// A new run plays from frame 0, never held by the last one; until its first frame the
// screen is black, not the last run's frame.
void Player::beginRun(const render::FrameGeometry& geometry) {
  runGeometry_ = geometry;
  hasRun_ = false;
  paused_ = false;
  nextFrame_ = 0;
  runView_->clear();
  barPresenter_.beginRun();
}

void Player::play() {
  if (!clock_.timer().isActive()) clock_.timer().start();
}

void Player::releaseRun() { run_.reset(); }

void Player::showRun(std::shared_ptr<const ComputedRun> run, bool complete) {
  run_ = std::move(run);
  hasRun_ = complete && run_;
  measure_.setRun(hasRun_ ? run_ : nullptr);
}

void Player::continueWithRun(std::shared_ptr<const ComputedRun> run) {
  const std::shared_ptr<const ComputedRun> previous = std::exchange(run_, std::move(run));
  hasRun_ = run_ != nullptr;
  // What was asked about the old packet has no answer in the new one.
  if (prediction_.active()) {
    prediction_.leave();
    notice_ = tr("Förutsägelsen avslutades: paketet ändrades.").toStdString();
  }
  if (previous && run_ && nextFrame_ > 0)
    nextFrame_ = std::min(frameAtSameTime(*previous, nextFrame_ - 1, *run_), lastShownFrame()) + 1;
  // The tools measure the new packet where they stood in the world.
  measure_.setRun(hasRun_ ? run_ : nullptr);
  redrawShownFrame();
  showPredictionLine();
  barPresenter_.refresh();
}

int32_t Player::frameCount() const { return run_ ? run_->frameCount() : 0; }

void Player::showNextFrame() {
  if (showingFrame_ || paused_) return;
  clock_.pace();
  const int64_t N = frameCount();
  // Playback never goes past the last frame it shows (the frame after it is the
  // computation's end), also when the ticks start again after the end.
  if (hasRun_ && nextFrame_ > lastShownFrame()) return endRun();
  const bool revealing = prediction_.phase() == PredictionMode::Phase::Revealing;
  if (revealing && nextFrame_ >= prediction_.targetFrame()) {
    // The time asked about is on the screen: held there, with what happened measured on
    // that very frame.
    paused_ = true;
    prediction_.reveal(view_);
    showFrameNow(prediction_.targetFrame());
    showPredictionLine();
  } else if (nextFrame_ >= 0 && nextFrame_ < N) {
    // A frame outside the set (a run without frames) is never drawn; the run just ends.
    showFrameNow(nextFrame_);
  }
  if (nextFrame_ >= N - 1) endRun();
}

void Player::endRun() {
  clock_.timer().stop();
  runView_->showEndMessage();
}

void Player::togglePause() {
  paused_ = !paused_;
  redrawShownFrame();  // the lines shown say "paus"
}

// From frame 0, playing, whether the run was held or not.
void Player::replay() {
  paused_ = false;
  nextFrame_ = 0;
  play();
}

// From the frame on the screen (the one before the next frame); the run is held afterwards, and
// Pause goes on from there. Stepping onto the last frame playback shows ends the run as
// a tick would, with the end message.
void Player::stepFrames(int count) {
  timeLineShown_ = true;
  holdAtFrame(int64_t{nextFrame_} - 1 + count);
}

void Player::holdAtFrame(int64_t target) {
  const int64_t N = frameCount();
  if (!hasRun_ || N == 0 || showingFrame_) return;
  paused_ = true;
  showFrameNow(static_cast<int32_t>(std::clamp<int64_t>(target, 0, lastShownFrame())));
  if (nextFrame_ >= N - 1) {
    endRun();
  } else {
    play();
  }
}

void Player::changeSpeed(int steps) {
  timeLineShown_ = true;
  clock_.changeSpeed(steps);
  redrawShownFrame();
}

void Player::toggleView() {
  timeLineShown_ = true;
  view_ = view_ == WaveView::Modulus ? WaveView::RealPart : WaveView::Modulus;
  emit teachingChanged();
  redrawShownFrame();
}

void Player::toggleMarkers() {
  timeLineShown_ = true;
  markers_ = !markers_;
  emit teachingChanged();
  redrawShownFrame();
}

// A prediction asked about the run shown is left: the run is computed again.
void Player::toggleRunChoice(KeyAction action) {
  leavePrediction(false);
  if (action == KeyAction::ToggleFrame)
    frame_ = frame_ == ViewFrame::Comoving ? ViewFrame::Lab : ViewFrame::Comoving;
  else
    comparison_ = comparison_ == Comparison::None ? Comparison::Nondispersive : Comparison::None;
  emit runChoiceChanged();
}

void Player::continueAt(int32_t frame, bool paused) {
  if (!hasRun_ || frameCount() == 0) return;
  holdAtFrame(frame);
  if (paused) return;
  paused_ = false;
  redrawShownFrame();  // without "paus"
}

void Player::toggleKeyBox() {
  timeLineShown_ = true;
  keyBoxShown_ = !keyBoxShown_;
  redrawShownFrame();
}

void Player::toggleAxisNumbers() {
  axisNumbersShown_ = !axisNumbersShown_;
  placeControlBar();
  emit teachingChanged();
  redrawShownFrame();
}

double Player::lineScale() const { return kLineScales[lineScaleIndex_]; }

void Player::setAxisNumbers(bool on) {
  if (on != axisNumbersShown_) toggleAxisNumbers();
}

void Player::setLineScale(double scale) {
  const auto* found = std::find(std::begin(kLineScales), std::end(kLineScales), scale);
  if (found == std::end(kLineScales)) return;
  lineScaleIndex_ = static_cast<int>(found - std::begin(kLineScales));
  placeControlBar();
  emit teachingChanged();
  redrawShownFrame();
}

void Player::scaleLines(int steps) {
  lineScaleIndex_ = steps == 0 ? 0 : std::clamp(lineScaleIndex_ + steps, 0, static_cast<int>(std::size(kLineScales)) - 1);
  placeControlBar();
  emit teachingChanged();
  redrawShownFrame();
}

ViewChoices Player::viewChoices() const { return {lineScale(), axisNumbersShown_, view_, markers_}; }

void Player::setViewChoices(const ViewChoices& choices) {
  setLineScale(choices.lineScale);
  setAxisNumbers(choices.axisNumbers);
  view_ = choices.view;
  markers_ = choices.markers;
  emit teachingChanged();
}

void Player::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    keyRows_ = render::keyBoxRows();
    predictionKeyRows_ = render::predictionKeyBoxRows();
  }
  QWidget::changeEvent(event);
}

render::FrameOptions Player::frameOptions() const {
  render::FrameOptions options;
  options.view = view_;
  options.markers = markers_;
  options.separator = separator_;
  return options;
}

render::PlaybackOverlay Player::playbackOverlay() const {
  render::PlaybackOverlay overlay;
  overlay.timeLine = timeLineShown_;
  overlay.paused = paused_;
  overlay.speed = speedText();
  overlay.lastFrame = lastShownFrame();
  overlay.keyBox = keyBoxShown_;
  overlay.keyRows = keyRows_;
  overlay.axisNumbers = axisNumbersShown_;
  overlay.lineScale = lineScale();
  overlay.prediction = prediction_.picture(nextFrame_);
  // During a prediction the key box lists its keys too.
  if (keyBoxShown_ && prediction_.active()) {
    predictionBoxRows_ = keyRows_;
    predictionBoxRows_.insert(predictionBoxRows_.end(), predictionKeyRows_.begin(), predictionKeyRows_.end());
    overlay.keyRows = predictionBoxRows_;
  }
  overlay.notice = notice_;
  overlay.measure = measure_.picture();
  overlay.coveredTop = coveredTop_;
  return overlay;
}

void Player::setCoveredTop(int rows) {
  const auto covered = static_cast<int32_t>(std::ceil(rows * runView_->devicePixelRatioF()));
  if (covered == coveredTop_) return;
  coveredTop_ = covered;
  redrawShownFrame();
}

void Player::showFrameNow(int32_t j) {
  const QScopedValueRollback showing(showingFrame_, true);
  nextFrame_ = j;
  render::FrameOptions options = frameOptions();
  options.playback = playbackOverlay();
  painter_.drawFrame(backBuffer_, *run_, j, options, runGeometry_);
  runView_->showFrame(backBuffer_);
  nextFrame_ = j + 1;
  barPresenter_.refresh();
  if (measure_.anyOn()) showPredictionLine();  // the tools' readouts change with the frame
}

// What a key changed shows at once, also while held or after the end (whose message
// stays); before the first frame of a run nothing is on the screen to change.
void Player::redrawShownFrame() {
  const std::optional<int32_t> shown = frameOnScreen();
  if (!shown) return;
  showFrameNow(*shown);
  if (!clock_.timer().isActive() && nextFrame_ >= int64_t{frameCount()} - 1)
    runView_->showEndMessage();
}

// The frame of the run on the screen; none before the first, or while one is drawn.
std::optional<int32_t> Player::frameOnScreen() const {
  const int64_t shown = int64_t{nextFrame_} - 1;
  if (!hasRun_ || showingFrame_ || shown < 0 || shown >= frameCount())
    return std::nullopt;
  return static_cast<int32_t>(shown);
}

// The run is held at the frame on the screen, shown as the real part (whose crests are
// asked about), with the time line; nothing happens before the first frame or at the
// last.
void Player::startPrediction() {
  const std::optional<int32_t> shown = frameOnScreen();
  if (!shown) return;
  const int32_t last = lastShownFrame();
  paused_ = true;
  if (view_ != WaveView::RealPart) {
    view_ = WaveView::RealPart;
    emit teachingChanged();
  }
  if (!prediction_.start(run_, *shown, last, runGeometry_, view_, separator_)) {
    prediction_.leave();
    // Said on the screen: P seemed to do nothing.
    showNotice(tr("Ingen förutsägelse: det finns ingen tid kvar efter sista bilden. Home eller ← först.").toStdString());
    return;
  }
  timeLineShown_ = true;
  redrawShownFrame();
  showPredictionLine();
}

bool Player::takePredictionKey(const QKeyEvent& event) {
  const PredictionMode::Effect effect = prediction_.key(event);
  if (effect != PredictionMode::Effect::NotTaken) {
    replayAsked_ = false;
    notice_.clear();
  }
  switch (effect) {
    case PredictionMode::Effect::NotTaken:
      return false;
    case PredictionMode::Effect::Taken:
      break;
    case PredictionMode::Effect::Redraw:
      redrawShownFrame();
      showPredictionLine();
      break;
    case PredictionMode::Effect::Reveal:
      revealPrediction();
      break;
    case PredictionMode::Effect::Leave:
      leavePrediction(true);
      break;
  }
  return true;
}

// At the run's speed from the frame asked about on; the tick that shows the target holds
// it. Asked from the frame on the screen, which is t0 (the time line and the steps leave
// a prediction).
void Player::revealPrediction() {
  if (prediction_.phase() != PredictionMode::Phase::Asking) return;
  prediction_.beginRevealing();
  nextFrame_ = prediction_.startFrame() + 1;
  paused_ = false;
  play();
}

// Esc: the run stays held where it is, also when it was playing to the target.
void Player::leavePrediction(bool hold) {
  if (!prediction_.active()) return;
  prediction_.leave();
  if (hold) paused_ = true;
  redrawShownFrame();
  showPredictionLine();
}

// A screen reader reads the prompt and the result as the run view's description.
void Player::showPredictionLine() {
  std::string said = prediction_.line();
  if (!notice_.empty()) said += (said.empty() ? "" : " ") + notice_;
  // The measuring tools' readouts, as the frame on the screen shows them.
  if (measure_.anyOn() && run_ && nextFrame_ > 0)
    for (const QString& line : render::measureLines(measure_.picture(), *run_, nextFrame_ - 1, separator_))
      said += (said.empty() ? "" : " ") + line.toStdString();
  runView_->setAccessibleDescription(QString::fromStdString(said));
}

const QImage& Player::shownImage() const { return runView_->image(); }

std::optional<std::string> Player::measurementCsv() {
  const std::optional<int32_t> shown = frameOnScreen();
  const std::shared_ptr<const RunMeasurements> m = measure_.measurements();
  if (!measure_.anyOn() || !shown || !m) return std::nullopt;
  return ondrova::measurementCsv(*m, separator_, *shown);
}

// The run view's mouse: a move may show the control bar; while a prediction is asked
// for, presses, drags and releases place the predictions.
bool Player::eventFilter(QObject* watched, QEvent* event) {
  if (watched == runView_ && event->type() == QEvent::MouseMove) {
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    guard_([&] { barPresenter_.pointerMoved(global); });
  }
  if (watched == runView_ && !prediction_.active() && measure_.anyOn() && hasRun_) {
    // The tools' points are placed and dragged with the left button.
    const QEvent::Type type = event->type();
    const bool mouseEvent =
        type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    const auto* mouse = mouseEvent ? static_cast<QMouseEvent*>(event) : nullptr;
    const bool press = mouse && type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton;
    const bool drag = mouse && type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton) && measure_.dragging();
    if (type == QEvent::MouseButtonRelease) measure_.release();
    if (press || drag) {
      const qreal ratio = runView_->devicePixelRatioF();
      const QPoint at(qRound(mouse->position().x() * ratio), qRound(mouse->position().y() * ratio));
      guard_([&] {
        const int32_t frame = frameOnScreen().value_or(0);
        if (press ? measure_.press(at, frame, runGeometry_) : measure_.drag(at, frame, runGeometry_)) {
          redrawShownFrame();
          showPredictionLine();
        }
      });
      return true;
    }
  }
  if (watched != runView_ || !prediction_.active()) return QWidget::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return QWidget::eventFilter(watched, event);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const qreal ratio = runView_->devicePixelRatioF();
  const QPoint at(qRound(mouse->position().x() * ratio), qRound(mouse->position().y() * ratio));
  guard_([&] {
    bool changed = false;
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
      changed = prediction_.press(at);
    else if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))
      changed = prediction_.drag(at);
    else if (type == QEvent::MouseButtonRelease)
      prediction_.release();
    if (changed) redrawShownFrame();
  });
  return true;
}

}  // namespace ondrova
