// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one window: the parameter panel, and the run played full screen over it by the
// player. The window goes full screen, computes the runs, saves them, reports errors
// and coordinates the two parts. The parameters are its own; a computed run is a value
// the player shows and the saver writes.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/InputHold.h"
#include "app/ViewChoices.h"
#include "i18n/Language.h"
#include "model/Dispersion.h"
#include "model/FrameSet.h"
#include "model/SimulationState.h"
#include "render/FramePainter.h"

class QKeyEvent;
class QScrollArea;

namespace ondrova {

class AnimationSaver;
class LessonControl;
class LivePresenter;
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
  void setSavePrompt(SavePrompt prompt);

  // The open lesson, its runs, its keys and its row on the panel.
  LessonControl& lessons() { return *lessons_; }
  // The live controls over a run (K).
  LivePresenter& live() { return *live_; }
  // Opens the lesson at path as Ctrl+O would, at its run index (the last where it has
  // fewer); a refusal is reported as every error is.
  void openLesson(const std::string& path, size_t run = 0);

  // The parameters as the panel's update and the start wrote them.
  SimulationState& state() { return state_; }
  QSize deviceClientSize() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class ProgressHost;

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
  // The client size in device pixels a run started now is computed at: full screen's.
  QSize runClientSize() const;
  DispersionRelation runDispersion() const;
  // What a run of relation and amplitudes is computed with at geometry, in the view and
  // with the comparison the player shows.
  RunInput runInput(const render::FrameGeometry& geometry, DispersionRelation relation, Amplitudes amplitudes) const;
  void computeFrames();
  // V or J during a run: the run computed for the new choice, going on where it was.
  void computeRunAgain();
  void showTeachingChoices();
  bool running() const;
  // The theme and the run's look (app/MainWindowRunLook.cpp): chosen on the panel or by
  // the keys, shown on the panel, kept for the next run and remembered between starts.
  void connectRunLook();
  void showRunLook();
  void chooseTheme(render::Theme theme);
  ViewChoices rememberedChoices_;

  SimulationState state_;
  // The decimal separator read from parameter texts: the user's, taken at start.
  std::string separator_;
  Player* player_;
  InputHold hold_;
  QScrollArea* panelScroller_;
  ParameterPanel* panel_;
  ProgressPanel* progressPanel_;
  std::unique_ptr<AnimationSaver> saver_;
  std::unique_ptr<LessonControl> lessons_;
  std::unique_ptr<LivePresenter> live_;
  ErrorHandler errorHandler_;
  NoticeHandler noticeHandler_;
};

}  // namespace ondrova
