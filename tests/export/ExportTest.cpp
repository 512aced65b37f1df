// SPDX-License-Identifier: GPL-3.0-or-later
// A small run written as GIF and MP4 and read back: the GIF frame by frame against the
// frame painter's drawing, the MP4 decoded again with libavcodec. All of it without an
// application object: the export draws raw pixels.

#include <gif_lib.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "export/Animation.h"
#include "export/ExportError.h"
#include "render/FramePainter.h"
#include "tests/export/ExportSupport.h"

namespace ondrova::exporting::test {
namespace {

constexpr int32_t kW = 64;
constexpr int32_t kH = 48;

constexpr render::FrameGeometry kGeometry{kW, kH, 1.0};

using Picture = std::vector<uint32_t>;  // row by row, 0xRRGGBB

// Frame index of run as the frame painter draws it for a geometry.
Picture PainterDrawing(const SimulationState& run, int32_t index, const render::FrameGeometry& geometry) {
  SimulationState state = run;
  state.Frame = index;
  QImage image = render::MakeFrameImage(geometry.width, geometry.height);
  render::FramePainter painter;
  painter.DrawFrame(image, state, geometry);
  Picture p;
  for (int32_t y = 0; y < geometry.height; ++y)
    for (int32_t x = 0; x < geometry.width; ++x) p.push_back(image.pixel(x, y) & 0xFFFFFFu);
  return p;
}

struct GifFile {
  explicit GifFile(const std::string& path) {
    int error = 0;
    gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) {
      ADD_FAILURE() << "cannot open " << path << ": " << GifErrorString(error);
      return;
    }
    if (DGifSlurp(gif) != GIF_OK) ADD_FAILURE() << "cannot read " << path << ": " << GifErrorString(gif->Error);
  }
  ~GifFile() {
    if (gif) DGifCloseFile(gif, nullptr);
  }
  GifFileType* gif = nullptr;
};

bool HasLoopExtension(const SavedImage& first) {
  for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
    const ExtensionBlock& app = first.ExtensionBlocks[i];
    const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
    if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
        std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 && data.Bytes[0] == 1)
      return true;
  }
  return false;
}

TEST(GifExport, EveryFrameIsThePaintersDrawingWithItsDelayAndTheLoop) {
  ASSERT_EQ(QCoreApplication::instance(), nullptr) << "the export is tested without an application object";
  SimulationState run = ComputedRun(kW, kH);
  const int32_t F = static_cast<int32_t>(run.Sets.size());
  ASSERT_EQ(F, 6);
  ScratchFolder folder;
  const std::string path = folder.File("run.gif");
  run.Frame = 3;
  ExportAnimation(run, kGeometry, path);
  EXPECT_EQ(run.Frame, 3);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"run.gif"});

  GifFile file(path);
  ASSERT_NE(file.gif, nullptr);
  GifFileType& gif = *file.gif;
  EXPECT_EQ(gif.SWidth, kW);
  EXPECT_EQ(gif.SHeight, kH);
  ASSERT_EQ(gif.ImageCount, F - 1);
  EXPECT_TRUE(HasLoopExtension(gif.SavedImages[0]));
  // The palette: black, gray and white, the colours the painter uses, and no other.
  ASSERT_NE(gif.SColorMap, nullptr);
  EXPECT_EQ(gif.SColorMap->ColorCount, 4);

  Picture shown(static_cast<size_t>(kW) * kH, 0);
  for (int32_t i = 0; i < gif.ImageCount; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    GraphicsControlBlock control{};
    ASSERT_EQ(DGifSavedExtensionToGCB(&gif, i, &control), GIF_OK);
    EXPECT_EQ(control.DelayTime, 5);
    EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
    EXPECT_EQ(control.TransparentColor, NO_TRANSPARENT_COLOR);

    const SavedImage& image = gif.SavedImages[i];
    const GifImageDesc& d = image.ImageDesc;
    ASSERT_EQ(d.ColorMap, nullptr);
    if (i == 0) {
      EXPECT_EQ(d.Left, 0);
      EXPECT_EQ(d.Top, 0);
      EXPECT_EQ(d.Width, kW);
      EXPECT_EQ(d.Height, kH);
    }
    const Picture before = shown;
    for (int32_t y = 0; y < d.Height; ++y) {
      for (int32_t x = 0; x < d.Width; ++x) {
        const GifColorType c = gif.SColorMap->Colors[image.RasterBits[y * d.Width + x]];
        shown[static_cast<size_t>((d.Top + y) * kW + d.Left + x)] = c.Red << 16 | c.Green << 8 | c.Blue;
      }
    }
    const Picture expected = PainterDrawing(run, i, kGeometry);
    ASSERT_EQ(shown, expected);

    // After the first frame only the changed rectangle, and no more: each of its four
    // edges holds a changed pixel.
    if (i > 0 && before != shown) {
      const auto changed = [&](int32_t x, int32_t y) {
        return before[static_cast<size_t>(y * kW + x)] != shown[static_cast<size_t>(y * kW + x)];
      };
      bool top = false, bottom = false, left = false, right = false;
      for (int32_t x = d.Left; x < d.Left + d.Width; ++x) {
        top = top || changed(x, d.Top);
        bottom = bottom || changed(x, d.Top + d.Height - 1);
      }
      for (int32_t y = d.Top; y < d.Top + d.Height; ++y) {
        left = left || changed(d.Left, y);
        right = right || changed(d.Left + d.Width - 1, y);
      }
      EXPECT_TRUE(top && bottom && left && right)
          << "rectangle " << d.Left << "," << d.Top << " " << d.Width << "x" << d.Height;
    }
  }
}

// A run shown on a dense screen is exported as that screen shows it: frame lines and
// ticks scaled, in the run's own device pixels.
TEST(GifExport, FramesAreDrawnAtTheGeometrysScale) {
  SimulationState run = ComputedRun(kW, kH);
  ScratchFolder folder;
  const std::string path = folder.File("dense.gif");
  const render::FrameGeometry dense{kW, kH, 2.0};
  ExportAnimation(run, dense, path);

  GifFile file(path);
  ASSERT_NE(file.gif, nullptr);
  ASSERT_GE(file.gif->ImageCount, 1);
  const SavedImage& first = file.gif->SavedImages[0];
  ASSERT_EQ(first.ImageDesc.Width, kW);
  ASSERT_EQ(first.ImageDesc.Height, kH);
  Picture shown;
  for (int32_t i = 0; i < kW * kH; ++i) {
    const GifColorType c = file.gif->SColorMap->Colors[first.RasterBits[i]];
    shown.push_back(c.Red << 16 | c.Green << 8 | c.Blue);
  }
  EXPECT_EQ(shown, PainterDrawing(run, 0, dense));
  // Two rows of frame line at the top.
  EXPECT_EQ(shown[static_cast<size_t>(kW) + kW / 2], 0x808080u);
  EXPECT_NE(shown, PainterDrawing(run, 0, kGeometry));
}

TEST(Mp4Export, DecodesToTheFramesOfTheRunAtTwentyASecond) {
  SimulationState run = ComputedRun(kW, kH);
  ScratchFolder folder;
  const std::string path = folder.File("run.mp4");
  ExportAnimation(run, kGeometry, path);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"run.mp4"});

  AVFormatContext* input = nullptr;
  ASSERT_EQ(avformat_open_input(&input, path.c_str(), nullptr, nullptr), 0);
  ASSERT_GE(avformat_find_stream_info(input, nullptr), 0);
  const AVCodec* codec = nullptr;
  const int index = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  ASSERT_GE(index, 0);
  const AVStream* stream = input->streams[index];
  EXPECT_EQ(stream->codecpar->codec_id, AV_CODEC_ID_H264);
  EXPECT_EQ(stream->codecpar->width, kW);
  EXPECT_EQ(stream->codecpar->height, kH);
  EXPECT_EQ(stream->codecpar->format, AV_PIX_FMT_YUV420P);
  EXPECT_EQ(av_cmp_q(stream->avg_frame_rate, AVRational{20, 1}), 0);
  EXPECT_EQ(av_cmp_q(stream->r_frame_rate, AVRational{20, 1}), 0);

  AVCodecContext* decoder = avcodec_alloc_context3(codec);
  ASSERT_NE(decoder, nullptr);
  ASSERT_GE(avcodec_parameters_to_context(decoder, stream->codecpar), 0);
  ASSERT_GE(avcodec_open2(decoder, codec, nullptr), 0);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  int decoded = 0;
  const auto receive = [&] {
    while (avcodec_receive_frame(decoder, frame) == 0) {
      EXPECT_EQ(frame->width, kW);
      EXPECT_EQ(frame->height, kH);
      ++decoded;
    }
  };
  while (av_read_frame(input, packet) >= 0) {
    if (packet->stream_index == index) {
      EXPECT_GE(avcodec_send_packet(decoder, packet), 0);
      receive();
    }
    av_packet_unref(packet);
  }
  avcodec_send_packet(decoder, nullptr);
  receive();
  EXPECT_EQ(decoded, static_cast<int>(run.Sets.size()) - 1);
  // The frames' times: 1/20 s apart.
  EXPECT_EQ(av_rescale_q(stream->duration, stream->time_base, AVRational{1, 20}), decoded);

  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&decoder);
  avformat_close_input(&input);
}

TEST(ExportFailure, NothingIsLeftBehindAndAnOldFileStaysWhole) {
  SimulationState run = ComputedRun(kW, kH);
  ScratchFolder folder;
  const std::string old = "the file that was there";
  for (const char* name : {"run.gif", "run.mp4"}) {
    SCOPED_TRACE(name);
    const std::string path = folder.File(name);
    std::ofstream(path) << old;
    // The file system refuses every byte past the first 100: the write fails half way.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(ExportAnimation(run, kGeometry, path), ExportError);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
  }
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"run.gif", "run.mp4"}));
}

TEST(ExportFailure, RefusalsBeforeAnythingIsWritten) {
  ScratchFolder folder;
  SimulationState run = ComputedRun(kW, kH);
  SimulationState single = ComputedRun(kW, kH, "0.1");  // one frame: nothing to play
  ASSERT_EQ(single.Sets.size(), 1u);
  struct Case {
    SimulationState* run;
    int32_t W, H;
    std::string name;
    std::string message;
  };
  const Case cases[] = {
      {&run, kW, kH, "run.png", kUnknownFormatText},
      {&run, kW, kH, "RUN", kUnknownFormatText},
      {&single, kW, kH, "one.gif", kTooFewFramesText},
      {&run, kW + 1, kH, "wide.mp4", "Bilderna är inte beräknade för bredden 65"},
      {&run, kW, 0, "flat.gif", "Animationen har ingen storlek"},
      {&run, kW, kH, "missing/run.gif", "Kan inte skriva " + folder.File("missing/run.gif") + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ExportAnimation(*c.run, {c.W, c.H, 1.0}, folder.File(c.name));
      ADD_FAILURE() << "no error";
    } catch (const ExportError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  EXPECT_TRUE(folder.Names().empty());
}

TEST(ExportFormat, ChosenByTheExtensionInAnyCase) {
  EXPECT_EQ(FormatOfPath("a.gif"), AnimationFormat::Gif);
  EXPECT_EQ(FormatOfPath("dir.mp4/A.GIF"), AnimationFormat::Gif);
  EXPECT_EQ(FormatOfPath("b.Mp4"), AnimationFormat::Mp4);
  EXPECT_EQ(FormatOfPath("gif"), std::nullopt);
  EXPECT_EQ(FormatOfPath("c.mp4.txt"), std::nullopt);
}

}  // namespace
}  // namespace ondrova::exporting::test
