// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame loop's inner loops in x87 extended precision: a column's phases, each
// rounded to extended as written and split for the sine-cosine kernel, and the terms
// added in their order, every addition rounded to extended; with an amplitude per term
// (Amplitudes.h) only when the amplitudes are not all equal, so that equal amplitudes
// keep their own loop.

#include <cstddef>

#include "Extended.h"

namespace ondrova {

// hi[i], lo[i] := splitPhaseUnchecked(x * k[i] - c[i]) for i < n, the product and the
// difference each rounded to extended. In x87 assembly to keep x in a register: the
// compiler reloads it from memory for every term.
inline void splitPhases(Extended x, const Extended* k, const Extended* c, size_t n,
                               double* hi, double* lo) {
  if (n == 0) return;
  // volatile: the results go to memory only, which the optimiser does not see.
  asm volatile(
      "1:\n\t"
      "fldt (%[k])\n\t"
      "fmul %%st(1), %%st\n\t"    // x * k
      "fldt (%[c])\n\t"
      "fsubrp %%st, %%st(1)\n\t"  // x * k - c
      "fstl (%[hi])\n\t"
      "fldl (%[hi])\n\t"
      "fsubrp %%st, %%st(1)\n\t"  // the rest, exact
      "fstpl (%[lo])\n\t"
      "add %[kStep], %[k]\n\t"
      "add %[kStep], %[c]\n\t"
      "add $8, %[hi]\n\t"
      "add $8, %[lo]\n\t"
      "dec %[n]\n\t"
      "jnz 1b"
      : [k] "+r"(k), [c] "+r"(c), [hi] "+r"(hi), [lo] "+r"(lo), [n] "+r"(n)
      : "t"(x), [kStep] "i"(sizeof(Extended))
      : "memory", "cc");
}

// The same for two columns at once, x0's phases into hi[0..n) and lo[0..n), x1's into
// hi[n..2n) and lo[n..2n), with k[i] = kHi[i] + kLo[i] and c[i] = cHi[i] + cLo[i], pairs
// of doubles that sum exactly to the extended values (splitExactly): two loads of doubles
// are much faster than one of an extended, and each k and c is loaded once for both.
inline void splitPhasesOfTwoColumns(Extended x0, Extended x1, const double* kHi,
                                         const double* kLo, const double* cHi, const double* cLo,
                                         size_t n, double* hi, double* lo) {
  if (n == 0) return;
  size_t i = 0;
  asm volatile(
      "1:\n\t"
      "fldl (%[kh],%[i],8)\n\t"
      "faddl (%[kl],%[i],8)\n\t"  // k, exact; the stack: k x0 x1
      "fld %%st(0)\n\t"
      "fmul %%st(2), %%st\n\t"    // x0 * k, k, x0, x1
      "fxch %%st(1)\n\t"
      "fmul %%st(3), %%st\n\t"    // x1 * k, x0 * k, x0, x1
      "fldl (%[ch],%[i],8)\n\t"
      "faddl (%[cl],%[i],8)\n\t"  // c, exact
      "fld %%st(0)\n\t"
      "fsubrp %%st, %%st(2)\n\t"  // c, x1 * k - c, x0 * k, x0, x1
      "fsubrp %%st, %%st(2)\n\t"  // x1 * k - c, x0 * k - c, x0, x1
      "fstl (%[hi1],%[i],8)\n\t"
      "fsubl (%[hi1],%[i],8)\n\t" // the rest, exact
      "fstpl (%[lo1],%[i],8)\n\t"
      "fstl (%[hi],%[i],8)\n\t"
      "fsubl (%[hi],%[i],8)\n\t"
      "fstpl (%[lo],%[i],8)\n\t"
      "inc %[i]\n\t"
      "cmp %[n], %[i]\n\t"
      "jb 1b"
      : [i] "+r"(i)
      : "t"(x0), "u"(x1), [kh] "r"(kHi), [kl] "r"(kLo), [ch] "r"(cHi), [cl] "r"(cLo),
        [hi] "r"(hi), [lo] "r"(lo), [hi1] "r"(hi + n), [lo1] "r"(lo + n), [n] "r"(n)
      : "memory", "cc");
}

// The sums of two columns, the second's terms n places after the first's: sums = {re0,
// im0, re1, im1}, re := re + (sinHi[i] + sinLo[i]) and im := im + (cosHi[i] + cosLo[i])
// for i = 0, 1, ... in this order, every addition rounded to extended. In x87 assembly
// because the compiler stores and reloads the sums in every step otherwise; four
// independent chains of additions keep the adder busy where one column's two chains
// would wait on each addition before the next.
inline void sumTermsOfTwoColumns(const double* sinHi, const double* sinLo, const double* cosHi,
                          const double* cosLo, size_t n, Extended (&sums)[4]) {
  if (n == 0) return;
  size_t i = 0;
  // The four sums stay on the register stack, re0 on top; each term is pushed, added
  // into its sum and popped, so the sums keep their places.
  asm("fldt %[s3]\n\t"
      "fldt %[s2]\n\t"
      "fldt %[s1]\n\t"
      "fldt %[s0]\n\t"
      "1:\n\t"
      "fldl (%[sh],%[i],8)\n\t"
      "faddl (%[sl],%[i],8)\n\t"
      "faddp %%st, %%st(1)\n\t"
      "fldl (%[ch],%[i],8)\n\t"
      "faddl (%[cl],%[i],8)\n\t"
      "faddp %%st, %%st(2)\n\t"
      "fldl (%[sh2],%[i],8)\n\t"
      "faddl (%[sl2],%[i],8)\n\t"
      "faddp %%st, %%st(3)\n\t"
      "fldl (%[ch2],%[i],8)\n\t"
      "faddl (%[cl2],%[i],8)\n\t"
      "faddp %%st, %%st(4)\n\t"
      "inc %[i]\n\t"
      "cmp %[n], %[i]\n\t"
      "jb 1b\n\t"
      "fstpt %[s0]\n\t"
      "fstpt %[s1]\n\t"
      "fstpt %[s2]\n\t"
      "fstpt %[s3]"
      : [s0] "+m"(sums[0]), [s1] "+m"(sums[1]), [s2] "+m"(sums[2]), [s3] "+m"(sums[3]),
        [i] "+r"(i)
      : [sh] "r"(sinHi), [sl] "r"(sinLo), [ch] "r"(cosHi), [cl] "r"(cosLo), [sh2] "r"(sinHi + n),
        [sl2] "r"(sinLo + n), [ch2] "r"(cosHi + n), [cl2] "r"(cosLo + n), [n] "r"(n)
      : "memory", "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
}

// As sumTermsOfTwoColumns, each term weighted by its amplitude: sums = {re0, im0, re1,
// im1}, re := re + w[i] * (sinHi[i] + sinLo[i]) and im := im + w[i] * (cosHi[i] +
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
