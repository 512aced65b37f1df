// SPDX-License-Identifier: GPL-3.0-or-later
// The themes: every colour the program draws reads against the background it is drawn on
// (WCAG 2's contrast: 3:1 for lines and marks, 4.5:1 for text), in both themes; and a
// frame with every teaching view on is painted in its theme's colours alone.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "ImagePixels.h"
#include "model/FrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"
#include "render/FramePainter.h"
#include "render/Theme.h"

namespace ondrova::render {
namespace {

using test::ColourAt;

// The theme in use for one test; Mörkt again afterwards.
class ThemeScope {
 public:
  explicit ThemeScope(Theme theme) { useTheme(theme); }
  ~ThemeScope() { useTheme(Theme::Dark); }
};

// The colour a pair stands for: black or white on a button's fill, the desktop's
// highlight where the theme leaves the progress bar's to it.
QRgb InkOf(const ThemeColours& theme, const ContrastPair& pair) {
  if (pair.inkOnBackground) return inkOn(theme.*pair.background);
  const QRgb colour = theme.*pair.colour;
  return colour == 0 ? QGuiApplication::palette().color(QPalette::Highlight).rgb() : colour;
}

TEST(Theme, ContrastOfEveryColourAgainstItsBackground) {
  for (const ThemeChoice& choice : kThemes) {
    const ThemeColours& theme = coloursOf(choice.theme);
    for (const ContrastPair& pair : contrastPairs()) {
      const QRgb ink = InkOf(theme, pair);
      const QRgb background = theme.*pair.background;
      const double ratio = contrastRatio(ink, background);
      EXPECT_GE(ratio, minimumContrast(pair.mark)) << choice.code << ": " << pair.what;
      // The table for the record (ctest --output-on-failure -V shows it).
      std::printf("%-6s %-50s #%06X on #%06X %5.2f:1 (%s)\n", choice.code, pair.what, ink & 0xFFFFFFu,
                  background & 0xFFFFFFu, ratio,
                  pair.mark == Mark::Line ? "line, 3:1" : pair.mark == Mark::Text ? "text, 4.5:1" : "inactive");
    }
  }
}

// The formula itself, on figures worked by hand: black on white is 21:1, a colour on
// itself 1:1, the light theme's velocities on white 5.2 and 4.8, the dark theme's 1.07 and 1.25.
TEST(Theme, ContrastRatioOfKnownPairs) {
  struct Case {
    QRgb a, b;
    double ratio;
  };
  for (const Case& c : {Case{0xFF000000, 0xFFFFFFFF, 21.0}, Case{0xFF808080, 0xFF808080, 1.0},
                        Case{0xFFCC3311, 0xFFFFFFFF, 5.2}, Case{0xFF0077BB, 0xFFFFFFFF, 4.8},
                        Case{0xFFFFFF00, 0xFFFFFFFF, 1.07}, Case{0xFF00FFFF, 0xFFFFFFFF, 1.25}})
    EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.05) << std::hex << c.a;  // figures of two digits
}

// A frame with the real part, the markers, the key box, the time line, the axis numbers
// and larger lines, in each theme: no pixel of a colour the theme does not have (the
// overlay's text is drawn without antialiasing, so every pixel is one of them).
TEST(Theme, AFrameIsPaintedInItsThemesColoursAlone) {
  constexpr int32_t kW = 900, kH = 540;
  SimulationState s;
  applyParameterTexts(s, kInitialParameterTexts, DispersionRelation::Quadratic, ",", ",");
  initViewWindow(s);
  WindowlessHost host;
  RunInput in{kW, kH, DispersionRelation::Quadratic};
  in.realPart = true;
  const std::shared_ptr<const ComputedRun> run = computeRun(s, in, host);
  const std::vector<KeyRow> rows = keyBoxRows();
  FrameOptions options;
  options.view = WaveView::RealPart;
  options.markers = true;
  options.playback.timeLine = true;
  options.playback.keyBox = true;
  options.playback.keyRows = rows;
  options.playback.axisNumbers = true;
  options.playback.lineScale = 1.5;
  options.playback.speed = "×1";
  options.playback.lastFrame = 10;

  std::map<Theme, std::set<uint32_t>> used;
  for (const ThemeChoice& choice : kThemes) {
    const ThemeScope scope(choice.theme);
    const ThemeColours& t = colours();
    std::set<uint32_t> allowed;
    for (QRgb c : {t.background, t.frameLine, t.curve, t.envelope, t.phaseVelocity, t.groupVelocity, t.text,
                   t.quietText})
      allowed.insert(c & 0xFFFFFFu);
    QImage image = makeFrameImage(kW, kH);
    FramePainter painter;
    painter.drawFrame(image, *run, 100, options, FrameGeometry{kW, kH, 1.0});
    std::map<uint32_t, int> strangers;
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) {
        const uint32_t c = ColourAt(image, x, y);
        used[choice.theme].insert(c);
        if (!allowed.count(c)) ++strangers[c];
      }
    EXPECT_TRUE(strangers.empty()) << choice.code << ": " << strangers.size() << " colours not of the theme, first #"
                                   << std::hex << (strangers.empty() ? 0 : strangers.begin()->first);
    // The background fills most of the frame.
    EXPECT_EQ(ColourAt(image, kW / 2, 5), t.background & 0xFFFFFFu) << choice.code;
    EXPECT_TRUE(used[choice.theme].count(t.phaseVelocity & 0xFFFFFFu)) << choice.code;
    EXPECT_TRUE(used[choice.theme].count(t.groupVelocity & 0xFFFFFFu)) << choice.code;
  }
  // Nothing of the dark picture's black or white survives in the light one but the
  // light theme's own black.
  EXPECT_FALSE(used[Theme::Light].count(0xFFFFFFu) && used[Theme::Light].count(0xFFFF00u));
  EXPECT_FALSE(used[Theme::Light].count(0x00FFFFu));
}

// The end message stands on the theme's background, written in its text colour.
TEST(Theme, TheEndMessageInTheLightTheme) {
  const ThemeScope scope(Theme::Light);
  QImage image = makeFrameImage(400, 300);
  image.fill(0xFF123456u);
  drawEndMessage(image, 1.0);
  const QRect cell = endMessageRect(1.0);
  int background = 0, dark = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right() && x < image.width(); ++x) {
      const uint32_t c = ColourAt(image, x, y);
      background += c == 0xFFFFFFu;
      dark += qGray(c) < 0x40;
      EXPECT_NE(c, 0x123456u) << x << ", " << y;
    }
  EXPECT_GT(background, dark);
  EXPECT_GT(dark, 50);
}

TEST(Theme, Codes) {
  EXPECT_EQ(themeOfCode("dark"), Theme::Dark);
  EXPECT_EQ(themeOfCode("light"), Theme::Light);
  EXPECT_EQ(themeOfCode("Light"), std::nullopt);
  EXPECT_STREQ(codeOf(Theme::Light), "light");
}

}  // namespace
}  // namespace ondrova::render
