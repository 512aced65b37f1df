// SPDX-License-Identifier: GPL-3.0-or-later
// The encoders' own log: x264's lines on standard error and FFmpeg's log go nowhere,
// everything else on standard error goes out as it came, and a line that says an
// allocation failed is remembered for the encoding under way.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "export/EncoderLog.h"
#include "tests/export/ExportSupport.h"

namespace ondrova::exporting::test {
namespace {

TEST(EncoderLog, TakesTheEncodersLinesOutOfStandardError) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;  // as the writes come
    std::string passed;
    std::vector<std::string> taken;
  };
  const Case cases[] = {
      {"another line goes on", {"QFont: no such face\n"}, "QFont: no such face\n", {}},
      {"x264's line, written in two pieces as x264 writes it",
       {"x264 [error]: ", "malloc of size 7332480 failed\n"}, "", {"x264 [error]: malloc of size 7332480 failed"}},
      {"the prefix itself cut anywhere", {"x2", "64 [", "warning]: a\nb\n"}, "b\n", {"x264 [warning]: a"}},
      {"a line that only begins like x264's", {"x26", "5 ok\n", "x264", "[\n"}, "x265 ok\nx264[\n", {}},
      {"lines between each other", {"one\nx264 [info]: two\nthree\n"}, "one\nthree\n", {"x264 [info]: two"}},
      {"the prefix elsewhere in a line", {"see x264 [error]\n"}, "see x264 [error]\n", {}},
      {"a progress line without its end goes on at once", {"\r[#####....] 50 %"}, "\r[#####....] 50 %", {}},
      {"empty lines", {"\n\n"}, "\n\n", {}},
      {"held to the end: the beginning that was not x264's goes on, a cut line of x264's is taken",
       {"x264 [error]: cut"}, "", {"x264 [error]: cut"}},
      {"a bare beginning at the end", {"x26"}, "x26", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EncoderLineFilter filter;
    std::string passed;
    std::vector<std::string> taken;
    const auto pass = [&](std::string_view text) { passed += text; };
    const auto take = [&](std::string_view line) { taken.emplace_back(line); };
    for (const std::string& piece : c.pieces) filter.feed(piece, pass, take);
    filter.finish(pass, take);
    EXPECT_EQ(passed, c.passed);
    EXPECT_EQ(taken, c.taken);
  }
  // A long line of x264's is kept in part; the next line is whole again.
  EncoderLineFilter filter;
  std::vector<std::string> taken;
  std::string passed;
  const std::string tail(1000, 'y');
  filter.feed("x264 [error]: " + tail + "\nnext\n", [&](std::string_view t) { passed += t; },
              [&](std::string_view l) { taken.emplace_back(l); });
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0], ("x264 [error]: " + tail).substr(0, EncoderLineFilter::kKept));
  EXPECT_EQ(passed, "next\n");
}

TEST(EncoderLog, KnowsALineThatSaysAnAllocationFailed) {
  struct Case {
    const char* line;
    bool failed;
  };
  for (const Case& c : {
           Case{"x264 [error]: malloc of size 7332480 failed", true},
           Case{"[libx264 @ 0x55d43e3f90c0] malloc of size 12 failed", true},
           Case{"[swscaler @ 0x1] Cannot allocate memory.", true},
           Case{"Could not allocate frame data.", true},
           Case{"[mp4 @ 0x2] av_malloc failed", true},
           Case{"Unable to allocate the buffer", true},
           Case{"OUT OF MEMORY", true},
           Case{"x264 [info]: using cpu capabilities: MMX2 SSE2Fast AVX2", false},
           Case{"[libx264 @ 0x55d43e3f90c0] using mv_range_thread = 184", false},
           Case{"Failed to open codec", false},
           Case{"x264 [error]: invalid level_idc: 52", false},
           Case{"", false},
       }) {
    EXPECT_EQ(reportsFailedAllocation(c.line), c.failed) << c.line;
  }
}

// Standard error's descriptor into a file for as long as it lives.
class StandardErrorToFile {
 public:
  explicit StandardErrorToFile(const std::string& path) : path_(path) {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    std::FILE* file = std::fopen(path.c_str(), "w");
    dup2(fileno(file), STDERR_FILENO);
    std::fclose(file);
  }
  ~StandardErrorToFile() { Restore(); }
  std::string Restore() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      dup2(saved_, STDERR_FILENO);
      close(saved_);
      saved_ = -1;
    }
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
  int saved_ = -1;
};

// Through the C library's standard error, as x264 writes, and through av_log, as
// FFmpeg logs: during an encoding nothing of either reaches the terminal but the lines
// that are not the encoder's; afterwards standard error is as it was.
TEST(EncoderLog, KeepsTheLibrariesLinesOffTheTerminalForOneEncoding) {
  ScratchFolder folder;
  StandardErrorToFile captured(folder.File("err"));
  std::FILE* const before = stderr;
  bool failedDuring = false, failedInNext = true, failedByAvLog = false;
  {
    const EncoderLog log;
    EXPECT_FALSE(log.allocationFailed());
    std::fprintf(stderr, "x264 [info]: using cpu capabilities\n");
    EXPECT_FALSE(log.allocationFailed());
    std::fprintf(stderr, "a line of another part\n");
    std::fprintf(stderr, "x264 [error]: ");
    std::fprintf(stderr, "malloc of size %d failed\n", 7332480);
    failedDuring = log.allocationFailed();
  }
  {
    // The next encoding starts clean; FFmpeg's log is read, never printed.
    const EncoderLog log;
    failedInNext = log.allocationFailed();
    av_log(nullptr, AV_LOG_INFO, "Stream #0: Video: h264\n");
    EXPECT_FALSE(log.allocationFailed());
    av_log(nullptr, AV_LOG_ERROR, "Could not allocate frame data.\n");
    failedByAvLog = log.allocationFailed();
  }
  std::fprintf(stderr, "x264 [error]: after the encoding\n");
  EXPECT_EQ(stderr, before);
  EXPECT_EQ(captured.Restore(), "a line of another part\nx264 [error]: after the encoding\n");
  EXPECT_TRUE(failedDuring);
  EXPECT_FALSE(failedInNext);
  EXPECT_TRUE(failedByAvLog);
}

}  // namespace
}  // namespace ondrova::exporting::test
