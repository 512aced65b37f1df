// SPDX-License-Identifier: GPL-3.0-or-later
// The LZW code stream against giflib's decoder: pictures of every code size, with
// runs and noise enough to fill the code table several times.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "export/GifLzw.h"

namespace ondrova::exporting::test {
namespace {

// Shared by the writer and the reader: giflib reaches it through UserData, and readAt marks where
// the decoder's next read starts. So the whole image must be written before reading begins.
struct Memory {
  std::vector<GifByteType> bytes;
  size_t readAt = 0;
};

// Appends every byte it is given and reports all of them as written, so giflib never sees a short
// write.
int WriteMemory(GifFileType* gif, const GifByteType* data, int length) {
  auto& m = *static_cast<Memory*>(gif->UserData);
  m.bytes.insert(m.bytes.end(), data, data + length);
  return length;
}

int ReadMemory(GifFileType* gif, GifByteType* data, int length) {
  auto& m = *static_cast<Memory*>(gif->UserData);
  // Gives at most what is left after readAt. At the end it copies nothing and returns 0.
  const size_t n = std::min(static_cast<size_t>(length), m.bytes.size() - m.readAt);
  std::memcpy(data, m.bytes.data() + m.readAt, n);
  m.readAt += n;
  return static_cast<int>(n);
}

// One image of W x H indices, coded by GifLzw and decoded by giflib.
std::vector<GifByteType> RoundTrip(const std::vector<uint8_t>& pixels, int W, int H, int bits) {
  Memory memory;
  int error = 0;
  GifFileType* out = EGifOpen(&memory, WriteMemory, &error);
  EXPECT_NE(out, nullptr);
  // One black entry per index: bits 5 gives 32 entries.
  std::vector<GifColorType> colours(size_t{1} << bits, GifColorType{0, 0, 0});
  ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
  EXPECT_EQ(EGifPutScreenDesc(out, W, H, bits, 0, map), GIF_OK);
  GifFreeMapObject(map);
  EXPECT_EQ(EGifPutImageDesc(out, 0, 0, W, H, false, nullptr), GIF_OK);
  // GIF's LZW minimum code size is at least 2, so 1-bit pictures are coded with 2.
  GifLzw lzw(std::max(2, bits));
  lzw.begin();
  // Row by row, as the encoder feeds it.
  for (int y = 0; y < H; ++y) lzw.add(pixels.data() + static_cast<size_t>(y) * W, static_cast<size_t>(W));
  const std::vector<uint8_t>& blocks = lzw.finish();
  // finish() returns sub-blocks, each a length byte followed by that many bytes. A block starting
  // with 255 moves at on by 256. The first block goes through EGifPutCode, the rest through
  // EGifPutCodeNext.
  for (size_t at = 0; at < blocks.size(); at += size_t{blocks[at]} + 1)
    EXPECT_EQ(at == 0 ? EGifPutCode(out, bits, blocks.data() + at) : EGifPutCodeNext(out, blocks.data() + at), GIF_OK);
  EXPECT_EQ(EGifPutCodeNext(out, nullptr), GIF_OK);
  EXPECT_EQ(EGifCloseFile(out, &error), GIF_OK);

  // Reads from the same Memory the writer filled, starting at readAt 0.
  GifFileType* in = DGifOpen(&memory, ReadMemory, &error);
  EXPECT_NE(in, nullptr);
  std::vector<GifByteType> decoded;
  if (DGifSlurp(in) == GIF_OK && in->ImageCount == 1)
    decoded.assign(in->SavedImages[0].RasterBits, in->SavedImages[0].RasterBits + static_cast<size_t>(W) * H);
  else
    ADD_FAILURE() << "giflib cannot read it: " << GifErrorString(in->Error);
  DGifCloseFile(in, &error);
  return decoded;
}

TEST(GifLzw, GiflibDecodesEveryPictureAsItWas) {
  // A fixed seed, so a failing picture comes back on every run.
  std::mt19937 random(11);
  for (const int bits : {1, 2, 3, 5, 8}) {
    // With runLength 1, 1 + random() % 1 is always 1, so every pixel is drawn on its own as pure
    // noise; 500 gives long runs.
    for (const int runLength : {1, 7, 500}) {
      SCOPED_TRACE("bits " + std::to_string(bits) + ", runs of up to " + std::to_string(runLength));
      const int W = 301, H = 203;
      std::vector<uint8_t> pixels;
      while (pixels.size() < static_cast<size_t>(W) * H) {
        const uint8_t index = static_cast<uint8_t>(random() % (1u << bits));
        pixels.insert(pixels.end(), 1 + random() % runLength, index);
      }
      // The last run may overshoot W * H (301 * 203 = 61103) and is cut back.
      pixels.resize(static_cast<size_t>(W) * H);
      EXPECT_EQ(RoundTrip(pixels, W, H, bits), pixels);
    }
  }
}

TEST(GifLzw, OnePixel) { EXPECT_EQ(RoundTrip({3}, 1, 1, 2), (std::vector<GifByteType>{3})); }

}  // namespace
}  // namespace ondrova::exporting::test
