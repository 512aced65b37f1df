#pragma once
// Shared pieces of the drawing and playback tests: a window with its back buffer and
// timer, and the pixels a canvas holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "model/FrameSet.h"
#include "model/WindowlessHost.h"
#include "model/SimulationState.h"
#include "platform/Platform.h"
#include "render/Scene.h"

namespace ondrova::render::test {

using Pixel = std::pair<int32_t, int32_t>;  // (x, y)
using PixelSet = std::set<Pixel>;

// The pixels of the canvas that are not black.
inline PixelSet Lit(const platform::TCanvas& canvas) {
  PixelSet result;
  const platform::TRect area = canvas.ClipRect();
  for (int32_t y = 0; y < area.Bottom; ++y)
    for (int32_t x = 0; x < area.Right; ++x)
      if (canvas.Pixels(x, y) != platform::clBlack) result.insert({x, y});
  return result;
}

// The main window as the drawing sees it: a client area, the back buffer the window
// keeps at its size (black brush, white pen) and the playback timer, off.
class Window {
 public:
  Window(int32_t width, int32_t height) {
    form = std::make_unique<platform::TForm>(nullptr);
    form->SetBorderStyle(platform::bsNone);
    form->SetColor(platform::clBlack);
    form->SetClientWidth(width);
    form->SetClientHeight(height);
    timer = std::make_unique<platform::TTimer>(nullptr);
    timer->SetEnabled(false);
    timer->SetInterval(50);
    buffer.SetSize(width, height);
    buffer.Canvas()->Brush()->SetColor(platform::clBlack);
    buffer.Canvas()->Pen()->SetColor(platform::clWhite);
    // The main window's font: white Tahoma, 13 pixels.
    form->Font()->SetName("Tahoma");
    form->Font()->SetHeight(13);
    form->Font()->SetColor(platform::clWhite);
    // The window canvas as the start of a run leaves it: black brush, white pen.
    platform::TCanvas& canvas = *form->Canvas();
    canvas.Brush()->SetColor(platform::clBlack);
    canvas.Pen()->SetColor(platform::clWhite);
    scene = std::make_unique<Scene>(state, *form, *timer);
  }

  platform::TCanvas& WindowCanvas() { return *form->Canvas(); }
  platform::TCanvas& BufferCanvas() { return *buffer.Canvas(); }

  SimulationState state;
  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<platform::TTimer> timer;
  platform::TBitmap buffer;
  std::unique_ptr<Scene> scene;
};


}  // namespace ondrova::render::test
