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
  WaveView view = WaveView::Modulus;
  bool markers = false;
  // The decimal separator of the numbers in the information line: the user's.
  std::string separator = ".";

  // Of the last run computed (computeSet). The real part's rows, like the frames one row per
  // frame and one entry per column: the pixel rows of Re ψ, of +|ψ| and of −|ψ| in the
  // real view. Empty when the run has none: not asked for, beyond the memory limit, or
  // the run did not complete.
  std::vector<std::vector<int32_t>> realRows, upperRows, lowerRows;
  Velocities velocities;  // at the run's middle wave number, for its dispersion
  RunClock clock;

  // Whether frame j has its real-part rows, clientWidth entries each.
  bool hasRealPart(int64_t j, int32_t clientWidth) const {
    if (j < 0 || j >= static_cast<int64_t>(realRows.size()) || j >= static_cast<int64_t>(upperRows.size()) ||
        j >= static_cast<int64_t>(lowerRows.size()))
      return false;
    const size_t width = static_cast<size_t>(clientWidth);
    const size_t row = static_cast<size_t>(j);
    return realRows[row].size() == width && upperRows[row].size() == width && lowerRows[row].size() == width;
  }
};

}  // namespace ondrova
