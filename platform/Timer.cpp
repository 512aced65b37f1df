#include "platform/Timer.h"

#include <QTimer>
#include <algorithm>
#include <cstdint>

#include "platform/Application.h"

namespace ondrova::platform {

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), timer_(new QTimer) {
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_, &QTimer::timeout, [this] { Tick(); });
  Restart();
}

TTimer::~TTimer() { delete timer_; }

void TTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Restart();
}

void TTimer::SetInterval(uint32_t value) {
  if (value == interval_) return;
  interval_ = value;
  Restart();
}

void TTimer::Restart() {
  timer_->stop();
  if (enabled_ && interval_ > 0) timer_->start(static_cast<int>(std::min<uint32_t>(interval_, INT32_MAX)));
}

void TTimer::Tick() {
  if (running_) return;  // a nested event loop inside OnTimer: never re-enter
  // Busy: one tick waits for the end of busy mode, however many fall due.
  if (Application->Hold(this, [this] { if (enabled_ && interval_ > 0) Tick(); }, &tickWaiting_)) return;
  running_ = true;
  Application->Dispatch(this, [this] { if (OnTimer) OnTimer(this); }, TCallTiming::Immediate);
  running_ = false;
}

}  // namespace ondrova::platform
