// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One frame of a run drawn into a 32-bit image, pixel for pixel: black background, gray
// frame lines and distance ticks, the white curve under our line rule (LineRule.h); and
// the end message. Grid and curve are raw pixel work on the image, so the window and the
// export draw the same frame and the export needs no application object.
//
// A run is drawn in device pixels. What must look as large as at 96 dpi is scaled by the
// screen's pixel ratio: the frame lines' thickness (whole pixels, at least one), the
// ticks' length and width, the end message's place and size. The curve stays one device
// pixel wide.

#include <QImage>
#include <QRect>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/ComputedRun.h"
#include "model/SimulationState.h"
#include "render/TeachingOverlay.h"

namespace ondrova::render {

class SplitScreen;

// The distance ticks' length at 96 dpi.
inline constexpr int32_t kTickLength = 14;

inline constexpr const char* kEndMessage = "Simulation avslutad.";
inline constexpr int32_t kEndMessageSize = 32;  // points
inline constexpr int32_t kEndMessageX = 100;
inline constexpr int32_t kEndMessageY = 100;

// A length at 96 dpi in device pixels: at scale 1 the length itself, else
// round(length * scale), at least 1.
int32_t scaledLength(int32_t length, double scale);

// A run's picture: the client area in device pixels and the device pixels per logical
// pixel of the screen it is shown on.
struct FrameGeometry {
  int32_t width = 0;
  int32_t height = 0;
  double scale = 1.0;
};

// A black QImage::Format_RGB32 image of that size; a null image for an empty size.
// Throws std::bad_alloc when the pixels cannot be had. Its pixels start on a page
// boundary: make both the back buffer and the window's image with it, and a frame is
// copied from one to the other at full memory speed.
QImage makeFrameImage(int32_t width, int32_t height);

class FramePainter {
 public:
  // Reserves the storage of the ticks and of the last curve drawn, so that drawing a
  // frame allocates nothing (up to 7680 columns).
  FramePainter();
  ~FramePainter();

  // Clear, grid and curve of frame j of run, which must index run.frames, with the
  // teaching views and playback lines options asks for (TeachingOverlay.h). With none
  // asked for, the frame is the squared modulus alone, pixel for pixel.
  //
  // When the image still holds the frame this painter drew into it last (same image
  // contents by QImage::cacheKey(), same geometry, same run), only what the painter drew
  // then (its own copies of the curve, the ticks and the overlays' places) is painted
  // black again instead of the whole image: the pixels are the same, at a fraction of
  // the memory traffic. Anything that changes the image through Qt's API in between
  // (bits(), scanLine(), fill(), a QPainter, drawEndMessage) changes its key and brings
  // back the full clear; a pointer to the pixels taken before drawFrame must not be
  // written through after it. One painter may draw several runs into several images.
  // A run with a twin (ComputedRun::twin) is drawn above it, the screen split in two
  // (SplitScreen.h); a run whose twin was asked for but not computed says why on its
  // first line.
  void drawFrame(QImage& image, const ComputedRun& run, int32_t j, const FrameOptions& options,
                 const FrameGeometry& geometry);

  // The whole image black.
  static void clear(QImage& image);
  // The frame lines at the top and bottom and the distance ticks of frame j of run, gray,
  // for a client area of geometry's size; clipped to the image.
  void drawGrid(QImage& image, const ComputedRun& run, int32_t j, const FrameGeometry& geometry);
  // The curve of one frame: a white polyline through (i, row[i]) from column 1 to the
  // last column, which is left out under the line rule; clipped to the image.
  static void drawCurve(QImage& image, const FrameRow& row);

  // The tick columns of the last grid drawn.
  const std::vector<int32_t>& tickColumns() const { return ticks_; }

  // The teaching views of the last frame drawn (TeachingOverlay.h).
  const TeachingLayer& teaching() const { return teaching_; }
  // The measuring tools of the last frame drawn (MeasureOverlay.h).
  const MeasureLayer& measure() const { return measure_; }

 private:
  // Whether image holds exactly what the last drawFrame left in it, for run and geometry.
  bool holdsLastFrame(const QImage& image, const ComputedRun& run, const FrameGeometry& geometry) const;

  friend class SplitScreen;
  // drawFrame of one run filling the image.
  void drawRun(QImage& image, const ComputedRun& run, int32_t j, const FrameOptions& options,
               const FrameGeometry& geometry);
  std::unique_ptr<SplitScreen> split_;  // made at the first run with a twin

  std::vector<int32_t> ticks_;
  // The last frame drawn by drawFrame: its image's key, run, geometry, ticks and curve.
  // The run is only compared, never read: what is erased comes from the copies here.
  bool drawn_ = false;
  qint64 drawnKey_ = 0;
  const ComputedRun* drawnRun_ = nullptr;
  FrameGeometry drawnGeometry_;
  std::vector<int32_t> drawnTicks_;
  FrameRow drawnRow_;
  TeachingLayer teaching_;
  MeasureLayer measure_;
};

// "Simulation avslutad." in white at (scaledLength(100), scaledLength(100)), in the
// panel's face at scaledLength(32) points, on a solid black cell: its advance wide, the
// face's cell high. Needs a QGuiApplication (fonts).
void drawEndMessage(QImage& image, double scale);
// The cell drawEndMessage fills, for the texts that must keep clear of it.
QRect endMessageRect(double scale);

}  // namespace ondrova::render
