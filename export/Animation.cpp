// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/Animation.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "export/Encoders.h"
#include "export/ExportError.h"
#include "export/FrameRenderer.h"

namespace ondrova::exporting {

namespace {

std::string SystemErrorText(const std::string& what, const std::string& path, int error) {
  return what + " " + path + ": " + std::strerror(error);
}

// A new file beside the target, renamed over it by Commit; removed when dropped
// uncommitted, so a failed export leaves nothing behind.
class TempFile {
 public:
  explicit TempFile(const std::string& target) : target_(target) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
      char suffix[24];
      std::snprintf(suffix, sizeof suffix, ".%012llx.tmp",
                    static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
      path_ = target + suffix;
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) return;
      if (errno != EEXIST) throw ExportError(SystemErrorText("Kan inte skriva", target, errno));
    }
    throw ExportError(SystemErrorText("Kan inte skriva", target, EEXIST));
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }

  // Durable first, then in place of the target in one step.
  void Commit() {
    if (::fsync(fd_) != 0) throw ExportError(SystemErrorText("Kan inte skriva", target_, errno));
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) throw ExportError(SystemErrorText("Kan inte skriva", target_, errno));
    if (::rename(path_.c_str(), target_.c_str()) != 0)
      throw ExportError(SystemErrorText("Kan inte skriva", target_, errno));
    committed_ = true;
  }

 private:
  std::string target_;
  std::string path_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace

void ExportAnimation(SimulationState& run, const render::FrameGeometry& geometry, const std::string& path,
                     const ExportProgress& progress) {
  const std::optional<AnimationFormat> format = FormatOfPath(path);
  if (!format) throw ExportError(kUnknownFormatText);
  FrameRenderer frames(run, geometry);
  if (frames.FrameCount() < 1) throw ExportError(kTooFewFramesText);

  TempFile file(path);
  if (*format == AnimationFormat::Gif)
    WriteGif(frames, file.Fd(), progress);
  else
    WriteMp4(frames, file.Path(), progress);
  file.Commit();
}

}  // namespace ondrova::exporting
