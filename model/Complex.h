#pragma once
// Pairs of extended reals: the unit vectors of the wave sum and their addition.

#include "Extended.h"
#include "SineCosine.h"

namespace ondrova {

struct TComplex {
  Extended Re = 0;  // CPolar stores the sine here
  Extended Im = 0;  // and the cosine here
};

// Sine and cosine by the extended kernel, nearly correctly rounded. An argument of
// magnitude 2^63 or more contributes nothing, as the run time's own sine and cosine
// cannot reduce it. No checks: a non-finite argument gives NaNs, which carry through
// any sum.
inline TComplex CPolarUnchecked(Extended x) {
  TComplex z;
  SineCosine(x, z.Re, z.Im);
  return z;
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
