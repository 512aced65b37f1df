// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunLimits.h"

#include <cmath>
#include <cstdio>

#include "ModelError.h"
#include "WaveNumberSequence.h"

namespace ondrova {

namespace {

// About how many: spaced digits, or the review's E notation when that is too long.
std::string RoughCount(Extended v) {
  if (!std::isfinite(v)) return "oräkneligt många";
  if (v < 1e15L) return "omkring " + Thousands(std::llround(v));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0Le", v);
  std::string text(buffer);
  const size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  return "omkring " + text.substr(0, e) + "E" + std::to_string(exponent);
}

}  // namespace

std::string Thousands(int64_t v) {
  std::string digits = std::to_string(v);
  std::string out;
  const size_t sign = digits[0] == '-' ? 1 : 0;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > sign && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

std::string NegativeStepText() {
  return "Summan över vågtalen tar aldrig slut: vågtalssteget (Max − Min) / antal vågor är "
         "negativt, så vågtalet går från Min bort från Max. Välj Min under Max och ett "
         "positivt antal vågor";
}

std::string StepTooSmallText() {
  return "Summan över vågtalen tar aldrig slut: vågtalssteget (Max − Min) / antal vågor är så "
         "litet att vågtalet inte ändras när steget läggs till. Minska antalet vågor";
}

std::string TooManyTermsText(Extended terms) {
  return "Varje summa över vågtalen skulle få " + RoughCount(terms) +
         " termer, en per vågtal från Min till Max, men högst " + Thousands(kMaxTermsPerColumn) +
         " kan beräknas. Minska antalet vågor";
}

std::string TooMuchWorkText(int64_t F, int32_t CW, int64_t M) {
  return "Körningen kräver " + Thousands(F) + " bilder × " + Thousands(CW) + " kolumner × " +
         Thousands(M) + " termer = " + Thousands(F * CW * M) +
         " par av sinus och cosinus, fler än de högst " + Thousands(kMaxSinCosPairs) +
         " som hinner beräknas inom rimlig tid. Minska antalet vågor, längden eller upplösningen";
}

std::string TooMuchMemoryText(int64_t F, int32_t CW, int64_t megabytes) {
  return "Körningen har " + Thousands(F) + " bilder med " + Thousands(CW) +
         (CW == 1 ? " punkt" : " punkter") + " var och behöver " + Thousands(megabytes) + " MB minne, mer än de högst " +
         Thousands(kMaxFrameSetBytes >> 20) +
         " MB som bilderna får ta. Minska längden eller upplösningen";
}

RunSize CheckRunLimits(const SimulationState& s, int64_t F, int32_t CW, int64_t bytesPerFrame) {
  if (F <= 0) return {};
  if (F > kMaxFrameSetBytes / bytesPerFrame) {
    // F reaches 2^63 and a frame some kilobytes: the amount needs more than 64 bits.
    const Extended megabytes = std::ceil(static_cast<Extended>(F) * bytesPerFrame / (1 << 20));
    throw RunRefused(TooMuchMemoryText(F, CW, static_cast<int64_t>(megabytes)));
  }
  if (CW <= 0) return {};
  int64_t M = 0;
  const SequenceEnd end = visitWaveNumbers(waveNumbersOf(s), kMaxTermsPerColumn, [&](Extended) {
    ++M;
    return true;
  });
  switch (end) {
    case SequenceEnd::NegativeStep:
      throw RunRefused(NegativeStepText());
    case SequenceEnd::StepTooSmall:
      throw RunRefused(StepTooSmallText());
    case SequenceEnd::TooMany:
      // Counted up to the limit only; the rest is estimated from the step.
      throw RunRefused(TooManyTermsText((s.KMax - s.KMin) / s.DK));
    case SequenceEnd::Reached:
    case SequenceEnd::Overflows:
    case SequenceEnd::Stopped:
      break;
  }
  const int64_t columns = F * CW;  // below 2^30 by the memory limit
  if (M > kMaxSinCosPairs / columns) throw RunRefused(TooMuchWorkText(F, CW, M));
  return {M, end == SequenceEnd::Overflows};
}

}  // namespace ondrova
