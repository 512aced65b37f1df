// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours of everything the program draws, once per theme: Mörkt (white on black, the
// picture as it always was) and Ljust (dark on white, for a projector in a lit room,
// whose black is only the absence of light). The window, the panel and the export all
// take their colours from here; the theme in use is the process's, like the language.
//
// No meaning rests on colour alone: v_f and v_g also differ by their strokes (dashed with a
// hollow mark, solid with a filled one) and their letters, wherever they appear.

#include <QRgb>
#include <QtGlobal>
#include <optional>
#include <span>
#include <string_view>

namespace ondrova::render {

enum class Theme { Dark, Light };

struct ThemeChoice {
  Theme theme;
  const char* code;  // the command line's and the settings' name
  const char* name;  // as the panel's pair shows it (Swedish, translated where shown)
};
inline constexpr ThemeChoice kThemes[] = {
    {Theme::Dark, "dark", QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Mörkt")},
    {Theme::Light, "light", QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Ljust")},
};
std::optional<Theme> themeOfCode(std::string_view code);
const char* codeOf(Theme theme);

struct ThemeColours {
  // --- the run (the window's frames and the export's)
  QRgb background;     // the frame, and the cell under every text on it
  QRgb frameLine;      // frame lines, distance ticks, the key box's outline
  QRgb curve;          // |ψ|² and Re ψ
  QRgb envelope;       // ±|ψ| around the real part
  QRgb phaseVelocity;  // v_f: its marker, its text, the graph's chord, a prediction's crest
  QRgb groupVelocity;  // v_g: its marker, its text, the graph's tangent, a prediction's edges
  QRgb text;           // the run's lines, the key box's keys and title, the end message
  QRgb quietText;      // the key box's actions, the axis numbers and their ticks
  QRgb probe1, probe2;  // the measuring probes: their lines, strips and labels
  QRgb ruler;           // the ruler and its Δx
  QRgb theoryCurve;     // the width chart's curve from theory
  // --- the panel and the window's other parts
  QRgb panelBackground;
  QRgb panelText;    // labels and edits
  QRgb reviewText;   // the review, the smaller labels, the credit line, the graph's frame
  QRgb staleReview;  // review fields the texts no longer match: inactive, dimmed on purpose
  QRgb markRed;      // frames around refused texts, the notes under the start button
  QRgb checkedFill;  // a latched button
  QRgb focusedFill;  // a button with the focus
  QRgb graphCurve;   // the dispersion graph's ω(k)
  QRgb graphWave;    // the graph's dots, band and amplitude bars
  QRgb barFill;      // the control bar
  QRgb barEdge;      // its top line
  QRgb progressEdge;   // the progress bar's frame
  QRgb progressTrack;  // its empty track
  QRgb progressFill;   // its done part; 0: the desktop's highlight colour
};

// Mörkt: the colours the program has always drawn with.
inline constexpr ThemeColours kDarkColours{
    .background = 0xFF000000,
    .frameLine = 0xFF808080,
    .curve = 0xFFFFFFFF,
    .envelope = 0xFFA0A0A4,       // Qt::gray, dimmer than the white curve
    .phaseVelocity = 0xFFFFFF00,  // Qt::yellow
    .groupVelocity = 0xFF00FFFF,  // Qt::cyan
    .text = 0xFFFFFFFF,
    .quietText = 0xFFC0C0C0,  // Qt::lightGray
    .probe1 = 0xFF40FF40,     // green
    .probe2 = 0xFFFF60FF,     // magenta
    .ruler = 0xFFFF9A30,      // orange
    .theoryCurve = 0xFF80A0FF,
    .panelBackground = 0xFF000000,
    .panelText = 0xFFFFFFFF,
    .reviewText = 0xFF808080,  // the desktop's gray, not Qt::gray
    .staleReview = 0xFF404040,
    .markRed = 0xFFFF4040,
    .checkedFill = 0xFFFFD389,
    .focusedFill = 0xFF666666,
    .graphCurve = 0xFFFFFFFF,
    .graphWave = 0xFFFFD389,
    .barFill = 0xFF202020,
    .barEdge = 0xFF808080,
    .progressEdge = 0xFF808080,
    .progressTrack = 0xFF303030,
    .progressFill = 0,
};

// Ljust: dark on white. The velocities a red and a blue that read on white and apart
// for a viewer who tells no red from green; the envelope a mid gray under the black curve.
inline constexpr ThemeColours kLightColours{
    .background = 0xFFFFFFFF,
    .frameLine = 0xFF8C8C8C,
    .curve = 0xFF000000,
    .envelope = 0xFF707070,
    .phaseVelocity = 0xFFCC3311,
    .groupVelocity = 0xFF0077BB,
    .text = 0xFF000000,
    .quietText = 0xFF505050,
    // Darker kin of the dark theme's, apart from v_f's red and v_g's blue.
    .probe1 = 0xFF117733,
    .probe2 = 0xFFAA3377,
    .ruler = 0xFF994F00,
    .theoryCurve = 0xFF332288,
    .panelBackground = 0xFFFFFFFF,
    .panelText = 0xFF000000,
    .reviewText = 0xFF5F5F5F,
    .staleReview = 0xFFB0B0B0,
    .markRed = 0xFFB00020,
    .checkedFill = 0xFFFFD389,
    .focusedFill = 0xFFC8C8C8,
    .graphCurve = 0xFF000000,
    .graphWave = 0xFF8C6D1F,
    .barFill = 0xFFF0F0F0,
    .barEdge = 0xFF808080,
    .progressEdge = 0xFF808080,
    .progressTrack = 0xFFE8E8E8,
    .progressFill = 0xFF0077BB,
};

const ThemeColours& coloursOf(Theme theme);
// The theme in use, Mörkt until useTheme chooses another.
Theme currentTheme();
void useTheme(Theme theme);
const ThemeColours& colours();

// The ink on a flat button's fill: black or white, whichever stands out more.
QRgb inkOn(QRgb fill);

// --- contrast (WCAG 2): the relative luminance of a colour, and the ratio of two.
double relativeLuminance(QRgb colour);
double contrastRatio(QRgb a, QRgb b);

// What a colour is drawn as, and so the least contrast it needs against its background:
// lines and marks 3:1, text 4.5:1; an inactive control's dimmed text none.
enum class Mark { Line, Text, Inactive };
struct ContrastPair {
  const char* what;
  QRgb ThemeColours::* colour;
  QRgb ThemeColours::* background;
  Mark mark;
  // Where the ink is not a colour of the table but black or white by inkOn.
  bool inkOnBackground = false;
};
// Every colour the program draws, against the background it is drawn on.
std::span<const ContrastPair> contrastPairs();
double minimumContrast(Mark mark);

}  // namespace ondrova::render
