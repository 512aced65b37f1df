// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wave numbers of every sum: k(0) = kMin, k(n + 1) = k(n) + Δk rounded to extended,
// while k(n + 1) < kMax. The limits count them, the amplitudes weigh them, the frames
// tabulate them and the graph plots them, all from here.

#include <cmath>
#include <cstdint>

#include "Extended.h"

namespace ondrova {

struct WaveNumberSequence {
  Extended kMin = 0;
  Extended kMax = 0;
  Extended step = 0;  // Δk

  // The one after k, as the checked sum forms it: an overflow raises.
  Extended nextChecked(Extended k) const { return add(k, step); }
  bool continuesAt(Extended k) const { return k < kMax; }
};

enum class SequenceEnd {
  Reached,      // the next wave number is kMax or beyond
  Overflows,    // the next wave number leaves the extended range: the sequence ends there
  NegativeStep, // the next wave number lies below the last one: kMax is never reached
  StepTooSmall, // adding the step leaves the wave number as it was
  TooMany,      // limit wave numbers visited and the sequence goes on
  Stopped,      // the visitor asked to stop
};

// Calls visit(k) for k(0), k(1), ... unchecked, until the sequence ends, limit wave
// numbers have been visited, or visit returns false.
template <class Visit>
SequenceEnd visitWaveNumbers(const WaveNumberSequence& q, int64_t limit, Visit&& visit) {
  if (limit <= 0) return SequenceEnd::TooMany;
  Extended k = q.kMin;
  int64_t count = 0;
  for (;;) {
    if (!visit(k)) return SequenceEnd::Stopped;
    ++count;
    const Extended next = k + q.step;
    if (std::isinf(next)) return SequenceEnd::Overflows;
    if (!(next < q.kMax)) return SequenceEnd::Reached;
    if (next < k) return SequenceEnd::NegativeStep;
    if (next == k) return SequenceEnd::StepTooSmall;
    if (count >= limit) return SequenceEnd::TooMany;
    k = next;
  }
}

}  // namespace ondrova
