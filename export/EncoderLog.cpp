// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/EncoderLog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <sys/types.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <new>

namespace ondrova::exporting {

namespace {

// Every failed allocation reported since the program started; an encoding compares
// with the count at its start.
std::atomic<uint64_t> failedAllocations{0};

void count(std::string_view line) {
  if (reportsFailedAllocation(line)) failedAllocations.fetch_add(1);
}

// FFmpeg's log, x264's lines with a context among it: never printed, only read.
void keepLine(void* context, int level, const char* format, va_list arguments) {
  if (level > AV_LOG_WARNING) return;
  thread_local int printPrefix = 1;
  char line[1024];
  av_log_format_line2(context, level, format, arguments, line, sizeof line, &printPrefix);
  count(line);
}

// Standard error while encodings run: a stream of our own in the place of the C
// library's stderr (glibc lets a program assign it), which x264 writes to. C++'s
// std::cerr keeps the stream it was made with, so our messages and the progress line
// go out as before; other lines are passed on as they come.
struct FilteredStandardError {
  std::mutex mutex;  // the filter's state: the stream's own lock may not cover every writer
  EncoderLineFilter filter;
  FILE* original = nullptr;
  FILE* stream = nullptr;  // made once and never closed: a thread may still hold it
  int users = 0;           // encodings under way, under installing

  void passOn(std::string_view text) { std::fwrite(text.data(), 1, text.size(), original); }
};

FilteredStandardError filtered;
std::mutex installing;

ssize_t writeFiltered(void*, const char* bytes, size_t size) {
  const std::lock_guard<std::mutex> lock(filtered.mutex);
  filtered.filter.feed(std::string_view(bytes, size), [](std::string_view text) { filtered.passOn(text); }, count);
  return static_cast<ssize_t>(size);
}

}  // namespace

bool reportsFailedAllocation(std::string_view line) noexcept {
  const auto contains = [line](std::string_view word) {
    if (word.size() > line.size()) return false;
    for (size_t at = 0; at + word.size() <= line.size(); ++at) {
      size_t i = 0;
      while (i < word.size()) {
        char c = line[at + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) break;
        ++i;
      }
      if (i == word.size()) return true;
    }
    return false;
  };
  if (contains("out of memory") || contains("cannot allocate memory")) return true;
  return contains("alloc") &&
         (contains("fail") || contains("could not") || contains("cannot") || contains("unable"));
}

EncoderLog::EncoderLog() : failuresBefore_(failedAllocations.load()) {
  av_log_set_callback(keepLine);
  const std::lock_guard<std::mutex> lock(installing);
  if (filtered.users == 0) {
    if (!filtered.stream) {
      filtered.stream = fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, writeFiltered, nullptr, nullptr});
      if (!filtered.stream) throw std::bad_alloc();
      // Unbuffered: every line passed on is out when the encoding ends.
      std::setvbuf(filtered.stream, nullptr, _IONBF, 0);
    }
    if (stderr != filtered.stream) {
      const std::lock_guard<std::mutex> held(filtered.mutex);
      filtered.original = stderr;
    }
    std::fflush(filtered.original);
    stderr = filtered.stream;
  }
  ++filtered.users;
}

EncoderLog::~EncoderLog() {
  const std::lock_guard<std::mutex> lock(installing);
  if (--filtered.users > 0) return;
  stderr = filtered.original;
  const std::lock_guard<std::mutex> held(filtered.mutex);
  filtered.filter.finish([](std::string_view text) { filtered.passOn(text); }, count);
}

bool EncoderLog::allocationFailed() const { return failedAllocations.load() > failuresBefore_; }

}  // namespace ondrova::exporting
