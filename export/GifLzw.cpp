// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/GifLzw.h"

#include <algorithm>

namespace ondrova::exporting {

namespace {

constexpr uint32_t kMaxCode = 4095;  // codes have at most 12 bits

}  // namespace

GifLzw::GifLzw(int minCodeSize)
    : minCodeSize_(minCodeSize),
      alphabet_(1u << minCodeSize),
      clearCode_(1u << minCodeSize),
      endCode_((1u << minCodeSize) + 1),
      child_(static_cast<size_t>(kMaxCode + 1) << minCodeSize, 0),
      runKnown_(alphabet_, 1),
      runCode_(static_cast<size_t>(alphabet_) * (kMaxCode + 2), 0) {}

uint32_t GifLzw::runCode(uint32_t pixel, uint32_t length) const {
  return length == 1 ? pixel : runCode_[static_cast<size_t>(pixel) * (kMaxCode + 2) + length];
}

void GifLzw::ClearTable() {
  for (const uint32_t entry : used_) child_[entry] = 0;
  used_.clear();
  std::fill(runKnown_.begin(), runKnown_.end(), 1u);
  nextCode_ = endCode_ + 1;
  codeBits_ = static_cast<uint32_t>(minCodeSize_) + 1;
  codeLimit_ = 1u << codeBits_;
}

// Codes go out least significant bit first. The code size grows once the next code
// to be made no longer fits, as the decoder's does.
void GifLzw::put(uint32_t code) {
  pending_ |= static_cast<uint64_t>(code) << pendingBits_;
  pendingBits_ += codeBits_;
  while (pendingBits_ >= 8) {
    bytes_.push_back(static_cast<uint8_t>(pending_));
    pending_ >>= 8;
    pendingBits_ -= 8;
  }
  if (nextCode_ >= codeLimit_ && codeBits_ < 12) codeLimit_ = 1u << ++codeBits_;
}

void GifLzw::begin() {
  bytes_.clear();
  pending_ = 0;
  pendingBits_ = 0;
  current_ = -1;
  runLength_ = 0;
  ClearTable();
  put(clearCode_);
}

void GifLzw::add(const uint8_t* pixels, size_t count) {
  size_t i = 0;
  if (current_ < 0 && count > 0) {
    current_ = pixels[0];
    runPixel_ = pixels[0];
    runLength_ = 1;
    i = 1;
  }
  uint32_t current = static_cast<uint32_t>(current_);
  while (i < count) {
    const uint32_t pixel = pixels[i];
    if (runLength_ > 0 && pixel == runPixel_) {
      // Within a run the longest match is the longest run the table knows: jump there.
      size_t end = i + 1;
      while (end < count && pixels[end] == pixel) ++end;
      const uint32_t known = runKnown_[pixel];
      const size_t wanted = runLength_ + (end - i);
      const uint32_t reached = wanted <= known ? static_cast<uint32_t>(wanted) : known;
      i += reached - runLength_;
      runLength_ = reached;
      current = runCode(pixel, reached);
      if (i == end) continue;
      // The next pixel would make a run the table does not know yet.
    }
    const uint32_t entry = current * alphabet_ + pixel;
    const uint16_t known = child_[entry];
    ++i;
    if (known != 0) {
      current = known;
      runLength_ = 0;  // a run would have been taken above: this string is not one
      continue;
    }
    put(current);
    if (nextCode_ >= kMaxCode) {
      // The table is full: start again, and tell the decoder so.
      put(clearCode_);
      ClearTable();
    } else {
      if (runLength_ > 0 && pixel == runPixel_) {
        runKnown_[pixel] = runLength_ + 1;
        runCode_[static_cast<size_t>(pixel) * (kMaxCode + 2) + runLength_ + 1] = static_cast<uint16_t>(nextCode_);
      }
      child_[entry] = static_cast<uint16_t>(nextCode_++);
      used_.push_back(entry);
    }
    current = pixel;
    runPixel_ = pixel;
    runLength_ = 1;
  }
  if (current_ >= 0) current_ = static_cast<int32_t>(current);
}

const std::vector<uint8_t>& GifLzw::finish() {
  if (current_ >= 0) put(static_cast<uint32_t>(current_));
  put(endCode_);
  if (pendingBits_ > 0) bytes_.push_back(static_cast<uint8_t>(pending_));
  pending_ = 0;
  pendingBits_ = 0;

  blocks_.clear();
  for (size_t at = 0; at < bytes_.size(); at += 255) {
    const size_t length = std::min<size_t>(255, bytes_.size() - at);
    blocks_.push_back(static_cast<uint8_t>(length));
    blocks_.insert(blocks_.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(at + length));
  }
  return blocks_;
}

}  // namespace ondrova::exporting
