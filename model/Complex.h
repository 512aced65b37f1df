#pragma once
// Pairs of extended reals: the unit vectors of the wave sum and their addition.

#include "Extended.h"

namespace ondrova {

struct TComplex {
  Extended Re = 0;  // CPolar stores the sine here
  Extended Im = 0;  // and the cosine here
};

// Sine and cosine by the x87 fsincos instruction, the run time's own. The unit cannot
// reduce an argument of magnitude 2^63 or more and such a term contributes nothing.
// No checks: a non-finite argument gives NaNs, which carry through any sum.
inline TComplex CPolarUnchecked(Extended x) {
  if (!(std::fabs(x) < kTwoPow63)) {
    if (std::isfinite(x)) return {0, 0};
  }
  Extended s, c;
  asm("fsincos" : "=t"(c), "=u"(s) : "0"(x));
  return {s, c};
}

// As above; a non-finite argument is an invalid operation.
inline TComplex CPolar(Extended x) {
  if (!std::isfinite(x)) RaiseInvalid();
  return CPolarUnchecked(x);
}

inline TComplex CAdd(const TComplex& a, const TComplex& b) {
  return {Add(a.Re, b.Re), Add(a.Im, b.Im)};
}

inline Extended CAbs(const TComplex& z) {
  return Sqrt(Add(Mul(z.Re, z.Re), Mul(z.Im, z.Im)));
}

}  // namespace ondrova
