#pragma once
// Qt key events to virtual-key codes and shift states; used only inside platform/.

#include <QKeyEvent>
#include <cstdint>

#include "platform/Types.h"

namespace ondrova::platform {

class TControl;

// The virtual-key code of the key, or 0 for a key without one.
uint16_t VirtualKeyOf(const QKeyEvent& event);

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

// Key preview, Tab navigation and arrow-key navigation for a key press on the widget
// of target. Returns true when the key has been used up and must go no further.
bool RouteKeyPress(TControl* target, QKeyEvent* event);

}  // namespace ondrova::platform
