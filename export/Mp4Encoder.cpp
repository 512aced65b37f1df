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

#include <cstring>
#include <string>
#include <vector>

#include "export/Encoders.h"
#include "export/ExportError.h"
#include "model/ModelError.h"

namespace ondrova::exporting {

namespace {

constexpr const char* kCannotWrite = "MP4-filen kunde inte skrivas: ";

[[noreturn]] void Fail(const std::string& what, int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  throw ExportError(std::string(kCannotWrite) + what + ": " + text);
}

ExportError OutOfMemory() { return ExportError(std::string(kCannotWrite) + kOutOfMemoryText); }

void Check(int code, const char* what) {
  if (code < 0) Fail(what, code);
}

struct Resources {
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
    if (output) {
      if (output->pb) avio_closep(&output->pb);
      avformat_free_context(output);
    }
  }
};

// Moves every packet the encoder has ready into the file.
void Drain(Resources& r, AVStream* stream) {
  for (;;) {
    const int got = avcodec_receive_packet(r.encoder, r.packet);
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
    Check(got, "kodning");
    av_packet_rescale_ts(r.packet, r.encoder->time_base, stream->time_base);
    r.packet->stream_index = stream->index;
    Check(av_interleaved_write_frame(r.output, r.packet), "skrivning");
  }
}

}  // namespace

void WriteMp4(FrameRenderer& frames, const std::string& path, const ExportProgress& progress) {
  const int32_t W = frames.Width();
  const int32_t H = frames.Height();
  // 4:2:0 needs even sides; an odd side gets one black row or column more.
  const int32_t EW = W + (W & 1);
  const int32_t EH = H + (H & 1);
  const int32_t N = frames.FrameCount();

  // The libraries' own log would only repeat on standard error what the error says.
  av_log_set_level(AV_LOG_QUIET);
  Resources r;
  // The name is needed again at the end, to move the index to the front.
  Check(avformat_alloc_output_context2(&r.output, nullptr, "mp4", path.c_str()), "MP4-formatet");
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_H264);
  if (!codec) throw ExportError("MP4-filen kunde inte skrivas: ingen H.264-kodare finns");
  AVStream* stream = avformat_new_stream(r.output, nullptr);
  if (!stream) throw OutOfMemory();
  r.encoder = avcodec_alloc_context3(codec);
  if (!r.encoder) throw OutOfMemory();

  r.encoder->width = EW;
  r.encoder->height = EH;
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
  Check(avcodec_open2(r.encoder, codec, nullptr), "H.264-kodaren");
  Check(avcodec_parameters_from_context(stream->codecpar, r.encoder), "H.264-kodaren");
  stream->time_base = r.encoder->time_base;
  stream->avg_frame_rate = r.encoder->framerate;

  Check(avio_open(&r.output->pb, path.c_str(), AVIO_FLAG_WRITE), "filen");
  AVDictionary* options = nullptr;
  av_dict_set(&options, "movflags", "+faststart", 0);
  const int header = avformat_write_header(r.output, &options);
  av_dict_free(&options);
  Check(header, "filhuvudet");

  r.frame = av_frame_alloc();
  r.packet = av_packet_alloc();
  if (!r.frame || !r.packet) throw OutOfMemory();
  r.frame->format = AV_PIX_FMT_YUV420P;
  r.frame->width = EW;
  r.frame->height = EH;
  Check(av_frame_get_buffer(r.frame, 0), "bildminnet");

  // The pixels are 0xFFRRGGBB words: B, G, R, A in memory.
  r.scaler = sws_getContext(EW, EH, AV_PIX_FMT_BGRA, EW, EH, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!r.scaler) throw ExportError("MP4-filen kunde inte skrivas: färgomvandlingen kunde inte skapas");
  std::vector<uint32_t> padded;
  if (EW != W || EH != H) padded.assign(static_cast<size_t>(EW) * EH, 0xFF000000u);

  for (int32_t f = 0; f < N; ++f) {
    frames.Draw(f);
    const uint8_t* source[4] = {};
    int sourceStride[4] = {};
    if (padded.empty()) {
      source[0] = reinterpret_cast<const uint8_t*>(frames.Row(0));
      sourceStride[0] = H > 1 ? static_cast<int>(reinterpret_cast<const uint8_t*>(frames.Row(1)) - source[0]) : W * 4;
    } else {
      for (int32_t y = 0; y < H; ++y)
        std::memcpy(padded.data() + static_cast<size_t>(y) * EW, frames.Row(y), static_cast<size_t>(W) * 4);
      source[0] = reinterpret_cast<const uint8_t*>(padded.data());
      sourceStride[0] = EW * 4;
    }
    Check(av_frame_make_writable(r.frame), "bildminnet");
    sws_scale(r.scaler, source, sourceStride, 0, EH, r.frame->data, r.frame->linesize);
    r.frame->pts = f;
    Check(avcodec_send_frame(r.encoder, r.frame), "kodning");
    Drain(r, stream);
    if (progress) progress(f + 1, N);
  }
  Check(avcodec_send_frame(r.encoder, nullptr), "kodning");
  Drain(r, stream);
  Check(av_write_trailer(r.output), "filslutet");
  Check(avio_closep(&r.output->pb), "filen");
}

}  // namespace ondrova::exporting
