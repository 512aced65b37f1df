// SPDX-License-Identifier: GPL-3.0-or-later
// The fast wave sum (FastSum.h) and its bound (FastSum.md). Highway compiles the term
// loop once per SIMD target; the rest is written once.

#ifndef ONDROVA_FAST_SUM_COMMON
#define ONDROVA_FAST_SUM_COMMON

#include "FastSum.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <new>

#include "SineCosine.h"

#endif  // ONDROVA_FAST_SUM_COMMON

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "model/FastSum.cpp"
#ifndef HWY_DISABLED_TARGETS
#define HWY_DISABLED_TARGETS (HWY_SSSE3 | HWY_AVX3_DL)
#endif
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace ondrova {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// V vectors of columns at once: the recurrence is a chain of dependent multiplications
// per lane, so independent vectors keep the multipliers busy while each chain waits.
template <int V, class D>
HWY_INLINE void sumTermsOfVectors(D d, const double* gRe, const double* gIm, const double* eRe,
                                  const double* eIm, const double* fRe, const double* fIm,
                                  size_t terms, double* cosSum, double* sinSum) {
  using Vec = hn::Vec<D>;
  const size_t N = hn::Lanes(d);
  Vec gr[V], gi[V], er[V], ei[V], sc[V], ss[V];
  for (int v = 0; v < V; ++v) {
    gr[v] = hn::LoadU(d, gRe + v * N);
    gi[v] = hn::LoadU(d, gIm + v * N);
    er[v] = hn::LoadU(d, eRe + v * N);
    ei[v] = hn::LoadU(d, eIm + v * N);
    sc[v] = hn::LoadU(d, cosSum + v * N);
    ss[v] = hn::LoadU(d, sinSum + v * N);
  }
  for (size_t j = 0; j < terms; ++j) {
    const Vec fr = hn::Set(d, fRe[j]);
    const Vec fi = hn::Set(d, fIm[j]);
    for (int v = 0; v < V; ++v) {
      // The term G * F: its real part is the cosine, its imaginary part the sine.
      sc[v] = hn::MulAdd(gr[v], fr, hn::NegMulAdd(gi[v], fi, sc[v]));
      ss[v] = hn::MulAdd(gr[v], fi, hn::MulAdd(gi[v], fr, ss[v]));
      // G := G * E, one product rounded and one fused per part.
      const Vec rr = hn::Mul(gr[v], er[v]);
      const Vec ri = hn::Mul(gr[v], ei[v]);
      gr[v] = hn::NegMulAdd(gi[v], ei[v], rr);
      gi[v] = hn::MulAdd(gi[v], er[v], ri);
    }
  }
  for (int v = 0; v < V; ++v) {
    hn::StoreU(sc[v], d, cosSum + v * N);
    hn::StoreU(ss[v], d, sinSum + v * N);
  }
}

// cosSum[c] += sum over j of Re(G_c E_c^j F_j), sinSum[c] the same with Im, for columns
// c < columns, a multiple of the widest vector (8 doubles).
void sumTerms(const double* gRe, const double* gIm, const double* eRe, const double* eIm,
              const double* fRe, const double* fIm, size_t terms, size_t columns, double* cosSum,
              double* sinSum) {
  const hn::ScalableTag<double> d;
  const size_t N = hn::Lanes(d);
  size_t c = 0;
  for (; c + 4 * N <= columns; c += 4 * N)
    sumTermsOfVectors<4>(d, gRe + c, gIm + c, eRe + c, eIm + c, fRe, fIm, terms, cosSum + c,
                         sinSum + c);
  for (; c + N <= columns; c += N)
    sumTermsOfVectors<1>(d, gRe + c, gIm + c, eRe + c, eIm + c, fRe, fIm, terms, cosSum + c,
                         sinSum + c);
}

// The rows decided in double (FastSum.md, "Rows in double"): for each column whether every
// value within the bound of the fast sum rounds to the same row, and that row before clientHeight/3
// is added. q = {clientHeight, yMax, clientHeight / (2|yMax|), H, clientHeight / (2|H|)} with H = 0 for no real part.
// decided[c] is 1 or 0; rounded[1..3] the real part's rows of Re, |psi| and -|psi|.
void decideRows(const double* re, const double* im, const double* delta, size_t columns,
                const double* q, double* const* rounded, double* decided) {
  const hn::ScalableTag<double> d;
  using Vec = hn::Vec<decltype(d)>;
  const size_t N = hn::Lanes(d);
  const Vec height = hn::Set(d, q[0]), yMax = hn::Set(d, q[1]), slope = hn::Set(d, q[2]);
  const Vec H = hn::Set(d, q[3]), realSlope = hn::Set(d, q[4]);
  const bool real = q[3] != 0;
  const Vec u = hn::Set(d, 0x1p-53), v4 = hn::Set(d, 0x1p-62), two = hn::Set(d, 2.0);
  const Vec widen = hn::Set(d, 1.01), margin = hn::Set(d, 0x1p-20), reach = hn::Set(d, 0x1p30);
  const Vec quarter = hn::Set(d, 0.25), one = hn::Set(d, 1.0), zero = hn::Zero(d);
  // Whether all of [r - e, r + e] rounds to one integer; |r| < 2^30, so r +- e are within
  // 2^-23 of their exact values, which the margin covers.
  const auto sameRounding = [&](Vec r, Vec e, Vec& t) {
    e = hn::Add(e, margin);
    t = hn::Round(hn::Sub(r, e));
    return hn::And(hn::And(hn::Lt(hn::Abs(r), reach), hn::Lt(e, quarter)),
                   hn::Eq(t, hn::Round(hn::Add(r, e))));
  };
  for (size_t c = 0; c < columns; c += N) {
    const Vec a = hn::LoadU(d, re + c), b = hn::LoadU(d, im + c), dl = hn::LoadU(d, delta + c);
    const Vec P = hn::Add(hn::Mul(a, a), hn::Mul(b, b));
    const Vec dP = hn::Add(hn::Mul(hn::Mul(two, dl), hn::Add(hn::Abs(a), hn::Abs(b))),
                           hn::Mul(hn::Mul(two, dl), dl));
    const Vec r = hn::Div(hn::Mul(height, hn::Sub(yMax, P)), hn::Mul(two, yMax));
    const Vec e = hn::Mul(widen, hn::Add(hn::Mul(slope, hn::Add(dP, hn::Mul(hn::Mul(hn::Set(d, 8.0), u),
                                                                          hn::Add(hn::Add(hn::Abs(yMax), P), dP)))),
                                         hn::Mul(v4, hn::Abs(r))));
    Vec t;
    auto ok = sameRounding(r, e, t);
    if (real) {
      const Vec m = hn::Sqrt(P);
      const Vec dm = hn::Add(hn::Mul(hn::Set(d, 1.5), dl), hn::Mul(hn::Mul(hn::Set(d, 3.1), u), m));
      const Vec fiveU = hn::Mul(hn::Set(d, 5.0), u), twoH = hn::Mul(two, H), absH = hn::Abs(H);
      const Vec r1 = hn::Div(hn::Mul(height, hn::Sub(H, b)), twoH);
      const Vec r2 = hn::Div(hn::Mul(height, hn::Sub(H, m)), twoH);
      const Vec r3 = hn::Div(hn::Mul(height, hn::Add(H, m)), twoH);
      const Vec e1 = hn::Mul(widen, hn::Add(hn::Mul(realSlope, hn::Add(dl, hn::Mul(fiveU, hn::Add(absH, hn::Abs(b))))),
                                            hn::Mul(v4, hn::Abs(r1))));
      const Vec em = hn::Mul(realSlope, hn::Add(dm, hn::Mul(fiveU, hn::Add(absH, m))));
      const Vec e2 = hn::Mul(widen, hn::Add(em, hn::Mul(v4, hn::Abs(r2))));
      const Vec e3 = hn::Mul(widen, hn::Add(em, hn::Mul(v4, hn::Abs(r3))));
      Vec t1, t2, t3;
      ok = hn::And(ok, sameRounding(r1, e1, t1));
      ok = hn::And(ok, sameRounding(r2, e2, t2));
      ok = hn::And(ok, sameRounding(r3, e3, t3));
      hn::StoreU(t1, d, rounded[1] + c);
      hn::StoreU(t2, d, rounded[2] + c);
      hn::StoreU(t3, d, rounded[3] + c);
    }
    hn::StoreU(t, d, rounded[0] + c);
    hn::StoreU(hn::IfThenElse(ok, one, zero), d, decided + c);
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace ondrova
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ondrova {

HWY_EXPORT(sumTerms);
HWY_EXPORT(decideRows);

namespace {

constexpr Extended kU = 0x1p-53L;   // unit roundoff of double
constexpr Extended kV = 0x1p-64L;   // unit roundoff of extended
constexpr Extended kKernel = 0x1p-61L;  // the exact path's sine or cosine against the true one
// Covers every factor (1 + a few u) and the rounding of the bound's own sums.
constexpr Extended kSlack = 1 + 0x1p-16L;
// x * k and omega * t stay below this, so that no phase reaches 2^63 (where the exact
// path's terms vanish) and every value splits into two doubles.
constexpr Extended kPhaseReach = 0x1p61L;
constexpr size_t kPadLanes = 8;

std::atomic<uint64_t> gColumns{0};
std::atomic<uint64_t> gExact{0};
std::atomic<double> gExtraMargin{0};

// cos and sin of phase(i) for i < n to double: the kernel's double-double rounded once;
// the phases the kernel cannot split (0, tiny) one at a time, through the extended result.
// phase(i) is an extended value, formed again for those.
template <class Phase>
void cosSinToDouble(const Phase& phase, size_t n, std::vector<double>& hi, std::vector<double>& lo,
                    std::vector<double>& sinHi, std::vector<double>& sinLo,
                    std::vector<double>& cosHi, std::vector<double>& cosLo, double* cosOut,
                    double* sinOut) {
  for (std::vector<double>* v : {&hi, &lo, &sinHi, &sinLo, &cosHi, &cosLo})
    if (v->size() < n) v->resize(n);
  for (size_t i = 0; i < n; ++i) splitPhaseUnchecked(phase(i), hi[i], lo[i]);
  const bool regular = sineCosineDD(hi.data(), lo.data(), n, sinHi.data(), sinLo.data(),
                                    cosHi.data(), cosLo.data());
  for (size_t i = 0; i < n; ++i) {
    cosOut[i] = cosHi[i] + cosLo[i];
    sinOut[i] = sinHi[i] + sinLo[i];
  }
  if (regular) return;
  for (size_t i = 0; i < n; ++i) {
    const double a = std::fabs(hi[i]);
    if (a < 0x1p63 && a >= 0x1p-960) continue;
    Extended s, c;
    sineCosine(phase(i), s, c);
    cosOut[i] = static_cast<double>(c);
    sinOut[i] = static_cast<double>(s);
  }
}

// The squared modulus's row of a sum with components re, im, by valueToRow's steps after modulusOf and
// the squaring, unchecked: false when a step is not finite (the exact path raises there
// or must decide). length: |sum| as modulusOf gives it.
bool modulusRow(Extended re, Extended im, Extended yMax, Extended height, Extended range,
                int32_t third, int32_t& row, Extended& length) {
  const Extended m = std::sqrt(re * re + im * im);
  const Extended y = m * m;
  const Extended a = yMax - y;
  const Extended b = height * a;
  const Extended r = b / range;
  if (!std::isfinite(m) || !std::isfinite(y) || !std::isfinite(a) || !std::isfinite(b) ||
      !std::isfinite(r))
    return false;
  length = m;
  if (r >= kTwoPow63 || r < -kTwoPow63) {
    row = roundToPixel(r);
    return true;
  }
  const int64_t t = std::llrint(r);
  row = t > std::numeric_limits<int64_t>::max() - third ? std::numeric_limits<int32_t>::max()
                                                        : clampToPixel(t + third);
  return true;
}

// The real view's row of y, by the writer's steps (RealPart.cpp): false when not finite.
bool realRow(Extended y, Extended halfRange, Extended height, Extended range, int32_t& row) {
  const Extended r = (height * (halfRange - y)) / range;
  if (!std::isfinite(r)) return false;
  row = roundToPixel(r);
  return true;
}

}  // namespace

FastSumTerms::FastSumTerms(const std::vector<Extended>& k, Extended dk,
                           const std::vector<Extended>& weight) noexcept {
  try {
    make(k, dk, weight);
  } catch (const std::bad_alloc&) {
    usable_ = false;  // the exact path needs none of this
  }
}

void FastSumTerms::make(const std::vector<Extended>& k, Extended dk,
                        const std::vector<Extended>& weight) {
  const size_t M = k.size();
  if (M == 0 || (!weight.empty() && weight.size() != M) || !std::isfinite(dk)) return;
  count_ = M;
  dk_ = dk;
  kReach_ = std::fabs(dk);
  absWeight_.resize(M);
  if (!weight.empty()) weight_.resize(M);
  Extended W = 0, sumAnchorK = 0, sumJ = 0, sumK = 0;
  for (size_t n = 0; n < M; ++n) {
    const Extended w = weight.empty() ? 1 : std::fabs(weight[n]);
    if (!std::isfinite(k[n]) || !(w < 0x1p1000L)) return;
    if (!weight.empty()) weight_[n] = static_cast<double>(weight[n]);
    absWeight_[n] = w;
    kReach_ = std::max(kReach_, std::fabs(k[n]));
    if (n % kAnchorEvery == 0) anchorK_.push_back(k[n]);
    const Extended j = static_cast<Extended>(n % kAnchorEvery);
    W += w;
    sumAnchorK += w * std::fabs(anchorK_.back());
    sumJ += w * j;
    sumK += w * std::fabs(k[n]);
  }
  // FastSum.md, the bound: the part that grows with |x| and the part that does not.
  boundPerX_ = kSlack * kV * (sumAnchorK + sumJ * (std::fabs(dk) + kReach_) + 2.001L * sumK);
  const Extended Mx = static_cast<Extended>(M);
  boundFixed_ = kSlack * (kU * (1.5L * W + 4.5L * sumJ) + 4 * kU * W + 2 * kU * (Mx + 2) * W +
                          kKernel * W + kV * W + kV * Mx * W);
  usable_ = std::isfinite(boundPerX_) && std::isfinite(boundFixed_);
}

void FastSumWorker::prepareFrame(const FastSumTerms& terms, const std::vector<Extended>& omegaT) noexcept {
  frameUsable_ = false;
  try {
    prepare(terms, omegaT);
  } catch (const std::bad_alloc&) {
    frameUsable_ = false;  // this frame's columns go the exact way
  }
}

void FastSumWorker::prepare(const FastSumTerms& terms, const std::vector<Extended>& omegaT) {
  const size_t M = terms.size();
  if (!terms.usable() || omegaT.size() != M) return;
  Extended reach = 0, sumWC = 0;
  for (size_t n = 0; n < M; ++n) {
    const Extended c = std::fabs(omegaT[n]);
    if (!(c < kPhaseReach)) return;  // NaN too
    reach = std::max(reach, c);
    sumWC += terms.absWeight_[n] * c;
  }
  cReach_ = reach;
  // Room for the column blocks too, so that a block allocates nothing.
  const size_t room = std::max<size_t>(M, kFastSumMaxColumns);
  for (std::vector<double>* v : {&hi_, &lo_, &sinHi_, &sinLo_, &cosHi_, &cosLo_})
    if (v->size() < room) v->resize(room);
  boundFixed_ = terms.boundFixed_ + kSlack * kV * sumWC;
  fRe_.resize(M);
  fIm_.resize(M);
  cosSinToDouble([&](size_t n) { return omegaT[n]; }, M, hi_, lo_, sinHi_, sinLo_, cosHi_, cosLo_,
                 fRe_.data(), fIm_.data());
  // F_n = w_n e^{-i c_n}.
  for (size_t n = 0; n < M; ++n) {
    const double w = terms.weight_.empty() ? 1.0 : terms.weight_[n];
    const double s = fIm_[n];
    fRe_[n] = w * fRe_[n];
    fIm_[n] = -(w * s);
  }
  frameUsable_ = true;
}

namespace {

// Where decideRowsInto puts a block's rows: decided[c] and the rows of column c, the real
// view's only where the scale has a real part.
struct DecidedRows {
  bool* decided;
  int32_t* row;
  int32_t* real;
  int32_t* upper;
  int32_t* lower;
};

// decideFastSumRows on sums and bounds padded to kFastSumMaxColumns (sums finite or 0,
// bounds infinite beyond count), into out[0..count) directly: no copy of the block's
// inputs or of its rows on the way.
void decideRowsInto(const double* sinSum, const double* cosSum, const double* delta, int32_t count,
                    const FastSumScale& scale, const DecidedRows& out) {
  std::fill(out.decided, out.decided + count, false);
  const Extended range = scale.yMax * 2.0L;
  const Extended realRange = scale.realHalfRange * 2.0L;
  const bool real = scale.realHalfRange != 0;
  if (count == 0 || !std::isfinite(range) || range == 0 ||
      (real && (!std::isfinite(realRange) || realRange == 0)))
    return;
  const size_t lanes = (static_cast<size_t>(count) + kPadLanes - 1) / kPadLanes * kPadLanes;
  alignas(64) double rounded[4][kFastSumMaxColumns], quick[kFastSumMaxColumns];
  double* const roundedRows[4] = {rounded[0], rounded[1], rounded[2], rounded[3]};
  const double yMax = static_cast<double>(scale.yMax);
  const double H = static_cast<double>(scale.realHalfRange);
  // A scale far from the ends of double's range, so that the bounds in double hold.
  const auto moderate = [](double v) { return std::fabs(v) >= 0x1p-500 && std::fabs(v) <= 0x1p500; };
  if (moderate(yMax) && (!real || moderate(H))) {
    const double q[5] = {static_cast<double>(scale.clientHeight), yMax,
                         scale.clientHeight / (2 * std::fabs(yMax)), real ? H : 0,
                         real ? scale.clientHeight / (2 * std::fabs(H)) : 0};
    HWY_DYNAMIC_DISPATCH(decideRows)(sinSum, cosSum, delta, lanes, q, roundedRows, quick);
  } else {
    std::fill(quick, quick + lanes, 0.0);
  }

  const Extended height = static_cast<Extended>(scale.clientHeight);
  const int32_t third = scale.clientHeight / 3;
  // The columns decided in double first, in passes without branches the compiler can
  // vectorise: a sum or a bound that is not finite makes r or e not finite there, which
  // decides nothing. A row decided so is below 2^30 in magnitude and clientHeight / 3
  // below 2^30, so their sum is exact in double and within 32 bits, where clampToPixel
  // would leave it as it is.
  const double thirdInDouble = third;
  for (int32_t c = 0; c < count; ++c) {
    const bool quickly = quick[c] != 0;
    out.decided[c] = quickly;
    out.row[c] = static_cast<int32_t>(quickly ? rounded[0][c] + thirdInDouble : 0.0);
  }
  if (real) {
    for (int32_t c = 0; c < count; ++c) {
      const bool quickly = quick[c] != 0;
      out.real[c] = static_cast<int32_t>(quickly ? rounded[1][c] : 0.0);
      out.upper[c] = static_cast<int32_t>(quickly ? rounded[2][c] : 0.0);
      out.lower[c] = static_cast<int32_t>(quickly ? rounded[3][c] : 0.0);
    }
  }
  for (int32_t c = 0; c < count; ++c) {
    if (out.decided[c]) continue;
    if (!std::isfinite(delta[c]) || !std::isfinite(sinSum[c]) || !std::isfinite(cosSum[c])) continue;
    // The box's extreme corners by the exact path's own steps, widened so that the
    // corners, rounded to extended, still enclose the box.
    const double reAbs = std::fabs(sinSum[c]), imAbs = std::fabs(cosSum[c]);
    const double wide = delta[c] * (1 + 0x1p-20) + 0x1p-61 * (std::max(reAbs, imAbs) + delta[c]);
    if (!std::isfinite(wide)) continue;
    const Extended w = wide;
    const Extended reLo = std::max<Extended>(reAbs - w, 0), reHi = reAbs + w;
    const Extended imLo = std::max<Extended>(imAbs - w, 0), imHi = imAbs + w;
    int32_t row, rowHi;
    Extended lengthLo, lengthHi;
    if (!modulusRow(reLo, imLo, scale.yMax, height, range, third, row, lengthLo) ||
        !modulusRow(reHi, imHi, scale.yMax, height, range, third, rowHi, lengthHi) || row != rowHi)
      continue;
    if (real) {
      int32_t r0, a1, u0, b1, l0, c1;
      const Extended half = scale.realHalfRange;
      const Extended y = cosSum[c];
      if (!realRow(y - w, half, height, realRange, r0) ||
          !realRow(y + w, half, height, realRange, a1) || r0 != a1 ||
          !realRow(lengthLo, half, height, realRange, u0) ||
          !realRow(lengthHi, half, height, realRange, b1) || u0 != b1 ||
          !realRow(-lengthLo, half, height, realRange, l0) ||
          !realRow(-lengthHi, half, height, realRange, c1) || l0 != c1)
        continue;
      out.real[c] = r0;
      out.upper[c] = u0;
      out.lower[c] = l0;
    }
    out.row[c] = row;
    out.decided[c] = true;
  }
}

}  // namespace

void decideFastSumRows(const double* sine, const double* cosine, const double* bound, int32_t count,
                       const FastSumScale& scale, FastSumRows* out) {
  count = std::clamp(count, 0, kFastSumMaxColumns);
  for (int32_t c = 0; c < count; ++c) out[c] = {};
  // Copies padded to whole vectors.
  alignas(64) double sinSum[kFastSumMaxColumns] = {}, cosSum[kFastSumMaxColumns] = {};
  alignas(64) double delta[kFastSumMaxColumns];
  std::fill(delta, delta + kFastSumMaxColumns, std::numeric_limits<double>::infinity());
  std::copy_n(sine, count, sinSum);
  std::copy_n(cosine, count, cosSum);
  std::copy_n(bound, count, delta);
  bool decided[kFastSumMaxColumns];
  int32_t rows[4][kFastSumMaxColumns];
  decideRowsInto(sinSum, cosSum, delta, count, scale, {decided, rows[0], rows[1], rows[2], rows[3]});
  const bool real = scale.realHalfRange != 0;
  for (int32_t c = 0; c < count; ++c) {
    if (!decided[c]) continue;
    out[c].decided = true;
    out[c].row = rows[0][c];
    if (real) {
      out[c].real = rows[1][c];
      out[c].upper = rows[2][c];
      out[c].lower = rows[3][c];
    }
  }
}

int32_t FastSumWorker::sumColumns(const FastSumTerms& terms, const Extended* x, int32_t count,
                                  const FastSumScale& scale) {
  count = std::clamp(count, 0, kFastSumMaxColumns);
  count_ = count;
  decided_.fill(false);
  bound_.fill(std::numeric_limits<double>::infinity());
  int32_t exact = count;
  if (frameUsable_ && count > 0) {
    const size_t lanes = (static_cast<size_t>(count) + kPadLanes - 1) / kPadLanes * kPadLanes;
    // Each position as two doubles that sum to it exactly: x * k is then formed from two
    // loads of doubles, much faster than one of an extended. delta bounds |fast - exact|
    // in each component (FastSum.md).
    alignas(64) double xHi[kFastSumMaxColumns] = {}, xLo[kFastSumMaxColumns] = {};
    double* delta = bound_.data();
    std::array<bool, kFastSumMaxColumns> inRange{};
    const double extra = gExtraMargin.load(std::memory_order_relaxed);
    for (int32_t c = 0; c < count; ++c) {
      const Extended xc = x[c];
      const Extended a = std::fabs(xc);
      inRange[c] = a * terms.kReach_ + cReach_ < kPhaseReach && splitExactly(xc, xHi[c], xLo[c]);
      if (!inRange[c]) {
        xHi[c] = xLo[c] = 0;
        continue;
      }
      const Extended boundX = boundFixed_ + terms.boundPerX_ * a;
      delta[c] = static_cast<double>(boundX) * (1 + 0x1p-30) + extra + 0x1p-900;
    }
    const auto position = [&](size_t c) { return static_cast<Extended>(xHi[c]) + xLo[c]; };
    alignas(64) double eRe[kFastSumMaxColumns] = {}, eIm[kFastSumMaxColumns] = {};
    alignas(64) double gRe[kFastSumMaxColumns] = {}, gIm[kFastSumMaxColumns] = {};
    double* cosSum = cosine_.data();
    double* sinSum = sine_.data();
    std::fill(cosSum, cosSum + kFastSumMaxColumns, 0.0);
    std::fill(sinSum, sinSum + kFastSumMaxColumns, 0.0);
    const Extended dk = terms.dk_;
    cosSinToDouble([&](size_t c) { return position(c) * dk; }, static_cast<size_t>(count), hi_, lo_,
                   sinHi_, sinLo_, cosHi_, cosLo_, eRe, eIm);
    const size_t M = terms.size();
    for (size_t a = 0, chunk = 0; a < M; a += kAnchorEvery, ++chunk) {
      const Extended k = terms.anchorK_[chunk];
      cosSinToDouble([&](size_t c) { return position(c) * k; }, static_cast<size_t>(count), hi_, lo_,
                     sinHi_, sinLo_, cosHi_, cosLo_, gRe, gIm);
      HWY_DYNAMIC_DISPATCH(sumTerms)(gRe, gIm, eRe, eIm, fRe_.data() + a, fIm_.data() + a,
                                     std::min(kAnchorEvery, M - a), lanes, cosSum, sinSum);
    }

    // The sums and bounds are padded already: the rows go straight to this worker's own.
    decideRowsInto(sinSum, cosSum, delta, count, scale,
                   {decided_.data(), row_.data(), realRows_[0].data(), realRows_[1].data(), realRows_[2].data()});
    for (int32_t c = 0; c < count; ++c) exact -= decided_[c] ? 1 : 0;
  }
  columns_ += static_cast<uint64_t>(count);
  exact_ += static_cast<uint64_t>(exact);
  return exact;
}

FastSumWorker::~FastSumWorker() {
  gColumns.fetch_add(columns_, std::memory_order_relaxed);
  gExact.fetch_add(exact_, std::memory_order_relaxed);
}

void FastSumWorker::storeRows(int32_t* row, int32_t* real, int32_t* upper, int32_t* lower) const {
  const size_t count = static_cast<size_t>(count_);
  std::copy_n(row_.begin(), count, row);
  if (real && upper && lower) {
    std::copy_n(realRows_[0].begin(), count, real);
    std::copy_n(realRows_[1].begin(), count, upper);
    std::copy_n(realRows_[2].begin(), count, lower);
  }
}

void fastSumColumnPositions(Extended xMin, Extended xMax, int32_t first, int32_t count, int32_t clientWidth,
                            Extended* x) {
  const Extended d = xMax - xMin;
  for (int32_t c = 0; c < count; ++c) {
    const Extended p = static_cast<Extended>(first + c) * d;
    const Extended q = p / static_cast<Extended>(clientWidth);
    x[c] = q + xMin;
  }
}

FastSumCounts fastSumCounts() { return {gColumns.load(), gExact.load()}; }

void resetFastSumCounts() {
  gColumns.store(0);
  gExact.store(0);
}

void setFastSumExtraMargin(double margin) { gExtraMargin.store(margin); }

}  // namespace ondrova
#endif  // HWY_ONCE
