// Plain values: font height and size, colours, and the Tahoma face being found.

#include <gtest/gtest.h>

#include <QFontInfo>

#include "platform/Colors.h"
#include "platform/Font.h"
#include "platform/qt/QtConvert.h"

namespace ondrova::platform {
namespace {

struct SizeCase {
  int points, pixels;
};

class FontSizes : public testing::TestWithParam<SizeCase> {};

// The mapping is checked in both directions at 96 dpi, pixels = points × 96 / 72 rounded. For
// example, 8 pt is 10.67 px, which rounds to 11, and 12 pt is exactly 16 px. Each row must also
// round back to its point size.
TEST_P(FontSizes, PointsAndPixelsAt96Dpi) {
  TFont font;
  font.SetSize(GetParam().points);
  EXPECT_EQ(font.Height(), GetParam().pixels);
  TFont other;
  other.SetHeight(GetParam().pixels);
  EXPECT_EQ(other.Size(), GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(Table, FontSizes,
                         testing::Values(SizeCase{8, 11}, SizeCase{10, 13}, SizeCase{12, 16},
                                         SizeCase{32, 43}),
                         [](const auto& info) { return "Points" + std::to_string(info.param.points); });

// A height of -16 reads back as 16.
TEST(Font, ANegativeHeightIsTheCharacterHeightNotation) {
  TFont font;
  font.SetHeight(-16);
  EXPECT_EQ(font.Height(), 16);
}

// Assign copies every attribute but raises OnChange only once. A second Assign with identical
// values raises none.
TEST(Font, AssignCopiesEveryAttributeAndReportsOneChange) {
  TFont source;
  source.SetName("DejaVu Sans");
  source.SetHeight(21);
  source.SetColor(clGray);
  source.SetStyle(fsBold | fsItalic);
  TFont target;
  int changes = 0;
  target.OnChange = [&] { ++changes; };
  target.Assign(source);
  EXPECT_TRUE(target.SameAs(source));
  EXPECT_EQ(changes, 1);
  target.Assign(source);
  EXPECT_EQ(changes, 1) << "nothing new";
}

TEST(Font, TahomaIsFoundWhereFontsWineShipsIt) {
  TFont font;  // Tahoma by default
  const QFontInfo info(ToQFont(font));
  EXPECT_EQ(info.family(), "Tahoma");
}

// The substitute face must be proportional, not fixed-pitch.
TEST(Font, AMissingFaceFallsBackToASansSerifFace) {
  TFont font;
  font.SetName("No Such Face Anywhere");
  const QFontInfo info(ToQFont(font));
  EXPECT_NE(info.family(), "No Such Face Anywhere");
  EXPECT_FALSE(info.fixedPitch());
}

struct ColorCase {
  TColor value, painted;
};

// Plain RGB values pass through ColorToRGB unchanged. The system colours clWindow, clWindowText
// and clBtnFace resolve to fixed values.
class Colors : public testing::TestWithParam<ColorCase> {};

TEST_P(Colors, ResolveToPlainColours) { EXPECT_EQ(ColorToRGB(GetParam().value), GetParam().painted); }

INSTANTIATE_TEST_SUITE_P(Table, Colors,
                         testing::Values(ColorCase{clBlack, 0x000000}, ColorCase{clGray, 0x808080},
                                         ColorCase{0x0089D3FF, 0x89D3FF}, ColorCase{clWindow, 0xFFFFFF},
                                         ColorCase{clWindowText, 0x000000},
                                         ColorCase{clBtnFace, 0xF0F0F0}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Red sits in the low byte. For 0x0089D3FF, red is 0xFF = 255, green 0xD3 = 211 and blue 0x89 =
// 137, and RGB packs them back the same way.
TEST(Colors, AreBlueGreenRedFromTheHighByteDown) {
  EXPECT_EQ(GetRValue(0x0089D3FF), 255);
  EXPECT_EQ(GetGValue(0x0089D3FF), 211);
  EXPECT_EQ(GetBValue(0x0089D3FF), 137);
  EXPECT_EQ(RGB(255, 211, 137), 0x0089D3FF);
}

}  // namespace
}  // namespace ondrova::platform
