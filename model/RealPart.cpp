// SPDX-License-Identifier: GPL-3.0-or-later
#include "RealPart.h"

#include "Amplitudes.h"

#include <cmath>
#include <exception>
#include <new>

namespace ondrova {

namespace {

// Builds and keeps the pixel rows of the real view in a ComputedRun. The free functions set the
// real view's scale, map a value to a row, size the extra memory each frame needs and, on the
// command line, refuse a run whose real part would not fit. A RealPartWriter is made before the
// frames and records the velocities and clock in every case. When the real part is wanted and
// fits, it sizes the three outer row tables to F. Workers then make each frame's rows with
// makeRows and fill columns with write or writeRows, setting the shared atomic failed_ on any
// error. keep, called once the run completes, decides whether the rows stay; otherwise the
// destructor drops them.
void dropRows(ComputedRun& t) {
  // Swapping with an empty vector releases the capacity as well, which clear would keep.
  for (auto* rows : {&t.realRows, &t.upperRows, &t.lowerRows}) std::vector<std::vector<int32_t>>().swap(*rows);
}

}  // namespace

Extended realHalfRange(Extended peak) { return mul(peak, 1.5L); }

// With H = 3, y = 2 and clientHeight 600: a = 1, b = 600, d = 6, r = 100, a sixth of the height. y
// = 0 gives 300, the middle, and y = H gives row 0.
int32_t realValueToRow(Extended H, Extended y, int32_t clientHeight) {
  const Extended a = sub(H, y);
  const Extended b = mul(static_cast<Extended>(clientHeight), a);
  const Extended d = mul(H, 2.0L);
  const Extended r = div(b, d);
  return roundToPixel(r);
}

int64_t realPartFrameBytes(int32_t clientWidth) { return 3 * rowBytes(clientWidth); }

// Dividing the limit keeps F × per-frame bytes from being formed in 64 bits, where it could
// overflow.
bool realPartFits(int64_t F, int32_t clientWidth) {
  return F <= kMaxFrameSetBytes / (frameBytes(clientWidth) + realPartFrameBytes(clientWidth));
}

// The first pattern is the singular, for a single column.
UserText realPartTooMuchMemoryText(int64_t F, int32_t clientWidth, int64_t megabytes) {
  const TextSource pattern =
      clientWidth == 1 ? translatable("RealPart",
                                      "Körningen har %1 bilder med %2 punkt var och behöver med realdelen %3 MB minne, "
                                      "mer än de högst %4 MB som bilderna får ta. Minska längden eller upplösningen, "
                                      "eller visa |ψ|²")
                       : translatable("RealPart",
                                      "Körningen har %1 bilder med %2 punkter var och behöver med realdelen %3 MB "
                                      "minne, mer än de högst %4 MB som bilderna får ta. Minska längden eller "
                                      "upplösningen, eller visa |ψ|²");
  return userText(pattern, {literalText(thousands(F)), literalText(thousands(clientWidth)),
                            literalText(thousands(megabytes)), literalText(thousands(kMaxFrameSetBytes >> 20))});
}

void refuseRunWithoutRealPart(const SimulationState& s, const RunInput& in) {
  const std::optional<int64_t> frames = refuseInfeasibleRun(s, in.clientWidth);
  if (!frames) return;
  const int64_t F = *frames;
  // With no frames or no columns there is nothing to store, so nothing is refused here.
  if (F <= 0 || in.clientWidth <= 0 || realPartFits(F, in.clientWidth)) return;
  // Formed in Extended because F × bytes can exceed 64 bits, then rounded up to whole MiB.
  const Extended bytes = static_cast<Extended>(F) * (frameBytes(in.clientWidth) + realPartFrameBytes(in.clientWidth));
  throw RunRefused(realPartTooMuchMemoryText(F, in.clientWidth, static_cast<int64_t>(std::ceil(bytes / (1 << 20)))));
}

RealPartWriter::RealPartWriter(ComputedRun& run, const SimulationState& s, const RunInput& in, int64_t F)
    : run_(run) {
  ComputedRun& t = run_;
  // Rows left from an earlier run never survive into this one, even when this run has no real
  // part.
  dropRows(t);
  t.velocities = velocitiesAt(s.kMin, s.kMax, s.proportionality, in.dispersion);
  t.clock = {s.xMin, s.xMax, 1.0L / s.framesPerSecond, s.drift};
  // Every early return leaves active_ false, so keep keeps the empty tables and no column is ever
  // written.
  if (!in.realPart || F <= 0 || in.clientWidth <= 0 || !realPartFits(F, in.clientWidth)) return;
  try {
    // All waves in phase: the peak the modulus view is scaled to as well.
    halfRange_ = realHalfRange(peakOfSum(s, in.amplitudes));
  } catch (const FloatError&) {
    return;
  }
  clientHeight_ = in.clientHeight;
  height_ = static_cast<Extended>(in.clientHeight);
  range_ = halfRange_ * 2.0L;
  // A zero or infinite range would make every division in row meaningless.
  if (!std::isfinite(range_) || range_ == 0) return;
  width_ = static_cast<size_t>(in.clientWidth);
  try {
    // Only the row tables here: filling F rows before the first frame would keep every
    // core but one waiting.
    for (auto* rows : {&t.realRows, &t.upperRows, &t.lowerRows}) rows->resize(static_cast<size_t>(F));
  } catch (const std::bad_alloc&) {
    // A partial allocation is released, and the run goes on without the real part.
    dropRows(t);
    return;
  }
  active_ = true;
}

void RealPartWriter::makeRows(size_t j) noexcept {
  try {
    for (auto* rows : {&run_.realRows, &run_.upperRows, &run_.lowerRows}) (*rows)[j].resize(width_);
  } catch (const std::bad_alloc&) {
    // failed_ is only read by keep, after the workers have stopped.
    failed_.store(true, std::memory_order_relaxed);
  }
}

RealPartWriter::Rows RealPartWriter::rowsOf(size_t j) noexcept {
  FrameRow& real = run_.realRows[j];
  FrameRow& upper = run_.upperRows[j];
  FrameRow& lower = run_.lowerRows[j];
  // A frame whose makeRows failed, fully or partly, shows up here as a width mismatch and gets
  // null rows.
  if (real.size() != width_ || upper.size() != width_ || lower.size() != width_) return {};
  return {real.data(), upper.data(), lower.data()};
}

RealPartWriter::~RealPartWriter() {
  if (!kept_) dropRows(run_);
}

// realValueToRow's steps unchecked, with d = H × 2 formed once per run: the same values where
// every step is finite, which a finite result shows; otherwise realValueToRow itself raises.
int32_t RealPartWriter::row(Extended y) const {
  const Extended r = (height_ * (halfRange_ - y)) / range_;
  if (!std::isfinite(r)) return realValueToRow(halfRange_, y, clientHeight_);
  return roundToPixel(r);
}

void RealPartWriter::write(size_t j, int32_t i, Extended cosineSum, Extended length) noexcept {
  try {
    // This error, like one raised inside row, lands in the catch below and marks only the real
    // part as failed.
    if (!std::isfinite(cosineSum) || !std::isfinite(length)) raiseInvalid();
    const Rows rows = rowsOf(j);
    if (!rows.real) return;  // failed already
    const size_t column = static_cast<size_t>(i);
    run_.realRows[j][column] = row(cosineSum);
    // ±length gives the envelope above and below the baseline.
    run_.upperRows[j][column] = row(length);
    run_.lowerRows[j][column] = row(-length);
  } catch (...) {
    failed_.store(true, std::memory_order_relaxed);
  }
}

void RealPartWriter::writeRows(size_t j, int32_t i, int32_t real, int32_t upper, int32_t lower) noexcept {
  const Rows rows = rowsOf(j);
  if (!rows.real) return;  // failed already
  const size_t column = static_cast<size_t>(i);
  rows.real[column] = real;
  rows.upper[column] = upper;
  rows.lower[column] = lower;
}

// An inactive writer has nothing to drop. An active one keeps its rows only if no worker failed.
void RealPartWriter::keep() { kept_ = !active_ || !failed_.load(); }

}  // namespace ondrova
