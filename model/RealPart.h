// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real part of a run: for every frame and column the pixel rows of Re ψ, the cosine
// sum the frame computation already forms, and of ±|ψ|, the length it already takes,
// in the real view's vertical scale. Same precision and rounding as the squared
// modulus's rows. The rows are extra: a run is never refused for them, it goes on
// without them where they would take it beyond the memory limit or cannot be had.

#include <atomic>
#include <cstdint>
#include <string>

#include "ComputedRun.h"
#include "FrameSet.h"
#include "SimulationState.h"
#include "UserText.h"

namespace ondrova {

// The real view shows 2 × realHalfRange(peak) world units over the client height,
// the baseline y = 0 in the middle: peak × 1.5, one rounded multiplication (the peak:
// waveCount, or the sum of the weights for Gaussian amplitudes, Amplitudes.h). y =
// ±peak (all waves in phase) then lie at a sixth and at five sixths of the height,
// as far from the baseline as the squared modulus's peak² lies from its own.
Extended realHalfRange(Extended peak);

// The pixel row of y in the real view with half range H, by the steps of valueToRow:
// a := H − y; b := clientHeight × a; d := H × 2; r := b / d; r rounded to the nearest integer,
// ties to even, clamped to 32 bits like every pixel coordinate.
int32_t realValueToRow(Extended H, Extended y, int32_t clientHeight);

// What the real part adds to one frame of clientWidth columns: three rows as the allocator hands
// them out, with their places in the row tables.
int64_t realPartFrameBytes(int32_t clientWidth);

// Whether F frames of clientWidth columns fit the memory limit with their real part.
bool realPartFits(int64_t F, int32_t clientWidth);

// Where the real part is asked for outright (the command line): refuses, with a RunRefused
// error that says why, a run that would be refused anyway (checkRunIsFeasible) or whose
// real part does not fit the memory limit. Errors of the frame count are left to
// computeRun.
void refuseRunWithoutRealPart(const SimulationState& s, const RunInput& in);
inline constexpr TextSource kRealPartMissingText = translatable("RealPart", "Körningen fick ingen realdel");
UserText realPartTooMuchMemoryText(int64_t F, int32_t clientWidth, int64_t megabytes);

// The real part's share of one frame computation; made by computeRun before the frames
// and kept until the workers are stopped. Records the run's clock and velocities for
// the markers and, when the run asks for the real part and it fits, makes room for its
// rows. The workers make each frame's rows as they come to it, on every core, and write
// their own columns; the rows stay only when the run completes with every row made and
// every column written.
class RealPartWriter {
 public:
  RealPartWriter(ComputedRun& run, const SimulationState& s, const RunInput& in, int64_t F);
  ~RealPartWriter();
  RealPartWriter(const RealPartWriter&) = delete;
  RealPartWriter& operator=(const RealPartWriter&) = delete;

  bool active() const { return active_; }
  // The half range H of the real view's rows.
  Extended halfRange() const { return halfRange_; }
  // Frame j's three rows, made by the one worker that makes the frame's own row, before
  // any column of it is written. A row that cannot be had is not the run's error: the
  // run goes on without its real part.
  void makeRows(size_t j) noexcept;
  // Frame j's rows once made, for the workers to write columns into; all null when
  // they could not be had.
  struct Rows {
    int32_t* real = nullptr;
    int32_t* upper = nullptr;
    int32_t* lower = nullptr;
  };
  Rows rowsOf(size_t j) noexcept;
  // Column i of frame j from its wave sum: the cosine sum Re ψ and the length |ψ| the
  // squared modulus was taken from. Called by the workers; an error here is not the
  // run's: the run goes on without its real part.
  void write(size_t j, int32_t i, Extended cosineSum, Extended length) noexcept;
  // The same where the rows are known already (the fast sum, FastSum.h).
  void writeRows(size_t j, int32_t i, int32_t real, int32_t upper, int32_t lower) noexcept;
  // The run completed: its rows stay, unless a column could not be written.
  void keep();

 private:
  int32_t row(Extended y) const;

  ComputedRun& run_;
  size_t width_ = 0;  // clientWidth
  Extended halfRange_ = 0;
  Extended height_ = 0;  // clientHeight
  Extended range_ = 0;   // halfRange_ × 2, the same for every row
  int32_t clientHeight_ = 0;
  bool active_ = false;
  bool kept_ = false;
  std::atomic<bool> failed_{false};
};

}  // namespace ondrova
