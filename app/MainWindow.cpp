// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>
#include <iostream>
#include <new>

#include "app/LessonControl.h"
#include "app/LivePresenter.h"
#include "app/ParameterPanel.h"
#include "app/Player.h"
#include "app/ProgressPanel.h"
#include "app/RunView.h"
#include "app/SaveAnimation.h"
#include "i18n/TranslatedText.h"
#include "i18n/UserLocale.h"
#include "model/FrameSet.h"
#include "model/ModelError.h"
#include "model/ParameterUpdate.h"
#include "model/RunNotes.h"
#include "model/ViewWindow.h"
#include "render/Fonts.h"
#include "render/RunCommands.h"

namespace ondrova {

// What the frame computation talks back to: the progress panel and the hold.
class MainWindow::ProgressHost : public ComputeHost {
 public:
  explicit ProgressHost(MainWindow& window) : window_(window) {}
  void setProgressPosition(int32_t value) override { window_.progressPanel_->bar()->setValue(value); }
  void showProgress() override {
    // The rows of the new run are made from here on: the run shown before is let go
    // now, not kept beside them. An error before leaves it as it was.
    window_.player_->releaseRun();
    window_.progressPanel_->showCentred();
  }
  void hideProgress() override { window_.progressPanel_->hide(); }
  void serveEventsWhileBusy() override { window_.hold_.serveEvents(); }
  bool cancelRequested() override { return window_.hold_.cancelRequested(); }

 protected:
  void showProgressMax(int32_t value) override { window_.progressPanel_->bar()->setMaximum(value); }

 private:
  MainWindow& window_;
};

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      separator_(decimalSeparator()),
      player_(new Player([this](const std::function<void()>& handler) { guarded(handler); }, separator_, this)),
      hold_(this, &player_->ticks()) {
  setWindowTitle(QStringLiteral("Ondrova"));
  setPanelColors(*this, Qt::white);
  setAutoFillBackground(true);
  setFont(render::panelFont(13));

  panelScroller_ = new QScrollArea(this);
  panelScroller_->setFrameShape(QFrame::NoFrame);
  panelScroller_->setFocusPolicy(Qt::NoFocus);
  panelScroller_->setWidgetResizable(true);
  setPanelColors(*panelScroller_, Qt::white);
  panel_ = new ParameterPanel(separator_);
  panelScroller_->setWidget(panel_);
  progressPanel_ = new ProgressPanel(this);
  saver_ = std::make_unique<AnimationSaver>(*this, hold_, *progressPanel_);
  lessons_ = std::make_unique<LessonControl>(LessonControl::Host{
      *this, *panel_, *player_, hold_, separator_, [this](const std::function<void()>& h) { guarded(h); },
      [this](const std::string& m) { reportNotice(m); }, [this] { showTeachingChoices(); }, [this] { startRun(); },
      [this] { return running(); }});
  showTeachingChoices();
  live_ = std::make_unique<LivePresenter>(LivePresenter::Host{
      *player_, separator_, [this](const std::function<void()>& h) { guarded(h); },
      [this]() -> const SimulationState& { return state_; }, [this] { return panel_->texts(); },
      [this](DispersionRelation relation, Amplitudes amplitudes) {
        return runInput(player_->runGeometry(), relation, amplitudes);
      },
      [this](DispersionRelation relation, const ParameterTexts& texts, Amplitudes amplitudes) {
        panel_->showRun(relation, texts, amplitudes);
      }});

  hold_.setKeyPreview([this](QKeyEvent* event) { previewKey(event); });

  placeOnScreen();
  guarded([this] { resetBackBuffer(); });
  // Only now: the panel's change handlers never run while the window is built.
  const auto handle = [this](void (MainWindow::*handler)()) {
    return [this, handler] { guarded([this, handler] { (this->*handler)(); }); };
  };
  connect(panel_, &ParameterPanel::parametersEdited, this, handle(&MainWindow::updateParameters));
  connect(panel_, &ParameterPanel::startRequested, this, handle(&MainWindow::startRun));
  connect(panel_, &ParameterPanel::exitRequested, this, [this] { guarded([this] { close(); }); });
  connect(panel_, &ParameterPanel::fullScreenRequested, this, handle(&MainWindow::enterFullScreen));
  connect(panel_, &ParameterPanel::viewChosen, this, [this](WaveView view) {
    guarded([this, view] {
      player_->setView(view);
      showTeachingChoices();
    });
  });
  connect(panel_, &ParameterPanel::markersChosen, this, [this](bool on) {
    guarded([this, on] {
      player_->setMarkers(on);
      showTeachingChoices();
    });
  });
  connect(panel_, &ParameterPanel::frameChosen, this, [this](ViewFrame frame) {
    guarded([this, frame] {
      player_->setViewFrame(frame);
      showTeachingChoices();
    });
  });
  connect(panel_, &ParameterPanel::comparisonChosen, this, [this](Comparison comparison) {
    guarded([this, comparison] {
      player_->setComparison(comparison);
      showTeachingChoices();
    });
  });
  connect(player_, &Player::runChoiceChanged, this, handle(&MainWindow::computeRunAgain));
  panel_->showLanguage(currentLanguage());
  connectRunLook();
  connect(panel_, &ParameterPanel::languageChosen, this, [this](Language language) {
    guarded([language] { chooseLanguage(language); });
  });
  connect(player_, &Player::teachingChanged, this, handle(&MainWindow::showTeachingChoices));
  connect(player_, &Player::windowActionRequested, this, [this](KeyAction action) {
    guarded([this, action] {
      if (action == KeyAction::ToggleLiveControls) return live_->toggle();
      action == KeyAction::Save ? saveAnimation() : returnToPanel();
    });
  });
}

MainWindow::~MainWindow() = default;

void MainWindow::openLesson(const std::string& path, size_t run) {
  guarded([this, &path, run] {
    lessons_->open(path);
    lessons_->step(static_cast<int>(std::min(run, lessons_->lesson()->runs.size() - 1)));
  });
}

void MainWindow::setSavePrompt(SavePrompt prompt) { saver_->setPrompt(std::move(prompt)); }

// The whole window speaks the language at once; it is remembered for the next start.
// Settings that cannot be written cost the memory, not the switch: one line says so.
void MainWindow::chooseLanguage(Language language) {
  useLanguage(*QCoreApplication::instance(), language);
  std::string problem;
  if (!rememberLanguage(language, &problem))
    std::cerr << warningLine(problem) << std::endl;
}

QSize MainWindow::deviceClientSize() const { return deviceSize(*this); }

// The designed window, centred as it would be with a typical frame around it; on a
// screen smaller than that it fits the work area, and the panel scrolls.
void MainWindow::placeOnScreen() {
  const QSize design = ParameterPanel::kDesignSize;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) {
    resize(design);
    return;
  }
  const QSize frame(16, 36);
  const QRect area = screen->availableGeometry();
  const QSize outer = (design + frame).boundedTo(area.size());
  resize(outer - frame);
  const QRect full = screen->geometry();
  move(std::max((full.width() - outer.width()) / 2, area.left()),
       std::max((full.height() - outer.height()) / 2, area.top()));
}

void MainWindow::guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    reportError(translated(textOf(error)));
  }
}

void MainWindow::reportError(const std::string& message) {
  // A modal box now would serve input in its own loop; while held it waits like the rest.
  hold_.runOrHold([this, message] {
    if (errorHandler_) {
      const ErrorHandler handler = errorHandler_;  // the handler may replace itself
      handler(message);
      return;
    }
    QMessageBox::critical(this, QGuiApplication::applicationDisplayName(),
                          QString::fromStdString(message + "."), QMessageBox::Ok);
  });
}

void MainWindow::reportNotice(const std::string& message) {
  if (noticeHandler_) return noticeHandler_(message);
  auto* box = new QMessageBox(QMessageBox::Information, QGuiApplication::applicationDisplayName(),
                              QString::fromStdString(message), QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void MainWindow::resizeEvent(QResizeEvent*) {
  player_->setGeometry(rect());
  panelScroller_->setGeometry(rect());
  progressPanel_->centre();
  // The window system's later reports of a size we set change nothing.
  if (deviceClientSize() != player_->backBuffer().size())
    hold_.runOrHold([this] { guarded([this] { resetBackBuffer(); }); });
}

void MainWindow::resetBackBuffer() {
  player_->windowResized(deviceClientSize());
  updateParameters();
}

void MainWindow::updateParameters() {
  const std::optional<DispersionRelation> dispersion = panel_->dispersion();
  const UpdateResult result = applyParameterTexts(state_, panel_->texts(), dispersion, separator_, separator_);
  panel_->showReview(result.review);
  // The graph follows the review: drawn when the review is complete, else an empty frame.
  std::optional<render::GraphParameters> graph;
  if (result.outcome == UpdateOutcome::Completed && dispersion)
    graph = render::GraphParameters{state_.kMin, state_.kMax, state_.waveNumberStep, state_.proportionality, *dispersion};
  panel_->showGraph(graph);
  panel_->showRunNotes(result.outcome == UpdateOutcome::Completed ? runNotes(state_) : std::vector<UserText>{});
  if (result.error) std::rethrow_exception(result.error);
}

void MainWindow::showTeachingChoices() {
  panel_->showTeachingChoices(player_->view(), player_->markers());
  panel_->showRunChoices(player_->viewFrame(), player_->comparison());
  showRunLook();
}

bool MainWindow::running() const { return panelScroller_->isHidden(); }

void MainWindow::enterFullScreen() {
  const Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
  if (windowFlags() != flags) {
    if (QWindow* window = windowHandle()) {
      // Through QWidget, a new flag would hide the window.
      overrideWindowFlags(flags);
      window->setFlags(flags);
    } else {
      setWindowFlags(flags);
    }
  }
  if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(QRect(QPoint(0, 0), screen->size()));
  // In device pixels, for the screen the window is on now.
  const QSize size = deviceClientSize();
  if (player_->backBuffer().size() != size) player_->makeBackBuffer(size);
}

void MainWindow::startRun() {
  // A text in a red frame that the run would not take: refused before anything changes.
  if (const QString refusal = panel_->startRefusal(); !refusal.isEmpty())
    throw UserTextError(literalText(refusal.toStdString()));
  refuseRunBeyondLimits();
  live_->end();
  enterFullScreen();
  // The focus stays with the window, not with a hidden control.
  setFocus(Qt::OtherFocusReason);
  panelScroller_->hide();
  player_->resetControls();
  lessons_->applyPlayerChoices();
  initViewWindow(state_, panel_->amplitudes());
  computeFrames();
  player_->play();
}

// The run's limits are our own, so a run beyond them, or one of a relation undefined at
// its parameters, is refused before the window changes at all, at the width in device
// pixels the run will have: full screen.
// Errors of the start itself (a frame count that cannot be formed, a negative one)
// are left to their own step.
void MainWindow::refuseRunBeyondLimits() {
  refuseUndefinedRelation(dispersionOf(runDispersion()), state_.proportionality, state_.kMin, state_.kMax);
  refuseInfeasibleRun(state_, runClientSize().width());
}

// What enterFullScreen makes of the window, in device pixels: the primary screen's
// size, whatever size the window has now (a frameless one too may have been made
// smaller from outside); without a screen, the window stays as it is.
QSize MainWindow::runClientSize() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return deviceClientSize();
  const QSize size = screen->size();
  const qreal ratio = devicePixelRatioF();
  if (ratio == 1.0) return size;
  return {qRound(size.width() * ratio), qRound(size.height() * ratio)};
}

// Without a choice the frames are those of the quadratic relation.
DispersionRelation MainWindow::runDispersion() const {
  return panel_->dispersion().value_or(DispersionRelation::Quadratic);
}

RunInput MainWindow::runInput(const render::FrameGeometry& geometry, DispersionRelation relation,
                              Amplitudes amplitudes) const {
  RunInput input{geometry.width, geometry.height, relation, amplitudes};
  input.realPart = true;  // R may ask for it at any moment of the run
  input.frame = player_->viewFrame();
  input.comparison = player_->comparison();
  return input;
}

void MainWindow::computeFrames() {
  ProgressHost host(*this);
  // The workers compute; this thread keeps the window painted and holds every handler
  // back until the frames are done.
  InputHold::Scope holding(hold_);
  const QSize size = deviceClientSize();
  const render::FrameGeometry geometry{size.width(), size.height(), devicePixelRatioF()};
  // Nothing to save and nothing to step through until the new run is all there.
  player_->beginRun(geometry);
  const RunInput input = runInput(geometry, runDispersion(), panel_->amplitudes());
  std::shared_ptr<const ComputedRun> unfinished;
  std::shared_ptr<const ComputedRun> run;
  try {
    run = computeRun(state_, input, host, 0, &unfinished);
  } catch (...) {
    // Home plays what came before the error; there is nothing to save.
    if (unfinished) player_->showRun(std::move(unfinished), false);
    throw;
  }
  // A cancelled run has no frames to step through or save.
  const bool hasFrames = !run->frames.empty();
  player_->showRun(std::move(run), hasFrames);
}

// The parameters stay those the run started with (the panel is hidden meanwhile).
void MainWindow::computeRunAgain() {
  showTeachingChoices();
  if (!running() || !player_->completeRun()) return;
  const int32_t frame = std::max(player_->nextFrame() - 1, 0);
  const bool paused = player_->paused();
  computeFrames();
  player_->continueAt(frame, paused);
}

void MainWindow::returnToPanel() {
  live_->end();
  player_->stop();
  player_->clearBackBuffer();
  progressPanel_->hide();  // a failed computation leaves it up; it never outlives it on screen
  panelScroller_->show();
  updateParameters();
}

// Ctrl+S: the run on the screen, once it was computed to its end; while a prediction's
// result is shown, the screen can be kept as a picture.
void MainWindow::saveAnimation() {
  const std::shared_ptr<const ComputedRun> run = player_->completeRun();
  if (!run) return reportNotice(saveText(kNothingToSaveText).toStdString());
  const bool offerPicture = running() && player_->prediction().phase() == PredictionMode::Phase::Showing;
  // With a measuring tool on, its figures of the frames shown so far are offered too.
  const std::optional<std::string> measurements =
      running() && player_->measureTools().anyOn() ? player_->measurementCsv() : std::nullopt;
  const std::optional<std::string> saved =
      saver_->save(run, player_->runGeometry(), player_->frameOptions(), offerPicture ? &player_->shownImage() : nullptr,
                   measurements ? &*measurements : nullptr);
  // The class sees where its result went.
  if (offerPicture && saved) player_->showNotice(tr("Sparad: %1").arg(QString::fromStdString(*saved)).toStdString());
}

// Every key press comes here first; it then goes on to the focused control.
void MainWindow::previewKey(QKeyEvent* event) {
  guarded([this, event] {
    // A prediction's keys come first while it is asked or shown.
    // The live controls' own keys stay theirs while they have the focus.
    if (running() && live_->takesKey(*event)) return;
    if (running() && player_->takePredictionKey(*event)) return;
    const RunCommand* command = runCommandForKey(event->key(), event->modifiers(), running());
    if (!command) return;
    switch (command->action) {
      case KeyAction::BackToPanel:
        returnToPanel();
        break;
      case KeyAction::Save:
        // Ctrl+Shift+S saves the lesson: the open one with the present run's choices, or
        // a new lesson of this one run. Ctrl+S with any other modifier saves the animation.
        if (event->modifiers() & Qt::ShiftModifier)
          lessons_->save();
        else
          saveAnimation();
        break;
      case KeyAction::OpenLesson:
        if (!running()) lessons_->open();
        break;
      case KeyAction::ChangeLessonRun:
        lessons_->step(command->amount);
        break;
      case KeyAction::ToggleLiveControls:
        live_->toggle();
        break;
      default:
        player_->perform(command->action, command->amount);
        break;
    }
  });
}

}  // namespace ondrova
