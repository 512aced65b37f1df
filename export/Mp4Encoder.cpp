// SPDX-License-Identifier: GPL-3.0-or-later
// H.264 in MP4 through FFmpeg's libraries: yuv420p at 20 frames a second, the index
// at the front of the file (so a browser starts playing before it has all of it).

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "export/EncoderLog.h"
#include "export/Encoders.h"
#include "export/ExportError.h"
#include "export/SystemErrorText.h"
#include "render/Theme.h"

namespace ondrova::exporting {

namespace {

constexpr TextSource kCannotWrite = translatable("Export", "MP4-filen kunde inte skrivas: %1");
// %1 the step that failed, %2 the libraries' own message.
constexpr TextSource kCannotWriteStep = translatable("Export", "MP4-filen kunde inte skrivas: %1: %2");
constexpr int kIoBufferSize = 1 << 16;

// Our open file as FFmpeg's I/O: positioned reads and writes at a position of its
// own, so that the second pass of "faststart" reads the file while it is written.
struct FileIo {
  int fd;
  int64_t position = 0;
  int error = 0;  // the first failed write's errno
};

#if LIBAVFORMAT_VERSION_MAJOR >= 61
using WriteBuffer = const uint8_t*;
#else
using WriteBuffer = uint8_t*;
#endif

int writeToFile(void* opaque, WriteBuffer bytes, int size) {
  FileIo& io = *static_cast<FileIo*>(opaque);
  int done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(io.fd, bytes + done, static_cast<size_t>(size - done), io.position);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (io.error == 0) io.error = errno;
      return AVERROR(errno);
    }
    done += static_cast<int>(n);
    io.position += n;
  }
  return size;
}

int readFromFile(void* opaque, uint8_t* bytes, int size) {
  FileIo& io = *static_cast<FileIo*>(opaque);
  for (;;) {
    const ssize_t n = ::pread(io.fd, bytes, static_cast<size_t>(size), io.position);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return AVERROR(errno);
    if (n == 0) return AVERROR_EOF;
    io.position += n;
    return static_cast<int>(n);
  }
}

int64_t seekInFile(void* opaque, int64_t offset, int whence) {
  FileIo& io = *static_cast<FileIo*>(opaque);
  struct stat st {};
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
      return ::fstat(io.fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : AVERROR(errno);
    case SEEK_SET:
      io.position = offset;
      return io.position;
    case SEEK_CUR:
      io.position += offset;
      return io.position;
    case SEEK_END:
      if (::fstat(io.fd, &st) != 0) return AVERROR(errno);
      io.position = st.st_size + offset;
      return io.position;
    default:
      return AVERROR(EINVAL);
  }
}

// A context on io; nothing when memory runs out. Freed by freeIo.
AVIOContext* makeIo(FileIo* io, bool write) {
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
  if (!buffer) return nullptr;
  AVIOContext* context = avio_alloc_context(buffer, kIoBufferSize, write ? 1 : 0, io, write ? nullptr : readFromFile,
                                            write ? writeToFile : nullptr, seekInFile);
  if (!context) av_free(buffer);
  return context;
}

void freeIo(AVIOContext*& context) {
  if (!context) return;
  av_freep(&context->buffer);
  avio_context_free(&context);
}

// The muxer opens its output again only to read it back for "faststart"; it gets a
// reader of the same file, whatever name it asks for.
int openAgain(AVFormatContext* format, AVIOContext** pb, const char*, int flags, AVDictionary**) {
  if (flags & AVIO_FLAG_WRITE) return AVERROR(EPERM);
  auto* reader = new (std::nothrow) FileIo{static_cast<FileIo*>(format->opaque)->fd};
  if (!reader) return AVERROR(ENOMEM);
  *pb = makeIo(reader, false);
  if (!*pb) {
    delete reader;
    return AVERROR(ENOMEM);
  }
  return 0;
}

int closeAgain(AVFormatContext*, AVIOContext* pb) {
  delete static_cast<FileIo*>(pb->opaque);
  freeIo(pb);
  return 0;
}

struct Resources {
  const EncoderLog* log = nullptr;
  FileIo io;
  AVIOContext* output_io = nullptr;
  AVFormatContext* output = nullptr;
  AVCodecContext* encoder = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  ~Resources() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    avformat_free_context(output);
    freeIo(output_io);
  }
};

// An error of the libraries: memory is "Out of memory" as everywhere, also where only
// the encoder's log says so (x264 returns a generic error); a failed write says why
// the file could not be written.
[[noreturn]] void fail(const Resources& r, TextSource what, int code) {
  if (code == AVERROR(ENOMEM)) throw std::bad_alloc();
  if (r.io.error != 0) throw ExportError(userText(kCannotWrite, {systemErrorText(r.io.error)}));
  if (r.log && r.log->allocationFailed()) throw std::bad_alloc();
  // A system error the library passes on is said in our words, as the file's are.
  if (code < 0 && code > -4096) throw ExportError(userText(kCannotWriteStep, {userText(what), systemErrorText(-code)}));
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  throw ExportError(userText(kCannotWriteStep, {userText(what), literalText(text)}));
}

void check(const Resources& r, int code, TextSource what) {
  if (code < 0) fail(r, what, code);
}

// Moves every packet the encoder has ready into the file.
void drain(Resources& r, AVStream* stream) {
  for (;;) {
    const int got = avcodec_receive_packet(r.encoder, r.packet);
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
    check(r, got, translatable("Export", "kodning"));
    av_packet_rescale_ts(r.packet, r.encoder->time_base, stream->time_base);
    r.packet->stream_index = stream->index;
    check(r, av_interleaved_write_frame(r.output, r.packet), translatable("Export", "skrivning"));
  }
}

}  // namespace

void writeMp4(FrameRenderer& frames, int fd, const ExportProgress& progress) {
  const int32_t W = frames.width();
  const int32_t H = frames.height();
  // 4:2:0 needs even sides; an odd side gets one black row or column more.
  const int32_t evenWidth = W + (W & 1);
  const int32_t evenHeight = H + (H & 1);
  const int32_t N = frames.frameCount();

  // The libraries' own log would only repeat on standard error what the error says.
  // It outlives the resources: the encoder's threads end when they are freed.
  const EncoderLog log;
  Resources r;
  r.log = &log;
  r.io.fd = fd;
  check(r, avformat_alloc_output_context2(&r.output, nullptr, "mp4", nullptr), translatable("Export", "MP4-formatet"));
  r.output_io = makeIo(&r.io, true);
  if (!r.output_io) throw std::bad_alloc();
  r.output->pb = r.output_io;
  r.output->flags |= AVFMT_FLAG_CUSTOM_IO;
  r.output->opaque = &r.io;
  r.output->io_open = openAgain;
  r.output->io_close2 = closeAgain;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_H264);
  if (!codec)
    throw ExportError(userText(kCannotWrite, {userText(translatable("Export", "ingen H.264-kodare finns"))}));
  AVStream* stream = avformat_new_stream(r.output, nullptr);
  if (!stream) throw std::bad_alloc();
  r.encoder = avcodec_alloc_context3(codec);
  if (!r.encoder) throw std::bad_alloc();

  r.encoder->width = evenWidth;
  r.encoder->height = evenHeight;
  r.encoder->time_base = AVRational{1, kFramesPerSecond};
  r.encoder->framerate = AVRational{kFramesPerSecond, 1};
  r.encoder->pix_fmt = AV_PIX_FMT_YUV420P;
  r.encoder->gop_size = 2 * kFramesPerSecond;
  // What swscale produces: BT.601 in the limited range.
  r.encoder->colorspace = AVCOL_SPC_SMPTE170M;
  r.encoder->color_range = AVCOL_RANGE_MPEG;
  if (r.output->oformat->flags & AVFMT_GLOBALHEADER) r.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  // Thin lines on black: a fast preset keeps them sharp enough at a fraction of the
  // time of the default one. The main profile plays in every common browser.
  av_opt_set(r.encoder->priv_data, "preset", "veryfast", 0);
  av_opt_set(r.encoder->priv_data, "profile", "main", 0);
  // x264 makes its threads as it opens and says nothing when one cannot be made: a
  // generic failure while the system refused memory (errno, cleared before) is a
  // thread's stack that did not fit.
  errno = 0;
  const int opened = avcodec_open2(r.encoder, codec, nullptr);
  if (opened == AVERROR_EXTERNAL && errno == ENOMEM) throw std::bad_alloc();
  check(r, opened, translatable("Export", "H.264-kodaren"));
  check(r, avcodec_parameters_from_context(stream->codecpar, r.encoder), translatable("Export", "H.264-kodaren"));
  stream->time_base = r.encoder->time_base;
  stream->avg_frame_rate = r.encoder->framerate;

  AVDictionary* options = nullptr;
  av_dict_set(&options, "movflags", "+faststart", 0);
  const int header = avformat_write_header(r.output, &options);
  av_dict_free(&options);
  check(r, header, translatable("Export", "filhuvudet"));

  r.frame = av_frame_alloc();
  r.packet = av_packet_alloc();
  if (!r.frame || !r.packet) throw std::bad_alloc();
  r.frame->format = AV_PIX_FMT_YUV420P;
  r.frame->width = evenWidth;
  r.frame->height = evenHeight;
  check(r, av_frame_get_buffer(r.frame, 0), translatable("Export", "bildminnet"));

  // The pixels are 0xFFRRGGBB words: B, G, R, A in memory.
  r.scaler = sws_getContext(evenWidth, evenHeight, AV_PIX_FMT_BGRA, evenWidth, evenHeight, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!r.scaler)
    throw ExportError(userText(kCannotWrite, {userText(translatable("Export", "färgomvandlingen kunde inte skapas"))}));
  std::vector<uint32_t> padded;
  if (evenWidth != W || evenHeight != H) padded.assign(static_cast<size_t>(evenWidth) * evenHeight, render::colours().background);

  for (int32_t f = 0; f < N; ++f) {
    frames.draw(f);
    const uint8_t* source[4] = {};
    int sourceStride[4] = {};
    if (padded.empty()) {
      source[0] = reinterpret_cast<const uint8_t*>(frames.row(0));
      sourceStride[0] = H > 1 ? static_cast<int>(reinterpret_cast<const uint8_t*>(frames.row(1)) - source[0]) : W * 4;
    } else {
      for (int32_t y = 0; y < H; ++y)
        std::memcpy(padded.data() + static_cast<size_t>(y) * evenWidth, frames.row(y), static_cast<size_t>(W) * 4);
      source[0] = reinterpret_cast<const uint8_t*>(padded.data());
      sourceStride[0] = evenWidth * 4;
    }
    check(r, av_frame_make_writable(r.frame), translatable("Export", "bildminnet"));
    sws_scale(r.scaler, source, sourceStride, 0, evenHeight, r.frame->data, r.frame->linesize);
    r.frame->pts = f;
    check(r, avcodec_send_frame(r.encoder, r.frame), translatable("Export", "kodning"));
    drain(r, stream);
    if (progress) progress(f + 1, N);
  }
  check(r, avcodec_send_frame(r.encoder, nullptr), translatable("Export", "kodning"));
  drain(r, stream);
  check(r, av_write_trailer(r.output), translatable("Export", "filslutet"));
  avio_flush(r.output_io);
  check(r, r.output_io->error, translatable("Export", "filen"));
  if (r.io.error != 0) fail(r, translatable("Export", "filen"), AVERROR(r.io.error));
}

}  // namespace ondrova::exporting
