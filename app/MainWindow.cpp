// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <new>

#include "app/UserLocale.h"
#include "model/FrameSet.h"
#include "model/ModelError.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"
#include "render/Fonts.h"

namespace ondrova {

// What the frame computation talks back to: the progress panel and the hold.
class MainWindow::ProgressHost : public ComputeHost {
 public:
  explicit ProgressHost(MainWindow& window) : window_(window) {}
  void setProgressPosition(int32_t value) override { window_.progressPanel->bar()->setValue(value); }
  void showProgress() override {
    window_.placeProgressPanel();
    window_.progressPanel->show();
    window_.progressPanel->raise();
    window_.progressPanel->repaint();
  }
  void hideProgress() override { window_.progressPanel->hide(); }
  void serveEventsWhileBusy() override { window_.hold_.serveEvents(); }
  bool cancelRequested() override { return window_.hold_.cancelRequested(); }

 protected:
  void showProgressMax(int32_t value) override { window_.progressPanel->bar()->setMaximum(value); }

 private:
  MainWindow& window_;
};

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent), hold_(this, &playbackTimer), separator_(DecimalSeparator()) {
  state_.teaching.separator = separator_;
  setWindowTitle(QStringLiteral("Ondrova"));
  SetPanelColors(*this, Qt::white);
  setAutoFillBackground(true);
  setFont(render::panelFont(13));

  runView = new RunView(this);
  panelScroller = new QScrollArea(this);
  panelScroller->setFrameShape(QFrame::NoFrame);
  panelScroller->setFocusPolicy(Qt::NoFocus);
  panelScroller->setWidgetResizable(true);
  SetPanelColors(*panelScroller, Qt::white);
  parameterPanel = new QWidget;
  parameterPanel->setMinimumSize(kDesignSize);
  parameterPanel->setAutoFillBackground(true);
  parameterPanel->installEventFilter(this);
  buildPanel();
  panelScroller->setWidget(parameterPanel);
  progressPanel = new ProgressPanel(this);

  playbackTimer.setInterval(50);
  playbackTimer.setTimerType(Qt::PreciseTimer);
  connect(&playbackTimer, &QTimer::timeout, this, [this] { guarded([this] { showNextFrame(); }); });
  hold_.setKeyPreview([this](QKeyEvent* event) { previewKey(event); });

  placeOnScreen();
  guarded([this] { resetBackBuffer(); });
  // Only now: the edits' change handlers never run while the window is built.
  for (QLineEdit* edit : {kMinEdit, kMaxEdit, proportionalityEdit, waveCountEdit, durationEdit, frameRateEdit})
    connect(edit, &QLineEdit::textChanged, this, [this] { guarded([this] { updateParameters(); }); });
}

MainWindow::~MainWindow() = default;

QSize MainWindow::deviceClientSize() const { return DeviceSize(*this); }

// The designed window, centred as it would be with a typical frame around it; on a
// screen smaller than that it fits the work area, and the panel scrolls.
void MainWindow::placeOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) {
    resize(kDesignSize);
    return;
  }
  const QSize frame(16, 36);
  const QRect area = screen->availableGeometry();
  const QSize outer = (kDesignSize + frame).boundedTo(area.size());
  resize(outer - frame);
  const QRect full = screen->geometry();
  move(std::max((full.width() - outer.width()) / 2, area.left()),
       std::max((full.height() - outer.height()) / 2, area.top()));
}

void MainWindow::guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::bad_alloc&) {
    reportError(kOutOfMemoryText);
  } catch (const std::exception& error) {
    reportError(error.what());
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

void MainWindow::resizeEvent(QResizeEvent*) {
  runView->setGeometry(rect());
  panelScroller->setGeometry(rect());
  placeProgressPanel();
  // The window system's later reports of a size we set change nothing.
  if (deviceClientSize() != backBuffer_.size())
    hold_.runOrHold([this] { guarded([this] { resetBackBuffer(); }); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != parameterPanel) return false;
  if (event->type() == QEvent::Resize) {
    // The credit line keeps its distance to the bottom-right corner.
    creditLabel->move(parameterPanel->width() - (kDesignSize.width() - 904),
                      parameterPanel->height() - (kDesignSize.height() - 576));
  } else if (event->type() == QEvent::MouseButtonDblClick) {
    // The panel's own background only, not a control on it.
    const auto* click = static_cast<QMouseEvent*>(event);
    if (click->button() == Qt::LeftButton && !parameterPanel->childAt(click->position().toPoint()))
      guarded([this] { enterFullScreen(); });
    return true;
  }
  return false;
}

void MainWindow::resetBackBuffer() {
  state_.paused = false;
  const QSize size = deviceClientSize();
  backBuffer_ = render::makeFrameImage(size.width(), size.height());
  updateParameters();
}

void MainWindow::updateParameters() {
  const ParameterTexts texts = {kMinEdit->text().toStdString(),      kMaxEdit->text().toStdString(),
                                proportionalityEdit->text().toStdString(), waveCountEdit->text().toStdString(),
                                durationEdit->text().toStdString(),  frameRateEdit->text().toStdString()};
  std::optional<DispersionRelation> dispersion;
  if (linearButton->isChecked()) dispersion = DispersionRelation::Linear;
  else if (quadraticButton->isChecked()) dispersion = DispersionRelation::Quadratic;
  const UpdateResult result = applyParameterTexts(state_, texts, dispersion, separator_, separator_);
  for (size_t row = 0; row < result.review.size(); ++row)
    reviewFields[row]->setText(QString::fromStdString(result.review[row]));
  // The graph follows the review: drawn when the review is complete, else an empty frame.
  graphParameters_.reset();
  if (result.outcome == UpdateOutcome::Completed && dispersion)
    graphParameters_ = GraphParameters{state_.kMin, state_.kMax, state_.waveNumberStep, state_.proportionality, *dispersion};
  showGraph();
  if (result.error) std::rethrow_exception(result.error);
}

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
  if (backBuffer_.size() != size) backBuffer_ = render::makeFrameImage(size.width(), size.height());
}

void MainWindow::startRun() {
  refuseRunBeyondLimits();
  enterFullScreen();
  // The focus stays with the window, not with a hidden control.
  setFocus(Qt::OtherFocusReason);
  panelScroller->hide();
  resetPlaybackControls();
  initViewWindow(state_, amplitudes());
  computeFrames();
  if (!playbackTimer.isActive()) playbackTimer.start();
}

// The run's limits are our own, so a run beyond them is refused before the window
// changes at all, at the width in device pixels the run will have: full screen.
// Errors of the start itself (a frame count that cannot be formed, a negative one)
// are left to their own step.
void MainWindow::refuseRunBeyondLimits() {
  int32_t clientWidth = deviceClientSize().width();
  if (!(windowFlags() & Qt::FramelessWindowHint)) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    clientWidth = static_cast<int32_t>(std::lround((screen ? screen->size().width() : 0) * devicePixelRatioF()));
  }
  refuseInfeasibleRun(state_, clientWidth);
}

void MainWindow::computeFrames() {
  ProgressHost host(*this);
  // The workers compute; this thread keeps the window painted and holds every handler
  // back until the frames are done.
  InputHold::Scope holding(hold_);
  computedRun_.reset();
  const QSize size = deviceClientSize();
  runGeometry_ = {size.width(), size.height(), devicePixelRatioF()};
  // Without a choice the frames are those of the quadratic relation.
  const DispersionRelation dispersion =
      linearButton->isChecked() ? DispersionRelation::Linear : DispersionRelation::Quadratic;
  RunInput input{runGeometry_.width, runGeometry_.height, dispersion, amplitudes()};
  input.realPart = true;  // R may ask for it at any moment of the run
  computeSet(state_, input, host);
  // A cancelled run has no frames to save.
  if (!state_.frames.empty())
    computedRun_ = ComputedRun{runGeometry_, state_.xMin, state_.xMax, state_.yMax, state_.drift};
}

void MainWindow::placeProgressPanel() {
  // Centred in device pixels, as the frames are.
  const QSize device = deviceClientSize();
  const qreal ratio = devicePixelRatioF();
  const auto toDevice = [ratio](int logical) { return static_cast<int>(std::lround(logical * ratio)); };
  const auto toLogical = [ratio](int pixels) { return static_cast<int>(std::lround(pixels / ratio)); };
  progressPanel->move(toLogical(device.width() / 2 - toDevice(progressPanel->width()) / 2),
                      toLogical(device.height() / 2 - toDevice(progressPanel->height()) / 2));
}

void MainWindow::returnToPanel() {
  playbackTimer.stop();
  render::FramePainter::clear(backBuffer_);
  progressPanel->hide();  // a failed computation leaves it up; it never outlives it on screen
  panelScroller->show();
  updateParameters();
}

void MainWindow::showNextFrame() {
  if (showingFrame_ || state_.paused) return;
  showingFrame_ = true;
  const struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{showingFrame_};
  paceTimer();
  const int64_t N = static_cast<int64_t>(state_.frames.size());
  // A frame outside the set (a run without frames) is never drawn; the run just ends.
  if (state_.nextFrame >= 0 && state_.nextFrame < N) showFrameNow(state_.nextFrame);
  if (state_.nextFrame >= N - 1) endRun();
}

void MainWindow::endRun() {
  playbackTimer.stop();
  runView->showEndMessage();
}

void MainWindow::togglePause() { state_.paused = !state_.paused; }

void MainWindow::replay() {
  state_.nextFrame = 0;
  if (!playbackTimer.isActive()) playbackTimer.start();
}

// Every key press comes here first; it then goes on to the focused control.
void MainWindow::previewKey(QKeyEvent* event) {
  guarded([this, event] {
    switch (event->key()) {
      case Qt::Key_Escape:
        returnToPanel();
        break;
      case Qt::Key_Pause:
        togglePause();
        break;
      case Qt::Key_Home:
        if (panelScroller->isHidden()) replay();
        break;
      case Qt::Key_S:
        if (event->modifiers() & Qt::ControlModifier) saveAnimation();
        break;
      default:
        if (panelScroller->isHidden()) playbackKey(event);
        break;
    }
  });
}

}  // namespace ondrova
