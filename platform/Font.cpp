/*
 * Stores a font's attributes and reports each real change through OnChange; a setter given the
 * value already held returns without calling it. Height is kept as a non-negative pixel count, and
 * Size converts to and from points at 72 points per 96 pixels with rounding.
 */
#include "platform/Font.h"

#include <cstdlib>

namespace ondrova::platform {

namespace {

// a * b / c rounded to the nearest, halves away from zero; all operands small.
int32_t MulDivRounded(int64_t a, int64_t b, int64_t c) {
  // Example: Size of height 11 is (792 + 48) / 96 = 8; SetSize(8) gives (768 + 36) / 72 = 11.
  // Negative products subtract half so rounding stays symmetric.
  const int64_t product = a * b;
  const int64_t half = c / 2;
  return static_cast<int32_t>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

void TFont::SetName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}

void TFont::SetHeight(int32_t pixels) {
  // SetHeight(-11) and SetHeight(11) both store 11, so either on a font of height 11 raises no
  // change.
  const int32_t magnitude = pixels < 0 ? -pixels : pixels;
  if (magnitude == height_) return;
  height_ = magnitude;
  Changed();
}

int32_t TFont::Size() const { return MulDivRounded(height_, 72, 96); }

void TFont::SetSize(int32_t points) { SetHeight(MulDivRounded(points, 96, 72)); }

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

bool TFont::SameAs(const TFont& other) const {
  return name_ == other.name_ && height_ == other.height_ && color_ == other.color_ &&
         style_ == other.style_;
}

void TFont::Assign(const TFont& source) {
  // Self-assignment and an identical source return early, so Assign calls OnChange at most once
  // and only on a real change.
  if (&source == this || SameAs(source)) return;
  name_ = source.name_;
  height_ = source.height_;
  color_ = source.color_;
  style_ = source.style_;
  Changed();
}

void TFont::Changed() {
  if (OnChange) OnChange();
}

}  // namespace ondrova::platform
