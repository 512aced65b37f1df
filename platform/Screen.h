#pragma once
// TScreen, the global Screen: the size of the primary screen in pixels.

#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace ondrova::platform {

class TScreen : public TComponent {
 public:
  TScreen() : TComponent(nullptr) {}
  std::string ClassName() const override { return "TScreen"; }
  int32_t Width() const;
  int32_t Height() const;
};

extern TScreen* const Screen;

}  // namespace ondrova::platform
