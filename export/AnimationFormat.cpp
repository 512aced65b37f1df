// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/AnimationFormat.h"

#include <cstring>

namespace ondrova::exporting {

namespace {

// Compares the last strlen(suffix) characters, folding ASCII capitals only, so the suffix must be
// lowercase: "Run.GIF" matches ".gif", while a name shorter than the suffix never matches.
bool endsWithNoCase(const std::string& text, const char* suffix) {
  const size_t n = std::strlen(suffix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = text[text.size() - n + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

}  // namespace

// An empty path, or one with any other ending, gives nothing.
std::optional<AnimationFormat> formatOfPath(const std::string& path) {
  if (endsWithNoCase(path, ".gif")) return AnimationFormat::Gif;
  if (endsWithNoCase(path, ".mp4")) return AnimationFormat::Mp4;
  return std::nullopt;
}

}  // namespace ondrova::exporting
