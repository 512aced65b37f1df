// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one window: the parameter panel with its review, and the run played full screen
// over it. The simulation state, the back buffer a frame is composed in and the frames
// of the last run are members.

#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/DispersionGraph.h"
#include "app/FlatButton.h"
#include "app/InputHold.h"
#include "app/PanelLook.h"
#include "app/ProgressPanel.h"
#include "app/RunView.h"
#include "model/Amplitudes.h"
#include "model/SimulationState.h"
#include "render/FramePainter.h"

class QKeyEvent;

namespace ondrova {

class MainWindow : public QWidget {
 public:
  // The client area the panel is laid out for.
  static constexpr QSize kDesignSize{1126, 620};

  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // Errors of our handlers go here; by default a modal critical message box shows the
  // message and a full stop. While the frames are computed, the report waits.
  using ErrorHandler = std::function<void(const std::string& message)>;
  void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
  // The save dialog's answer: a path, or nothing when the user cancels.
  using SavePrompt = std::function<std::optional<std::string>(QWidget& parent)>;
  void setSavePrompt(SavePrompt prompt) { savePrompt_ = std::move(prompt); }

  // The handlers, each for what it does; the controls and keys call them.
  void updateParameters();
  void enterFullScreen();
  void startRun();
  void returnToPanel();
  void showNextFrame();
  void togglePause();
  void replay();
  void saveAnimation();
  void resetBackBuffer();
  void chooseLinear();
  void chooseQuadratic();
  void setUnityConstant();
  void setSpeedOfLightConstant();
  void setElectronConstant();
  void exitProgram();
  void chooseEqualAmplitudes();
  void chooseGaussAmplitudes();

  // The teaching views and time under the user's hand (PlaybackControl.cpp): the
  // panel's choices, and the playback keys Left, Right, Up, Down, R, M and F1.
  void chooseModulusView();
  void chooseRealView();
  void chooseMarkersOff();
  void chooseMarkersOn();
  void stepFrames(int count);  // pauses; back when negative
  void changeSpeed(int steps);  // faster when positive
  void toggleView();
  void toggleMarkers();
  void toggleKeyBox();
  // The playback speeds, slowest first; speedIndex() into them.
  static constexpr int kSpeedCount = 5;
  static constexpr int kNormalSpeed = 2;  // x1: a frame every 50 ms
  static const char* speedText(int index);
  int speedIndex() const { return speedIndex_; }

  SimulationState& state() { return state_; }
  const QImage& backBuffer() const { return backBuffer_; }
  QSize deviceClientSize() const;

  // The controls, named by role.
  QScrollArea* panelScroller;
  QWidget* parameterPanel;
  QLineEdit *kMinEdit, *kMaxEdit, *proportionalityEdit, *waveCountEdit, *durationEdit, *frameRateEdit;
  // The review fields in the order the parameter update writes them.
  std::array<QLineEdit*, 12> reviewFields;
  PanelLabel* waveNumberLabel;  // "Vågtal:" beside the wave-number edits
  PanelLabel* periodLabel;      // the review's first row
  PanelLabel* creditLabel;      // follows the bottom-right corner
  FlatButton *linearButton, *quadraticButton;
  FlatButton *unityPreset, *speedOfLightPreset, *electronPreset;
  FlatButton *startButton, *exitButton;
  // The spectrum under the review: the amplitudes of the waves and the dispersion graph.
  FlatButton *equalAmplitudesButton, *gaussAmplitudesButton;
  DispersionGraph* dispersionGraph;
  // Under the review: "Visa: |ψ|² / Realdel" and "Markörer: Av / På".
  FlatButton *modulusViewButton, *realViewButton, *markersOffButton, *markersOnButton;
  ProgressPanel* progressPanel;
  RunView* runView;
  QTimer playbackTimer;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class ProgressHost;
  // What the drawing of the last completed run needs besides its frames, kept for
  // Ctrl+S: the panel's edits change drift, a new start the view. Empty after an error.
  struct ComputedRun {
    render::FrameGeometry geometry;
    Extended xMin, xMax, yMax, drift;
  };

  void buildPanel();
  FlatButton* makeButton(int left, int top, const QString& caption, void (MainWindow::*handler)());
  void placeOnScreen();
  void previewKey(QKeyEvent* event);
  // Every call from Qt into our handlers passes here: an exception is reported and
  // the program goes on.
  void guarded(const std::function<void()>& handler);
  void reportError(const std::string& message);
  void refuseRunBeyondLimits();
  void computeFrames();
  void endRun();
  void placeProgressPanel();
  void chooseDispersion(FlatButton* chosen);
  void buildSpectrumRows(QWidget*& lastInTabOrder);
  void chooseAmplitudes(FlatButton* chosen);
  Amplitudes amplitudes() const;
  void showGraph();
  void buildTeachingChoices(QWidget*& previous);
  void showTeachingChoices();
  bool playbackKey(QKeyEvent* event);
  void resetPlaybackControls();
  render::PlaybackOverlay playbackOverlay() const;
  // Frame j drawn and shown now; the next tick goes on after it.
  void showFrameNow(int32_t j);
  void redrawShownFrame();
  void paceTimer();

  InputHold hold_;
  SimulationState state_;
  QImage backBuffer_;
  render::FramePainter painter_;
  // The decimal separator read from parameter texts: the user's, taken at start.
  std::string separator_;
  // The size and scale the frames of the current run are computed and drawn for.
  render::FrameGeometry runGeometry_;
  std::optional<ComputedRun> computedRun_;
  bool showingFrame_ = false;  // a tick never runs inside another
  ErrorHandler errorHandler_;
  SavePrompt savePrompt_;
  // What the graph shows, from the last update that completed the review.
  std::optional<GraphParameters> graphParameters_;
  // Time under the user's hand, for the current run.
  int speedIndex_ = kNormalSpeed;
  bool timeLineShown_ = false;  // once a playback key was used
  bool keyBoxShown_ = false;
  bool longTick_ = false;  // x4 alternates ticks of 12 and 13 ms
};

// The save dialog of Ctrl+S, "Spara animation": a GIF or an MP4 file, modal over parent;
// a name typed without either extension gets the one of the chosen filter. Nothing when
// the user cancels.
inline constexpr const char* kGifFilter = "GIF-animation (*.gif)";
inline constexpr const char* kMp4Filter = "MP4-video (*.mp4)";
std::optional<std::string> PromptSaveAnimation(QWidget& parent);
std::string WithFilterExtension(const std::string& path, const std::string& filter);

}  // namespace ondrova
