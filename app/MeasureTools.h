// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measuring tools of the run on the screen (S probes, T crest follower, B width chart,
// L ruler), each off until asked for: which are on, where the probes and the ruler's
// ends stand in the world, which of those points the keys move, and the run's
// measurements (model/Measurement.h), made once when a tool first needs them. Owned by
// the Player, which draws what picture() gives (render/MeasureOverlay.h).

#include <QPoint>
#include <memory>
#include <optional>
#include <vector>

#include "model/ComputedRun.h"
#include "model/Measurement.h"
#include "model/ToolChoices.h"
#include "render/FramePainter.h"
#include "render/MeasureOverlay.h"
#include "render/RunCommands.h"

namespace ondrova {

class MeasureTools {
 public:
  // The points move by this share of the view's width per key press (Shift: ten times).
  static constexpr int kStepsPerView = 100;
  // A press this near a point (at 96 dpi) takes that point.
  static constexpr int kGrabDistance = 8;

  // All off, no points: every run starts so.
  void reset();
  // The run shown: its measurements are made again when a tool needs them.
  void setRun(std::shared_ptr<const ComputedRun> run);

  // The commands of the tools (ToggleProbes .. ChooseToolPoint) on frame j; whether the
  // picture changed.
  bool perform(KeyAction action, int amount, int32_t frame, const render::FrameGeometry& geometry);

  // The mouse on the run view, in device pixels, over frame j: a press places or takes
  // a point, a drag moves the point taken. Whether the picture changed.
  bool press(QPoint at, int32_t frame, const render::FrameGeometry& geometry);
  bool drag(QPoint at, int32_t frame, const render::FrameGeometry& geometry);
  void release() { dragging_.reset(); }
  bool dragging() const { return dragging_.has_value(); }

  bool anyOn() const { return picture_.anyOn(); }
  const render::MeasurePicture& picture() const { return picture_; }
  // The probes' world places, as set.
  const std::vector<Extended>& probes() const { return probes_; }
  // The tools on and their points' world places, as a lesson keeps them.
  ToolChoices choices() const;
  // The tools of the run to come, as a lesson's run keeps them: the run shown is let go,
  // and the points not given are placed where S and L place them once that run is shown.
  void setChoices(const ToolChoices& choices);
  // The measurements of the run shown (made now if a tool is on and they are not yet);
  // none without a run.
  std::shared_ptr<const RunMeasurements> measurements();

 private:
  // The world x of column c in frame j.
  std::optional<Extended> worldAt(int32_t column, int32_t frame, const render::FrameGeometry& geometry) const;
  Extended viewWidth() const;
  void ensureMeasured();
  void placeDefaultProbes(int32_t frame);
  void placeDefaultRuler(int32_t frame);
  // The point's world place, where it exists.
  Extended* point(render::ToolPoint p);
  std::vector<render::ToolPoint> pointsShown() const;
  void probesMoved();

  std::shared_ptr<const ComputedRun> run_;
  std::shared_ptr<RunMeasurements> measured_;
  std::vector<Extended> probes_;
  bool rulerPlaced_ = false;
  bool placeOnNextRun_ = false;  // set by setChoices: its missing points wait for a run
  render::MeasurePicture picture_;
  std::optional<render::ToolPoint> dragging_;
};

}  // namespace ondrova
