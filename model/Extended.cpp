// SPDX-License-Identifier: GPL-3.0-or-later
#include "Extended.h"

namespace ondrova {

// Each raise throws FloatError with its fixed message, so a checked operation stops at the first
// error it meets.
void raiseDivisionByZero() { throw FloatError(userText(kDivisionByZeroText)); }
void raiseOverflow() { throw FloatError(userText(kOverflowText)); }
void raiseInvalid() { throw FloatError(userText(kInvalidText)); }

}  // namespace ondrova
