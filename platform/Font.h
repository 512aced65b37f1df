#pragma once
// TFont: face name, height, colour and style of text. Height is the character height
// in pixels (the em height, without the line gap); Size is the same in points at
// 96 pixels per inch. A negative Height, the desktop's "character height" notation,
// is taken as its magnitude.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Colors.h"
#include "platform/Component.h"

namespace ondrova::platform {

// A set of flags; combine with |.
using TFontStyles = uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;

class TFont : public TPersistent {
 public:
  TFont() = default;
  std::string ClassName() const override { return "TFont"; }

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  int32_t Height() const { return height_; }
  void SetHeight(int32_t pixels);
  int32_t Size() const;  // points, rounded to the nearest
  void SetSize(int32_t points);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);

  // Copies every attribute.
  void Assign(const TFont& source);
  bool SameAs(const TFont& other) const;

  // Called after any attribute changed; used by the font's owner.
  std::function<void()> OnChange;

 private:
  void Changed();

  std::string name_ = "Tahoma";
  int32_t height_ = 11;  // 8 points
  TColor color_ = clWindowText;
  TFontStyles style_ = 0;
};

}  // namespace ondrova::platform
