// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one window: the parameter panel, and the run played full screen over it by the
// player. The window goes full screen, computes the frames, saves them, reports errors
// and coordinates the two parts. The simulation state is its own; the parts see it.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "app/InputHold.h"
#include "i18n/Language.h"
#include "model/SimulationState.h"
#include "render/FramePainter.h"

class QKeyEvent;
class QScrollArea;

namespace ondrova {

class ParameterPanel;
class Player;
class ProgressPanel;

class MainWindow : public QWidget {
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // Errors of our handlers go here; by default a modal critical message box shows the
  // message and a full stop. While the frames are computed, the report waits.
  using ErrorHandler = std::function<void(const std::string& message)>;
  void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
  // Short notes to the user that are no error (nothing to save yet); by default an
  // information box that does not wait.
  using NoticeHandler = std::function<void(const std::string& message)>;
  void setNoticeHandler(NoticeHandler handler) { noticeHandler_ = std::move(handler); }
  // The save dialog's answer: a path, or nothing when the user cancels.
  using SavePrompt = std::function<std::optional<std::string>(QWidget& parent)>;
  void setSavePrompt(SavePrompt prompt) { savePrompt_ = std::move(prompt); }

  SimulationState& state() { return state_; }
  QSize deviceClientSize() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class ProgressHost;
  // What the drawing of the last completed run needs besides its frames, kept for
  // Ctrl+S: the panel's edits change drift, a new start the view. Empty after an error.
  struct ComputedRun {
    render::FrameGeometry geometry;
    Extended xMin, xMax, yMax, drift;
  };

  // What the panel and the keys ask for.
  void updateParameters();
  void enterFullScreen();
  void startRun();
  void returnToPanel();
  void saveAnimation();
  void resetBackBuffer();
  static void chooseLanguage(Language language);

  void placeOnScreen();
  void previewKey(QKeyEvent* event);
  // Every call from Qt into our handlers passes here: an exception is reported and
  // the program goes on.
  void guarded(const std::function<void()>& handler);
  void reportError(const std::string& message);
  void reportNotice(const std::string& message);
  void refuseRunBeyondLimits();
  DispersionRelation runDispersion() const;
  void computeFrames();
  // The progress panel in the middle of the client area, in device pixels as the
  // frames are: for the computation and for a save.
  void placeProgressPanel();
  void showTeachingChoices();
  bool running() const;

  SimulationState state_;
  // The decimal separator read from parameter texts: the user's, taken at start.
  std::string separator_;
  Player* player_;
  InputHold hold_;
  QScrollArea* panelScroller_;
  ParameterPanel* panel_;
  ProgressPanel* progressPanel_;
  std::optional<ComputedRun> computedRun_;
  ErrorHandler errorHandler_;
  NoticeHandler noticeHandler_;
  SavePrompt savePrompt_;
};

}  // namespace ondrova
