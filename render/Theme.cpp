// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Theme.h"

#include <algorithm>
#include <cmath>

namespace ondrova::render {

namespace {

// The theme colours() reads, set only by useTheme and read by currentTheme and colours, so a
// change shows in whatever is drawn after it.
Theme current = Theme::Dark;

using C = ThemeColours;
// Each entry names an ink member and a background member of ThemeColours and the kind of mark.
// Through these member pointers one contrast check can run contrastRatio against minimumContrast
// for both themes. Entries flagged true give the fill twice, because their ink is the black or
// white that inkOn picks.
constexpr ContrastPair kPairs[] = {
    {"frame lines, ticks, key box outline", &C::frameLine, &C::background, Mark::Line},
    {"curve |ψ|², Re ψ", &C::curve, &C::background, Mark::Line},
    {"envelope ±|ψ|", &C::envelope, &C::background, Mark::Line},
    {"v_f marker, prediction crest", &C::phaseVelocity, &C::background, Mark::Line},
    {"v_f text", &C::phaseVelocity, &C::background, Mark::Text},
    {"v_g marker, prediction edges", &C::groupVelocity, &C::background, Mark::Line},
    {"v_g text", &C::groupVelocity, &C::background, Mark::Text},
    {"run text, key box keys, end message", &C::text, &C::background, Mark::Text},
    {"key box actions, axis numbers", &C::quietText, &C::background, Mark::Text},
    {"axis number ticks", &C::quietText, &C::background, Mark::Line},
    {"panel text, edits", &C::panelText, &C::panelBackground, Mark::Text},
    {"review, small labels, credit line, graph numbers", &C::reviewText, &C::panelBackground, Mark::Text},
    {"graph frame and axes", &C::reviewText, &C::panelBackground, Mark::Line},
    {"review no longer current (inactive)", &C::staleReview, &C::panelBackground, Mark::Inactive},
    {"refused text's frame", &C::markRed, &C::panelBackground, Mark::Line},
    {"notes under the start button", &C::markRed, &C::panelBackground, Mark::Text},
    {"button outline and caption", &C::panelBackground, &C::panelBackground, Mark::Text, true},
    {"latched button caption", &C::checkedFill, &C::checkedFill, Mark::Text, true},
    {"focused button caption", &C::focusedFill, &C::focusedFill, Mark::Text, true},
    {"graph ω(k)", &C::graphCurve, &C::panelBackground, Mark::Line},
    {"graph chord, v_f", &C::phaseVelocity, &C::panelBackground, Mark::Line},
    {"graph tangent, v_g", &C::groupVelocity, &C::panelBackground, Mark::Line},
    {"graph v_f text, 'mot origo'", &C::phaseVelocity, &C::panelBackground, Mark::Text},
    {"graph v_g text", &C::groupVelocity, &C::panelBackground, Mark::Text},
    {"graph dots and bars", &C::graphWave, &C::panelBackground, Mark::Line},
    {"probe 1: line, strip, label", &C::probe1, &C::background, Mark::Text},
    {"probe 2: line, strip, label", &C::probe2, &C::background, Mark::Text},
    {"ruler and its Δx", &C::ruler, &C::background, Mark::Text},
    {"width chart's theory curve", &C::theoryCurve, &C::background, Mark::Line},
    {"control bar text, its buttons", &C::barFill, &C::barFill, Mark::Text, true},
    {"control bar top line", &C::barEdge, &C::barFill, Mark::Line},
    {"progress bar frame", &C::progressEdge, &C::panelBackground, Mark::Line},
    {"progress bar fill", &C::progressFill, &C::progressTrack, Mark::Line},
};

// Linearizes one 8-bit sRGB channel: up to 0.04045 it divides by 12.92, above that it follows the
// 2.4 power curve, so 0 gives 0 and 255 gives 1.
double channel(int value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

// Matches the code exactly against each kThemes entry; an unknown code gives nullopt and leaves
// the fallback to the caller.
std::optional<Theme> themeOfCode(std::string_view code) {
  for (const ThemeChoice& choice : kThemes)
    if (code == choice.code) return choice.theme;
  return std::nullopt;
}

const char* codeOf(Theme theme) {
  for (const ThemeChoice& choice : kThemes)
    if (choice.theme == theme) return choice.code;
  // A theme not in the table falls back to the first entry's code.
  return kThemes[0].code;
}

// Every theme but Light gets the dark colours.
const ThemeColours& coloursOf(Theme theme) { return theme == Theme::Light ? kLightColours : kDarkColours; }
Theme currentTheme() { return current; }
void useTheme(Theme theme) { current = theme; }
const ThemeColours& colours() { return coloursOf(current); }

QRgb inkOn(QRgb fill) {
  // The plain mean of the channels, not the luminance: checkedFill 0xFFFFD389 gives (255 + 211 +
  // 137) / 3 = 201, so black ink, while the dark focusedFill 0xFF666666 gives 102, so white.
  const int mean = (qRed(fill) + qGreen(fill) + qBlue(fill)) / 3;
  return mean > 127 ? 0xFF000000 : 0xFFFFFFFF;
}

double relativeLuminance(QRgb colour) {
  // Weights the linearized channels, so white gives 1 and black gives 0.
  return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double contrastRatio(QRgb a, QRgb b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  // The 0.05 terms keep the ratio finite against black, and max/min make the argument order
  // irrelevant: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::span<const ContrastPair> contrastPairs() { return kPairs; }

double minimumContrast(Mark mark) {
  switch (mark) {
    case Mark::Line:
      return 3.0;
    case Mark::Text:
      return 4.5;
    case Mark::Inactive:
      return 1.0;
  }
  // Reached only for a value outside the enum, which then gets the stricter text threshold.
  return 4.5;
}

}  // namespace ondrova::render
