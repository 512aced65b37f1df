#pragma once
// TProgressBar: a smooth bar (one continuous bar, no blocks) from Min to Max, drawn on
// its whole track: a one-pixel frame ($00808080) around a dark background ($00303030),
// so that even position Min shows how much is left. Every
// new Position is painted before the assignment returns, so the bar moves even while
// the UI thread does not return to the event loop. Positions outside Min..Max are
// clamped; a Max below Min (or a Min above Max) raises
// "TProgressBar property out of range".

#include <cstdint>
#include <string>

#include "platform/Control.h"

namespace ondrova::platform {

class TProgressBar : public TWinControl {
 public:
  explicit TProgressBar(TComponent* AOwner);
  std::string ClassName() const override { return "TProgressBar"; }

  int32_t Min() const { return min_; }
  void SetMin(int32_t value);
  int32_t Max() const { return max_; }
  void SetMax(int32_t value);
  int32_t Position() const { return position_; }
  void SetPosition(int32_t value);

 private:
  void ShowPosition();

  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t position_ = 0;
};

}  // namespace ondrova::platform
