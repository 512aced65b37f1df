// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pairs of extended reals: the unit vectors of the wave sum and their addition.

#include "Extended.h"
#include "SineCosine.h"

namespace ondrova {

struct Complex {
  Extended Re = 0;  // CPolar stores the sine here
  Extended Im = 0;  // and the cosine here
};

// Sine and cosine by the extended kernel, nearly correctly rounded. An argument of
// magnitude 2^63 or more contributes nothing, as the run time's own sine and cosine
// cannot reduce it. No checks: a non-finite argument gives NaNs, which carry through
// any sum.
inline Complex CPolarUnchecked(Extended x) {
  Complex z;
  SineCosine(x, z.Re, z.Im);
  return z;
}

// As above; a non-finite argument is an invalid operation.
inline Complex CPolar(Extended x) {
  if (!std::isfinite(x)) RaiseInvalid();
  return CPolarUnchecked(x);
}

inline Complex CAdd(const Complex& a, const Complex& b) {
  return {Add(a.Re, b.Re), Add(a.Im, b.Im)};
}

inline Extended CAbs(const Complex& z) {
  return Sqrt(Add(Mul(z.Re, z.Re), Mul(z.Im, z.Im)));
}

}  // namespace ondrova
