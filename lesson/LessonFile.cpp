// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson/LessonFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "export/ExportError.h"
#include "export/TargetFile.h"

namespace ondrova {

namespace {

// Turns an errno value into the system's own message, passed on as literal text and not
// translated.
UserText systemError(int error) { return literalText(std::strerror(error)); }

}  // namespace

Lesson readLessonFile(const std::string& path, std::vector<UserText>* warnings) {
  // Builds the one error both open and read failures throw: the path as the caller gave it, then
  // the system message.
  const auto refuse = [&path](int error) {
    return LessonError(userText(translatable("Lesson", "%1: kan inte läsas: %2"), {outsideText(path), systemError(error)}));
  };
  // Not blocking on a FIFO or a device someone named as a lesson; a folder fails on read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw refuse(errno);
  std::string bytes;
  int error = 0;
  char buffer[65536];
  // Reading stops once the bytes held exceed kMaxLessonBytes, so an oversized file is never read
  // to its end.
  while (bytes.size() <= kMaxLessonBytes) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A read interrupted by a signal is retried and does not end the loop.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // errno is saved here because the close below could overwrite it.
      error = errno;
      break;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  // The error is thrown only after close, so a failing read never leaves the descriptor open.
  if (error != 0) throw refuse(error);
  return readLesson(bytes, path, warnings);
}

void saveLessonFile(const Lesson& lesson, const std::string& path) {
  const std::string bytes = writeLesson(lesson);  // refused before the file is touched
  exporting::TargetFile file(path);
  size_t done = 0;
  while (done < bytes.size()) {
    // A short write is not an error: the loop resumes at done until every byte is out.
    const ssize_t n = ::write(file.fd(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw exporting::ExportError(exporting::cannotWriteText(path, systemError(errno)));
    done += static_cast<size_t>(n);
  }
  // Reached only once every byte is written; any throw above skips the commit.
  file.commit();
}

}  // namespace ondrova
