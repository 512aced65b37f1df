#pragma once
// TApplication, the global Application: start-up, forms, the message loop, the one
// dispatch point through which every call from the window system into application code
// passes, the application-level error handler, and busy mode.
//
// Dispatch: an exception (std::exception) escaping a handler goes to the error handler
// and the program goes on; by default a modal critical message box shows the message
// followed by a full stop. Handlers raised by a property assignment (a resize raised by
// assigning Width) run before the assignment returns; when one fails, the error is
// reported and the assignment carries on.
//
// Busy mode: while the UI thread waits for worker threads it calls
// ServeEventsWhileBusy() now and then. That paints (a progress bar, an uncovered window)
// and answers the window system, but runs no application handler: key presses, clicks,
// resizes, timer ticks and errors wait, and run afterwards in their order once the
// event loop is reached again.
//
// Cancel: an Esc key press or the closing of a form that arrives in busy mode also
// asks the work that holds the thread to stop (CancelRequested); the key or the close
// itself still waits and runs afterwards in its order. The request lasts until busy
// mode is entered afresh.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"

class QApplication;

namespace ondrova::platform {

class TCustomForm;

enum class TCallTiming {
  Deferrable,  // an event from the window system: waits while busy
  Immediate,   // raised by a property assignment or a paint: runs now
};

class TApplication : public TComponent {
 public:
  TApplication();
  std::string ClassName() const override { return "TApplication"; }

  // Creates the Qt application and registers the fonts; call first, once.
  void Initialize(int& argc, char** argv);
  // Ties the windows to the installed desktop entry <id>.desktop (the menu, the task bar,
  // Wayland's app id) and gives them the icon compiled into the program as :/icons/48/<id>.png
  // and :/icons/256/<id>.png, or the icon theme's <id> when the program has none. Call after
  // Initialize.
  void SetDesktopIdentity(const std::string& id);

  // Builds a form of the given class (constructor TFormClass(TComponent* AOwner)),
  // stores it in reference and raises its OnCreate. The first form so created is the
  // main form. No change events (OnChange, OnResize) are raised while it is built.
  template <class TFormClass>
  void CreateForm(TFormClass*& reference) {
    ++formsBeingBuilt_;
    TFormClass* form = nullptr;
    try {
      form = new TFormClass(this);
    } catch (...) {
      --formsBeingBuilt_;
      throw;
    }
    --formsBeingBuilt_;
    reference = form;
    FormCreated(form);
  }
  bool BuildingForm() const { return formsBeingBuilt_ > 0; }
  TCustomForm* MainForm() const { return mainForm_; }

  // Shows the main form and handles events until it closes; then destroys the forms
  // and the Qt application (Finalize) and returns.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Destroys the forms the application owns and the Qt application.
  void Finalize();
  // Handles the events that are waiting, then returns.
  void ProcessMessages();

  using TErrorHandler = std::function<void(const std::string& message)>;
  // An empty handler restores the message box.
  void SetErrorHandler(TErrorHandler handler) { errorHandler_ = std::move(handler); }
  // Reports a message through the error handler (later, while busy).
  void ShowError(const std::string& message);

  // Runs handler, reporting what it throws. subject: the component the handler belongs
  // to; deferred work is dropped when it is gone. Returns true when the handler ran
  // now and raised nothing.
  bool Dispatch(const TComponent* subject, const std::function<void()>& handler,
                TCallTiming timing = TCallTiming::Deferrable);

  void BeginBusy() {
    if (busy_++ == 0) cancelRequested_ = false;
  }
  void EndBusy();
  bool Busy() const { return busy_ > 0; }
  // Serves paint and window-system events once without running application code.
  void ServeEventsWhileBusy();
  // For this layer: the user asks the busy work to stop; ignored when not busy.
  void RequestCancel() {
    if (busy_ > 0) cancelRequested_ = true;
  }
  bool CancelRequested() const { return cancelRequested_; }
  // Work held back for later: events that arrived while busy.
  std::size_t DeferredCount() const { return deferred_.size(); }

  // For this layer: queue work to run after busy mode, in order.
  void Defer(const TComponent* subject, std::function<void()> work);
  // For this layer: whether input must wait (busy, or earlier input still waiting).
  bool HoldsInput() const { return busy_ > 0 || (!deferred_.empty() && !draining_); }
  // For this layer, the one rule for events while busy: when input must wait, later is
  // queued to run after busy mode and true returned (the caller stops there); else
  // false, and the caller runs the event now. With pending, the holds coalesce: while
  // one later waits (pending is set), further ones are dropped.
  bool Hold(const TComponent* subject, std::function<void()> later, bool* pending = nullptr);

 private:
  friend class TCustomForm;
  void FormCreated(TCustomForm* form);
  void FormDestroyed(TCustomForm* form) {
    if (mainForm_ == form) mainForm_ = nullptr;
  }
  void ScheduleDrain();
  void Drain();
  void ShowErrorNow(const std::string& message);

  std::unique_ptr<QApplication> qtApplication_;
  TCustomForm* mainForm_ = nullptr;
  int formsBeingBuilt_ = 0;
  bool terminated_ = false;
  TErrorHandler errorHandler_;
  int busy_ = 0;
  bool cancelRequested_ = false;
  std::deque<std::function<void()>> deferred_;
  bool drainScheduled_ = false;
  bool draining_ = false;
};

extern TApplication* const Application;

// Busy mode for the life of the scope.
class TBusyScope {
 public:
  TBusyScope() { Application->BeginBusy(); }
  ~TBusyScope() { Application->EndBusy(); }
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;
};

}  // namespace ondrova::platform
