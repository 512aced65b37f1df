// SPDX-License-Identifier: GPL-3.0-or-later
// The kernel's targets and their dispatch. Highway compiles the per-target part of this
// file once for AVX2 and once for AVX-512; the baseline runs the same kernel on plain
// doubles with std::fma.

#ifndef ONDROVA_SINE_COSINE_COMMON
#define ONDROVA_SINE_COSINE_COMMON

#include "SineCosine.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

// The kernel's body is inlined into its array loop: a call per vector costs a stack
// realignment and spills of every vector register.
#define ONDROVA_KERNEL_INLINE inline __attribute__((always_inline))
// Not used by any code shown here; only ONDROVA_KERNEL_INLINE appears in this file's own text.
#define ONDROVA_KERNEL_NOINLINE __attribute__((noinline))

namespace ondrova {
namespace {

// pi/2 = P0 + P1 + ... and 2/pi = C0 + C1, each the double nearest the rest.
constexpr double kHalfPi0 = 0x1.921fb54442d18p+0;
// Each further term continues the one before it, so the six together carry pi/2 far beyond double
// precision; reduceExactly multiplies all six by k1 but only the first four by k2.
constexpr double kHalfPi1 = 0x1.1a62633145c07p-54;
constexpr double kHalfPi2 = -0x1.f1976b7ed8fbcp-110;
constexpr double kHalfPi3 = 0x1.4cf98e804177dp-164;
constexpr double kHalfPi4 = 0x1.31d89cd9128a5p-218;
constexpr double kHalfPi5 = 0x1.0f31c6809bbdfp-276;
constexpr double kTwoOverPi0 = 0x1.45f306dc9c883p-1;
constexpr double kTwoOverPi1 = -0x1.6b01ec5417056p-55;

// (-1)^m / (2m+1)! and (-1)^m / (2m)! for m = 1, 2, ... as double-doubles. Taylor
// coefficients suffice: |r| <= pi/4, and the first omitted terms are below 2^-86.
constexpr double kSin[11][2] = {
    {-0x1.5555555555555p-3, -0x1.5555555555555p-57}, {0x1.1111111111111p-7, 0x1.1111111111111p-63},
    {-0x1.a01a01a01a01ap-13, -0x1.a01a01a01a01ap-73}, {0x1.71de3a556c734p-19, -0x1.c154f8ddc6cp-73},
    {-0x1.ae64567f544e4p-26, 0x1.c062e06d1f209p-80}, {0x1.6124613a86d09p-33, 0x1.f28e0cc748ebep-87},
    {-0x1.ae7f3e733b81fp-41, -0x1.1d8656b0ee8cbp-97}, {0x1.952c77030ad4ap-49, 0x1.ac981465ddc6cp-103},
    {-0x1.2f49b46814157p-57, -0x1.2650f61dbdcb4p-112}, {0x1.71b8ef6dcf572p-66, -0x1.d043ae40c4647p-120},
    {-0x1.761b41316381ap-75, 0x1.3423c7d91404fp-130},
};
// The first entry, -1/2, is exact in one double, so its low part is 0.
constexpr double kCos[12][2] = {
    {-0x1p-1, 0.0}, {0x1.5555555555555p-5, 0x1.5555555555555p-59},
    {-0x1.6c16c16c16c17p-10, 0x1.f49f49f49f49fp-65}, {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},
    {-0x1.27e4fb7789f5cp-22, -0x1.cbbc05b4fa99ap-76}, {0x1.1eed8eff8d898p-29, -0x1.2aec959e14c06p-83},
    {-0x1.93974a8c07c9dp-37, -0x1.05d6f8a2efd1fp-92}, {0x1.ae7f3e733b81fp-45, 0x1.1d8656b0ee8cbp-101},
    {-0x1.6827863b97d97p-53, -0x1.eec01221a8b0bp-107}, {0x1.e542ba4020225p-62, 0x1.ea72b4afe3c2fp-120},
    {-0x1.0ce396db7f853p-70, 0x1.aebcdbd20331cp-124}, {0x1.f2cf01972f578p-80, -0x1.9ada5fcc1ab14p-135},
};

// The exact error of a + b.
inline void scalarTwoSum(double a, double b, double& s, double& e) {
  // s is the rounded sum, bb the part of b that reached s, and e collects what rounding dropped
  // from both a and b; no order of |a| and |b| is needed, but it relies on strict IEEE evaluation
  // (no reassociation).
  s = a + b;
  const double bb = s - a;
  e = (a - (s - bb)) + (b - bb);
}

// r = x - (k1 + k2)*pi/2 as a double-double, for the rare x close to a multiple of pi/2:
// every product split exactly, pi/2 to 330 bits, and the terms summed in five-fold
// working precision (five error-free passes), so even the closest approach of an
// extended below 2^63 keeps more than 80 correct bits.
void reduceExactly(double xh, double xl, double k1, double k2, double& rh, double& rl) {
  constexpr double halfPi[6] = {kHalfPi0, kHalfPi1, kHalfPi2, kHalfPi3, kHalfPi4, kHalfPi5};
  // 2 for x, 12 for the six k1 products and 8 for the four k2 products: 22 entries.
  double p[22];
  int n = 0;
  p[n++] = xh;
  p[n++] = xl;
  for (int i = 0; i < 6; ++i) {
    // h is the rounded product and the fma yields its exact rounding error, so each pair sums to
    // k·halfPi[i] exactly; both are negated because the products are subtracted from x.
    const double h = k1 * halfPi[i];
    p[n++] = -h;
    p[n++] = -std::fma(k1, halfPi[i], -h);
  }
  for (int i = 0; i < 4; ++i) {
    const double h = k2 * halfPi[i];
    p[n++] = -h;
    p[n++] = -std::fma(k2, halfPi[i], -h);
  }
  // Each pass sweeps adjacent pairs, moving the rounded partial sum upward and leaving its exact
  // error below, so the sum of p never changes and the leading value gathers in p[n-1].
  for (int pass = 0; pass < 5; ++pass) {
    // a and b are taken by value, so writing s into p[i] and e into p[i - 1] through the
    // references does not disturb the inputs.
    for (int i = 1; i < n; ++i) scalarTwoSum(p[i], p[i - 1], p[i], p[i - 1]);
  }
  double lo = 0;
  // The entries below the top are small remainders after the passes, so a plain double sum of them
  // keeps enough bits.
  for (int i = 0; i < n - 1; ++i) lo += p[i];
  // A quick two-sum: rl is the exact error of rh when |p[n-1]| is at least |lo|.
  rh = p[n - 1] + lo;
  rl = lo - (rh - p[n - 1]);
}

}  // namespace
}  // namespace ondrova

#endif  // ONDROVA_SINE_COSINE_COMMON

// ---- Per target: AVX2 and AVX-512 -------------------------------------------------

#undef HWY_TARGET_INCLUDE
// foreach_target re-includes this file once per enabled target; the ONDROVA_SINE_COSINE_COMMON
// guard keeps the shared constants and reduceExactly from being defined again.
#define HWY_TARGET_INCLUDE "model/SineCosine.cpp"
#ifndef HWY_DISABLED_TARGETS
// Only when the build has not set its own list; kernelOf and targetBit only name AVX2 and AVX3
// among the vector targets.
#define HWY_DISABLED_TARGETS (HWY_SSSE3 | HWY_SSE4 | HWY_AVX3_DL)
#endif
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

// Applies the current target's code-generation attributes to everything up to HWY_AFTER_NAMESPACE.
HWY_BEFORE_NAMESPACE();
namespace ondrova {
namespace HWY_NAMESPACE {
#if HWY_TARGET == HWY_AVX2 || HWY_TARGET == HWY_AVX3
namespace {
namespace hn = hwy::HWY_NAMESPACE;

// Gives SineCosineKernel.inc the same names that ScalarOps gives, so one kernel source compiles
// for vectors and for plain doubles; any member added to one must be added to the other.
template <class Tag>
struct VecOpsOf {
  using D = Tag;
  using V = hn::Vec<D>;
  using M = hn::Mask<D>;
  // The lane count of the widest vector of doubles; kernelShort's eight-element buffers and the
  // static_assert below rely on it.
  static constexpr int kMaxLanes = 8;
  static int Lanes() { return static_cast<int>(hn::Lanes(D())); }
  static V Set(double v) { return hn::Set(D(), v); }
  static V Add(V a, V b) { return hn::Add(a, b); }
  static V Sub(V a, V b) { return hn::Sub(a, b); }
  static V Mul(V a, V b) { return hn::Mul(a, b); }
  static V Fma(V a, V b, V c) { return hn::MulAdd(a, b, c); }
  // Rounds to nearest with ties to even, matching std::nearbyint in the default rounding mode,
  // which the baseline's identical bits depend on.
  static V Round(V v) { return hn::Round(v); }
  static V Floor(V v) { return hn::Floor(v); }
  static V Abs(V v) { return hn::Abs(v); }
  static V Neg(V v) { return hn::Neg(v); }
  static M Lt(V a, V b) { return hn::Lt(a, b); }
  static M Eq(V a, V b) { return hn::Eq(a, b); }
  static M Ne(V a, V b) { return hn::Ne(a, b); }
  static M Or(M a, M b) { return hn::Or(a, b); }
  static M And(M a, M b) { return hn::And(a, b); }
  static M AndNot(M notA, M b) { return hn::AndNot(notA, b); }
  static V Select(M m, V yes, V no) { return hn::IfThenElse(m, yes, no); }
  static bool Any(M m) { return !hn::AllFalse(D(), m); }
  static bool All(M m) { return hn::AllTrue(D(), m); }
  // Unaligned load and store, so callers may pass any double pointer.
  static V Load(const double* p) { return hn::LoadU(D(), p); }
  static void Store(V v, double* p) { hn::StoreU(v, D(), p); }
};
using VecOps = VecOpsOf<hn::ScalableTag<double>>;
// Half a vector, for the rest of an array that fits in one.
using HalfVecOps = VecOpsOf<hn::CappedTag<double, HWY_MAX_BYTES / sizeof(double) / 2>>;
static_assert(HWY_MAX_BYTES / sizeof(double) <= VecOps::kMaxLanes);

#include "SineCosineKernel.inc"

}  // namespace

// An array shorter than one vector, padded with zeros.
bool kernelShort(const double* xHi, const double* xLo, size_t n, double* sinHi, double* sinLo,
                 double* cosHi, double* cosLo) {
  // Eight covers a full vector on every target; the zeros fill the lanes past n, and sh..cl need
  // no initialising since the kernel writes every lane.
  double h[8] = {}, l[8] = {}, sh[8], sl[8], ch[8], cl[8];
  std::memcpy(h, xHi, n * sizeof(double));
  std::memcpy(l, xLo, n * sizeof(double));
  sineCosineArrays<VecOps>(h, l, static_cast<size_t>(VecOps::Lanes()), sh, sl, ch, cl);
  std::memcpy(sinHi, sh, n * sizeof(double));
  std::memcpy(sinLo, sl, n * sizeof(double));
  std::memcpy(cosHi, ch, n * sizeof(double));
  std::memcpy(cosLo, cl, n * sizeof(double));
  // The kernel's own flag cannot be used: the zero padding lies below kSplitMin and would make it
  // false, so only the n real arguments are checked.
  return splitsAreRegular(xHi, n);
}

bool kernelDD(const double* xHi, const double* xLo, size_t n, double* sinHi, double* sinLo,
              double* cosHi, double* cosLo) {
  // Example with N = 4: n = 11 gives whole = 8 and rest = 3, handled by a full vector at 7; n = 10
  // gives rest = 2, a half vector at 8; n = 9 gives rest = 1, a half vector at 7.
  const size_t N = static_cast<size_t>(VecOps::Lanes());
  // Also takes n = 0: nothing is copied and splitsAreRegular over no elements returns true.
  if (n < N) return kernelShort(xHi, xLo, n, sinHi, sinLo, cosHi, cosLo);
  const size_t whole = n - n % N;
  bool regular = sineCosineArrays<VecOps>(xHi, xLo, whole, sinHi, sinLo, cosHi, cosLo);
  // The rest by one more vector, or half a vector, that ends at n: the values it
  // computes again come out the same.
  const size_t rest = n - whole;
  if (rest > N / 2) {
    // n >= N here, so at is never negative; the overlapping lanes rewrite outputs already stored.
    const size_t at = n - N;
    regular &= sineCosineArrays<VecOps>(xHi + at, xLo + at, N, sinHi + at, sinLo + at,
                                        cosHi + at, cosLo + at);
  } else if (rest > 0) {
    // Needs rest <= N/2 so the half vector stays inside the array; here it also stays at or after
    // index 0 because n >= N.
    const size_t at = n - N / 2;
    regular &= sineCosineArrays<HalfVecOps>(xHi + at, xLo + at, N / 2, sinHi + at, sinLo + at,
                                            cosHi + at, cosLo + at);
  }
  return regular;
}
#endif
}  // namespace HWY_NAMESPACE
}  // namespace ondrova
HWY_AFTER_NAMESPACE();

// ---- Baseline and dispatch ------------------------------------------------------------

#if HWY_ONCE
namespace ondrova {
namespace baseline {
namespace {

// One lane per "vector" and bool masks, so the same kernel runs on single doubles.
struct ScalarOps {
  using V = double;
  using M = bool;
  static constexpr int kMaxLanes = 1;
  static int Lanes() { return 1; }
  static V Set(double v) { return v; }
  static V Add(V a, V b) { return a + b; }
  static V Sub(V a, V b) { return a - b; }
  static V Mul(V a, V b) { return a * b; }
  // A single-rounding fused multiply-add, the same operation the vector targets use.
  static V Fma(V a, V b, V c) { return std::fma(a, b, c); }
  static V Round(V v) { return std::nearbyint(v); }
  static V Floor(V v) { return std::floor(v); }
  static V Abs(V v) { return std::fabs(v); }
  static V Neg(V v) { return -v; }
  static M Lt(V a, V b) { return a < b; }
  static M Eq(V a, V b) { return a == b; }
  static M Ne(V a, V b) { return a != b; }
  static M Or(M a, M b) { return a || b; }
  static M And(M a, M b) { return a && b; }
  static M AndNot(M notA, M b) { return !notA && b; }
  static V Select(M m, V yes, V no) { return m ? yes : no; }
  // With one lane, Any and All coincide.
  static bool Any(M m) { return m; }
  static bool All(M m) { return m; }
  static V Load(const double* p) { return *p; }
  static void Store(V v, double* p) { *p = v; }
};

#include "SineCosineKernel.inc"

}  // namespace

bool kernelDD(const double* xHi, const double* xLo, size_t n, double* sinHi, double* sinLo,
              double* cosHi, double* cosLo) {
  // With one lane, any n, including 0, needs no tail handling.
  return sineCosineArrays<ScalarOps>(xHi, xLo, n, sinHi, sinLo, cosHi, cosLo);
}

}  // namespace baseline

namespace {

using KernelFn = bool (*)(const double*, const double*, size_t, double*, double*, double*,
                          double*);

// A target not compiled into HWY_TARGETS falls to the default and gets the baseline, whatever the
// CPU supports.
KernelFn kernelOf(SineCosineTarget t) {
  switch (t) {
#if HWY_TARGETS & HWY_AVX3
    case SineCosineTarget::kAvx512:
      return &N_AVX3::kernelDD;
#endif
#if HWY_TARGETS & HWY_AVX2
    case SineCosineTarget::kAvx2:
      return &N_AVX2::kernelDD;
#endif
    default:
      return &baseline::kernelDD;
  }
}

// 0 for the baseline, which sineCosineTargetSupported treats as always available.
int64_t targetBit(SineCosineTarget t) {
  switch (t) {
    case SineCosineTarget::kAvx512:
      return HWY_AVX3;
    case SineCosineTarget::kAvx2:
      return HWY_AVX2;
    case SineCosineTarget::kBaseline:
      break;
  }
  return 0;
}

SineCosineTarget bestTarget() {
  // A name that matches no target, or a target this CPU or build cannot run, falls through to the
  // automatic choice below.
  if (const char* env = std::getenv("ONDROVA_SINCOS_TARGET")) {
    for (SineCosineTarget t : {SineCosineTarget::kBaseline, SineCosineTarget::kAvx2,
                               SineCosineTarget::kAvx512}) {
      if (std::strcmp(env, sineCosineTargetName(t)) == 0 && sineCosineTargetSupported(t)) return t;
    }
  }
  // Widest first: AVX-512, then AVX2, then the baseline.
  if (sineCosineTargetSupported(SineCosineTarget::kAvx512)) return SineCosineTarget::kAvx512;
  if (sineCosineTargetSupported(SineCosineTarget::kAvx2)) return SineCosineTarget::kAvx2;
  return SineCosineTarget::kBaseline;
}

// Null until the first call of activeKernel or forceSineCosineTarget picks a kernel.
std::atomic<KernelFn> gKernel{nullptr};
std::atomic<SineCosineTarget> gTarget{SineCosineTarget::kBaseline};

KernelFn activeKernel() {
  KernelFn k = gKernel.load(std::memory_order_acquire);
  // The first use picks the target lazily; concurrent first callers may each run the reset, and
  // the acquire load pairs with the release store in forceSineCosineTarget.
  if (k == nullptr) {
    resetSineCosineTarget();
    k = gKernel.load(std::memory_order_acquire);
  }
  return k;
}

}  // namespace

// These strings are what ONDROVA_SINCOS_TARGET is compared against in bestTarget.
const char* sineCosineTargetName(SineCosineTarget t) {
  switch (t) {
    case SineCosineTarget::kAvx512:
      return "avx512";
    case SineCosineTarget::kAvx2:
      return "avx2";
    case SineCosineTarget::kBaseline:
      break;
  }
  return "baseline";
}

bool sineCosineTargetSupported(SineCosineTarget t) {
  const int64_t bit = targetBit(t);
  if (bit == 0) return true;
  // Needs both: the target compiled into this build and reported by the CPU at run time.
  if ((HWY_TARGETS & bit) == 0) return false;
  return (hwy::SupportedTargets() & bit) != 0;
}

std::vector<SineCosineTarget> supportedSineCosineTargets() {
  std::vector<SineCosineTarget> out;
  // Listed in the order baseline, avx2, avx512.
  for (SineCosineTarget t :
       {SineCosineTarget::kBaseline, SineCosineTarget::kAvx2, SineCosineTarget::kAvx512}) {
    if (sineCosineTargetSupported(t)) out.push_back(t);
  }
  return out;
}

SineCosineTarget activeSineCosineTarget() {
  // Resolves an unset choice first, else gTarget would still read its initial kBaseline.
  activeKernel();
  return gTarget.load();
}

bool forceSineCosineTarget(SineCosineTarget t) {
  if (!sineCosineTargetSupported(t)) return false;
  // gTarget is stored before the release store of gKernel, so a thread that acquires the new
  // kernel also sees the new target.
  gTarget.store(t);
  gKernel.store(kernelOf(t), std::memory_order_release);
  return true;
}

void resetSineCosineTarget() { forceSineCosineTarget(bestTarget()); }

bool sineCosineDDOn(SineCosineTarget t, const double* xHi, const double* xLo, size_t n,
                    double* sinHi, double* sinLo, double* cosHi, double* cosLo) {
  // No support check here: kernelOf chooses only by what was compiled, so t must pass
  // sineCosineTargetSupported.
  return kernelOf(t)(xHi, xLo, n, sinHi, sinLo, cosHi, cosLo);
}

bool sineCosineDD(const double* xHi, const double* xLo, size_t n, double* sinHi, double* sinLo,
                  double* cosHi, double* cosLo) {
  return activeKernel()(xHi, xLo, n, sinHi, sinLo, cosHi, cosLo);
}

void sineCosine(Extended x, Extended& s, Extended& c) {
  double h, l, sh, sl, ch, cl;
  if (std::fabs(x) < kSplitMin) {  // 0 included, to keep the sign of -0
    s = x;
    c = 1;
    return;
  }
  // The result of splitPhase is not checked: its only false case, a nonzero |x| below kSplitMin,
  // returned above; finite |x| >= 2^63 and NaN or infinite x pass through as marked inputs.
  splitPhase(x, h, l);
  // On a vector target, n = 1 is shorter than a vector and so goes through kernelShort.
  sineCosineDD(&h, &l, 1, &sh, &sl, &ch, &cl);
  s = joinDD(sh, sl);
  c = joinDD(ch, cl);
}

}  // namespace ondrova
#endif  // HWY_ONCE
