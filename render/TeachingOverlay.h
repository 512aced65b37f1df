// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teaching views, drawn by the frame painter on top of the plain picture (grid and curve) and
// only when asked for (FrameOptions): the real part Re ψ as the curve inside its
// envelope ±|ψ| in a dimmer gray; the velocity markers, a short stroke at the top of
// the frame for each, in its own colour with a small label; and lines of text at the
// top left (the velocities and the time; a run without the real part it was asked
// for; the frame, time and speed while the user drives playback), and the key box.
//
// Text is drawn on a solid black cell and clipped to it, in the panel's face: it needs a
// QGuiApplication. Every other part of it is raw pixel work under the line rule.

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QtGlobal>
#include <span>
#include <string>
#include <vector>

#include "model/ComputedRun.h"
#include "model/Teaching.h"
#include "model/Velocities.h"
#include "render/MeasureOverlay.h"
#include "render/PredictionOverlay.h"
#include "render/RunCommands.h"
#include "render/Theme.h"

namespace ondrova::render {

struct FrameGeometry;

// The dark theme's envelope and velocities (Theme.h); the drawing takes the theme in use.
inline constexpr QRgb kEnvelopeColour = kDarkColours.envelope;
inline constexpr QRgb kPhaseVelocityColour = kDarkColours.phaseVelocity;
inline constexpr QRgb kGroupVelocityColour = kDarkColours.groupVelocity;

// Places at 96 dpi, scaled like the rest of the frame: clear of the ticks (rows 1 .. 14).
inline constexpr int32_t kTextLeft = 8;
inline constexpr int32_t kTextTop = 22;
inline constexpr int32_t kLineSize = 16;   // pixels, the panel's white 16
inline constexpr int32_t kLabelSize = 13;  // the markers' labels and the key box
inline constexpr int32_t kMarkerLength = 24;
inline constexpr int32_t kMarkerWidth = 2;
inline constexpr int32_t kPhaseMarkerTop = 22;
inline constexpr int32_t kGroupMarkerTop = 52;
// The marks at the markers' tops (hollow for v_f, filled for v_g) and v_f's dashes.
inline constexpr int32_t kMarkerMarkSide = 8;
inline constexpr int32_t kMarkerOutline = 2;
inline constexpr int32_t kMarkerDash = 4;
inline constexpr int32_t kMarkerDashGap = 3;

inline constexpr const char* kNoRealPartText =
    QT_TRANSLATE_NOOP("ondrova::render", "Den här körningen har ingen realdel");

// What the window adds while the user drives playback; the export draws none of it.
struct PlaybackOverlay {
  bool timeLine = false;  // the frame, its time and the speed
  bool paused = false;    // the lines shown say "paus"
  std::string speed;      // "×1" ...
  int32_t lastFrame = 0;  // the last frame playback shows
  bool keyBox = false;
  std::span<const KeyRow> keyRows;  // what the key box lists
  PredictionPicture prediction;     // predict, then see
  std::string notice;               // a word to the user on the last line (why P asks nothing ...)
  // Round values of x (with the unit) and of the vertical axis at ticks of their own,
  // beside the grid's.
  bool axisNumbers = false;
  // For a projector: the curve, the envelope and the markers thicker, the texts larger
  // (1, 1.5, 2 or 3).
  double lineScale = 1.0;
  // The measuring tools (MeasureOverlay.h), all off unless asked for.
  MeasurePicture measure;
  // Rows at the top that a control over the run covers (the live controls), in device
  // pixels: no text goes there. 0: none.
  int32_t coveredTop = 0;
};

// How a frame of a run is drawn: the view and the markers asked for (by the panel's
// pairs, the keys R and M, or the command line), the decimal separator of the numbers
// shown (the user's), and what the window adds while the user drives playback.
struct FrameOptions {
  WaveView view = WaveView::Modulus;
  bool markers = false;
  std::string separator = ".";
  PlaybackOverlay playback;
  // A short first line saying what the frame shows (each half of the split screen with a
  // twin, SplitScreen.h); empty: none.
  std::string caption;
};

// A piece of a line of text in one colour; a subscript is smaller and lower.
struct TextPiece {
  std::string text;
  QRgb colour;
  bool subscript = false;
};
using TextPieces = std::vector<TextPiece>;

// text in one colour, a letter after '_' set as a subscript ("v_g" as v with g below), as
// the information line writes the velocities.
TextPieces piecesWithSubscripts(const std::string& text, QRgb colour);

// A number of an axis at its place: the column of a round x, or the row of a round
// value of the vertical axis.
struct AxisLabel {
  int32_t at = 0;
  std::string text;
};
// Round values of x (1, 2 or 5 × 10^n m, at most maxCount steps across) in a frame's own
// view window, the one its curve and markers are drawn in, at their columns.
std::vector<AxisLabel> horizontalAxisLabels(const FrameClock& frame, int32_t clientWidth, int maxCount,
                                            const std::string& separator);
// Round values of the vertical axis at their rows, for a frame clientHeight rows high:
// |ψ|² from its baseline (five sixths of the height) to the top, or Re ψ over the whole
// height around the middle. The highest number drawn carries the axis's name:
// "|ψ|² = 10", "Re ψ = 2", and what the scale is measured against (verticalAxisHeading).
std::vector<AxisLabel> verticalAxisLabels(const ComputedRun& run, bool realPart, int32_t clientHeight, int maxCount,
                                          const std::string& separator);
std::string verticalAxisName(bool realPart);
// The top number's text: the axis's name, the number, and the sum's largest possible
// value (every wave in phase, the peak at t = 0), which a scale running higher than the
// packet does not tell: "Re ψ = 70  (summans största möjliga värde: 50,0)".
std::string verticalAxisHeading(bool realPart, const std::string& number, Extended yMax,
                                const std::string& separator);
// The top row of the numbers along x, in a frame of geometry whose scale is the screen's
// times the projector's size: what must stay in sight (the control bar keeps above it).
int32_t horizontalAxisNumbersTop(const FrameGeometry& geometry);

// The texts of the lines at the top left, pieces as drawn ("v" and a subscript "f").
TextPieces informationPieces(const Velocities& v, Extended t, const std::string& separator, bool paused = false);
std::string informationLine(const Velocities& v, Extended t, const std::string& separator, bool paused = false);
std::string timeLine(int32_t frame, int32_t lastFrame, Extended t, const std::string& speed,
                     const std::string& separator, bool paused = false);

// The columns and rows a line of the run is widened by at a projector's size, in device
// pixels: none at 1; 1, 2 and 3 logical pixels at 1.5, 2 and 3, so that at any
// screen scale a line is at least one logical pixel wide from 1.5 on.
int32_t extraLineWidth(double lineScale, double scale);

class TeachingLayer {
 public:
  TeachingLayer();

  // Whether frame j of run is drawn as the real part: asked for, and the run has it.
  static bool drawsRealPart(const ComputedRun& run, int32_t j, const FrameOptions& options);
  // The envelope, then Re ψ over it, from column 1 on as the curve is drawn.
  void drawRealPart(QImage& image, const ComputedRun& run, int32_t j);
  // The markers, the lines of text, the key box and the axis numbers asked for, on top
  // of frame j.
  void drawOverlays(QImage& image, const ComputedRun& run, int32_t j, const FrameOptions& options,
                    const FrameGeometry& geometry);
  // Black over everything drawn since the image was last cleared, and forgotten.
  void erase(QImage& image);
  // The image was cleared as a whole.
  void forget();

  // The markers' columns in the last frame drawn with them (for tests).
  const MarkerColumns& lastMarkers() const { return markers_; }
  // Where the last frame's texts went: each line (or row of a wrapped line), the key
  // box, each marker with its label and each axis number. None covers another, nor the
  // end message's place (endMessageRect), which is kept free for the frame it is
  // written over; each lies inside the frame unless the frame is too small for it.
  const std::vector<QRect>& textRects() const { return texts_; }

 private:
  QRect drawTextCell(QImage& image, int32_t left, int32_t top, int pixelSize,
                     const TextPieces& pieces);
  // The lines at the top left from top on, wrapped beside the key box and to the frame's
  // width, and below the end message's place where they would meet it.
  void drawLines(QImage& image, const std::vector<TextPieces>& lines, const FrameGeometry& geometry,
                 const QRect& keyBox, const QRect& endMessage);
  void drawMarker(QImage& image, int32_t column, int32_t top, QRgb colour, const char* subscript,
                  const FrameGeometry& geometry, const QRect& endMessage);
  // The key box at the top right, its rows in up to three columns where one would be tall.
  QRect drawKeyBox(QImage& image, const FrameGeometry& geometry, std::span<const KeyRow> rows,
                   const QRect& endMessage);
  void drawAxisNumbers(QImage& image, const ComputedRun& run, int32_t j, const FrameOptions& options,
                       const FrameGeometry& geometry, const QRect& endMessage);
  // Whether r is clear of every text drawn so far and of the end message's place.
  bool isFree(const QRect& r, const QRect& endMessage) const;

  // The curve (or the real part and its envelope) again, rows lower, for thicker lines.
  void thickenLines(QImage& image, const ComputedRun& run, int32_t j, const FrameOptions& options,
                    const FrameGeometry& geometry);

  FrameRow real_, upper_, lower_;  // the last real part drawn
  std::vector<FrameRow> thickRows_;  // the extra rows drawn by thickenLines: the first thickCount_
  std::vector<int32_t> thickShifts_;  // the columns each of them was drawn to the right
  size_t thickCount_ = 0;
  std::vector<QRect> boxes_;       // rectangles drawn into since the last clear
  std::vector<QRect> texts_;       // the last frame's texts (textRects)
  FrameClockCursor cursor_;
  MarkerColumns markers_;
};

}  // namespace ondrova::render
