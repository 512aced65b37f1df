// SPDX-License-Identifier: GPL-3.0-or-later
#include "Measurement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Amplitudes.h"
#include "Dispersion.h"
#include "ModelError.h"
#include "Prediction.h"
#include "RealPart.h"
#include "ViewWindow.h"

namespace ondrova {

namespace {

// The level whose crossings place the peak: high enough to lie near the top, low enough
// that the flanks there are steep and whole-pixel rows find them to a fraction of a column.
constexpr Extended kCentreLevel = 0.75L;
// The followed crest has left the packet when its envelope fell below this share of the
// packet's highest: a new crest is taken at the packet's centre.
constexpr Extended kCrestInPacket = 0.5L;

// Columns per world unit for this frame's window.
Extended columnsPerUnit(const FrameClock& c, int32_t width) { return static_cast<Extended>(width) / (c.xMax - c.xMin); }

// Inverse of the column mapping; column may be fractional.
Extended columnToX(const FrameClock& c, Extended column, int32_t width) {
  return c.xMin + column * (c.xMax - c.xMin) / static_cast<Extended>(width);
}

// The row between the two columns around x, and the column itself; nothing off the
// drawn columns.
std::optional<Extended> rowAt(const FrameRow& row, const FrameClock& c, Extended x, int32_t width) {
  // The row must have one entry per column, and at least 3, so that the column range below is not
  // empty.
  if (static_cast<int64_t>(row.size()) != width || width < 3) return std::nullopt;
  const Extended column = (x - c.xMin) * columnsPerUnit(c, width);
  if (!std::isfinite(column) || column < 1 || column > width - 1) return std::nullopt;
  // Capping i at width − 2 keeps i + 1 inside the row when the column is exactly width − 1.
  const int64_t i = std::min<int64_t>(static_cast<int64_t>(std::floor(column)), width - 2);
  const Extended f = column - static_cast<Extended>(i);
  const Extended a = row[static_cast<size_t>(i)], b = row[static_cast<size_t>(i + 1)];
  // Linear interpolation: column 5.25 gives row[5] + 0.25·(row[6] − row[5]).
  return a + (b - a) * f;
}

std::optional<Extended> realViewHalfRange(const ComputedRun& run) {
  try {
    // A FloatError from finding the peak or its half range means the real view has no range to
    // read values from.
    return realHalfRange(peakOfSum(run.parameters, run.amplitudes));
  } catch (const FloatError&) {
    return std::nullopt;
  }
}

int32_t modulusBaseline(const ComputedRun& run) {
  // The row where the squared modulus is 0, the baseline the half-maximum search measures heights
  // from.
  return valueToRow(ViewEdges{0, 1, run.parameters.yMax}, 0, run.clientHeight);
}

}  // namespace

std::optional<Extended> theoryWidth(const ComputedRun& run, Extended t) {
  // Only Gaussian amplitudes have a predicted width.
  if (run.amplitudes != Amplitudes::Gauss) return std::nullopt;
  try {
    const GaussSpectrum g = gaussSpectrumOf(run.parameters);
    if (!(g.sigma > 0)) return std::nullopt;
    const Extended curvature =
        omegaCurvature(dispersionOf(run.dispersion), run.parameters.proportionality, run.velocities.k0);
    const Extended spread = curvature * g.sigma * g.sigma * t;
    // Full width kGaussFullWidth/σ at t = 0, growing by √(1 + (ω''σ²t)²), with ω'' taken at the
    // run's k0.
    const Extended width = kGaussFullWidth / g.sigma * std::sqrt(1 + spread * spread);
    if (!std::isfinite(width)) return std::nullopt;
    return width;
  } catch (const FloatError&) {
    return std::nullopt;
  }
}

std::optional<PacketShape> measurePacket(const ComputedRun& run, int32_t j, const FrameClock& clock) {
  if (j < 0 || j >= run.frameCount() || run.clientWidth < 3 || !(run.parameters.yMax > 0)) return std::nullopt;
  const FrameRow& rows = run.frames[static_cast<size_t>(j)];
  if (static_cast<int64_t>(rows.size()) != run.clientWidth) return std::nullopt;
  int32_t baseline = 0;
  try {
    baseline = modulusBaseline(run);
  } catch (const FloatError&) {
    return std::nullopt;
  }
  // Two levels: the width comes from the crossings at kSquaredModulusLevel, and the centre from
  // the midpoint of the crossings at the steeper kCentreLevel.
  const std::optional<HalfMaximum> half = halfMaximumAt(rows, baseline, kSquaredModulusLevel);
  const std::optional<HalfMaximum> top = halfMaximumAt(rows, baseline, kCentreLevel);
  if (!half || !top) return std::nullopt;
  // Columns are mapped through this frame's clock, since the window can drift from frame to frame.
  const PacketShape shape{columnToX(clock, (top->left + top->right) / 2, run.clientWidth),
                          columnsToWorld(half->width(), clock.xMin, clock.xMax, run.clientWidth)};
  if (!std::isfinite(shape.centre) || !std::isfinite(shape.width)) return std::nullopt;
  return shape;
}

std::optional<Extended> probeValue(const ComputedRun& run, int32_t j, const FrameClock& clock, Extended x) {
  if (j < 0 || j >= run.frameCount() || run.clientHeight <= 0) return std::nullopt;
  const std::optional<Extended> row = rowAt(run.frames[static_cast<size_t>(j)], clock, x, run.clientWidth);
  if (!row) return std::nullopt;
  // valueToRow backwards: the row is H·(yMax − y)/(2·yMax) below a third of the height.
  const Extended yMax = run.parameters.yMax;
  // With height 300, row 100 (a third, in integer division) reads as yMax, and row 250 reads as 0.
  const Extended value = yMax * (1 - 2 * (*row - static_cast<Extended>(run.clientHeight / 3)) / run.clientHeight);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

namespace {

// Re ψ at x, for the real view's half range H.
std::optional<Extended> realValueAt(const ComputedRun& run, int32_t j, const FrameClock& clock, Extended x,
                                    std::optional<Extended> H) {
  // Frames without a real part, or a missing half range, give no value.
  if (!H || !run.hasRealPart(j) || run.clientHeight <= 0) return std::nullopt;
  const std::optional<Extended> row = rowAt(run.realRows[static_cast<size_t>(j)], clock, x, run.clientWidth);
  if (!row) return std::nullopt;
  // Row 0 reads as +H, the middle row as 0 and row clientHeight as −H.
  const Extended value = *H - 2 * *H * *row / run.clientHeight;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Extended> probeRealValue(const ComputedRun& run, int32_t j, const FrameClock& clock, Extended x) {
  return realValueAt(run, j, clock, x, realViewHalfRange(run));
}

CrestRule crestRule(const ComputedRun& run) {
  CrestRule rule;
  const std::optional<Extended> wavelength = carrierWavelength(run.velocities);
  // Without a carrier wavelength or a positive time step, the rule stays as default-constructed.
  if (!wavelength || !(run.clock.timeStep > 0)) return rule;
  rule.wavelength = *wavelength;
  // How far the carrier moves on the screen in one frame: the phase velocity's move less the
  // view's drift.
  rule.movePerFrame = std::fabs(run.velocities.phase * run.clock.timeStep - run.clock.drift);
  if (!std::isfinite(rule.movePerFrame)) return rule;
  // Under half a wavelength per frame, the nearest crest in the next frame is the same crest.
  rule.followable = rule.movePerFrame < *wavelength / 2;
  // The move per frame falls with the frame rate: it is half a wavelength at this rate.
  const Extended rate = 2 * rule.movePerFrame / (run.clock.timeStep * *wavelength);
  rule.neededFrameRate = std::isfinite(rate) ? rate : 0;
  return rule;
}

namespace {

// The envelope |ψ| at column c of the real view's upper rows, above the baseline.
Extended envelopeHeight(const FrameRow& upper, Extended column, int32_t height) {
  // The nearest column, clamped into the row. Upper rows grow downward from the top, so the height
  // is half the client height minus the row.
  const size_t i = static_cast<size_t>(std::clamp<Extended>(std::nearbyint(column), 0, upper.size() - 1));
  return static_cast<Extended>(height / 2 - upper[i]);
}

void followCrest(const ComputedRun& run, RunMeasurements& m) {
  // Each change to a new crest starts a new segment, which crestVelocity measures separately. A
  // frame without a real part resets the followed crest, so the next frame starts a new segment.
  if (!m.crest.followable) return;
  const int32_t width = run.clientWidth;
  FrameClockCursor cursor;
  std::optional<Extended> column;  // the crest's column in the frame before
  int32_t segment = -1;
  // Which way the crests go on the screen.
  const Extended screenMove = run.velocities.phase * run.clock.timeStep - run.clock.drift;
  for (FrameMeasure& f : m.frames) {
    const int32_t j = f.frame;
    if (!run.hasRealPart(j)) {
      column.reset();
      continue;
    }
    const FrameClock c = cursor.at(run.clock, j);
    const Extended half = m.crest.wavelength / 2 * columnsPerUnit(c, width);
    // A non-finite half wavelength ends the following for all later frames.
    if (!std::isfinite(half)) return;
    const FrameRow& real = run.realRows[static_cast<size_t>(j)];
    const FrameRow& upper = run.upperRows[static_cast<size_t>(j)];
    // Column 0 is skipped. The smallest upper row is the highest envelope.
    int32_t top = 1;
    for (int32_t i = 2; i < width; ++i)
      if (upper[static_cast<size_t>(i)] < upper[static_cast<size_t>(top)]) top = i;
    const Extended highest = static_cast<Extended>(run.clientHeight / 2 - upper[static_cast<size_t>(top)]);
    // The crests moved less than half a wavelength on the screen: the nearest one to
    // where the crest stood is the same crest.
    std::optional<Extended> at;
    if (column) at = drawnCrestNear(real, *column, half);
    // A crest whose envelope fell below half the highest has left the packet and is dropped.
    if (at && !(envelopeHeight(upper, *at, run.clientHeight) >= kCrestInPacket * highest)) at.reset();
    if (!at) {
      // A new crest where crests enter the packet, so that it crosses all of it: a
      // dispersing packet's crests run faster on one side of its centre than on the
      // other, and a whole crossing averages that out.
      const Extended centre = f.centre ? (*f.centre - c.xMin) * columnsPerUnit(c, width) : static_cast<Extended>(top);
      Extended from = centre;
      if (const std::optional<HalfMaximum> packet = halfMaximumAt(upper, run.clientHeight / 2, kCrestInPacket)) {
        // Crests moving left enter on the right flank, so the search starts half a wavelength
        // inside it, and mirrored for crests moving right.
        if (screenMove < 0) from = packet->right - half;
        if (screenMove > 0) from = packet->left + half;
      }
      at = drawnCrestNear(real, from, half);
      ++segment;
    }
    column = at;
    // When no crest is found, the frame keeps none, and the empty column forces a new segment in
    // the next frame.
    if (!at) continue;
    f.crest = columnToX(c, *at, width);
    f.crestSegment = segment;
  }
}

std::optional<Extended> leastSquaresSlope(const std::vector<std::pair<Extended, Extended>>& points) {
  // A slope needs at least two points, and at least two distinct times, else den is 0.
  if (points.size() < 2) return std::nullopt;
  Extended st = 0, sx = 0;
  for (const auto& [t, x] : points) {
    st += t;
    sx += x;
  }
  const Extended n = static_cast<Extended>(points.size());
  const Extended mt = st / n, mx = sx / n;
  Extended num = 0, den = 0;
  for (const auto& [t, x] : points) {
    num += (t - mt) * (x - mx);
    den += (t - mt) * (t - mt);
  }
  if (!(den > 0)) return std::nullopt;
  const Extended slope = num / den;
  return std::isfinite(slope) ? std::optional<Extended>(slope) : std::nullopt;
}

int32_t lastIndex(const RunMeasurements& m, int32_t upTo) {
  const int32_t count = static_cast<int32_t>(m.frames.size());
  // A negative upTo means all frames. No frames gives −1, so the loops over it run zero times.
  return upTo < 0 ? count - 1 : std::min(upTo, count - 1);
}

}  // namespace

void measureProbes(const ComputedRun& run, std::span<const Extended> probes, RunMeasurements& m) {
  // At most kMaxProbes positions are kept. Slots beyond them are set empty below, so measuring
  // again with fewer probes clears older values.
  m.probes.assign(probes.begin(), probes.begin() + std::min<size_t>(probes.size(), kMaxProbes));
  FrameClockCursor cursor;
  // The half range is found once for all frames, and only when real rows exist.
  const std::optional<Extended> H = run.realRows.empty() ? std::nullopt : realViewHalfRange(run);
  for (FrameMeasure& f : m.frames) {
    const FrameClock c = cursor.at(run.clock, f.frame);
    for (size_t p = 0; p < kMaxProbes; ++p) {
      const bool set = p < m.probes.size();
      f.probes[p] = set ? probeValue(run, f.frame, c, m.probes[p]) : std::nullopt;
      f.realProbes[p] = set ? realValueAt(run, f.frame, c, m.probes[p], H) : std::nullopt;
    }
  }
}

RunMeasurements measureRun(const ComputedRun& run, std::span<const Extended> probes) {
  RunMeasurements m;
  m.model = run.velocities;
  m.crest = crestRule(run);
  // Frames 0 .. frameCount − 2 are measured.
  const int32_t shown = std::max(run.frameCount() - 1, 0);
  m.frames.reserve(static_cast<size_t>(shown));
  FrameClockCursor cursor;
  for (int32_t j = 0; j < shown; ++j) {
    const FrameClock c = cursor.at(run.clock, j);
    FrameMeasure f;
    f.frame = j;
    f.time = c.simTime;
    if (const std::optional<PacketShape> shape = measurePacket(run, j, c)) {
      f.centre = shape->centre;
      f.width = shape->width;
    }
    f.theoryWidth = theoryWidth(run, c.simTime);
    m.frames.push_back(f);
  }
  if (const std::optional<Extended> H = realViewHalfRange(run)) m.peak = *H / 1.5L;
  if (!m.frames.empty() && m.frames.back().theoryWidth) m.lastTheoryWidth = *m.frames.back().theoryWidth;
  // Probes and crests come after the packet pass: followCrest starts new crests at each frame's
  // measured centre.
  measureProbes(run, probes, m);
  followCrest(run, m);
  return m;
}

std::optional<Extended> peakArrival(const RunMeasurements& m, int probe, int32_t upTo) {
  if (probe < 0 || probe >= static_cast<int>(m.probes.size())) return std::nullopt;
  const int32_t last = lastIndex(m, upTo);
  const auto value = [&](int32_t i) { return m.frames[static_cast<size_t>(i)].probes[static_cast<size_t>(probe)]; };
  int32_t peak = -1;
  // The strict > keeps the earliest of equal highest values.
  for (int32_t i = 0; i <= last; ++i)
    if (value(i) && (peak < 0 || *value(i) > *value(peak))) peak = i;
  if (peak < 0 || !(*value(peak) > 0)) return std::nullopt;
  const Extended level = kCentreLevel * *value(peak);
  // From the peak outwards in direction d: the time the series falls to the level,
  // between the two frames around it.
  const auto crossing = [&](int32_t d) -> std::optional<Extended> {
    // A missing value on the way, or a series that stays above the level up to the range's end,
    // gives no crossing.
    for (int32_t i = peak; i + d >= 0 && i + d <= last; i += d) {
      const std::optional<Extended> a = value(i), b = value(i + d);
      if (!a || !b) return std::nullopt;
      if (*b < level) {
        const Extended ta = m.frames[static_cast<size_t>(i)].time, tb = m.frames[static_cast<size_t>(i + d)].time;
        // Interpolated time: a = 1.0 at t = 2 and b = 0.5 at t = 3, with level 0.75, give t = 2.5.
        return ta + (tb - ta) * ((*a - level) / (*a - *b));
      }
    }
    return std::nullopt;
  };
  const std::optional<Extended> before = crossing(-1), after = crossing(1);
  if (!before || !after) return std::nullopt;
  return (*before + *after) / 2;
}

std::optional<Extended> probeGroupVelocity(const RunMeasurements& m, int32_t upTo) {
  if (m.probes.size() < 2) return std::nullopt;
  const std::optional<Extended> t1 = peakArrival(m, 0, upTo), t2 = peakArrival(m, 1, upTo);
  if (!t1 || !t2 || *t1 == *t2) return std::nullopt;
  // The sign follows the probes' order: probe 1 lies downstream when the velocity is positive.
  const Extended v = (m.probes[1] - m.probes[0]) / (*t2 - *t1);
  return std::isfinite(v) ? std::optional<Extended>(v) : std::nullopt;
}

std::optional<Extended> centreVelocity(const RunMeasurements& m, int32_t upTo) {
  std::vector<std::pair<Extended, Extended>> points;
  for (int32_t i = 0; i <= lastIndex(m, upTo); ++i) {
    const FrameMeasure& f = m.frames[static_cast<size_t>(i)];
    if (f.centre) points.emplace_back(f.time, *f.centre);
  }
  return leastSquaresSlope(points);
}

std::optional<Extended> crestVelocity(const RunMeasurements& m, int32_t upTo) {
  Extended way = 0, time = 0;
  const FrameMeasure* first = nullptr;  // of the piece
  const FrameMeasure* previous = nullptr;
  const auto close = [&] {
    if (first && previous && previous != first) {
      // Each segment contributes its displacement and duration from its first to its last crest
      // frame. The result is the total way over the total time, and single-frame segments add
      // nothing.
      way += *previous->crest - *first->crest;
      time += previous->time - first->time;
    }
  };
  for (int32_t i = 0; i <= lastIndex(m, upTo); ++i) {
    const FrameMeasure& f = m.frames[static_cast<size_t>(i)];
    if (!f.crest) continue;
    if (!first || f.crestSegment != first->crestSegment) {
      close();
      first = &f;
    }
    previous = &f;
  }
  close();
  if (!(time > 0)) return std::nullopt;
  const Extended v = way / time;
  return std::isfinite(v) ? std::optional<Extended>(v) : std::nullopt;
}

Extended roundUpSignificant(Extended value, int digits) {
  if (!(value > 0) || !std::isfinite(value)) return value;
  // Scales value so that digits significant figures lie before the point. For example, 1234 with 2
  // digits gives 12.34, then 13, then 1300. Non-positive and non-finite values are returned
  // unchanged.
  const Extended scale = std::pow(10.0L, static_cast<Extended>(digits - 1) - std::floor(std::log10(value)));
  // A value already on the grid stays: its rounding rest is no reason to go up a step.
  const Extended scaled = value * scale;
  const Extended whole = std::nearbyint(scaled);
  // Values within 10^-9 of the grid, such as 12.000000001 from 1200, are not rounded up a step.
  const Extended up = std::fabs(scaled - whole) < 1e-9L ? whole : std::ceil(scaled);
  return up / scale;
}

std::optional<Extended> percentDifference(Extended measured, Extended model) {
  // A zero or non-finite model, or a non-finite measurement, has no percentage.
  if (model == 0 || !std::isfinite(model) || !std::isfinite(measured)) return std::nullopt;
  return 100 * (measured - model) / model;
}

std::string measurementCsv(const RunMeasurements& m, std::string_view decimalSeparator, int32_t upTo) {
  const bool comma = decimalSeparator == ",";
  // With a comma decimal separator, fields are split by semicolons, so numbers and fields stay
  // apart.
  const char field = comma ? ';' : ',';
  const auto number = [&](std::string& out, Extended value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.10Lg", value);
    for (const char* p = text; *p; ++p) {
      if (*p == '.')
        out += decimalSeparator;
      else
        out += *p;
    }
  };
  std::string out = "frame";
  for (const char* name : {"t", "centre_x", "fwhm", "fwhm_theory", "crest_x"}) (out += field) += name;
  // Probe columns are numbered from 1. Only the modulus probes are written, not the real-part
  // ones.
  for (size_t p = 0; p < m.probes.size(); ++p) (out += field) += "probe" + std::to_string(p + 1);
  out += '\n';
  for (int32_t i = 0; i <= lastIndex(m, upTo); ++i) {
    const FrameMeasure& f = m.frames[static_cast<size_t>(i)];
    out += std::to_string(f.frame);
    out += field;
    number(out, f.time);
    for (const std::optional<Extended>& value : {f.centre, f.width, f.theoryWidth, f.crest}) {
      out += field;
      // An empty value leaves an empty field, so the columns stay aligned with the header.
      if (value) number(out, *value);
    }
    for (size_t p = 0; p < m.probes.size(); ++p) {
      out += field;
      if (f.probes[p]) number(out, *f.probes[p]);
    }
    out += '\n';
  }
  return out;
}

}  // namespace ondrova
