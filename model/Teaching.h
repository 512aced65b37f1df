// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teaching views: what the user asked to see besides the squared modulus (the real
// part of the wave sum inside its envelope, the velocity markers), and what the last run
// computed for them. All of it is off until asked for; a run that asks for none is drawn
// exactly as the squared modulus alone.

#include <cstdint>
#include <string>
#include <vector>

#include "Extended.h"
#include "Velocities.h"

namespace ondrova {

enum class WaveView { Modulus, RealPart };

struct TeachingState {
  // Asked for: by the panel's pairs and the keys R and M, or on the command line.
  WaveView View = WaveView::Modulus;
  bool Markers = false;
  // The decimal separator of the numbers in the information line: the user's.
  std::string Separator = ".";

  // Of the last run computed (ComputeSet). The real part's rows, like Sets one row per
  // frame and one entry per column: the pixel rows of Re ψ, of +|ψ| and of −|ψ| in the
  // real view. Empty when the run has none: not asked for, beyond the memory limit, or
  // the run did not complete.
  std::vector<std::vector<int32_t>> Real, Upper, Lower;
  Velocities Speeds;  // at the run's middle wave number, for its dispersion
  RunClock Clock;

  // Whether frame j has its real-part rows, CW entries each.
  bool HasRealPart(int64_t j, int32_t CW) const {
    if (j < 0 || j >= static_cast<int64_t>(Real.size()) || j >= static_cast<int64_t>(Upper.size()) ||
        j >= static_cast<int64_t>(Lower.size()))
      return false;
    const size_t width = static_cast<size_t>(CW);
    const size_t row = static_cast<size_t>(j);
    return Real[row].size() == width && Upper[row].size() == width && Lower[row].size() == width;
  }
};

}  // namespace ondrova
