// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run on the screen: the run shown and how it is shown (the frame, held or playing,
// the speed, the view and the overlays chosen), the run view, the playback clock, the
// control bar, the frame painter and the back buffer a frame is composed in, and what the commands of a
// run (render/RunCommands.h: keys, key box, control bar) do to it.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ControlBarPresenter.h"
#include "app/MeasureTools.h"
#include "app/PlaybackClock.h"
#include "app/PredictionMode.h"
#include "app/ViewChoices.h"
#include "model/ComputedRun.h"
#include "model/Teaching.h"
#include "model/Velocities.h"
#include "render/FramePainter.h"
#include "render/RunCommands.h"
#include "render/TeachingOverlay.h"

class QKeyEvent;

namespace ondrova {

class RunView;

class Player : public QWidget {
  Q_OBJECT

 public:
  // Every call from Qt into the player's handlers passes the guard, which reports an
  // exception and goes on.
  using Guard = std::function<void(const std::function<void()>&)>;
  // separator: the decimal separator of the numbers drawn over the frames, the user's.
  Player(Guard guard, std::string separator, QWidget* parent = nullptr);
  ~Player() override;

  // What a command of the player's does (RunCommand's action and amount); the window's
  // own do nothing here.
  void perform(KeyAction action, int amount);

  // The current speed's text: "×1" ...
  const char* speedText() const { return clock_.speedText(); }

  bool controlBarShown() const { return barPresenter_.shown(); }
  // The lines' and texts' size for a projector: one of kLineScales (ViewChoices.h).
  double lineScale() const;
  // As A and Ctrl+Plus/Minus set them (a lesson's run); a size not offered is left be.
  bool axisNumbers() const { return axisNumbersShown_; }
  void setAxisNumbers(bool on);
  void setLineScale(double scale);
  // The size, the axes, the view and the markers at once (remembered between starts).
  ViewChoices viewChoices() const;
  void setViewChoices(const ViewChoices& choices);

  // The timer whose ticks play the run; the window's input hold keeps them back while
  // it holds.
  QTimer& ticks() { return clock_.timer(); }
  const QTimer& ticks() const { return clock_.timer(); }

  // Every run starts at x1 speed, without the playback lines; the size, the axes, the
  // view and the markers stay as chosen last.
  void resetControls();
  // The frames of a new run are computed for this geometry: it plays from frame 0, not
  // held, and there is nothing to step through or save until it is all there.
  void beginRun(const render::FrameGeometry& geometry);
  // The run to play: computed to its end (steps, the control bar), or as far as it came
  // (cancelled: no frames; failed: the frames before the error), which only plays.
  void showRun(std::shared_ptr<const ComputedRun> run, bool complete);
  // A live change's run takes the place of the run shown at the same simulated time,
  // playing or held as that was, at once on the screen; a prediction on the old run ends
  // with a notice.
  void continueWithRun(std::shared_ptr<const ComputedRun> run);
  // The computation of a new run has begun: the run shown before is let go.
  void releaseRun();
  // The run shown, or none; the run shown when it was computed to its end, or none.
  const std::shared_ptr<const ComputedRun>& run() const { return run_; }
  std::shared_ptr<const ComputedRun> completeRun() const { return hasRun_ ? run_ : nullptr; }
  // The size and scale the frames of the run shown are computed and drawn for.
  const render::FrameGeometry& runGeometry() const { return runGeometry_; }

  // The playback state: the next frame a tick shows, and whether the run is held.
  int32_t nextFrame() const { return nextFrame_; }
  bool paused() const { return paused_; }
  // What is shown of a run: the squared modulus or the real part, the markers.
  WaveView view() const { return view_; }
  bool markers() const { return markers_; }
  // Chosen on the panel: shown from the next frame on.
  void setView(WaveView view) { view_ = view; }
  // What a run is computed for (ViewFrame.h): the view standing still or travelling, and
  // the twin without dispersion. Chosen on the panel for the next run; V and J change
  // them during a run, which the window then computes again.
  ViewFrame viewFrame() const { return frame_; }
  Comparison comparison() const { return comparison_; }
  void setViewFrame(ViewFrame frame) { frame_ = frame; }
  void setComparison(Comparison comparison) { comparison_ = comparison; }
  // The run computed again for another view or comparison goes on at frame (the time
  // it was at), held or playing as before.
  void continueAt(int32_t frame, bool paused);
  void setMarkers(bool on) { markers_ = on; }
  // The view, the markers and the separator as the painter and a save take them.
  render::FrameOptions frameOptions() const;
  // The painter of the frame on the screen: its layers tell where they drew (tests).
  const render::FramePainter& painter() const { return painter_; }
  // Starts the ticks unless they run.
  void play();
  void stop() {
    clock_.timer().stop();
    barPresenter_.hide();
  }

  // One tick: the next frame, or the end of the run.
  void showNextFrame();
  void togglePause();
  void replay();

  // The back buffer, in the device pixels of the window. A new one leaves a prediction.
  const QImage& backBuffer() const { return backBuffer_; }
  void makeBackBuffer(QSize size);
  // The window was resized: a new back buffer, and a held run plays on.
  void windowResized(QSize size);
  void clearBackBuffer();

  // Predict, then see (PredictionMode.h). While a prediction is asked or shown, its
  // keys come to it before the key table.
  bool takePredictionKey(const QKeyEvent& event);
  const PredictionMode& prediction() const { return prediction_; }
  // The measuring tools (S, T, B, L), all off at the start of a run.
  const MeasureTools& measureTools() const { return measure_; }
  // The tools of the run to come, as a lesson's run keeps them (MeasureTools::setChoices).
  void setToolChoices(const ToolChoices& choices) { measure_.setChoices(choices); }
  // The rows at the top, in this widget's pixels, that a control over the run covers
  // (the live controls; 0: none): the frame's texts start below them.
  void setCoveredTop(int rows);
  // The measurements of the frames shown so far as CSV, in the user's separator; none
  // with every tool off or no frame shown.
  std::optional<std::string> measurementCsv();
  // What the screen shows, for a picture of a result.
  const QImage& shownImage() const;
  // A word to the user, on the frame under the other lines until the next command (and
  // the run view's description meanwhile); empty: none.
  void showNotice(const std::string& text);
  const std::string& notice() const { return notice_; }

 public slots:
  // P, and the control bar's "Förutsäg": asks about the frame on the screen.
  void startPrediction();

 signals:
  // A key changed the view, the markers, the size or the numbered axes.
  void teachingChanged();
  // V or J changed what the run is computed for.
  void runChoiceChanged();
  // A control of the bar asked for what the window does (back to the panel, save).
  void windowActionRequested(KeyAction action);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  std::vector<render::KeyRow> keyRows_ = render::keyBoxRows();  // the key box's, set again in a new language
  void stepFrames(int count);   // pauses; back when negative
  void changeSpeed(int steps);  // faster when positive
  void toggleView();
  void toggleMarkers();
  void toggleRunChoice(KeyAction action);  // V, J
  void toggleKeyBox();
  void toggleAxisNumbers();
  void scaleLines(int steps);  // larger when positive, x1 again when zero
  void placeControlBar();
  // Frame target on the screen, held there (a step, the time line).
  void holdAtFrame(int64_t target);
  // What the control bar shows of the run; none while no run computed to its end is shown.
  std::optional<ControlBarPresenter::RunState> barState() const;
  int32_t lastShownFrame() const;
  int32_t frameCount() const;  // of the run shown; 0 without one
  std::optional<int32_t> frameOnScreen() const;
  void endRun();
  render::PlaybackOverlay playbackOverlay() const;
  // Frame j drawn and shown now; the next tick goes on after it.
  void showFrameNow(int32_t j);
  void redrawShownFrame();
  void leavePrediction(bool hold);
  void showPredictionLine();
  // Enter, Space or Pause while a prediction is on: asked, the frames up to its time play.
  void revealPrediction();

  Guard guard_;
  // The run shown and the playback state.
  std::shared_ptr<const ComputedRun> run_;
  int32_t nextFrame_ = 0;
  bool paused_ = false;
  WaveView view_ = WaveView::Modulus;
  bool markers_ = false;
  ViewFrame frame_ = ViewFrame::Comoving;
  Comparison comparison_ = Comparison::None;
  std::string separator_;
  RunView* runView_;
  PlaybackClock clock_;  // the speed and the ticks
  QImage backBuffer_;
  render::FramePainter painter_;
  // The size and scale the frames of the current run are computed and drawn for.
  render::FrameGeometry runGeometry_;
  bool hasRun_ = false;  // the run shown was computed to its end
  bool showingFrame_ = false;  // a frame is being shown: no tick, step or redraw runs inside it
  bool timeLineShown_ = false;  // once a playback key was used
  bool keyBoxShown_ = false;
  PredictionMode prediction_;
  std::string notice_;
  int32_t coveredTop_ = 0;  // in the run view's device pixels
  bool replayAsked_ = false;  // Home was pressed once during a prediction
  std::vector<render::KeyRow> predictionKeyRows_ = render::predictionKeyBoxRows();
  mutable std::vector<render::KeyRow> predictionBoxRows_;  // the key box's during a prediction
  ControlBar* controlBar_;
  ControlBarPresenter barPresenter_;
  bool axisNumbersShown_ = false;
  int lineScaleIndex_ = 0;  // in kLineScales
  MeasureTools measure_;
};

}  // namespace ondrova
