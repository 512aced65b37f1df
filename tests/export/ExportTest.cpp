// SPDX-License-Identifier: GPL-3.0-or-later
// A small run written as GIF and MP4 and read back: the GIF frame by frame against the
// frame painter's drawing, the MP4 decoded again with libavcodec. All of it without an
// application object: the export draws raw pixels.

#include <fcntl.h>
#include <gif_lib.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "export/Animation.h"
#include "export/ExportError.h"
#include "export/SystemErrorText.h"
#include "export/TargetFile.h"
#include "render/FramePainter.h"
#include "tests/export/ExportSupport.h"

namespace ondrova::exporting::test {
namespace {

// The picture size every test here exports. SmallRun computes the run for exactly this size.
constexpr int32_t kW = 64;
constexpr int32_t kH = 48;

// Scale 1.0: one drawing pixel per image pixel. The dense test below exports at 2.0.
constexpr render::FrameGeometry kGeometry{kW, kH, 1.0};

using Picture = std::vector<uint32_t>;  // row by row, 0xRRGGBB

// Frame index of run as the frame painter draws it for a geometry.
Picture PainterDrawing(const ComputedRun& run, int32_t index, const render::FrameGeometry& geometry) {
  // The painter draws frame index into an image of the geometry's size. Each pixel is masked to
  // 0xFFFFFF to drop alpha, so it compares with GIF colours, which have none.
  QImage image = render::makeFrameImage(geometry.width, geometry.height);
  render::FramePainter painter;
  painter.drawFrame(image, run, index, {}, geometry);
  Picture p;
  for (int32_t y = 0; y < geometry.height; ++y)
    for (int32_t x = 0; x < geometry.width; ++x) p.push_back(image.pixel(x, y) & 0xFFFFFFu);
  return p;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every GIF this code writes starts with the GIF89a signature.
bool IsGif(const std::string& path) { return Slurp(path).starts_with("GIF89a"); }
// An ISO media file: its first box is "ftyp".
bool IsMp4(const std::string& path) { return Slurp(path).substr(4, 4) == "ftyp"; }

// Keeps the permission bits along with setuid, setgid and sticky (07777). A failed stat gives 0,
// which none of the expected modes equals.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// readlink does not end the text with a null byte, so only its n bytes are used. A path that is no
// link, or is missing, gives "(no link)", which never equals an expected target.
std::string LinkOf(const std::string& path) {
  char target[4096];
  const ssize_t n = readlink(path.c_str(), target, sizeof target);
  return n < 0 ? "(no link)" : std::string(target, static_cast<size_t>(n));
}

// Checks UTF-8 by each lead byte's high bits: 110 means 2 bytes, 1110 means 3, 11110 means 4, and
// each following byte must be 10xxxxxx. For example, å is 0xC3 0xA5: 0xC3 >> 5 is 6, so length 2,
// and 0xA5 & 0xC0 is 0x80. A stray continuation byte, or a character cut off at the end, returns
// false.
bool IsUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

// The two ways TargetFile can hold the file while it is written. Tests that loop over this array
// run every case both ways.
constexpr TargetFile::Temporary kTemporaries[] = {TargetFile::Temporary::Unnamed, TargetFile::Temporary::Named};

const char* TemporaryName(TargetFile::Temporary t) {
  return t == TargetFile::Temporary::Unnamed ? "unnamed" : "hidden name";
}

// Opens the GIF and reads all of it into memory with DGifSlurp. Failures become test failures, and
// a failed open leaves gif null, which callers check with ASSERT_NE. The destructor closes the
// file.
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

// Looks at each pair of neighbouring extension blocks for an application block carrying the
// 11-byte NETSCAPE2.0 identifier, followed by a 3-byte block starting with 1, the form of the
// looping extension. The pairing is why i stops one short of the count.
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
  // The export must work with no application object, since it draws raw pixels.
  ASSERT_EQ(QCoreApplication::instance(), nullptr) << "the export is tested without an application object";
  const std::shared_ptr<const ComputedRun> run = SmallRun(kW, kH);
  const int32_t F = static_cast<int32_t>(run->frames.size());
  // One second of the initial panel's run is six frames.
  ASSERT_EQ(F, 6);
  ScratchFolder folder;
  const std::string path = folder.File("run.gif");
  exportAnimation(*run, kGeometry, {}, path);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"run.gif"});

  GifFile file(path);
  ASSERT_NE(file.gif, nullptr);
  GifFileType& gif = *file.gif;
  EXPECT_EQ(gif.SWidth, kW);
  EXPECT_EQ(gif.SHeight, kH);
  // The file holds one image fewer than the run has frames. The MP4 test expects the same count.
  ASSERT_EQ(gif.ImageCount, F - 1);
  EXPECT_TRUE(HasLoopExtension(gif.SavedImages[0]));
  // The palette: black, gray and white, the colours the painter uses, and no other.
  ASSERT_NE(gif.SColorMap, nullptr);
  // GIF colour tables come in powers of two, so the painter's three colours fill a table of four
  // entries.
  EXPECT_EQ(gif.SColorMap->ColorCount, 4);

  // The picture a viewer would show. It starts black, and each image is laid over it at its Left
  // and Top, because the disposal mode keeps the previous frame.
  Picture shown(static_cast<size_t>(kW) * kH, 0);
  for (int32_t i = 0; i < gif.ImageCount; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    GraphicsControlBlock control{};
    ASSERT_EQ(DGifSavedExtensionToGCB(&gif, i, &control), GIF_OK);
    // GIF delays count hundredths of a second, so 5 is 1/20 s, the same rate the MP4 is checked
    // for.
    EXPECT_EQ(control.DelayTime, 5);
    EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
    EXPECT_EQ(control.TransparentColor, NO_TRANSPARENT_COLOR);

    const SavedImage& image = gif.SavedImages[i];
    const GifImageDesc& d = image.ImageDesc;
    // No image has its own colour map. All of them index the global one.
    ASSERT_EQ(d.ColorMap, nullptr);
    if (i == 0) {
      EXPECT_EQ(d.Left, 0);
      EXPECT_EQ(d.Top, 0);
      EXPECT_EQ(d.Width, kW);
      EXPECT_EQ(d.Height, kH);
    }
    // A copy of the picture before this image, used below to find which pixels it changed.
    const Picture before = shown;
    for (int32_t y = 0; y < d.Height; ++y) {
      for (int32_t x = 0; x < d.Width; ++x) {
        // RasterBits runs row by row within the image's own rectangle. Its pixels are placed at
        // Left and Top inside the full picture.
        const GifColorType c = gif.SColorMap->Colors[image.RasterBits[y * d.Width + x]];
        shown[static_cast<size_t>((d.Top + y) * kW + d.Left + x)] = c.Red << 16 | c.Green << 8 | c.Blue;
      }
    }
    const Picture expected = PainterDrawing(*run, i, kGeometry);
    // After each image the composite must equal the painter's whole frame, so every partial
    // rectangle, once laid on top, gives exactly the next frame.
    ASSERT_EQ(shown, expected);

    // After the first frame only the changed rectangle, and no more: each of its four
    // edges holds a changed pixel.
    if (i > 0 && before != shown) {
      const auto changed = [&](int32_t x, int32_t y) {
        return before[static_cast<size_t>(y * kW + x)] != shown[static_cast<size_t>(y * kW + x)];
      };
      bool top = false, bottom = false, left = false, right = false;
      // A changed pixel on each edge shows that the rectangle is the tightest box around the
      // changes. A wider rectangle would have an unchanged edge.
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
  const std::shared_ptr<const ComputedRun> run = SmallRun(kW, kH);
  ScratchFolder folder;
  const std::string path = folder.File("dense.gif");
  // The same pixel size as the run, but at scale 2.0, so lines and ticks are drawn twice as thick.
  const render::FrameGeometry dense{kW, kH, 2.0};
  exportAnimation(*run, dense, {}, path);

  GifFile file(path);
  ASSERT_NE(file.gif, nullptr);
  ASSERT_GE(file.gif->ImageCount, 1);
  const SavedImage& first = file.gif->SavedImages[0];
  ASSERT_EQ(first.ImageDesc.Width, kW);
  ASSERT_EQ(first.ImageDesc.Height, kH);
  Picture shown;
  // The first image covers the whole picture, so it is read directly as frame 0.
  for (int32_t i = 0; i < kW * kH; ++i) {
    const GifColorType c = file.gif->SColorMap->Colors[first.RasterBits[i]];
    shown.push_back(c.Red << 16 | c.Green << 8 | c.Blue);
  }
  EXPECT_EQ(shown, PainterDrawing(*run, 0, dense));
  // Two rows of frame line at the top.
  EXPECT_EQ(shown[static_cast<size_t>(kW) + kW / 2], 0x808080u);
  // It must differ from the drawing at scale 1, which shows the scale reached the painter.
  EXPECT_NE(shown, PainterDrawing(*run, 0, kGeometry));
}

TEST(Mp4Export, DecodesToTheFramesOfTheRunAtTwentyASecond) {
  const std::shared_ptr<const ComputedRun> run = SmallRun(kW, kH);
  ScratchFolder folder;
  const std::string path = folder.File("run.mp4");
  exportAnimation(*run, kGeometry, {}, path);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"run.mp4"});

  AVFormatContext* input = nullptr;
  // Opening the file and reading its stream information must succeed, or nothing below can be
  // checked.
  ASSERT_EQ(avformat_open_input(&input, path.c_str(), nullptr, nullptr), 0);
  ASSERT_GE(avformat_find_stream_info(input, nullptr), 0);
  const AVCodec* codec = nullptr;
  // Picks the video stream and fills in a decoder for it.
  const int index = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  ASSERT_GE(index, 0);
  const AVStream* stream = input->streams[index];
  EXPECT_EQ(stream->codecpar->codec_id, AV_CODEC_ID_H264);
  EXPECT_EQ(stream->codecpar->width, kW);
  EXPECT_EQ(stream->codecpar->height, kH);
  EXPECT_EQ(stream->codecpar->format, AV_PIX_FMT_YUV420P);
  // Both the average and the base frame rate must be exactly 20/1.
  EXPECT_EQ(av_cmp_q(stream->avg_frame_rate, AVRational{20, 1}), 0);
  EXPECT_EQ(av_cmp_q(stream->r_frame_rate, AVRational{20, 1}), 0);

  AVCodecContext* decoder = avcodec_alloc_context3(codec);
  ASSERT_NE(decoder, nullptr);
  ASSERT_GE(avcodec_parameters_to_context(decoder, stream->codecpar), 0);
  ASSERT_GE(avcodec_open2(decoder, codec, nullptr), 0);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  int decoded = 0;
  // Takes every frame the decoder has ready. avcodec_receive_frame stops returning 0 once it needs
  // more input or has been drained.
  const auto receive = [&] {
    while (avcodec_receive_frame(decoder, frame) == 0) {
      EXPECT_EQ(frame->width, kW);
      EXPECT_EQ(frame->height, kH);
      ++decoded;
    }
  };
  // Sends only the video stream's packets to the decoder. Each packet is unreferenced before the
  // next read reuses it.
  while (av_read_frame(input, packet) >= 0) {
    if (packet->stream_index == index) {
      EXPECT_GE(avcodec_send_packet(decoder, packet), 0);
      receive();
    }
    av_packet_unref(packet);
  }
  // A null packet starts draining, so the frames the decoder still holds come out in the last
  // receive.
  avcodec_send_packet(decoder, nullptr);
  receive();
  // One frame fewer than the run, as in the GIF.
  EXPECT_EQ(decoded, static_cast<int>(run->frames.size()) - 1);
  // The frames' times: 1/20 s apart.
  EXPECT_EQ(av_rescale_q(stream->duration, stream->time_base, AVRational{1, 20}), decoded);

  // Frees the frame, the packet, the decoder and the input in turn.
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&decoder);
  avformat_close_input(&input);
}

TEST(ExportFailure, NothingIsLeftBehindAndAnOldFileStaysWhole) {
  const std::shared_ptr<const ComputedRun> run = SmallRun(kW, kH);
  for (const TargetFile::Temporary temporary : kTemporaries) {
    SCOPED_TRACE(TemporaryName(temporary));
    ScratchFolder folder;
    const std::string old = "the file that was there";
    for (const char* name : {"run.gif", "run.mp4"}) {
      SCOPED_TRACE(name);
      const std::string path = folder.File(name);
      // Puts the old content in place before each export, so a failed export is seen to leave it
      // whole.
      std::ofstream(path) << old;
      // The file system refuses every byte past the first 100: the write fails half way.
      rlimit saved{};
      // Saved so the file size limit can be put back after the export.
      ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
      // Going over RLIMIT_FSIZE raises SIGXFSZ, which would end the test program. With the signal
      // ignored, the write fails with EFBIG instead, whose text is the reason expected below.
      const auto previous = std::signal(SIGXFSZ, SIG_IGN);
      rlimit small = saved;
      small.rlim_cur = 100;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
      try {
        // The TargetFile is built explicitly so that both kinds of temporary meet the failing
        // write.
        TargetFile file(path, temporary);
        exportAnimation(*run, kGeometry, {}, file);
        ADD_FAILURE() << "no error";
      } catch (const ExportError& e) {
        EXPECT_EQ(std::string(e.what()), std::string(name).ends_with(".gif")
                                             ? "GIF-filen kunde inte skrivas: filen blir för stor"
                                             : "MP4-filen kunde inte skrivas: filen blir för stor");
      }
      // The limit and the signal handler are restored before the checks below, and before the next
      // format is written.
      setrlimit(RLIMIT_FSIZE, &saved);
      std::signal(SIGXFSZ, previous);

      EXPECT_TRUE(Slurp(path) == old);  // not printed: binary when it fails
    }
    // Only the two old files are left; no temporary of either kind remains.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"run.gif", "run.mp4"}));
  }
}

TEST(ExportFailure, RefusalsBeforeAnythingIsWritten) {
  ScratchFolder folder;
  const std::shared_ptr<const ComputedRun> run = SmallRun(kW, kH);
  const std::shared_ptr<const ComputedRun> single = SmallRun(kW, kH, "0.1");  // one frame: nothing to play
  ASSERT_EQ(single->frames.size(), 1u);
  // Builds the expected message with the full path, as the export reports it.
  const auto cannotWrite = [&](const std::string& name, const std::string& reason) {
    return "Kan inte skriva " + folder.File(name) + ": " + reason;
  };
  // What the user has in the folder.
  ASSERT_EQ(mkdir(folder.File("dir.gif").c_str(), 0755), 0);
  // A regular file, used further down as a folder in the middle of a path.
  std::ofstream(folder.File("file.gif")) << "a file";
  // A link to its own name, so resolving it loops until the system gives up.
  ASSERT_EQ(symlink("loop.gif", folder.File("loop.gif").c_str()), 0);
  // A named pipe, which exists but is not a regular file.
  ASSERT_EQ(mkfifo(folder.File("fifo.gif").c_str(), 0644), 0);
  // The folder as the user left it. It is compared at the end so that no refused case adds or
  // removes anything.
  const std::vector<std::string> had = folder.Names();
  struct Case {
    const ComputedRun* run;
    int32_t W, H;
    std::string name;
    std::string message;
  };
  // RUN has no extension. wide.mp4 asks for a width of 65 from a run computed for 64. flat.gif has
  // a height of 0.
  const Case cases[] = {
      {run.get(), kW, kH, "run.png", kUnknownFormatText.source},
      {run.get(), kW, kH, "RUN", kUnknownFormatText.source},
      {single.get(), kW, kH, "one.gif", kTooFewFramesText.source},
      {run.get(), kW + 1, kH, "wide.mp4", "Bilderna är inte beräknade för bredden 65"},
      {run.get(), kW, 0, "flat.gif", "Animationen har ingen storlek"},
      {run.get(), kW, kH, "missing/run.gif", cannotWrite("missing/run.gif", "mappen eller filen finns inte")},
      // A folder of that name would otherwise be found only by the rename at the end.
      {run.get(), kW, kH, "dir.gif", cannotWrite("dir.gif", "det är en mapp")},
      {run.get(), kW, kH, "file.gif/run.gif", cannotWrite("file.gif/run.gif", "en del av sökvägen är ingen mapp")},
      {run.get(), kW, kH, "loop.gif", cannotWrite("loop.gif", "för många symboliska länkar i rad")},
      {run.get(), kW, kH, "fifo.gif", "Kan inte skriva " + folder.File("fifo.gif") + ": det är ingen vanlig fil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int64_t steps = 0;
    try {
      // The last argument is a progress callback. Its being called counts as a drawn step.
      exportAnimation(*c.run, {c.W, c.H, 1.0}, {}, folder.File(c.name), [&](int64_t, int64_t) { ++steps; });
      ADD_FAILURE() << "no error";
    } catch (const ExportError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // Every refusal must come before the first frame is drawn.
    EXPECT_EQ(steps, 0) << "refused only after frames were drawn";
  }
  EXPECT_EQ(folder.Names(), had);
}

// The system's reasons in our words, so that a message is in one language: the common
// causes each its own text; a rare one the system's text.
TEST(ExportFailure, SystemReasonsInTheInterfacesWords) {
  struct Case {
    int error;
    const char* reason;
  };
  const Case cases[] = {
      {ENOENT, "mappen eller filen finns inte"},
      {EACCES, "du saknar behörighet"},
      {EPERM, "systemet tillåter det inte"},
      {EROFS, "filsystemet är skrivskyddat"},
      {ENOSPC, "det finns inget utrymme kvar på enheten"},
      {EDQUOT, "din diskkvot är slut"},
      {EFBIG, "filen blir för stor"},
      {EISDIR, "det är en mapp"},
      {ENOTDIR, "en del av sökvägen är ingen mapp"},
      {EEXIST, "filen finns redan"},
      {ELOOP, "för många symboliska länkar i rad"},
      {ENAMETOOLONG, "namnet är för långt"},
      {EIO, "ett in- eller utmatningsfel på enheten"},
      {EMFILE, "för många öppna filer"},
      {ENFILE, "för många öppna filer"},
  };
  // Each common error number has its own text and a translation context, and EMFILE and ENFILE
  // share one text.
  for (const Case& c : cases) {
    const UserText text = systemErrorText(c.error);
    EXPECT_EQ(text.swedish(), c.reason) << std::strerror(c.error);
    EXPECT_NE(text.context, nullptr) << c.reason << ": not translatable";
  }
  // A rare error such as EXDEV gives the system's own strerror text and no context.
  EXPECT_EQ(systemErrorText(EXDEV).swedish(), std::strerror(EXDEV));
  EXPECT_EQ(systemErrorText(EXDEV).context, nullptr);
}

// A file the system keeps from being replaced is refused at once, not by the rename
// after all the work. Needs a file system with the immutable flag and the right to set
// it (root).
TEST(ExportFailure, AnImmutableFileIsRefusedAtOnce) {
  ScratchFolder folder;
  const std::string path = folder.File("run.gif");
  std::ofstream(path) << "old";
  // A read-only descriptor is enough for the flag ioctls.
  const int fd = open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  int flags = 0;
  // Reads the file's flags, adds the immutable flag, and writes them back; the comma operator sets
  // the bit before the second ioctl. If either call fails, because the file system lacks the flag
  // or the process is not root, the test is skipped.
  if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 || (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags)) != 0) {
    close(fd);
    GTEST_SKIP() << "cannot make a file immutable here";
  }
  const std::shared_ptr<const ComputedRun> run = SmallRun(kW, kH);
  int64_t steps = 0;
  try {
    exportAnimation(*run, kGeometry, {}, path, [&](int64_t, int64_t) { ++steps; });
    ADD_FAILURE() << "no error";
  } catch (const ExportError& e) {
    EXPECT_EQ(std::string(e.what()), "Kan inte skriva " + path + ": systemet tillåter det inte");
  }
  // The flag is cleared through the still-open descriptor before the checks, so the ScratchFolder
  // destructor can remove the file.
  flags &= ~FS_IMMUTABLE_FL;
  ioctl(fd, FS_IOC_SETFLAGS, &flags);
  close(fd);
  EXPECT_EQ(steps, 0);
  EXPECT_TRUE(Slurp(path) == "old");  // not printed: binary when it fails
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"run.gif"});
}

// What the user has around the file stays as it was, whichever way the run is written
// (unnamed, or under a hidden name where the file system cannot do that).
TEST(TargetFile, KeepsModeOwnerAndLinksAndTakesAnyName) {
  const std::shared_ptr<const ComputedRun> run = SmallRun(kW, kH);
  const bool root = geteuid() == 0;
  // The umask can only be read by setting it, so 022 is set, the old mask is kept, and the old
  // mask is put straight back.
  const mode_t mask = umask(022);
  umask(mask);
  // 251 letters plus ".gif" make 255 bytes.
  const std::string longName = std::string(251, 'a') + ".gif";  // 255 bytes, the most a name has
  std::string wideName;
  // å is two bytes in UTF-8: 125 × 2 + 5 = 255 bytes.
  for (int i = 0; i < 125; ++i) wideName += "å";
  wideName += "x.gif";  // 255 bytes of two-byte characters
  using Folder = const ScratchFolder&;
  struct Case {
    const char* what;
    std::string name;  // written
    std::function<void(Folder)> before;
    std::function<void(Folder)> after;
    std::vector<std::string> names;  // in the folder afterwards
  };
  const Case cases[] = {
      {"a new file has the user's umask", "run.gif", {},
       [&](Folder f) { EXPECT_EQ(ModeOf(f.File("run.gif")), 0666 & ~mask); }, {"run.gif"}},
      {"a private file stays private", "run.gif",
       [](Folder f) {
         std::ofstream(f.File("run.gif")) << "old";
         // The mode is set after the file is written, so chmod finds the file.
         chmod(f.File("run.gif").c_str(), 0600);
       },
       [](Folder f) { EXPECT_EQ(ModeOf(f.File("run.gif")), 0600u); }, {"run.gif"}},
      {"another user's file keeps owner, group and mode", "run.gif",
       [&](Folder f) {
         std::ofstream(f.File("run.gif")) << "old";
         chmod(f.File("run.gif").c_str(), 0640);
         // Only root can give the file other owner and group ids. Otherwise only its mode is
         // checked.
         if (root) {
           EXPECT_EQ(chown(f.File("run.gif").c_str(), 1234, 5678), 0);
         }
       },
       [&](Folder f) {
         struct stat st {};
         ASSERT_EQ(stat(f.File("run.gif").c_str(), &st), 0);
         EXPECT_EQ(st.st_mode & 07777, 0640u);
         if (root) {
           EXPECT_EQ(st.st_uid, 1234u);
           EXPECT_EQ(st.st_gid, 5678u);
         }
       },
       {"run.gif"}},
      {"a link is written through", "link.gif",
       [](Folder f) {
         mkdir(f.File("data").c_str(), 0755);
         std::ofstream(f.File("data/real.gif")) << "old";
         // A relative link target is resolved from the link's own folder, so data/real.gif lies
         // inside the scratch folder.
         EXPECT_EQ(symlink("data/real.gif", f.File("link.gif").c_str()), 0);
       },
       [](Folder f) {
         EXPECT_EQ(LinkOf(f.File("link.gif")), "data/real.gif");
         EXPECT_TRUE(IsGif(f.File("data/real.gif")));
       },
       {"data", "link.gif"}},
      {"a link to a file still to be made", "link.gif",
       [](Folder f) { EXPECT_EQ(symlink("new.gif", f.File("link.gif").c_str()), 0); },
       [](Folder f) {
         // The link stays a link, and the file it names is created.
         EXPECT_EQ(LinkOf(f.File("link.gif")), "new.gif");
         EXPECT_TRUE(IsGif(f.File("new.gif")));
       },
       {"link.gif", "new.gif"}},
      {"links through folders, relative to each link", "a.gif",
       [](Folder f) {
         mkdir(f.File("sub").c_str(), 0755);
         EXPECT_EQ(symlink("sub/b.gif", f.File("a.gif").c_str()), 0);
         // The second link's ../ is taken from sub, where that link lies, so the chain a.gif, then
         // sub/b.gif, then ../c.gif ends at c.gif in the scratch folder.
         EXPECT_EQ(symlink("../c.gif", f.File("sub/b.gif").c_str()), 0);
       },
       [](Folder f) {
         EXPECT_EQ(LinkOf(f.File("a.gif")), "sub/b.gif");
         EXPECT_EQ(LinkOf(f.File("sub/b.gif")), "../c.gif");
         EXPECT_TRUE(IsGif(f.File("c.gif")));
       },
       {"a.gif", "c.gif", "sub"}},
      {"a colon is part of the name", "12:00.mp4", {}, [](Folder f) { EXPECT_TRUE(IsMp4(f.File("12:00.mp4"))); },
       {"12:00.mp4"}},
      {"a name is never a protocol", "file:x.mp4", {}, [](Folder f) { EXPECT_TRUE(IsMp4(f.File("file:x.mp4"))); },
       {"file:x.mp4"}},
      {"a name of 255 bytes", longName, {}, [&](Folder f) { EXPECT_TRUE(IsGif(f.File(longName))); }, {longName}},
      {"a name of 255 bytes in two-byte characters", wideName,
       [&](Folder f) { std::ofstream(f.File(wideName)) << "old"; },
       [&](Folder f) { EXPECT_TRUE(IsGif(f.File(wideName))); }, {wideName}},
  };
  // Every case is run with both temporaries, each time in a fresh folder.
  for (const TargetFile::Temporary temporary : kTemporaries) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(TemporaryName(temporary)) + ": " + c.what);
      ScratchFolder folder;
      if (c.before) c.before(folder);
      try {
        // An exception becomes a failure, and that case's after checks are skipped.
        TargetFile file(folder.File(c.name), temporary);
        exportAnimation(*run, kGeometry, {}, file);
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        continue;
      }
      c.after(folder);
      // The exact names afterwards, so no temporary may be left beside the file.
      EXPECT_EQ(folder.Names(), c.names);
    }
  }
}

// While a run is written, the unnamed file is in no folder; the hidden name fits the
// folder's longest name and never splits a character. Either goes when the target is
// dropped unwritten.
TEST(TargetFile, TheTemporaryFitsAndGoesUnwritten) {
  std::string wide;
  for (int i = 0; i < 125; ++i) wide += "å";
  // A short name, 255 ASCII bytes, and 255 bytes of two-byte characters. For the last two, a
  // hidden name must be made shorter than the target's name, and for the last it must not cut a
  // character in half.
  for (const std::string& name : {std::string("run.gif"), std::string(251, 'a') + ".gif", wide + "x.gif"}) {
    SCOPED_TRACE(name.size());
    ScratchFolder folder;
    {
      // Without a second argument TargetFile is unnamed: it has no temporary path, and the folder
      // stays empty while it lives.
      TargetFile unnamed(folder.File(name));
      EXPECT_TRUE(unnamed.unnamed());
      EXPECT_EQ(unnamed.temporaryPath(), "");
      EXPECT_TRUE(folder.Names().empty());
    }
    {
      // A named temporary shows as exactly one entry in the folder while the target lives.
      TargetFile named(folder.File(name), TargetFile::Temporary::Named);
      EXPECT_FALSE(named.unnamed());
      const std::vector<std::string> names = folder.Names();
      ASSERT_EQ(names.size(), 1u);
      const std::string& hidden = names.front();
      EXPECT_EQ(named.temporaryPath(), folder.File(hidden));
      EXPECT_EQ(hidden.front(), '.');
      EXPECT_LE(hidden.size(), 255u);
      EXPECT_TRUE(IsUtf8(hidden)) << hidden;
    }
    // Both targets were dropped without writing, and neither left anything in the folder.
    EXPECT_TRUE(folder.Names().empty());
  }
}

// Where a hidden name is needed, SIGINT, SIGTERM and SIGHUP remove it on their way to
// ending the program, in the middle of the frames; the old file stays whole. (An
// unnamed file needs nothing: the command line's tests end the real program with
// these and SIGKILL.)
TEST(TargetFile, ASignalWhileWritingTakesTheHiddenNameAlong) {
  const std::shared_ptr<const ComputedRun> run = SmallRun(kW, kH);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    ScratchFolder folder;
    const std::string path = folder.File("run.gif");
    std::ofstream(path) << "old";
    // The child writes one byte down this pipe at half way, so the parent signals only while the
    // hidden file and the old one are both present.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child runs the export and never returns into the test. Any way it ends on its own,
    // _exit(3), (2) or (0), fails the WIFSIGNALED check.
    if (child == 0) {
      close(ready[0]);
      try {
        TargetFile file(path, TargetFile::Temporary::Named);
        exportAnimation(*run, kGeometry, {}, file, [&](int64_t done, int64_t total) {
          if (done < total / 2 + 1) return;  // half way: the second pass writes
          const char half = 'h';
          if (write(ready[1], &half, 1) != 1) _exit(3);
          // Waits for the signal. Its handling is expected to remove the hidden file and end the
          // process by that same signal.
          for (;;) pause();
        });
      } catch (...) {
        _exit(2);
      }
      _exit(0);
    }
    // With its own write end closed, the parent's read returns 0 instead of blocking if the child
    // ends before half way.
    close(ready[1]);
    char half = 0;
    const bool halfWay = read(ready[0], &half, 1) == 1;
    close(ready[0]);
    if (halfWay) {
      EXPECT_EQ(folder.Names().size(), 2u) << "the old file and the one being written";
      kill(child, signal);
    }
    int status = 0;
    // The child is reaped before the half-way assertion, so a failed case leaves no child behind.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(halfWay) << "the child ended with " << status;
    // The process must end by the signal itself, not by an exit code.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"run.gif"});
    EXPECT_TRUE(Slurp(path) == "old");  // not printed: binary when it fails
  }
}

TEST(ExportFormat, ChosenByTheExtensionInAnyCase) {
  // The format comes from the last path component's extension, in any case. A folder's extension
  // does not count, and no extension or a different last extension gives nullopt.
  EXPECT_EQ(formatOfPath("a.gif"), AnimationFormat::Gif);
  EXPECT_EQ(formatOfPath("dir.mp4/A.GIF"), AnimationFormat::Gif);
  EXPECT_EQ(formatOfPath("b.Mp4"), AnimationFormat::Mp4);
  EXPECT_EQ(formatOfPath("gif"), std::nullopt);
  EXPECT_EQ(formatOfPath("c.mp4.txt"), std::nullopt);
}

}  // namespace
}  // namespace ondrova::exporting::test
