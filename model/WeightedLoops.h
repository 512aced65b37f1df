// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame loop's addition of the terms with an amplitude per term (Amplitudes.h), in
// x87 extended precision: the weighted sibling of sumTermsOfTwoColumns (ExtendedLoops.h), used
// only when the amplitudes are not all equal, so that a run with equal amplitudes goes
// through today's loop untouched.

#include <cstddef>

#include "Extended.h"

namespace ondrova {

// The sums of two columns, the second's terms n places after the first's: sums = {re0,
// im0, re1, im1}, re := re + w[i] * (sinHi[i] + sinLo[i]) and im := im + w[i] * (cosHi[i] +
// cosLo[i]) for i = 0, 1, ... in this order: the sine and the cosine rounded to extended,
// as unitPhasor gives them, each product and each addition rounded to extended.
inline void sumWeightedTermsOfTwoColumns(const Extended* w, const double* sinHi, const double* sinLo,
                                  const double* cosHi, const double* cosLo, size_t n,
                                  Extended (&sums)[4]) {
  if (n == 0) return;
  size_t i = 0;
  // The four sums stay on the register stack, re0 on top; each round pushes the weight,
  // then each term above it, multiplied by it, added into its sum and popped; the weight
  // is popped at the end of the round, so the sums keep their places.
  asm("fldt %[s3]\n\t"
      "fldt %[s2]\n\t"
      "fldt %[s1]\n\t"
      "fldt %[s0]\n\t"
      "1:\n\t"
      "fldt (%[w])\n\t"           // w re0 im0 re1 im1
      "fldl (%[sh],%[i],8)\n\t"
      "faddl (%[sl],%[i],8)\n\t"
      "fmul %%st(1), %%st\n\t"
      "faddp %%st, %%st(2)\n\t"
      "fldl (%[ch],%[i],8)\n\t"
      "faddl (%[cl],%[i],8)\n\t"
      "fmul %%st(1), %%st\n\t"
      "faddp %%st, %%st(3)\n\t"
      "fldl (%[sh2],%[i],8)\n\t"
      "faddl (%[sl2],%[i],8)\n\t"
      "fmul %%st(1), %%st\n\t"
      "faddp %%st, %%st(4)\n\t"
      "fldl (%[ch2],%[i],8)\n\t"
      "faddl (%[cl2],%[i],8)\n\t"
      "fmul %%st(1), %%st\n\t"
      "faddp %%st, %%st(5)\n\t"
      "fstp %%st(0)\n\t"
      "add %[wStep], %[w]\n\t"
      "inc %[i]\n\t"
      "cmp %[n], %[i]\n\t"
      "jb 1b\n\t"
      "fstpt %[s0]\n\t"
      "fstpt %[s1]\n\t"
      "fstpt %[s2]\n\t"
      "fstpt %[s3]"
      : [s0] "+m"(sums[0]), [s1] "+m"(sums[1]), [s2] "+m"(sums[2]), [s3] "+m"(sums[3]),
        [i] "+r"(i), [w] "+r"(w)
      : [sh] "r"(sinHi), [sl] "r"(sinLo), [ch] "r"(cosHi), [cl] "r"(cosLo), [sh2] "r"(sinHi + n),
        [sl2] "r"(sinLo + n), [ch2] "r"(cosHi + n), [cl2] "r"(cosLo + n), [n] "r"(n),
        [wStep] "i"(sizeof(Extended))
      : "memory", "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
}

}  // namespace ondrova
