/*
 * Ties the program to one Qt application and sends every window-system call into application code
 * through Dispatch, which reports what the handler throws and goes on. While busy, Dispatch queues
 * deferrable work in deferred_ instead of running it. EndBusy and Defer schedule a queued Drain on
 * the Qt loop, which runs that work in order. Work tied to a subject is skipped once the subject's
 * life token has expired. Initialize must come first: Run, ScheduleDrain and ServeEventsWhileBusy
 * do nothing of their own without the Qt application.
 */
#include "platform/Application.h"

#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <new>
#include <stdexcept>

#include "platform/Errors.h"
#include "platform/Form.h"
#include "platform/qt/EventGate.h"
#include "platform/qt/QtConvert.h"

namespace ondrova::platform {

// Created at static initialisation and never deleted, so forms and handlers can reach it at any
// time, even after Finalize.
TApplication* const Application = new TApplication;  // lives as long as the process

TApplication::TApplication() : TComponent(nullptr) {}

void TApplication::Initialize(int& argc, char** argv) {
  // A second call does nothing.
  if (qtApplication_) return;
  // The EventGate has to be the Qt application object itself, so a Qt application made elsewhere
  // is refused rather than wrapped.
  if (QCoreApplication::instance()) {
    throw std::logic_error("Application->Initialize must create the Qt application itself");
  }
  qtApplication_ = std::make_unique<EventGate>(argc, argv);
  // The message loop ends when the main form closes (Terminate), not when an error box
  // happens to be the last window standing.
  QApplication::setQuitOnLastWindowClosed(false);
  RegisterPlatformFonts();
  terminated_ = false;
}

void TApplication::SetDesktopIdentity(const std::string& id) {
  const QString name = ToQString(id);
  QGuiApplication::setDesktopFileName(name);
  QIcon icon;
  // The 48 and 256 pixel files are added only where they exist; if neither exists the icon stays
  // null and the theme is tried instead.
  for (const char* size : {"48", "256"}) {
    const QString file = QStringLiteral(":/icons/%1/%2.png").arg(QLatin1String(size), name);
    if (QFile::exists(file)) icon.addFile(file);
  }
  if (icon.isNull()) icon = QIcon::fromTheme(name);
  QGuiApplication::setWindowIcon(icon);
}

void TApplication::FormCreated(TCustomForm* form) {
  // Only the first form ever created becomes the main form; FormDestroyed clears it again but
  // never picks another.
  if (!mainForm_) mainForm_ = form;
  // Immediate, so OnCreate runs before CreateForm returns, even in busy mode.
  Dispatch(form, [form] { if (form->OnCreate) form->OnCreate(form); }, TCallTiming::Immediate);
}

void TApplication::Run() {
  // Terminate called before Run, or during Show, skips the event loop, but Finalize still runs.
  if (mainForm_ && !terminated_) {
    mainForm_->Show();
    if (!terminated_) QApplication::exec();
  }
  Finalize();
}

void TApplication::Terminate() {
  terminated_ = true;
  QCoreApplication::quit();
}

void TApplication::Finalize() {
  // The queue is emptied before the components are destroyed, so no held work is run against forms
  // that are going away.
  deferred_.clear();
  DestroyComponents();
  mainForm_ = nullptr;
  qtApplication_.reset();
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool TApplication::Dispatch(const TComponent* subject, const std::function<void()>& handler,
                            TCallTiming timing) {
  // An empty handler counts as run without error.
  if (!handler) return true;
  // In busy mode the handler is queued wrapped in an Immediate Dispatch, so it is still reported
  // through ShowError when it runs later; false tells the caller it did not run now.
  if (timing == TCallTiming::Deferrable &&
      Hold(subject, [this, handler] { Dispatch(nullptr, handler, TCallTiming::Immediate); })) {
    return false;
  }
  try {
    handler();
    return true;
  } catch (const std::bad_alloc&) {
    ShowError(EOutOfMemory().what());
  } catch (const std::exception& error) {
    ShowError(error.what());
  } catch (...) {
    ShowError("Unknown error");
  }
  return false;
}

void TApplication::ShowError(const std::string& message) {
  // Reports that arrive while busy are queued and shown once busy mode ends.
  if (busy_ > 0) {
    // A modal box now would serve input in its own loop; it waits like the rest.
    Defer(nullptr, [this, message] { ShowErrorNow(message); });
    return;
  }
  ShowErrorNow(message);
}

void TApplication::ShowErrorNow(const std::string& message) {
  if (errorHandler_) {
    // The handler is called through a copy, so a handler that calls SetErrorHandler does not
    // destroy the function that is running.
    const TErrorHandler handler = errorHandler_;  // the handler may replace itself
    handler(message);
    return;
  }
  QMessageBox::critical(QApplication::activeWindow(), QGuiApplication::applicationDisplayName(),
                        ToQString(message + "."), QMessageBox::Ok);
}

void TApplication::EndBusy() {
  // Only the outermost EndBusy schedules the drain; a call with busy_ already 0 changes nothing.
  if (busy_ > 0 && --busy_ == 0 && !deferred_.empty()) ScheduleDrain();
}

void TApplication::ServeEventsWhileBusy() {
  if (!qtApplication_) return;
  // Serving events inside busy mode makes every Deferrable dispatch they cause go to the queue
  // instead of running.
  TBusyScope busy;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool TApplication::Hold(const TComponent* subject, std::function<void()> later, bool* pending) {
  // Input is also held while earlier input is still queued and no drain is running, so new events
  // cannot overtake waiting ones.
  if (!HoldsInput()) return false;
  if (pending) {
    if (*pending) return true;
    *pending = true;
    // The flag is cleared before the work runs, so the work itself or a later event can queue a
    // new one.
    later = [pending, later = std::move(later)] {
      *pending = false;
      later();
    };
  }
  Defer(subject, std::move(later));
  return true;
}

void TApplication::Defer(const TComponent* subject, std::function<void()> work) {
  if (subject) {
    // Only a weak token is kept, so queued work does not keep the subject alive, and it is skipped
    // once the subject is gone.
    work = [token = subject->LifeToken(), work = std::move(work)] {
      if (!token.expired()) work();
    };
  }
  deferred_.push_back(std::move(work));
  // While busy, nothing is scheduled here; EndBusy schedules the drain instead.
  if (busy_ == 0) ScheduleDrain();
}

void TApplication::ScheduleDrain() {
  // At most one drain is queued at a time.
  if (drainScheduled_ || !qtApplication_) return;
  drainScheduled_ = true;
  QMetaObject::invokeMethod(
      qtApplication_.get(),
      [this] {
        // Cleared before Drain, so work that calls Defer during the drain can schedule another
        // one.
        drainScheduled_ = false;
        Drain();
      },
      Qt::QueuedConnection);
}

void TApplication::Drain() {
  // Guards against re-entry, for example from processEvents called inside a work item.
  if (busy_ > 0 || draining_) return;
  draining_ = true;
  // When a work item enters busy mode and stays in it, the loop stops and the rest waits for
  // EndBusy.
  while (!deferred_.empty() && busy_ == 0) {
    std::function<void()> work = std::move(deferred_.front());
    deferred_.pop_front();
    try {
      work();
    } catch (const std::exception& error) {
      ShowError(error.what());
    }
  }
  draining_ = false;
}

}  // namespace ondrova::platform
