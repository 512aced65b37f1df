// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/Animation.h"

#include "export/Encoders.h"
#include "export/ExportError.h"
#include "export/FrameRenderer.h"

namespace ondrova::exporting {

namespace {

AnimationFormat FormatOrRefuse(const std::string& path) {
  const std::optional<AnimationFormat> format = FormatOfPath(path);
  if (!format) throw ExportError(kUnknownFormatText);
  return *format;
}

void CheckFrameCount(const FrameRenderer& frames) {
  if (frames.FrameCount() < 1) throw ExportError(kTooFewFramesText);
}

void Write(FrameRenderer& frames, AnimationFormat format, TargetFile& file, const ExportProgress& progress) {
  if (format == AnimationFormat::Gif)
    WriteGif(frames, file.Fd(), progress);
  else
    WriteMp4(frames, file.Fd(), progress);
  file.Commit();
}

}  // namespace

void ExportAnimation(SimulationState& run, const render::FrameGeometry& geometry, const std::string& path,
                     const ExportProgress& progress) {
  const AnimationFormat format = FormatOrRefuse(path);
  FrameRenderer frames(run, geometry);
  CheckFrameCount(frames);
  TargetFile file(path);
  Write(frames, format, file, progress);
}

void ExportAnimation(SimulationState& run, const render::FrameGeometry& geometry, TargetFile& file,
                     const ExportProgress& progress) {
  const AnimationFormat format = FormatOrRefuse(file.Path());
  FrameRenderer frames(run, geometry);
  CheckFrameCount(frames);
  Write(frames, format, file, progress);
}

}  // namespace ondrova::exporting
