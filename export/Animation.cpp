// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/Animation.h"

#include "export/Encoders.h"
#include "export/ExportError.h"
#include "export/FrameRenderer.h"

namespace ondrova::exporting {

namespace {

AnimationFormat formatOrRefuse(const std::string& path) {
  const std::optional<AnimationFormat> format = formatOfPath(path);
  if (!format) throw ExportError(userText(kUnknownFormatText));
  return *format;
}

// Refuses only when the renderer reports no frame at all.
void checkFrameCount(const FrameRenderer& frames) {
  if (frames.frameCount() < 1) throw ExportError(userText(kTooFewFramesText));
}

// Commit comes only after the encoder returns, so an exception from the encoding or from the
// progress callback skips it.
void write(FrameRenderer& frames, AnimationFormat format, TargetFile& file, const ExportProgress& progress) {
  if (format == AnimationFormat::Gif)
    writeGif(frames, file.fd(), progress);
  else
    writeMp4(frames, file.fd(), progress);
  file.commit();
}

}  // namespace

// The extension and the frame count are both checked before the TargetFile is opened, so a wrong
// name or an empty run is refused without touching the path.
void exportAnimation(const ComputedRun& run, const render::FrameGeometry& geometry, const render::FrameOptions& options,
                     const std::string& path, const ExportProgress& progress) {
  const AnimationFormat format = formatOrRefuse(path);
  FrameRenderer frames(run, geometry, options);
  checkFrameCount(frames);
  TargetFile file(path);
  write(frames, format, file, progress);
}

void exportAnimation(const ComputedRun& run, const render::FrameGeometry& geometry, const render::FrameOptions& options,
                     TargetFile& file, const ExportProgress& progress) {
  // The target was opened by the caller, so the format is read from its path and only the drawing,
  // encoding and commit happen here.
  const AnimationFormat format = formatOrRefuse(file.path());
  FrameRenderer frames(run, geometry, options);
  checkFrameCount(frames);
  write(frames, format, file, progress);
}

}  // namespace ondrova::exporting
