// SPDX-License-Identifier: GPL-3.0-or-later
// The run view shows its device-pixel image 1:1 on the screen, also at fractional
// scales (ctest runs this at QT_SCALE_FACTOR 1, 1.5 and 2), so single-pixel detail
// stays single.

#include <gtest/gtest.h>

#include <QTest>
#include <cmath>

#include "app/RunView.h"
#include "render/FramePainter.h"

namespace ondrova {
namespace {

TEST(RunView, ShowsItsImageOneToOne) {
  RunView view;
  view.setGeometry(0, 0, 200, 100);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const qreal ratio = view.devicePixelRatioF();
  RecordProperty("PixelRatio", std::to_string(ratio));
  const QSize device(static_cast<int>(std::lround(200 * ratio)), static_cast<int>(std::lround(100 * ratio)));
  ASSERT_EQ(deviceSize(view), device);

  // Every other pixel of one row, up to the last column.
  QImage frame = render::makeFrameImage(device.width(), device.height());
  for (int x = 0; x < device.width(); x += 2) frame.setPixel(x, 7, 0xFFFFFFFF);
  view.showFrame(frame);
  ASSERT_EQ(view.image().size(), device);
  const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), device);
  int wrong = 0;
  for (int x = 0; x < device.width(); ++x) {
    wrong += (shown.pixel(x, 7) & 0xFFFFFF) != (x % 2 == 0 ? 0xFFFFFFu : 0u);
    wrong += (shown.pixel(x, 6) & 0xFFFFFF) != 0u;
    wrong += (shown.pixel(x, 8) & 0xFFFFFF) != 0u;
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace ondrova
