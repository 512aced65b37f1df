#pragma once
// Qt key events to virtual-key codes and shift states; used only inside platform/.

#include <QKeyEvent>
#include <cstdint>

#include "platform/Types.h"

namespace ondrova::platform {

// The virtual-key code of the key, or 0 for a key without one.
uint16_t VirtualKeyOf(const QKeyEvent& event);

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

}  // namespace ondrova::platform
