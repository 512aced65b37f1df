// SPDX-License-Identifier: GPL-3.0-or-later
#include "Extended.h"

namespace ondrova {

void raiseDivisionByZero() { throw FloatError(kDivisionByZeroText); }
void raiseOverflow() { throw FloatError(kOverflowText); }
void raiseInvalid() { throw FloatError(kInvalidText); }

}  // namespace ondrova
