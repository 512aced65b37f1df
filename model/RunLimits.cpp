// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunLimits.h"

#include <cmath>
#include <cstdio>

#include "ModelError.h"
#include "WaveNumberSequence.h"

namespace ondrova {

namespace {

// About how many: spaced digits, or the review's E notation when that is too long.
UserText roughCount(Extended v) {
  // Checks a run against the limits of RunLimits.h and builds the text for each refusal.
  // checkRunLimits tests memory first from F and bytesPerFrame. It then counts the wave-number
  // sequence up to kMaxTermsPerColumn and turns each bad end into its own RunRefused. Finally it
  // weighs frames × columns × terms against kMaxSinCosPairs. Exact counts are written with
  // thousands, and estimates that may be huge or infinite with roughCount.
  if (!std::isfinite(v)) return userText(translatable("RunLimits", "oräkneligt många"));
  const TextSource about = translatable("RunLimits", "omkring %1");
  // llround is in 64-bit range below 1e15. Above it, one significant digit: 3.4e17 prints as
  // "3e+17", atoi reads "+17" as 17, and the text becomes "3E17".
  if (v < 1e15L) return userText(about, {literalText(thousands(std::llround(v)))});
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0Le", v);
  std::string text(buffer);
  const size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  return userText(about, {literalText(text.substr(0, e) + "E" + std::to_string(exponent))});
}

}  // namespace

std::string thousands(int64_t v) {
  std::string digits = std::to_string(v);
  std::string out;
  // For -1234567 the size is 8 and sign is 1, so spaces go before i = 2 and i = 5, giving "-1 234
  // 567". The i > sign test keeps a six-digit number from starting with a space.
  const size_t sign = digits[0] == '-' ? 1 : 0;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A no-break space: a message box wraps its text, and a number must stay whole.
    if (i > sign && (digits.size() - i) % 3 == 0) out += "\u00A0";
    out += digits[i];
  }
  return out;
}

UserText negativeStepText() {
  return userText(translatable("RunLimits",
                               "Summan över vågtalen tar aldrig slut: vågtalssteget (Max − Min) / antal vågor är "
                               "negativt, så vågtalet går från Min bort från Max. Välj Min under Max och ett "
                               "positivt antal vågor"));
}

UserText stepTooSmallText() {
  return userText(translatable("RunLimits",
                               "Summan över vågtalen tar aldrig slut: vågtalssteget (Max − Min) / antal vågor är så "
                               "litet att vågtalet inte ändras när steget läggs till. Minska antalet vågor"));
}

UserText tooManyTermsText(Extended terms) {
  return userText(translatable("RunLimits",
                               "Varje summa över vågtalen skulle få %1 termer, en per vågtal från Min till Max, men "
                               "högst %2 kan beräknas. Minska antalet vågor"),
                  {roughCount(terms), literalText(thousands(kMaxTermsPerColumn))});
}

UserText tooMuchWorkText(int64_t F, int32_t clientWidth, int64_t M) {
  return userText(translatable("RunLimits",
                               "Körningen kräver %1 bilder × %2 kolumner × %3 termer = %4 par av sinus och cosinus, "
                               "fler än de högst %5 som hinner beräknas inom rimlig tid. Minska antalet vågor, "
                               "längden eller upplösningen"),
                  {literalText(thousands(F)), literalText(thousands(clientWidth)), literalText(thousands(M)),
                   literalText(thousands(F * clientWidth * M)), literalText(thousands(kMaxSinCosPairs))});
}

UserText tooMuchMemoryText(int64_t F, int32_t clientWidth, int64_t megabytes) {
  const TextSource pattern =
      clientWidth == 1 ? translatable("RunLimits",
                                      "Körningen har %1 bilder med %2 punkt var och behöver %3 MB minne, mer än de "
                                      "högst %4 MB som bilderna får ta. Minska längden eller upplösningen")
                       : translatable("RunLimits",
                                      "Körningen har %1 bilder med %2 punkter var och behöver %3 MB minne, mer än de "
                                      "högst %4 MB som bilderna får ta. Minska längden eller upplösningen");
  // kMaxFrameSetBytes >> 20 is the limit in MiB, 1024.
  return userText(pattern, {literalText(thousands(F)), literalText(thousands(clientWidth)),
                            literalText(thousands(megabytes)), literalText(thousands(kMaxFrameSetBytes >> 20))});
}

RunSize checkRunLimits(const SimulationState& s, int64_t F, int32_t clientWidth, int64_t bytesPerFrame) {
  if (F <= 0) return {};
  // bytesPerFrame must be positive, since it is the divisor. The division form avoids forming F ×
  // bytesPerFrame.
  if (F > kMaxFrameSetBytes / bytesPerFrame) {
    // F reaches 2^63 and a frame some kilobytes: the amount needs more than 64 bits.
    const Extended megabytes = std::ceil(static_cast<Extended>(F) * bytesPerFrame / (1 << 20));
    throw RunRefused(tooMuchMemoryText(F, clientWidth, static_cast<int64_t>(megabytes)));
  }
  // Without columns there are no sums, and the term count stays 0.
  if (clientWidth <= 0) return {};
  int64_t M = 0;
  // The callback never stops early, so the visit ends by reaching kMax, by a fault of the step, or
  // at the term limit.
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
    // An overflowing wave number is not refused: M is counted and the flag is passed on.
    case SequenceEnd::Overflows:
    case SequenceEnd::Stopped:
      break;
  }
  const int64_t columns = F * clientWidth;  // below 2^30 by the memory limit
  // With F = 1000 and width 1000, columns is 1e6, so more than 13 000 terms are refused.
  if (M > kMaxSinCosPairs / columns) throw RunRefused(tooMuchWorkText(F, clientWidth, M));
  return {M, end == SequenceEnd::Overflows};
}

}  // namespace ondrova
