// SPDX-License-Identifier: GPL-3.0-or-later
#include "RealPart.h"

#include "Amplitudes.h"

#include <cmath>
#include <exception>
#include <new>

namespace ondrova {

namespace {

void DropRows(TeachingState& t) {
  for (auto* rows : {&t.Real, &t.Upper, &t.Lower}) std::vector<std::vector<int32_t>>().swap(*rows);
}

}  // namespace

Extended RealHalfRange(Extended peak) { return Mul(peak, 1.5L); }

int32_t SyReal(Extended H, Extended y, int32_t CH) {
  const Extended a = Sub(H, y);
  const Extended b = Mul(static_cast<Extended>(CH), a);
  const Extended d = Mul(H, 2.0L);
  const Extended r = Div(b, d);
  return RoundToPixel(r);
}

int64_t RealPartFrameBytes(int32_t CW) { return 3 * RowBytes(CW); }

bool RealPartFits(int64_t F, int32_t CW) {
  return F <= kMaxFrameSetBytes / (FrameBytes(CW) + RealPartFrameBytes(CW));
}

std::string RealPartTooMuchMemoryText(int64_t F, int32_t CW, int64_t megabytes) {
  return "Körningen har " + Thousands(F) + " bilder med " + Thousands(CW) + (CW == 1 ? " punkt" : " punkter") +
         " var och behöver med realdelen " + Thousands(megabytes) + " MB minne, mer än de högst " +
         Thousands(kMaxFrameSetBytes >> 20) + " MB som bilderna får ta. Minska längden eller upplösningen, " +
         "eller visa |ψ|²";
}

void RefuseRunWithoutRealPart(const SimulationState& s, const RunInput& in) {
  const std::optional<int64_t> frames = RefuseRunBeyondLimits(s, in.CW);
  if (!frames) return;
  const int64_t F = *frames;
  if (F <= 0 || in.CW <= 0 || RealPartFits(F, in.CW)) return;
  const Extended bytes = static_cast<Extended>(F) * (FrameBytes(in.CW) + RealPartFrameBytes(in.CW));
  throw RunRefused(RealPartTooMuchMemoryText(F, in.CW, static_cast<int64_t>(std::ceil(bytes / (1 << 20)))));
}

RealPartWriter::RealPartWriter(SimulationState& s, const RunInput& in, int64_t F) : teaching_(s.Teaching) {
  TeachingState& t = teaching_;
  DropRows(t);
  t.Speeds = VelocitiesAt(s.KMin, s.KMax, s.Prop, in.dispersion);
  t.Clock = {s.XMin, s.XMax, 1.0L / s.Res, s.Drift};
  if (!in.realPart || F <= 0 || in.CW <= 0 || !RealPartFits(F, in.CW)) return;
  try {
    // All waves in phase: the peak the modulus view is scaled to as well.
    halfRange_ = RealHalfRange(PeakOfSum(s, in.amplitudes));
  } catch (const FloatError&) {
    return;
  }
  CH_ = in.CH;
  height_ = static_cast<Extended>(in.CH);
  range_ = halfRange_ * 2.0L;
  if (!std::isfinite(range_) || range_ == 0) return;
  try {
    const std::vector<int32_t> row(static_cast<size_t>(in.CW));
    for (auto* rows : {&t.Real, &t.Upper, &t.Lower}) rows->assign(static_cast<size_t>(F), row);
  } catch (const std::bad_alloc&) {
    DropRows(t);
    return;
  }
  active_ = true;
}

RealPartWriter::~RealPartWriter() {
  if (!kept_) DropRows(teaching_);
}

// SyReal's steps unchecked, with d = H × 2 formed once per run: the same values where
// every step is finite, which a finite result shows; otherwise SyReal itself raises.
int32_t RealPartWriter::Row(Extended y) const {
  const Extended r = (height_ * (halfRange_ - y)) / range_;
  if (!std::isfinite(r)) return SyReal(halfRange_, y, CH_);
  return RoundToPixel(r);
}

void RealPartWriter::Write(size_t j, int32_t i, Extended cosineSum, Extended length) noexcept {
  try {
    if (!std::isfinite(cosineSum) || !std::isfinite(length)) RaiseInvalid();
    const size_t column = static_cast<size_t>(i);
    teaching_.Real[j][column] = Row(cosineSum);
    teaching_.Upper[j][column] = Row(length);
    teaching_.Lower[j][column] = Row(-length);
  } catch (...) {
    failed_.store(true, std::memory_order_relaxed);
  }
}

void RealPartWriter::Keep() { kept_ = !active_ || !failed_.load(); }

}  // namespace ondrova
