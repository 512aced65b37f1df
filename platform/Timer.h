#pragma once
// TTimer: calls OnTimer on the UI thread every Interval milliseconds while Enabled
// (and Interval > 0). A tick never starts while the previous one still runs, and ticks
// that fall due meanwhile are not queued up. Assigning the Enabled value already held
// changes nothing (the period is not restarted); a new Interval restarts the period.
// Defaults: Enabled true, Interval 1000.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Types.h"

class QTimer;

namespace ondrova::platform {

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;
  std::string ClassName() const override { return "TTimer"; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  uint32_t Interval() const { return interval_; }
  void SetInterval(uint32_t value);

  TNotifyEvent OnTimer;

 private:
  void Restart();
  void Tick();

  QTimer* timer_;
  bool enabled_ = true;
  uint32_t interval_ = 1000;
  bool running_ = false;      // OnTimer is running
  bool tickWaiting_ = false;  // a tick held back by busy mode
};

}  // namespace ondrova::platform
