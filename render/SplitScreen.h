// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run and its twin without dispersion on one screen: the run in the upper half, the
// twin in the lower, each drawn by a frame painter of its own into an image over its
// half of the frame's pixels, each with a first line that says what it shows. Also the
// line of a run whose twin was asked for but not drawn (the linear relation, the memory
// limit). The window and the export draw through FramePainter::drawFrame, which comes
// here for such a run, so that both draw the same.

#include <QImage>
#include <string>

#include "model/ComputedRun.h"
#include "render/FramePainter.h"

namespace ondrova::render {

// The first lines: "ω = c·k²  c = 0,770 m²/s" over the run; "utan dispersion: ω = v_g·k
// v_g = 10,0 m/s" over the twin; for a run drawn alone, why.
std::string runCaption(const ComputedRun& run, const std::string& separator);
std::string twinCaption(const ComputedRun& run, const std::string& separator);
std::string aloneCaption(const ComputedRun& run);

class SplitScreen {
 public:
  SplitScreen();
  ~SplitScreen();
  // Frame j of run (and of its twin, when it has one) into image with the painter of
  // the upper half, options as drawFrame takes them; the playback's lines and the key
  // box go to the upper half only.
  void draw(FramePainter& upper, QImage& image, const ComputedRun& run, int32_t j, const FrameOptions& options,
            const FrameGeometry& geometry);

  // The painter of the lower half, for tests.
  const FramePainter& lowerPainter() const { return lower_; }

 private:
  // The two images over image's pixels, made again whenever image changed other than
  // through them (its key then differs from the one left after the last draw), so that
  // each painter's own erase of the last frame applies only to pixels it left there.
  void attach(QImage& image, int32_t upperHeight, int32_t lowerHeight);

  FramePainter lower_;
  QImage upperHalf_, lowerHalf_;
  const uchar* bits_ = nullptr;
  qint64 key_ = 0;
  int32_t upperHeight_ = -1;
  FrameOptions upperOptions_, lowerOptions_;  // kept, so that their strings keep their room
};

}  // namespace ondrova::render
