// Playback allocates nothing per frame: every allocation of this test program is
// counted while a run plays.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "RenderSupport.h"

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

TEST(Allocation, NoneWhilePlaying) {
  test::Window window(1920, 1080);
  window.state.XMin = -52;
  window.state.XMax = 52;
  window.state.Drift = 2;
  window.state.Sets.assign(100, FrameRow(1920));
  for (FrameRow& row : window.state.Sets)
    for (int32_t i = 0; i < 1920; ++i) row[static_cast<size_t>(i)] = 300 + (i * 7) % 500;
  window.timer->SetEnabled(true);
  window.form->Show();
  platform::Application->ProcessMessages();

  // The first frame shown asks the window system for a repaint, which Qt queues once;
  // later frames join that request while no events are served.
  window.scene->UpdateWaves(window.buffer);
  allocations = 0;
  counting = true;
  for (int tick = 1; tick < 98; ++tick) window.scene->UpdateWaves(window.buffer);
  counting = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(window.state.Frame, 98);
}

}  // namespace
}  // namespace ondrova::render
