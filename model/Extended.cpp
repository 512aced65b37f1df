// SPDX-License-Identifier: GPL-3.0-or-later
#include "Extended.h"

namespace ondrova {

void RaiseDivisionByZero() { throw FloatError(kDivisionByZeroText); }
void RaiseOverflow() { throw FloatError(kOverflowText); }
void RaiseInvalid() { throw FloatError(kInvalidText); }

}  // namespace ondrova
