// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two encoders behind ExportAnimation. Each writes every frame of the renderer to
// an open file and reports progress; errors are ExportErrors.

#include <string>

#include "export/Animation.h"
#include "export/FrameRenderer.h"

namespace ondrova::exporting {

// fd: open for writing, left open. The palette holds the colours the frames use; each
// frame after the first carries only the rectangle that changed.
void WriteGif(FrameRenderer& frames, int fd, const ExportProgress& progress);

// path: the file to write (it exists and may be truncated).
void WriteMp4(FrameRenderer& frames, const std::string& path, const ExportProgress& progress);

}  // namespace ondrova::exporting
