// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The encoding libraries' own log, kept off the terminal: our error says what failed.
// FFmpeg logs through av_log; x264 writes a line to standard error itself where it has
// no context to log to, as when an allocation fails. Of the lines only one fact is kept:
// whether one said that memory could not be allocated, since x264 then returns no more
// than a generic error, and the failure is the program's "Out of memory".

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ondrova::exporting {

// Whether a library's log line says that memory could not be allocated. Allocates
// nothing: it runs inside the libraries' threads when memory has run out.
bool reportsFailedAllocation(std::string_view line) noexcept;

// Bytes on their way to standard error, with the encoder's own lines taken out: a
// line that begins with kPrefix is held to its end and handed to taken (its first
// kKept bytes, without the line end); everything else goes on to pass as it comes.
// Allocates nothing.
class EncoderLineFilter {
 public:
  static constexpr std::string_view kPrefix = "x264 [";
  static constexpr size_t kKept = 256;

  template <class Pass, class Taken>
  void feed(std::string_view bytes, Pass&& pass, Taken&& taken) {
    size_t at = 0;
    while (at < bytes.size()) {
      if (state_ == State::Passing) {
        const size_t end = bytes.find('\n', at);
        const size_t stop = end == std::string_view::npos ? bytes.size() : end + 1;
        pass(bytes.substr(at, stop - at));
        if (end != std::string_view::npos) state_ = State::LineStart;
        at = stop;
        continue;
      }
      const char c = bytes[at++];
      if (state_ == State::Taking) {
        if (c == '\n') {
          taken(std::string_view(line_.data(), length_));
          length_ = 0;
          state_ = State::LineStart;
        } else if (length_ < kKept) {
          line_[length_++] = c;
        }
        continue;
      }
      // At the start of a line, held while it may still be the encoder's.
      line_[length_++] = c;
      if (c == kPrefix[length_ - 1]) {
        if (length_ == kPrefix.size()) state_ = State::Taking;
        continue;
      }
      pass(std::string_view(line_.data(), length_));
      length_ = 0;
      state_ = c == '\n' ? State::LineStart : State::Passing;
    }
  }

  // At the end of an encoding: a line's beginning held only because it might have been
  // the encoder's goes on; an encoder's line cut short is taken as it stands.
  template <class Pass, class Taken>
  void finish(Pass&& pass, Taken&& taken) {
    if (state_ == State::LineStart && length_ > 0) pass(std::string_view(line_.data(), length_));
    if (state_ == State::Taking) taken(std::string_view(line_.data(), length_));
    length_ = 0;
    state_ = State::LineStart;
  }

 private:
  enum class State { LineStart, Passing, Taking };
  State state_ = State::LineStart;
  std::array<char, kKept> line_{};
  size_t length_ = 0;
};

// For the time of one encoding (from before the encoder opens until after it is freed,
// its threads included): FFmpeg's log and x264's own lines on standard error go
// nowhere, and allocationFailed() says whether one of them, since this encoding began,
// reported a failed allocation. Encodings may overlap, on any threads; a line without a
// context counts for each encoding under way.
class EncoderLog {
 public:
  EncoderLog();  // std::bad_alloc when the filter on standard error cannot be made
  ~EncoderLog();
  EncoderLog(const EncoderLog&) = delete;
  EncoderLog& operator=(const EncoderLog&) = delete;

  bool allocationFailed() const;

 private:
  uint64_t failuresBefore_;
};

}  // namespace ondrova::exporting
