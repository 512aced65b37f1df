#pragma once
// Input and screen helpers for widget tests of any layer, so that tests need no Qt
// headers: real Qt mouse and key events (QTest), sent to a control's widget, and the
// pixels a window shows. Link ondrova_platform_test_main to use them.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Colors.h"
#include "platform/Types.h"

namespace ondrova::platform {
class TControl;
class TCustomForm;
}  // namespace ondrova::platform

namespace ondrova::platform::ui_test {

// Shows the form and waits until its window is active, so that focus works.
bool ShowActive(TCustomForm* form);

// Handles events until the condition holds (true) or five seconds have passed (false).
bool ProcessEventsUntil(const std::function<bool()>& condition);

// Mouse events at (X, Y) of the control's client area. A release may lie outside it.
void MousePress(TControl* control, int32_t X, int32_t Y, TMouseButton button = mbLeft);
void MouseRelease(TControl* control, int32_t X, int32_t Y, TMouseButton button = mbLeft);
void MouseClick(TControl* control, int32_t X, int32_t Y, TMouseButton button = mbLeft);
// Press, release, second press (as a double-click), release: what the window system sends.
void MouseDoubleClick(TControl* control, int32_t X, int32_t Y, TMouseButton button = mbLeft);

// A press and release of the key (virtual-key code), sent to the control's widget, or
// with nullptr to whatever has the keyboard focus, as the window system would.
void KeyClick(TControl* target, uint16_t virtualKey, TShiftState shift = 0);
// Key presses only; autoRepeat marks them as the repeats of a held key.
void KeyPress(TControl* target, uint16_t virtualKey, TShiftState shift = 0, bool autoRepeat = false);
// Types UTF-8 text, one key click per character.
void TypeText(TControl* target, const std::string& text);

// The colour the form's window shows at (X, Y) of its client area, as last painted;
// -1 when nothing has been painted there.
TColor WindowPixel(TCustomForm* form, int32_t X, int32_t Y);

}  // namespace ondrova::platform::ui_test
