// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two encoders behind exportAnimation. Each writes every frame of the renderer to
// an open file and reports progress; errors are ExportErrors, and std::bad_alloc when
// memory runs out.

#include <string>

#include "export/Animation.h"
#include "export/FrameRenderer.h"

namespace ondrova::exporting {

// fd: open for writing, left open. The palette holds the colours the frames use; each
// frame after the first carries only the rectangle that changed.
void writeGif(FrameRenderer& frames, int fd, const ExportProgress& progress);

// fd: open for reading and writing, empty, left open. FFmpeg writes through our own
// I/O callbacks, so no name is ever read as a protocol.
void writeMp4(FrameRenderer& frames, int fd, const ExportProgress& progress);

}  // namespace ondrova::exporting
