// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunNotes.h"

#include "WaveNumberSequence.h"

namespace ondrova {

std::vector<UserText> runNotes(const SimulationState& s) {
  std::vector<UserText> notes;
  const bool minNotBelowMax = !(s.kMin < s.kMax);
  if (minNotBelowMax) notes.push_back(userText(kMinNotBelowMaxNote));
  // The sum's own sequence: one wave where the step from kMin already reaches kMax.
  int64_t waves = 0;
  const SequenceEnd end = visitWaveNumbers(waveNumbersOf(s), 2, [&](Extended) {
    ++waves;
    return true;
  });
  if (waves != 1 || (end != SequenceEnd::Reached && end != SequenceEnd::Overflows)) return notes;
  if (!minNotBelowMax) {
    notes.push_back(userText(kOneWaveNote));
  } else {
    notes.push_back(userText(kOneWaveAtMinNote));
    if (s.kMin > s.kMax) notes.push_back(userText(kVelocitiesOutsideSumNote));
  }
  return notes;
}

}  // namespace ondrova
