// SPDX-License-Identifier: GPL-3.0-or-later
// The end message: white text at (100, 100) scaled with the screen, on a solid black cell
// as wide as the text's advance and as high as the face's cell; nothing else changes.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <ostream>
#include <string>

#include "ImagePixels.h"
#include "render/Fonts.h"
#include "render/FramePainter.h"

namespace ondrova::render {
namespace {

using test::ColourAt;
using test::kBlack;
using test::kWhite;

constexpr uint32_t kBackground = 0x3366CC;  // anything but black and the ink

struct Cell {
  int32_t left, top, right, bottom;  // right and bottom excluded
  int32_t baseline;
};

// Where the message's cell lies at a scale: its corner at 100 and its size at 32
// points, both at 96 dpi, in the panel's face.
Cell MessageCell(double scale, int32_t cornerAt96, int32_t pixelSize) {
  const QFont font = panelFont(pixelSize);
  const CellMetrics metrics = cellMetricsOf(font);
  const int32_t corner = scaledLength(cornerAt96, scale);
  const int32_t advance = QFontMetrics(font).horizontalAdvance(QString::fromUtf8(kEndMessage));
  return {corner, corner, corner + advance, corner + metrics.height(), corner + metrics.ascent};
}

struct MessageCase {
  const char* name;
  double scale;
  int32_t width, height;
  int32_t corner, pixelSize;  // what the scale makes of (100, 100) and 32 points
};
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class EndMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(EndMessage, IsWhiteInkOnABlackCellAndNothingElse) {
  const MessageCase& c = GetParam();
  const Cell cell = MessageCell(c.scale, 100, c.pixelSize);
  ASSERT_EQ(cell.left, c.corner);
  ASSERT_GT(cell.right - cell.left, 6 * c.pixelSize) << "twenty characters of text";
  QImage image = test::Filled(c.width, c.height, kBackground);
  drawEndMessage(image, c.scale);

  int ink = 0, white = 0, black = 0;
  int32_t inkLeft = INT32_MAX, inkRight = -1, inkTop = INT32_MAX, inkBottom = -1;
  for (int32_t y = 0; y < c.height; ++y) {
    for (int32_t x = 0; x < c.width; ++x) {
      const uint32_t pixel = ColourAt(image, x, y);
      const bool inside = x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
      if (!inside) {
        if (pixel != kBackground) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") outside the cell changed";
          return;
        }
        continue;
      }
      if (pixel == kBlack) {
        ++black;
        continue;
      }
      // Ink: white, or the gray of its antialiased edge on black.
      const uint32_t r = pixel >> 16, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
      if (r != g || g != b) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is neither black nor gray: " << std::hex << pixel;
        return;
      }
      ++ink;
      white += pixel == kWhite;
      inkLeft = std::min(inkLeft, x);
      inkRight = std::max(inkRight, x);
      inkTop = std::min(inkTop, y);
      inkBottom = std::max(inkBottom, y);
    }
  }
  EXPECT_GT(white, 20 * c.pixelSize / 8) << "the glyphs are drawn in white";
  EXPECT_GT(black, ink) << "the cell behind the glyphs is black";
  // The whole message within the cell, standing on the baseline: "Simulation avslutad."
  // has no descenders, only the round letters' overshoot of a few hundredths.
  EXPECT_LT(inkLeft - cell.left, c.pixelSize / 4);
  EXPECT_LT(std::min(cell.right, c.width) - 1 - inkRight, c.pixelSize / 2);
  EXPECT_GT(inkTop, cell.top);
  EXPECT_LE(inkBottom, cell.baseline + c.pixelSize / 32);
  EXPECT_GE(inkBottom, cell.baseline - 1);
}

INSTANTIATE_TEST_SUITE_P(Table, EndMessage,
                         testing::Values(MessageCase{"Scale1", 1.0, 700, 220, 100, 43},
                                         MessageCase{"Scale1_5", 1.5, 1000, 300, 150, 64},
                                         MessageCase{"Scale2", 2.0, 1300, 400, 200, 85}),
                         [](const auto& info) { return std::string(info.param.name); });

// An image too small for the whole message takes what fits of it; one that ends before
// its corner takes nothing.
TEST(EndMessageClipped, PaintsOnlyTheVisiblePartOfTheCell) {
  const Cell cell = MessageCell(1.0, 100, 43);
  QImage image = test::Filled(300, 120, kBackground);
  drawEndMessage(image, 1.0);
  for (int32_t y = 0; y < 120; ++y)
    for (int32_t x = 0; x < 300; ++x) {
      const bool inside = x >= cell.left && y >= cell.top;
      if (inside != (ColourAt(image, x, y) != kBackground)) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << (inside ? "left as it was" : "changed");
        return;
      }
    }
}

TEST(EndMessageClipped, BeyondTheImageChangesNothing) {
  for (const auto& [width, height] : {std::pair{100, 400}, std::pair{400, 100}, std::pair{100, 100}}) {
    QImage image = test::Filled(width, height, kBackground);
    drawEndMessage(image, 1.0);
    EXPECT_TRUE(test::PixelsNotOf(image, kBackground).empty()) << width << " x " << height;
  }
  QImage none;
  drawEndMessage(none, 1.0);
  EXPECT_TRUE(none.isNull());
}

}  // namespace
}  // namespace ondrova::render
