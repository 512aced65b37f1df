#pragma once
// TScreen, the global Screen: the size of the primary screen in (logical) pixels, and
// the part of it that windows may use (without panels and docks).

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Types.h"

namespace ondrova::platform {

class TScreen : public TComponent {
 public:
  TScreen() : TComponent(nullptr) {}
  std::string ClassName() const override { return "TScreen"; }
  int32_t Width() const;
  int32_t Height() const;
  TRect WorkAreaRect() const;
};

extern TScreen* const Screen;

}  // namespace ondrova::platform
