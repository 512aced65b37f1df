// SPDX-License-Identifier: GPL-3.0-or-later
// Animated GIF through giflib: one global palette of the colours the frames use, a
// 5/100 s delay and "leave in place" disposal on every frame, the looping extension,
// and after the first frame only the rectangle that differs from the frame before.

#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "export/Encoders.h"
#include "export/ExportError.h"
#include "export/SystemErrorText.h"
#include "export/GifLzw.h"

namespace ondrova::exporting {

namespace {

constexpr size_t kMaxColours = 256;

// Bytes from giflib, written to the file in large pieces.
struct Sink {
  int fd;
  std::vector<GifByteType> pending;
  int error = 0;

  bool flush() {
    size_t done = 0;
    while (done < pending.size()) {
      const ssize_t n = ::write(fd, pending.data() + done, pending.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        error = errno;
        return false;
      }
      done += static_cast<size_t>(n);
    }
    pending.clear();
    return true;
  }
};

int writeToSink(GifFileType* gif, const GifByteType* bytes, int length) {
  Sink& sink = *static_cast<Sink*>(gif->UserData);
  if (sink.error != 0) return 0;
  sink.pending.insert(sink.pending.end(), bytes, bytes + length);
  if (sink.pending.size() >= (size_t{1} << 20) && !sink.flush()) return 0;
  return length;
}

[[noreturn]] void fail(const Sink& sink, int gifError) {
  if (gifError == E_GIF_ERR_NOT_ENOUGH_MEM) throw std::bad_alloc();
  const TextSource cannotWrite = translatable("Export", "GIF-filen kunde inte skrivas: %1");
  if (sink.error != 0) throw ExportError(userText(cannotWrite, {systemErrorText(sink.error)}));
  const char* text = GifErrorString(gifError);
  throw ExportError(userText(cannotWrite, {text ? literalText(text) : userText(translatable("Export", "okänt fel"))}));
}

// The colours of the frame's pixels, in the order they are first met.
class Palette {
 public:
  void add(uint32_t rgb) {
    if (rgb == last_) return;
    last_ = rgb;
    if (std::find(colours_.begin(), colours_.end(), rgb) != colours_.end()) return;
    if (colours_.size() == kMaxColours)
      throw ExportError(
          userText(translatable("Export", "Bilderna har fler än 256 färger, fler än en GIF-palett rymmer")));
    colours_.push_back(rgb);
  }
  GifByteType index(uint32_t rgb) {
    if (rgb != lastIndexed_) {
      lastIndexed_ = rgb;
      lastIndex_ = static_cast<GifByteType>(std::find(colours_.begin(), colours_.end(), rgb) - colours_.begin());
    }
    return lastIndex_;
  }
  const std::vector<uint32_t>& colours() const { return colours_; }

 private:
  std::vector<uint32_t> colours_;
  uint32_t last_ = 0x01000000;  // no pixel's value: the high byte is 0xFF
  uint32_t lastIndexed_ = 0x01000000;
  GifByteType lastIndex_ = 0;
};

struct Rectangle {
  int32_t left, top, width, height;
};

// The smallest rectangle holding every index that differs; nothing when none does.
bool changedRectangle(const std::vector<GifByteType>& before, const std::vector<GifByteType>& now,
                      int32_t W, int32_t H, Rectangle& out) {
  const auto row = [&](const std::vector<GifByteType>& v, int32_t y) { return v.data() + static_cast<size_t>(y) * W; };
  int32_t top = 0;
  while (top < H && std::memcmp(row(before, top), row(now, top), static_cast<size_t>(W)) == 0) ++top;
  if (top == H) return false;
  int32_t bottom = H - 1;
  while (std::memcmp(row(before, bottom), row(now, bottom), static_cast<size_t>(W)) == 0) --bottom;
  int32_t left = W, right = -1;
  for (int32_t y = top; y <= bottom; ++y) {
    const GifByteType* a = row(before, y);
    const GifByteType* b = row(now, y);
    int32_t x = 0;
    while (x < left && a[x] == b[x]) ++x;
    left = std::min(left, x);
    x = W - 1;
    while (x > right && a[x] == b[x]) --x;
    right = std::max(right, x);
  }
  out = {left, top, right - left + 1, bottom - top + 1};
  return true;
}

}  // namespace

void writeGif(FrameRenderer& frames, int fd, const ExportProgress& progress) {
  const int32_t W = frames.width();
  const int32_t H = frames.height();
  if (W > 65535 || H > 65535)
    throw ExportError(userText(translatable("Export", "En GIF-bild kan vara högst 65535 bildpunkter bred och hög")));
  const int32_t N = frames.frameCount();
  const int64_t total = 2 * int64_t{N};

  // First pass: the palette. The frames are drawn again in the second pass rather than
  // kept, so memory stays at two frames whatever the length of the run.
  Palette palette;
  for (int32_t f = 0; f < N; ++f) {
    frames.draw(f);
    for (int32_t y = 0; y < H; ++y) {
      const uint32_t* row = frames.row(y);
      for (int32_t x = 0; x < W; ++x) palette.add(row[x]);
    }
    if (progress) progress(f + 1, total);
  }

  int mapSize = 2;
  while (static_cast<size_t>(mapSize) < palette.colours().size()) mapSize *= 2;
  std::vector<GifColorType> colours(static_cast<size_t>(mapSize), GifColorType{0, 0, 0});
  for (size_t i = 0; i < palette.colours().size(); ++i) {
    const uint32_t c = palette.colours()[i];
    colours[i] = {static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8), static_cast<GifByteType>(c)};
  }

  Sink sink{fd, {}};
  int error = 0;
  GifFileType* gif = EGifOpen(&sink, writeToSink, &error);
  if (!gif) fail(sink, error);
  struct Closer {
    GifFileType*& gif;
    ~Closer() {
      if (gif) EGifCloseFile(gif, nullptr);
    }
  } closer{gif};

  ColorMapObject* map = GifMakeMapObject(mapSize, colours.data());
  if (!map) throw std::bad_alloc();  // the size is valid: only memory can fail
  EGifSetGifVersion(gif, true);
  const int written = EGifPutScreenDesc(gif, W, H, 8, 0, map);
  GifFreeMapObject(map);
  if (written == GIF_ERROR) fail(sink, gif->Error);

  // The looping extension: repeat for ever.
  static const GifByteType kNetscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kLoopForever[] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif, sizeof kNetscape, kNetscape) == GIF_ERROR ||
      EGifPutExtensionBlock(gif, sizeof kLoopForever, kLoopForever) == GIF_ERROR ||
      EGifPutExtensionTrailer(gif) == GIF_ERROR)
    fail(sink, gif->Error);

  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = kGifDelay;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType controlBytes[4];
  const size_t controlLength = EGifGCBToExtension(&control, controlBytes);

  // The code size giflib writes in front of every image's data.
  int codeSize = 2;
  while ((1 << codeSize) < mapSize) ++codeSize;
  GifLzw lzw(codeSize);

  const size_t pixels = static_cast<size_t>(W) * static_cast<size_t>(H);
  std::vector<GifByteType> before(pixels), now(pixels);
  for (int32_t f = 0; f < N; ++f) {
    frames.draw(f);
    for (int32_t y = 0; y < H; ++y) {
      const uint32_t* row = frames.row(y);
      GifByteType* out = now.data() + static_cast<size_t>(y) * W;
      for (int32_t x = 0; x < W; ++x) out[x] = palette.index(row[x]);
    }
    Rectangle r{0, 0, W, H};
    // A frame like the one before still takes its place in time: one unchanged pixel.
    if (f > 0 && !changedRectangle(before, now, W, H, r)) r = {0, 0, 1, 1};

    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(controlLength), controlBytes) == GIF_ERROR ||
        EGifPutImageDesc(gif, r.left, r.top, r.width, r.height, false, nullptr) == GIF_ERROR)
      fail(sink, gif->Error);
    lzw.begin();
    for (int32_t y = r.top; y < r.top + r.height; ++y)
      lzw.add(now.data() + static_cast<size_t>(y) * W + r.left, static_cast<size_t>(r.width));
    const std::vector<uint8_t>& blocks = lzw.finish();
    for (size_t at = 0; at < blocks.size(); at += size_t{blocks[at]} + 1) {
      const int put = at == 0 ? EGifPutCode(gif, codeSize, blocks.data() + at) : EGifPutCodeNext(gif, blocks.data() + at);
      if (put == GIF_ERROR) fail(sink, gif->Error);
    }
    if (EGifPutCodeNext(gif, nullptr) == GIF_ERROR) fail(sink, gif->Error);
    std::swap(before, now);
    if (progress) progress(N + f + 1, total);
  }

  GifFileType* closing = gif;
  gif = nullptr;
  if (EGifCloseFile(closing, &error) == GIF_ERROR) fail(sink, error);
  if (!sink.flush()) fail(sink, 0);
}

}  // namespace ondrova::exporting
