// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MeasureTools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/Prediction.h"

namespace ondrova {

// Everything placed or measured is dropped, and every tool is switched off, since the whole
// picture is cleared; the run itself stays.
void MeasureTools::reset() {
  picture_ = {};
  probes_.clear();
  rulerPlaced_ = false;
  placeOnNextRun_ = false;
  dragging_.reset();
  measured_.reset();
}

// Probes are reported only while their tool is on. The ruler, while on, gives its two ends, or an
// empty list while it is not yet placed. Crest and width chart are always reported.
ToolChoices MeasureTools::choices() const {
  ToolChoices c;
  if (picture_.probes) c.probes = probes_;
  c.crest = picture_.crest;
  c.widthChart = picture_.widthChart;
  if (picture_.ruler)
    c.ruler = rulerPlaced_ ? std::vector<Extended>{picture_.rulerStart, picture_.rulerEnd} : std::vector<Extended>{};
  return c;
}

// Dropping the run makes the next setRun count as new, so the tools are measured and placed
// against it afresh.
void MeasureTools::setChoices(const ToolChoices& choices) {
  reset();
  run_.reset();
  picture_.measurements.reset();
  picture_.probes = choices.probes.has_value();
  // More probes than kMaxProbes are cut to the first kMaxProbes.
  if (choices.probes)
    probes_.assign(choices.probes->begin(),
                   choices.probes->begin() + std::min<std::ptrdiff_t>(std::ssize(*choices.probes), kMaxProbes));
  picture_.crest = choices.crest;
  picture_.widthChart = choices.widthChart;
  picture_.ruler = choices.ruler.has_value();
  // A ruler given with any other count than two stays unplaced, to be placed around the packet on
  // the next run.
  if (choices.ruler && choices.ruler->size() == 2) {
    picture_.rulerStart = (*choices.ruler)[0];
    picture_.rulerEnd = (*choices.ruler)[1];
    rulerPlaced_ = true;
  }
  // Example: probes off and ruler on gives RulerStart; both off gives FirstProbe.
  picture_.chosen = picture_.probes || !picture_.ruler ? render::ToolPoint::FirstProbe : render::ToolPoint::RulerStart;
  placeOnNextRun_ = true;
}

// The same run again changes nothing, so a drag or measurements in progress survive. Defaults are
// placed only once measurements exist, that is only while some tool is on; until then
// placeOnNextRun_ stays set.
void MeasureTools::setRun(std::shared_ptr<const ComputedRun> run) {
  if (run == run_) return;
  run_ = std::move(run);
  measured_.reset();
  picture_.measurements.reset();
  dragging_.reset();
  if (anyOn()) ensureMeasured();
  if (placeOnNextRun_ && measured_) {
    if (picture_.probes) placeDefaultProbes(0);
    if (picture_.ruler) placeDefaultRuler(0);
    placeOnNextRun_ = false;
  }
}

// Measures at most once per run, with the probes standing now; the picture shares the same object.
void MeasureTools::ensureMeasured() {
  if (!run_ || measured_) return;
  measured_ = std::make_shared<RunMeasurements>(measureRun(*run_, probes_));
  picture_.measurements = measured_;
}

std::shared_ptr<const RunMeasurements> MeasureTools::measurements() {
  if (anyOn()) ensureMeasured();
  return measured_;
}

// Without measurements there is nothing to update: the next ensureMeasured reads the probes as
// they stand then.
void MeasureTools::probesMoved() {
  if (run_ && measured_) measureProbes(*run_, probes_, *measured_);
}

Extended MeasureTools::viewWidth() const { return run_ ? run_->clock.xMax - run_->clock.xMin : 0; }

// Linear from the frame's view: with xMin 0, xMax 10 and width 1000, column 250 gives 2.5.
std::optional<Extended> MeasureTools::worldAt(int32_t column, int32_t frame, const render::FrameGeometry& geometry) const {
  if (!run_ || geometry.width <= 0) return std::nullopt;
  FrameClockCursor cursor;
  const FrameClock c = cursor.at(run_->clock, frame);
  const Extended x = c.xMin + static_cast<Extended>(column) * (c.xMax - c.xMin) / geometry.width;
  if (!std::isfinite(x)) return std::nullopt;
  return x;
}

namespace {

// The packet's centre and width on frame j, as measured; the view's middle without them.
std::pair<Extended, Extended> packetAt(const RunMeasurements& m, const ComputedRun& run, int32_t frame) {
  const size_t i = static_cast<size_t>(std::clamp<int32_t>(frame, 0, static_cast<int32_t>(m.frames.size()) - 1));
  FrameClockCursor cursor;
  const FrameClock c = cursor.at(run.clock, frame);
  // Without a measured centre or width, the view's middle and an eighth of the view stand in.
  const Extended middle = (c.xMin + c.xMax) / 2, view = c.xMax - c.xMin;
  if (m.frames.empty()) return {middle, view / 8};
  const FrameMeasure& f = m.frames[i];
  return {f.centre.value_or(middle), f.width.value_or(view / 8)};
}

}  // namespace

// Ahead of the packet, where it goes: a sixth and a third of the view from its centre,
// so that it passes both while they are on the screen.
void MeasureTools::placeDefaultProbes(int32_t frame) {
  if (!probes_.empty() || !run_ || !measured_) return;
  const auto [centre, width] = packetAt(*measured_, *run_, frame);
  // The sign follows the group velocity. Example: centre 0, view 12, group velocity positive:
  // probes at 2 and 4.
  const Extended ahead = run_->velocities.group < 0 ? -viewWidth() : viewWidth();
  probes_ = {centre + ahead / 6, centre + ahead / 3};
  probesMoved();
}

// Across the packet at half its height, so that it reads the packet's width at once.
void MeasureTools::placeDefaultRuler(int32_t frame) {
  // Example: centre 5, width 2: the ruler spans 4 to 6. A ruler already placed is left where it
  // is.
  if (rulerPlaced_ || !run_ || !measured_) return;
  const auto [centre, width] = packetAt(*measured_, *run_, frame);
  picture_.rulerStart = centre - width / 2;
  picture_.rulerEnd = centre + width / 2;
  rulerPlaced_ = true;
}

// Callers write through the returned pointer, so a point moves in place. A probe that does not
// exist, or an unplaced ruler, gives null.
Extended* MeasureTools::point(render::ToolPoint p) {
  switch (p) {
    case render::ToolPoint::FirstProbe:
      return probes_.size() > 0 ? &probes_[0] : nullptr;
    case render::ToolPoint::SecondProbe:
      return probes_.size() > 1 ? &probes_[1] : nullptr;
    case render::ToolPoint::RulerStart:
      return rulerPlaced_ ? &picture_.rulerStart : nullptr;
    case render::ToolPoint::RulerEnd:
      return rulerPlaced_ ? &picture_.rulerEnd : nullptr;
  }
  return nullptr;
}

// Probes come first, each index cast to its ToolPoint, then the ruler's two ends. This order is
// what ChooseToolPoint steps through.
std::vector<render::ToolPoint> MeasureTools::pointsShown() const {
  std::vector<render::ToolPoint> points;
  if (picture_.probes)
    for (size_t p = 0; p < probes_.size(); ++p) points.push_back(static_cast<render::ToolPoint>(p));
  if (picture_.ruler && rulerPlaced_) {
    points.push_back(render::ToolPoint::RulerStart);
    points.push_back(render::ToolPoint::RulerEnd);
  }
  return points;
}

// The toggles measure even when switching off. ensureMeasured does nothing once measured or
// without a run.
bool MeasureTools::perform(KeyAction action, int amount, int32_t frame, const render::FrameGeometry&) {
  switch (action) {
    case KeyAction::ToggleProbes:
      picture_.probes = !picture_.probes;
      ensureMeasured();
      if (picture_.probes) {
        placeDefaultProbes(frame);
        picture_.chosen = render::ToolPoint::FirstProbe;
      }
      return true;
    case KeyAction::ToggleCrest:
      picture_.crest = !picture_.crest;
      ensureMeasured();
      return true;
    case KeyAction::ToggleWidthChart:
      picture_.widthChart = !picture_.widthChart;
      ensureMeasured();
      return true;
    case KeyAction::ToggleRuler:
      picture_.ruler = !picture_.ruler;
      ensureMeasured();
      if (picture_.ruler) {
        placeDefaultRuler(frame);
        picture_.chosen = render::ToolPoint::RulerStart;
      }
      return true;
    case KeyAction::ChooseToolPoint: {
      const std::vector<render::ToolPoint> points = pointsShown();
      if (points.empty()) return false;
      auto at = std::find(points.begin(), points.end(), picture_.chosen);
      const int n = static_cast<int>(points.size());
      // The index wraps both ways: with 3 points, at index 0 and amount -1, ((0-1)%3+3)%3 gives 2.
      // A chosen point not shown restarts at index 0.
      const int index = at == points.end() ? 0 : ((static_cast<int>(at - points.begin()) + amount) % n + n) % n;
      picture_.chosen = points[static_cast<size_t>(index)];
      return true;
    }
    case KeyAction::MoveToolPoint: {
      const std::vector<render::ToolPoint> points = pointsShown();
      // A chosen point that is hidden gives way to the first one shown.
      if (std::find(points.begin(), points.end(), picture_.chosen) == points.end()) {
        if (points.empty()) return false;
        picture_.chosen = points.front();
      }
      Extended* x = point(picture_.chosen);
      if (!x) return false;
      *x += viewWidth() / kStepsPerView * amount;
      if (picture_.chosen == render::ToolPoint::FirstProbe || picture_.chosen == render::ToolPoint::SecondProbe)
        probesMoved();
      return true;
    }
    default:
      return false;
  }
}

bool MeasureTools::press(QPoint at, int32_t frame, const render::FrameGeometry& geometry) {
  if (!anyOn() || !run_) return false;
  ensureMeasured();
  const std::optional<Extended> x = worldAt(at.x(), frame, geometry);
  if (!x) return false;
  // A point near the press is taken; otherwise a probe is placed (a new one while
  // fewer than two stand, else the nearer one moves), or the nearer ruler end moves.
  const int32_t grab = render::scaledLength(kGrabDistance, geometry.scale);
  std::optional<render::ToolPoint> nearest;
  int32_t nearestDistance = grab + 1;
  for (const render::ToolPoint p : pointsShown()) {
    const std::optional<int32_t> column = render::toolColumn(*run_, frame, *point(p), geometry.width);
    if (!column) continue;
    const int32_t distance = std::abs(*column - at.x());
    if (distance < nearestDistance) {
      nearest = p;
      nearestDistance = distance;
    }
  }
  if (!nearest) {
    if (picture_.probes && probes_.size() < static_cast<size_t>(kMaxProbes)) {
      probes_.push_back(*x);
      nearest = static_cast<render::ToolPoint>(probes_.size() - 1);
    } else {
      Extended best = 0;
      // Here the nearest point by world distance moves, however far it is.
      for (const render::ToolPoint p : pointsShown()) {
        const Extended d = std::fabs(*point(p) - *x);
        if (!nearest || d < best) {
          nearest = p;
          best = d;
        }
      }
      // This happens only when no point is shown at all.
      if (!nearest) return false;
    }
  }
  picture_.chosen = *nearest;
  // Remembered so that drag keeps moving the same point until the next press.
  dragging_ = nearest;
  *point(*nearest) = *x;
  if (*nearest == render::ToolPoint::FirstProbe || *nearest == render::ToolPoint::SecondProbe) probesMoved();
  return true;
}

bool MeasureTools::drag(QPoint at, int32_t frame, const render::FrameGeometry& geometry) {
  // Only a point taken by press can be dragged. A position outside the view's mapping leaves the
  // point where it was.
  if (!dragging_) return false;
  Extended* x = point(*dragging_);
  const std::optional<Extended> to = worldAt(at.x(), frame, geometry);
  if (!x || !to) return false;
  *x = *to;
  if (*dragging_ == render::ToolPoint::FirstProbe || *dragging_ == render::ToolPoint::SecondProbe) probesMoved();
  return true;
}

}  // namespace ondrova
