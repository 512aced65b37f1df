// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pairs of extended reals: the unit vectors of the wave sum and their addition.

#include "Extended.h"
#include "SineCosine.h"

namespace ondrova {

struct Complex {
  Extended sine = 0;
  Extended cosine = 0;
};

// Sine and cosine by the extended kernel, nearly correctly rounded. An argument of
// magnitude 2^63 or more contributes nothing, as the run time's own sine and cosine
// cannot reduce it. No checks: a non-finite argument gives NaNs, which carry through
// any sum.
inline Complex unitPhasorUnchecked(Extended x) {
  Complex z;
  sineCosine(x, z.sine, z.cosine);
  return z;
}

// As above; a non-finite argument is an invalid operation.
inline Complex unitPhasor(Extended x) {
  if (!std::isfinite(x)) raiseInvalid();
  return unitPhasorUnchecked(x);
}

inline Complex complexSum(const Complex& a, const Complex& b) {
  return {add(a.sine, b.sine), add(a.cosine, b.cosine)};
}

inline Extended modulusOf(const Complex& z) {
  return sqrt(add(mul(z.sine, z.sine), mul(z.cosine, z.cosine)));
}

}  // namespace ondrova
