// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// While the frames of a run are computed, the UI thread keeps painting and answering the
// window system, but runs none of our handlers: input to our window, its close, playback
// ticks and error reports wait and run afterwards, in their order. Esc and a close also
// ask the computation to stop. One application-wide event filter does the holding.
//
// It also gives the window the first look at every key press (key preview): the key
// then goes on to the focused control.

#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>

class QKeyEvent;
class QTimer;
class QWidget;

namespace ondrova {

class InputHold : public QObject {
 public:
  // window: the top-level widget whose input is held; ticks: the timer whose ticks wait
  // (one at most, however many fall due). Installs itself on the application.
  InputHold(QWidget* window, QTimer* ticks);
  ~InputHold() override;
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

  // Sees every key press to the window before the control it is for.
  void setKeyPreview(std::function<void(QKeyEvent*)> preview) { preview_ = std::move(preview); }

  // What an Esc that comes while holding is for: the window too (replayed afterwards,
  // as every key), or only the work it stops (a save), so that it is not replayed.
  enum class Escape { Replayed, OnlyCancels };

  // Holding for the life of a scope: the frame computation, a save, a modal dialog.
  class Scope {
   public:
    explicit Scope(InputHold& hold, Escape escape = Escape::Replayed)
        : hold_(hold), outer_(hold.escape_) {
      hold_.escape_ = escape;
      hold_.begin();
    }
    ~Scope() {
      hold_.end();
      hold_.escape_ = outer_;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    InputHold& hold_;
    Escape outer_;
  };
  bool holding() const { return depth_ > 0; }
  // Serves the events that are waiting, painting and the window system's, without
  // running our handlers; call it now and then while holding.
  void serveEvents();
  // Esc or a close came while holding. Cleared when holding starts afresh.
  bool cancelRequested() const { return cancelRequested_; }

  // Runs work now, or after what is waiting when input must wait.
  void runOrHold(std::function<void()> work);
  // Work waiting to run.
  std::size_t waiting() const { return waiting_.size(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void begin();
  void end();
  // Holding, or earlier input still waits: later input must queue behind it.
  bool mustWait() const { return depth_ > 0 || (!waiting_.empty() && !draining_); }
  void hold(std::function<void()> work);
  void scheduleDrain();
  void drain();
  bool isOurs(QObject* object) const;
  bool filterTick(QEvent* event);
  bool filterInput(QWidget* target, QEvent* event);

  QPointer<QWidget> window_;
  QPointer<QTimer> ticks_;
  std::function<void(QKeyEvent*)> preview_;
  int depth_ = 0;
  bool cancelRequested_ = false;
  Escape escape_ = Escape::Replayed;
  std::deque<std::function<void()>> waiting_;
  bool drainScheduled_ = false;
  bool draining_ = false;
  bool tickWaiting_ = false;
};

}  // namespace ondrova
