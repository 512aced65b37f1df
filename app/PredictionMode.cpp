// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PredictionMode.h"

#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "i18n/TranslatedText.h"
#include "model/ModelError.h"
#include "model/ViewWindow.h"

namespace ondrova {

namespace {

// Within this many pixels (at 96 dpi) of an edge, a press takes the edge.
constexpr int32_t kGrabDistance = 6;

std::optional<int32_t> columnOf(const FrameClock& frame, Extended x, int32_t clientWidth) {
  if (!std::isfinite(x)) return std::nullopt;
  try {
    return worldToColumn(ViewEdges{frame.xMin, frame.xMax, 0}, x, clientWidth);
  } catch (const FloatError&) {
    return std::nullopt;
  }
}

}  // namespace

FrameClock PredictionMode::clockAt(int32_t j) const {
  FrameClockCursor cursor;
  return cursor.at(run_->clock, j);
}

std::optional<HalfMaximum> PredictionMode::widthOn(int32_t j, WaveView view) const {
  const ComputedRun& t = *run_;
  // The envelope's rows where the frame is drawn as the real part, else |ψ|²'s.
  if (view == WaveView::RealPart && t.hasRealPart(j))
    return halfMaximumAt(t.upperRows[static_cast<size_t>(j)], static_cast<int32_t>(std::llrint(geometry_.height / 2.0L)),
                         kEnvelopeLevel);
  if (j < 0 || j >= static_cast<int64_t>(t.frames.size())) return std::nullopt;
  try {
    const int32_t baseline = valueToRow(ViewEdges{0, 0, t.view.yMax}, 0, geometry_.height);
    return halfMaximumAt(t.frames[static_cast<size_t>(j)], baseline, kSquaredModulusLevel);
  } catch (const FloatError&) {
    return std::nullopt;
  }
}

bool PredictionMode::start(std::shared_ptr<const ComputedRun> run, int32_t shown, int32_t lastFrame,
                           const render::FrameGeometry& geometry, WaveView view, const std::string& separator) {
  if (!run || shown < 0 || shown >= lastFrame || shown >= static_cast<int64_t>(run->frames.size())) return false;
  run_ = std::move(run);
  separator_ = separator;
  geometry_ = geometry;
  start_ = shown;
  lastFrame_ = lastFrame;

  const ComputedRun& t = *run_;
  const FrameClock c0 = clockAt(shown);
  // The crest the marker marks, as drawn: followed from here to the last frame.
  crestAtStart_.reset();
  crestColumnAtStart_.reset();
  followed_.clear();
  if (const std::optional<Extended> marked = markerPlacesAt(t.velocities, c0.simTime).phase) {
    if (const std::optional<int32_t> column = columnOf(c0, *marked, geometry.width)) {
      followed_ = followDrawnCrest(t, shown, *column, lastFrame);
      if (!followed_.empty() && std::isfinite(followed_.front())) {
        crestColumnAtStart_ = static_cast<int32_t>(std::llrint(followed_.front()));
        crestAtStart_ = c0.xMin + columnsToWorld(*crestColumnAtStart_, c0.xMin, c0.xMax, geometry.width);
      }
    }
  }
  // ΔT: the marked crest moves a wavelength and a half against the packet; without a
  // move to see, a quarter of the time that remains. At least one frame.
  int32_t ahead = std::max(1, (lastFrame - shown) / 4);
  if (const std::optional<Extended> span = crestMoveTime(t.velocities); span && t.clock.timeStep > 0) {
    const Extended frames = std::nearbyint(*span / t.clock.timeStep);
    if (std::isfinite(frames)) ahead = static_cast<int32_t>(std::clamp<Extended>(frames, 1, lastFrame - shown));
  }
  setAhead(ahead);
  highlightHalfWidth_ = 0;
  if (const std::optional<Extended> wavelength = carrierWavelength(t.velocities)) {
    const Extended half = *wavelength / 2 * geometry.width / (c0.xMax - c0.xMin);
    if (std::isfinite(half)) highlightHalfWidth_ = static_cast<int32_t>(std::clamp<Extended>(std::floor(half), 0, geometry.width));
  }
  const int32_t middle = geometry.width / 2;
  crest_ = crestColumnAtStart_ ? std::clamp(*crestColumnAtStart_, 0, geometry.width - 1) : middle;
  // The edges start at the packet's present width.
  if (const std::optional<HalfMaximum> now = widthOn(shown, view)) {
    left_ = static_cast<int32_t>(std::llrint(now->left));
    right_ = static_cast<int32_t>(std::llrint(now->right));
  } else {
    // Cut by the screen's edge (in the still view, before it steps on): a guess around
    // the crest, on the screen, where the class can take the edges.
    left_ = std::max(0, crest_ - geometry.width / 10);
    right_ = std::min(geometry.width - 1, crest_ + geometry.width / 10);
  }
  outcome_ = {};
  trueCrest_ = trueLeft_ = trueRight_ = std::nullopt;
  dragging_ = Handle::None;
  phase_ = Phase::Asking;
  ask();
  return true;
}

void PredictionMode::ask() {
  line_ = translated(predictionPrompt(targetClock_.simTime, targetClock_.simTime - clockAt(start_).simTime, separator_));
}

void PredictionMode::leave() {
  run_.reset();
  phase_ = Phase::Off;
  dragging_ = Handle::None;
  line_.clear();
}

void PredictionMode::setAhead(int32_t frames) {
  ahead_ = std::clamp(frames, 1, std::max(1, lastFrame_ - start_));
  targetClock_ = clockAt(targetFrame());
}

void PredictionMode::moveEdge(Handle edge, int32_t by) {
  if (edge == Handle::Left)
    left_ = std::clamp(left_ + by, 0, right_ - 1);
  else
    right_ = std::clamp(right_ + by, left_ + 1, geometry_.width - 1);
}

PredictionMode::Effect PredictionMode::key(const QKeyEvent& event) {
  if (phase_ == Phase::Off) return Effect::NotTaken;
  const Qt::KeyboardModifiers held = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
  const bool shift = held == Qt::ShiftModifier;
  const bool plain = held == Qt::NoModifier;
  const int key = event.key();
  if (key == Qt::Key_Escape && (plain || shift)) return Effect::Leave;
  const bool show = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Pause;
  // Space and Pause do what Enter does: nothing plays past the time asked about.
  if (phase_ == Phase::Showing) return show ? Effect::Taken : Effect::NotTaken;

  const bool letterEdge = key == Qt::Key_X || key == Qt::Key_C || key == Qt::Key_B || key == Qt::Key_N;
  const bool bracketEdge = key == Qt::Key_BracketLeft || key == Qt::Key_BracketRight || key == Qt::Key_BraceLeft ||
                           key == Qt::Key_BraceRight;
  const bool ours = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right || show ||
                    letterEdge || bracketEdge;
  // Alt+[ and the like on layouts that need them for the brackets count as the bracket.
  if (!ours || (!(plain || shift) && !bracketEdge && !(show && key == Qt::Key_Pause))) return Effect::NotTaken;
  if (phase_ == Phase::Revealing) return Effect::Taken;

  const int32_t step = shift ? 10 : 1;
  if (show) return Effect::Reveal;
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      setAhead(ahead_ + (key == Qt::Key_Up ? step : -step));
      ask();
      return Effect::Redraw;
    case Qt::Key_Left:
    case Qt::Key_Right:
      crest_ = std::clamp(crest_ + (key == Qt::Key_Right ? step : -step), 0, geometry_.width - 1);
      return Effect::Redraw;
    case Qt::Key_X:
    case Qt::Key_C:
      moveEdge(Handle::Left, key == Qt::Key_C ? step : -step);
      return Effect::Redraw;
    case Qt::Key_B:
    case Qt::Key_N:
      moveEdge(Handle::Right, key == Qt::Key_N ? step : -step);
      return Effect::Redraw;
    default: {
      // Shift+[ types a brace on many layouts.
      const bool other = (held & Qt::ShiftModifier) || key == Qt::Key_BraceLeft || key == Qt::Key_BraceRight;
      const bool towardsRight = key == Qt::Key_BracketRight || key == Qt::Key_BraceRight;
      moveEdge(other ? Handle::Right : Handle::Left, towardsRight ? 1 : -1);
      return Effect::Redraw;
    }
  }
}

bool PredictionMode::press(QPoint at) {
  if (phase_ != Phase::Asking) return false;
  const int32_t x = std::clamp(at.x(), 0, std::max(0, geometry_.width - 1));
  const int32_t grab = render::scaledLength(kGrabDistance, geometry_.scale);
  const int32_t toLeft = std::abs(x - left_), toRight = std::abs(x - right_);
  if (toLeft <= grab && toLeft <= toRight) {
    dragging_ = Handle::Left;
  } else if (toRight <= grab) {
    dragging_ = Handle::Right;
  } else {
    dragging_ = Handle::Crest;
    crest_ = x;
  }
  return true;
}

bool PredictionMode::drag(QPoint at) {
  if (phase_ != Phase::Asking || dragging_ == Handle::None) return false;
  const int32_t x = std::clamp(at.x(), 0, std::max(0, geometry_.width - 1));
  if (dragging_ == Handle::Crest)
    crest_ = x;
  else
    moveEdge(dragging_, x - (dragging_ == Handle::Left ? left_ : right_));
  return true;
}

void PredictionMode::reveal(WaveView view) {
  const ComputedRun& t = *run_;
  const FrameClock c0 = clockAt(start_);
  const FrameClock c1 = targetClock_;
  const Extended dt = c1.simTime - c0.simTime;
  const int32_t width = geometry_.width;
  outcome_ = {};
  outcome_.wavelength = carrierWavelength(t.velocities);
  outcome_.trueCrest = crestDisplacement(t.velocities, dt);
  // The predicted crest against the co-moving view: from where the marked crest stood
  // in frame t0's window to the clicked column in frame t1's.
  const Extended startInView = crestAtStart_ ? *crestAtStart_ - c0.xMin : (c0.xMax - c0.xMin) / 2;
  outcome_.predictedCrest = columnsToWorld(crest_, c1.xMin, c1.xMax, width) - startInView;
  trueCrest_.reset();
  // What happened: where the crest asked about is drawn at t1.
  if (crestAtStart_ && ahead_ < static_cast<int64_t>(followed_.size())) {
    const Extended seen = followed_[static_cast<size_t>(ahead_)];
    outcome_.trueCrest = columnsToWorld(seen, c1.xMin, c1.xMax, width) - startInView;
    if (seen >= 0 && seen < width) trueCrest_ = static_cast<int32_t>(std::llrint(seen));
  }
  outcome_.predictedWidth = columnsToWorld(right_ - left_, c1.xMin, c1.xMax, width);
  trueLeft_ = trueRight_ = std::nullopt;
  if (const std::optional<HalfMaximum> seen = widthOn(targetFrame(), view)) {
    outcome_.trueWidth = columnsToWorld(seen->width(), c1.xMin, c1.xMax, width);
    trueLeft_ = static_cast<int32_t>(std::llrint(seen->left));
    trueRight_ = static_cast<int32_t>(std::llrint(seen->right));
  }
  line_ = translated(predictionResult(outcome_, separator_));
  phase_ = Phase::Showing;
}

render::PredictionPicture PredictionMode::picture(int32_t shown) const {
  render::PredictionPicture p;
  if (phase_ == Phase::Off) return p;
  p.shown = true;
  // The crest asked about stays marked from t0 through the reveal to the result.
  const int64_t since = int64_t{shown} - start_;
  if (crestColumnAtStart_ && since >= 0 && since <= ahead_ && since < static_cast<int64_t>(followed_.size())) {
    const Extended column = followed_[static_cast<size_t>(since)];
    if (column >= 0 && column < geometry_.width) {
      p.highlightedCrest = static_cast<int32_t>(std::llrint(column));
      p.highlightHalfWidth = highlightHalfWidth_;
    }
  }
  p.crest = crest_;
  p.leftEdge = left_;
  p.rightEdge = right_;
  if (phase_ == Phase::Showing) {
    p.trueCrest = trueCrest_;
    p.trueLeftEdge = trueLeft_;
    p.trueRightEdge = trueRight_;
  } else {
    p.targetTime = targetClock_.simTime;
  }
  p.line = line_;
  return p;
}

}  // namespace ondrova
