// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Predict, then see: the class is asked, at the frame on the screen (t0), where the
// marked crest of the carrier will stand at t0 + ΔT and how wide the packet will be;
// the run then plays to t0 + ΔT and shows beside each prediction what happened.
//
//   off --P--> asking --Enter--> revealing --frame of t0 + ΔT shown--> showing
//   asking, revealing, showing --Esc--> off; P in any of them asks anew from the frame shown
//
// While asking: Up and Down change ΔT by a frame (Shift: ten), Left and Right move the
// crest prediction by a column (Shift: ten), X and C the left edge, B and N the right
// one (letters every layout has unshifted; [ ] and Shift+[ ] too, where they are easy);
// Enter or Space shows; a click places the crest prediction, and an edge is dragged
// with the mouse. The player owns it, shows its picture and plays the frames. The crest
// asked about is the drawn one, followed frame by frame (followDrawnCrest), and stays
// marked through the reveal and the result.

#include <QPoint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/ComputedRun.h"
#include "model/Prediction.h"
#include "model/Teaching.h"
#include "render/FramePainter.h"
#include "render/PredictionOverlay.h"

class QKeyEvent;

namespace ondrova {

class PredictionMode {
 public:
  enum class Phase { Off, Asking, Revealing, Showing };
  // What a key asks of the player.
  enum class Effect { NotTaken, Taken, Redraw, Reveal, Leave };

  Phase phase() const { return phase_; }
  bool active() const { return phase_ != Phase::Off; }

  // Asks about frame shown of run, whose last frame shown is lastFrame, drawn for
  // geometry in view, its numbers with separator. False, and nothing asked, when no
  // frame remains after it. The run is kept until the next start.
  bool start(std::shared_ptr<const ComputedRun> run, int32_t shown, int32_t lastFrame,
             const render::FrameGeometry& geometry, WaveView view, const std::string& separator);
  void leave();

  Effect key(const QKeyEvent& event);
  // The mouse, in device pixels; whether the picture changed.
  bool press(QPoint at);
  bool drag(QPoint at);
  void release() { dragging_ = Handle::None; }

  // Enter or Space: the frames up to the target play.
  void beginRevealing() { phase_ = Phase::Revealing; }
  int32_t targetFrame() const { return start_ + ahead_; }
  int32_t startFrame() const { return start_; }
  // The target frame is on the screen, drawn in view: what happened, measured on it.
  void reveal(WaveView view);

  // The picture over the frame shown.
  render::PredictionPicture picture(int32_t shown) const;
  // The prompt, or the result once seen; empty when off.
  const std::string& line() const { return line_; }
  const PredictionOutcome& outcome() const { return outcome_; }
  // The predictions, in device columns.
  int32_t crestColumn() const { return crest_; }
  int32_t leftEdge() const { return left_; }
  int32_t rightEdge() const { return right_; }

 private:
  enum class Handle { None, Crest, Left, Right };
  // The half-maximum width of frame j on the rows the frame is drawn with in view.
  std::optional<HalfMaximum> widthOn(int32_t j, WaveView view) const;
  FrameClock clockAt(int32_t j) const;
  void setAhead(int32_t frames);
  void ask();
  void moveEdge(Handle edge, int32_t by);

  std::shared_ptr<const ComputedRun> run_;
  std::string separator_;
  Phase phase_ = Phase::Off;
  render::FrameGeometry geometry_;
  int32_t start_ = 0;
  int32_t ahead_ = 1;
  int32_t lastFrame_ = 0;
  // The crest asked about: its place at t0 in the world and on the screen.
  std::optional<Extended> crestAtStart_;
  std::optional<int32_t> crestColumnAtStart_;
  // The crest asked about, followed on the drawn real part: its column in frames
  // start_ .. lastFrame_.
  std::vector<Extended> followed_;
  int32_t highlightHalfWidth_ = 0;
  int32_t crest_ = 0, left_ = 0, right_ = 0;
  Handle dragging_ = Handle::None;
  // Once seen.
  PredictionOutcome outcome_;
  std::optional<int32_t> trueCrest_, trueLeft_, trueRight_;
  FrameClock targetClock_;
  std::string line_;
};

}  // namespace ondrova
