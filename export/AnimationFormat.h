// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which animation a file name asks for: what the command line needs to know of the
// export before anything is computed, without the encoders and the drawing.

#include <optional>
#include <string>

#include "model/UserText.h"

namespace ondrova::exporting {

enum class AnimationFormat { Gif, Mp4 };

inline constexpr TextSource kUnknownFormatText =
    translatable("Export", "Filen måste sluta på .gif (GIF-animation) eller .mp4 (MP4-video)");

// Chosen by the file name's extension, in any case; nothing for any other name.
std::optional<AnimationFormat> formatOfPath(const std::string& path);

}  // namespace ondrova::exporting
