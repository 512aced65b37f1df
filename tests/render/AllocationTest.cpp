// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a frame allocates nothing: every allocation of this test program is counted
// while frames are drawn and shown, as the window does on each playback tick.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include "render/FramePainter.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace ondrova::render {
namespace {

// The back buffer onto the window's own image, row by row.
void Show(const QImage& buffer, QImage& window) {
  for (int y = 0; y < buffer.height(); ++y) {
    const QRgb* from = reinterpret_cast<const QRgb*>(buffer.constScanLine(y));
    std::copy(from, from + buffer.width(), reinterpret_cast<QRgb*>(window.scanLine(y)));
  }
}

TEST(Allocation, NoneWhileFramesAreDrawn) {
  ComputedRun run;
  run.view = {-52, 52, 0};
  run.clock.drift = 2;
  run.frames.assign(100, FrameRow(1920));
  for (FrameRow& row : run.frames)
    for (int32_t i = 0; i < 1920; ++i) row[static_cast<size_t>(i)] = 300 + (i * 7) % 500;
  const FrameGeometry geometry{1920, 1080, 1.0};
  QImage buffer = makeFrameImage(geometry.width, geometry.height);
  QImage window = makeFrameImage(geometry.width, geometry.height);
  FramePainter painter;
  const FrameOptions options;

  allocations = 0;
  counting = true;
  for (int32_t j = 0; j < 98; ++j) {
    painter.drawFrame(buffer, run, j, options, geometry);
    Show(buffer, window);
  }
  counting = false;
  EXPECT_EQ(allocations, 0);
  // The frames were drawn: the last one's curve is on the window.
  EXPECT_EQ(window.pixel(1, 300 + 7), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace ondrova::render
