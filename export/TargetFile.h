// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file a run is saved to, for the window and the command line alike. It is opened
// before any work, so that a name that cannot be written is refused at once, and the
// run goes to it whole or not at all:
// - the run is written to a file without a name (O_TMPFILE), which the system removes
//   by itself if the program ends early (Ctrl+C, SIGTERM, SIGKILL, a crash); where the
//   file system cannot do that, to a hidden name beside the target that is removed on
//   any failure and on SIGINT, SIGTERM and SIGHUP;
// - only when it is complete does it take the target's place, in one step (rename);
//   an existing file stays whole until then, and the new one gets its mode (and its
//   owner and group where we may set them);
// - a symbolic link is written through: the link stays, the file it names gets the run;
// - a path is a path: no part of it is read as anything else.

#include <sys/types.h>

#include <string>

#include "model/UserText.h"

namespace ondrova::exporting {

// "Kan inte skriva PATH: reason", the refusal of a file that cannot be written.
UserText cannotWriteText(const std::string& path, UserText reason);

class TargetFile {
 public:
  // Named is what a file system without O_TMPFILE gets; tests ask for it directly.
  enum class Temporary { Unnamed, Named };

  // Raises ExportError "Kan inte skriva PATH: reason" when the folder is missing, is
  // not a folder or takes no new file, when the name is a folder or no regular file,
  // or when the file may not be replaced (immutable, append-only, another user's in a
  // sticky folder).
  explicit TargetFile(std::string path, Temporary temporary = Temporary::Unnamed);
  // Not committed: nothing is left behind and the target is as it was.
  ~TargetFile();
  TargetFile(const TargetFile&) = delete;
  TargetFile& operator=(const TargetFile&) = delete;

  // Open for reading and writing, at offset 0.
  int fd() const { return fd_.value; }
  // The name as given: the format and the messages go by it.
  const std::string& path() const { return path_; }
  // The file that gets the run: Path, or where its symbolic links lead.
  const std::string& target() const { return target_; }
  // Whether the run is being written to a file without a name.
  bool unnamed() const { return unnamed_; }
  // The hidden name beside the target while one exists, else empty.
  std::string temporaryPath() const;

  // Makes the file durable, gives it the replaced file's mode and owner, and puts it
  // in the target's place. Raises ExportError; the target is then as it was.
  void commit();

 private:
  void openNamed(mode_t mode);
  void linkIn();
  template <class Make>
  void takeHiddenName(Make&& make);
  void removeTemporaryName();
  [[noreturn]] void refuse(int error) const;

  // Closed with its owner, also when the constructor gives up half way.
  struct Descriptor {
    int value = -1;
    ~Descriptor();
    int release();
  };

  std::string path_;
  std::string target_;
  std::string folder_;
  std::string name_;
  Descriptor folderFd_;
  Descriptor fd_;
  bool unnamed_ = false;
  std::string temporaryName_;  // in the folder, while it exists
  bool replaces_ = false;      // a file of that name exists
  mode_t mode_ = 0;
  uid_t owner_ = 0;
  gid_t group_ = 0;
  bool committed_ = false;
};

}  // namespace ondrova::exporting
