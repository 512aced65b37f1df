// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The LZW code stream of one GIF image. giflib's own compressor looks every pixel up
// in a hash table; the frames here have a handful of colours, so a direct table of
// (code, pixel) -> code does the same work several times faster. giflib writes the
// blocks as they are (EGifPutCode).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ondrova::exporting {

class GifLzw {
 public:
  // minCodeSize: the code size giflib writes for the image, max(2, bits of the palette).
  explicit GifLzw(int minCodeSize);

  // A new image: the clear code first.
  void begin();
  // The next pixels of the image, palette indices below 2^minCodeSize.
  void add(const uint8_t* pixels, size_t count);
  // The end of information code; returns the data as GIF sub-blocks (a length byte, at
  // most 255 bytes), without the terminating empty block.
  const std::vector<uint8_t>& finish();

 private:
  void put(uint32_t code);
  void ClearTable();
  uint32_t runCode(uint32_t pixel, uint32_t length) const;

  int minCodeSize_;
  uint32_t alphabet_, clearCode_, endCode_;
  std::vector<uint16_t> child_;  // (code * alphabet + pixel) -> code, 0 for none
  std::vector<uint32_t> used_;   // the entries of child_ in use, to clear them again
  // Runs of one pixel: the table holds the runs of each pixel up to runKnown_ long
  // (they are made in order of length), runCode_ their codes. Long runs of black are
  // most of a frame, and are matched in one step instead of pixel by pixel.
  std::vector<uint32_t> runKnown_;
  std::vector<uint16_t> runCode_;
  uint32_t runPixel_ = 0, runLength_ = 0;  // the current string, when it is a run
  uint32_t nextCode_ = 0, codeBits_ = 0, codeLimit_ = 0;
  int32_t current_ = -1;
  uint64_t pending_ = 0;
  uint32_t pendingBits_ = 0;
  std::vector<uint8_t> bytes_;
  std::vector<uint8_t> blocks_;
};

}  // namespace ondrova::exporting
