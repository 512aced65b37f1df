// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/MeasurementFile.h"

#include <unistd.h>

#include <cerrno>

#include "export/ExportError.h"
#include "export/SystemErrorText.h"

namespace ondrova::exporting {

void writeWholeFile(TargetFile& file, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(file.fd(), bytes.data() + done, bytes.size() - done);
    // A signal before anything is written gives EINTR; the same piece is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw ExportError(cannotWriteText(file.path(), systemErrorText(errno)));
    // A short write advances done by the bytes actually written, and the loop resumes from there.
    done += static_cast<size_t>(n);
  }
  // Reached only when every byte is written; any error above throws past it, so a partial write is
  // never committed.
  file.commit();
}

void saveWholeFile(const std::string& path, const std::string& bytes) {
  TargetFile file(path);
  writeWholeFile(file, bytes);
}

}  // namespace ondrova::exporting
