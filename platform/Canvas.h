#pragma once
// TPen, TBrush and TCanvas: drawing on a 32-bit image with exact pixel rules.
//  - LineTo paints its start point and not its end point, in any direction, for any
//    int32 coordinates (clipped arithmetically, see LineRaster.h).
//  - FillRect and Rectangle leave out the right and bottom edges.
//  - TextOut paints the text's background in the brush colour when the brush is solid.
//  - DrawFocusRect inverts every other pixel of the outline (right/bottom exclusive),
//    so drawing it twice restores the picture.
// Everything outside the image is clipped silently. A canvas belongs to a bitmap, a
// form or a custom control; what is drawn on a window's canvas shows in the window.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Colors.h"
#include "platform/Component.h"
#include "platform/Font.h"
#include "platform/Types.h"

class QImage;

namespace ondrova::platform {

class TBitmap;

enum TPenStyle { psSolid, psClear };
// pmCopy paints the pen colour, pmNot inverts the pixel, pmXor xors it with the pen colour.
enum TPenMode { pmCopy, pmNot, pmXor };
enum TBrushStyle { bsSolid, bsClear };

class TPen : public TPersistent {
 public:
  std::string ClassName() const override { return "TPen"; }
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle style) { style_ = style; }
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode mode) { mode_ = mode; }
  // Lines wider than 1 are drawn with a square tip of Width pixels.
  int32_t Width() const { return width_; }
  void SetWidth(int32_t width) { width_ = width < 1 ? 1 : width; }

 private:
  TColor color_ = clBlack;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
  int32_t width_ = 1;
};

class TBrush : public TPersistent {
 public:
  std::string ClassName() const override { return "TBrush"; }
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style) { style_ = style; }

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
};

class TCanvas : public TPersistent {
 public:
  // image: the pixels drawn on, owned by the canvas's owner; changed: called after
  // each drawing operation with the area it may have touched (a window shows it).
  TCanvas(::QImage* image, std::function<void(const TRect& area)> changed);
  std::string ClassName() const override { return "TCanvas"; }

  TPen* Pen() { return &pen_; }
  TBrush* Brush() { return &brush_; }
  TFont* Font() { return &font_; }

  TPoint PenPos() const { return penPos_; }
  void SetPenPos(TPoint position) { penPos_ = position; }
  void MoveTo(int32_t X, int32_t Y) { penPos_ = {X, Y}; }
  void LineTo(int32_t X, int32_t Y);

  void FillRect(const TRect& rect);
  void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
  void DrawFocusRect(const TRect& rect);

  // One line of text with its top-left corner at (X, Y); the pen position moves to
  // the text's right end.
  void TextOut(int32_t X, int32_t Y, const std::string& text);
  int32_t TextWidth(const std::string& text) const;
  int32_t TextHeight(const std::string& text) const;
  TSize TextExtent(const std::string& text) const;

  // Copies the bitmap unscaled with its top-left corner at (X, Y).
  void Draw(int32_t X, int32_t Y, const TBitmap& graphic);
  void Draw(int32_t X, int32_t Y, const TBitmap* graphic) {
    if (graphic) Draw(X, Y, *graphic);
  }

  // The colour of one pixel ($00BBGGRR); -1 outside the image.
  TColor Pixels(int32_t X, int32_t Y) const;
  void SetPixels(int32_t X, int32_t Y, TColor color);

  // The area drawn on: (0, 0, width, height) of the image.
  TRect ClipRect() const;

 private:
  void Changed(int64_t left, int64_t top, int64_t right, int64_t bottom);

  ::QImage* image_;
  std::function<void(const TRect& area)> changed_;
  TPen pen_;
  TBrush brush_;
  TFont font_;
  TPoint penPos_;
};

}  // namespace ondrova::platform
