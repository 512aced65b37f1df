// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wave sum of a block of columns without a sine per term, with the exact sum's
// pixel rows guaranteed.
//
// Each term e^{i(x k_n - c_n)} is the column's factor e^{i x k_n} times the frame's
// factor e^{-i c_n}. The frame's factors come from the sine-cosine kernel once per frame;
// the column's follow one another by a complex multiplication by e^{i x dk}, started
// again from the kernel every kAnchorEvery terms. All of it in double, over columns on
// SIMD lanes. A rigorous bound delta on the difference between this sum and the exact
// one (FastSum.md derives it) turns each sum into a box that holds the exact sum; every
// row is a monotone function of the sum's components, so when the rows at the box's two
// extreme corners agree, that is the exact path's row. Otherwise, and for anything not
// finite or out of range, the column goes to the exact path.
//
// The input is plain data: the column positions, the wave-number table and its step,
// the weights, the per-frame table of omega_n * t as the exact path forms it, and the
// vertical scales. Nothing here depends on the form of omega(k).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Extended.h"

namespace ondrova {

// How the frame computation forms the wave sums: through the bounded fast sum, with the
// exact path for the columns it cannot decide, or every column through the exact path.
enum class SumMethod { Fast, Exact };

inline constexpr int32_t kFastSumMaxColumns = 64;
inline constexpr size_t kAnchorEvery = 256;

// What the fast sum needs of a run, made once before the frames: the anchors, the
// weights in double and the run's share of the bound.
class FastSumTerms {
 public:
  // k: the wave numbers, k[n+1] = k[n] + dk rounded to extended; weight: one amplitude
  // per wave number, or empty when all are 1.
  // Where its tables cannot be had, the run goes the exact way: usable() is false.
  FastSumTerms(const std::vector<Extended>& k, Extended dk, const std::vector<Extended>& weight) noexcept;

  // False when no column of the run can take the fast sum (no terms, a value outside the
  // range the bound covers); the frame computation then uses the exact path throughout.
  bool usable() const { return usable_; }
  size_t size() const { return anchorK_.empty() ? 0 : count_; }

 private:
  friend class FastSumWorker;
  void make(const std::vector<Extended>& k, Extended dk, const std::vector<Extended>& weight);
  bool usable_ = false;
  size_t count_ = 0;
  std::vector<Extended> anchorK_;   // k at every kAnchorEvery-th term
  std::vector<Extended> absWeight_; // |w_n|, for the frame's share of the bound
  std::vector<double> weight_;      // w_n in double, empty for equal amplitudes
  Extended dk_ = 0;
  Extended kReach_ = 0;             // max |k_n|, |dk|: how far x * k can reach
  Extended boundFixed_ = 0;         // delta = boundFixed + frame's share + boundPerX * |x|
  Extended boundPerX_ = 0;
};

// Where the rows go: the squared modulus's view (its yMax and the client height) and,
// when the real part is kept, the real view's half range (0: no real part).
struct FastSumScale {
  Extended yMax = 0;
  int32_t clientHeight = 0;
  Extended realHalfRange = 0;
};

// A column's rows as the fast sum decides them: decided false leaves it to the exact path.
struct FastSumRows {
  bool decided = false;
  int32_t row = 0;                         // the squared modulus's
  int32_t real = 0, upper = 0, lower = 0;  // Re psi, |psi|, -|psi| in the real view, if any
};

// The rows of count <= kFastSumMaxColumns columns whose fast sums have the sine parts
// sine[c] and the cosine parts cosine[c], each within bound[c] of the exact sum's
// (FastSum.md, "From the sum to the rows"). What sumColumns decides with; open for tests.
void decideFastSumRows(const double* sine, const double* cosine, const double* bound, int32_t count,
                       const FastSumScale& scale, FastSumRows* out);

// One worker's tables for the frame it is on, and the results of its last block.
class FastSumWorker {
 public:
  FastSumWorker() = default;
  FastSumWorker(const FastSumWorker&) = delete;
  FastSumWorker& operator=(const FastSumWorker&) = delete;
  // Adds this worker's counts of columns to the process's (fastSumCounts).
  ~FastSumWorker();

  // The frame's factors w_n e^{-i c_n} for c_n = omegaT[n] (omega_n * t rounded to
  // extended, the exact path's own table). Where its tables cannot be had, the frame's
  // columns go the exact way.
  void prepareFrame(const FastSumTerms& terms, const std::vector<Extended>& omegaT) noexcept;

  // The columns at x[0..count), count <= kFastSumMaxColumns. Afterwards decided(c) tells
  // whether column c's rows are known; then row(c) is the squared modulus's row and,
  // where the scale has a real part, realRow(c), upperRow(c), lowerRow(c) are the real
  // view's rows of Re psi, |psi| and -|psi|. Returns the number of columns left to the
  // exact path.
  int32_t sumColumns(const FastSumTerms& terms, const Extended* x, int32_t count,
                     const FastSumScale& scale);

  bool decided(int32_t c) const { return c >= 0 && c < count_ && decided_[c]; }
  int32_t row(int32_t c) const { return row_[c]; }
  int32_t realRow(int32_t c) const { return realRows_[0][c]; }
  int32_t upperRow(int32_t c) const { return realRows_[1][c]; }
  int32_t lowerRow(int32_t c) const { return realRows_[2][c]; }

  // Where sumColumns left no column to the exact path: the rows of its columns into
  // row[0..count) and, where the scale has a real part and the pointers are given, into
  // real, upper and lower.
  void storeRows(int32_t* row, int32_t* real, int32_t* upper, int32_t* lower) const;

  // The fast sum of column c and the bound on the difference of each of its parts from the
  // exact sum's (infinite where none holds), for tests.
  double sineSum(int32_t c) const { return sine_[c]; }
  double cosineSumOf(int32_t c) const { return cosine_[c]; }
  double bound(int32_t c) const { return bound_[c]; }

  // Forget the last block: no column is decided.
  void clear() { count_ = 0; }

 private:
  void prepare(const FastSumTerms& terms, const std::vector<Extended>& omegaT);

  bool frameUsable_ = false;
  Extended boundFixed_ = 0;  // the run's and this frame's share, without |x|
  Extended cReach_ = 0;      // max |c_n|
  std::vector<double> fRe_, fIm_;
  // Room for the kernel: phases split in two doubles and their sines and cosines.
  std::vector<double> hi_, lo_, sinHi_, sinLo_, cosHi_, cosLo_;

  int32_t count_ = 0;
  // Counted here and added to the process's counts once, when the worker ends: two
  // workers adding to shared counters at every block keep taking the counters' cache
  // line from each other.
  uint64_t columns_ = 0, exact_ = 0;
  std::array<bool, kFastSumMaxColumns> decided_{};
  std::array<int32_t, kFastSumMaxColumns> row_{};
  std::array<std::array<int32_t, kFastSumMaxColumns>, 3> realRows_{};
  alignas(64) std::array<double, kFastSumMaxColumns> sine_{}, cosine_{}, bound_{};
};

// The positions of columns first .. first + count - 1 of clientWidth in a window from xMin to
// xMax, by the steps of the view's mapping (i * (xMax - xMin)) / clientWidth + xMin, unchecked:
// where a step would raise an error the position is not finite, and such a column goes
// the exact way, which raises it.
void fastSumColumnPositions(Extended xMin, Extended xMax, int32_t first, int32_t count, int32_t clientWidth,
                            Extended* x);

// Columns the fast sum was asked for and columns it left to the exact path, over the
// whole process, for tests and benchmarks: the workers' counts once they have ended.
struct FastSumCounts {
  uint64_t columns = 0;
  uint64_t exact = 0;
};
FastSumCounts fastSumCounts();
void resetFastSumCounts();

// Tests only: widens every bound by this much, so that columns close to a boundary are
// left to the exact path more often. 0 by default.
void setFastSumExtraMargin(double margin);

}  // namespace ondrova
