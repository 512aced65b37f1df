#pragma once
// Helpers for pixel tests: the set of pixels of a bitmap that differ from its
// background.

#include <set>
#include <utility>

#include "platform/Bitmap.h"

namespace ondrova::platform::test {

using PixelSet = std::set<std::pair<int, int>>;

inline PixelSet PixelsNotOf(TBitmap& bitmap, TColor background) {
  PixelSet result;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.Canvas()->Pixels(x, y) != background) result.insert({x, y});
  return result;
}

// A bitmap of the given size, all black, with a white pen.
inline void MakeBlack(TBitmap& bitmap, int width, int height) {
  bitmap.SetSize(width, height);
  bitmap.Canvas()->Brush()->SetColor(clBlack);
  bitmap.Canvas()->FillRect({0, 0, width, height});
  bitmap.Canvas()->Pen()->SetColor(clWhite);
}

}  // namespace ondrova::platform::test
