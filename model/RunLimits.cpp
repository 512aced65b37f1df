// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunLimits.h"

#include <cmath>
#include <cstdio>

#include "ModelError.h"
#include "WaveNumberSequence.h"

namespace ondrova {

namespace {

// About how many: spaced digits, or the review's E notation when that is too long.
std::string roughCount(Extended v) {
  if (!std::isfinite(v)) return "oräkneligt många";
  if (v < 1e15L) return "omkring " + thousands(std::llround(v));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0Le", v);
  std::string text(buffer);
  const size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  return "omkring " + text.substr(0, e) + "E" + std::to_string(exponent);
}

}  // namespace

std::string thousands(int64_t v) {
  std::string digits = std::to_string(v);
  std::string out;
  const size_t sign = digits[0] == '-' ? 1 : 0;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > sign && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

std::string negativeStepText() {
  return "Summan över vågtalen tar aldrig slut: vågtalssteget (Max − Min) / antal vågor är "
         "negativt, så vågtalet går från Min bort från Max. Välj Min under Max och ett "
         "positivt antal vågor";
}

std::string stepTooSmallText() {
  return "Summan över vågtalen tar aldrig slut: vågtalssteget (Max − Min) / antal vågor är så "
         "litet att vågtalet inte ändras när steget läggs till. Minska antalet vågor";
}

std::string tooManyTermsText(Extended terms) {
  return "Varje summa över vågtalen skulle få " + roughCount(terms) +
         " termer, en per vågtal från Min till Max, men högst " + thousands(kMaxTermsPerColumn) +
         " kan beräknas. Minska antalet vågor";
}

std::string tooMuchWorkText(int64_t F, int32_t clientWidth, int64_t M) {
  return "Körningen kräver " + thousands(F) + " bilder × " + thousands(clientWidth) + " kolumner × " +
         thousands(M) + " termer = " + thousands(F * clientWidth * M) +
         " par av sinus och cosinus, fler än de högst " + thousands(kMaxSinCosPairs) +
         " som hinner beräknas inom rimlig tid. Minska antalet vågor, längden eller upplösningen";
}

std::string tooMuchMemoryText(int64_t F, int32_t clientWidth, int64_t megabytes) {
  return "Körningen har " + thousands(F) + " bilder med " + thousands(clientWidth) +
         (clientWidth == 1 ? " punkt" : " punkter") + " var och behöver " + thousands(megabytes) + " MB minne, mer än de högst " +
         thousands(kMaxFrameSetBytes >> 20) +
         " MB som bilderna får ta. Minska längden eller upplösningen";
}

RunSize checkRunLimits(const SimulationState& s, int64_t F, int32_t clientWidth, int64_t bytesPerFrame) {
  if (F <= 0) return {};
  if (F > kMaxFrameSetBytes / bytesPerFrame) {
    // F reaches 2^63 and a frame some kilobytes: the amount needs more than 64 bits.
    const Extended megabytes = std::ceil(static_cast<Extended>(F) * bytesPerFrame / (1 << 20));
    throw RunRefused(tooMuchMemoryText(F, clientWidth, static_cast<int64_t>(megabytes)));
  }
  if (clientWidth <= 0) return {};
  int64_t M = 0;
  const SequenceEnd end = visitWaveNumbers(waveNumbersOf(s), kMaxTermsPerColumn, [&](Extended) {
    ++M;
    return true;
  });
  switch (end) {
    case SequenceEnd::NegativeStep:
      throw RunRefused(negativeStepText());
    case SequenceEnd::StepTooSmall:
      throw RunRefused(stepTooSmallText());
    case SequenceEnd::TooMany:
      // Counted up to the limit only; the rest is estimated from the step.
      throw RunRefused(tooManyTermsText((s.kMax - s.kMin) / s.waveNumberStep));
    case SequenceEnd::Reached:
    case SequenceEnd::Overflows:
    case SequenceEnd::Stopped:
      break;
  }
  const int64_t columns = F * clientWidth;  // below 2^30 by the memory limit
  if (M > kMaxSinCosPairs / columns) throw RunRefused(tooMuchWorkText(F, clientWidth, M));
  return {M, end == SequenceEnd::Overflows};
}

}  // namespace ondrova
