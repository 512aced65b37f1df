// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/TargetFile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

#include "export/ExportError.h"
#include "export/SystemErrorText.h"

namespace ondrova::exporting {

UserText cannotWriteText(const std::string& path, UserText reason) {
  return userText(translatable("Export", "Kan inte skriva %1: %2"), {outsideText(path), std::move(reason)});
}

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void refusePath(const std::string& path, UserText reason) {
  throw ExportError(cannotWriteText(path, std::move(reason)));
}

[[noreturn]] void refusePath(const std::string& path, int error) { refusePath(path, systemErrorText(error)); }

// The name the links from path end at; it need not exist (a new file, or a link to
// one that is still to be made). A missing folder is left to the folder's check.
std::string followLinks(const std::string& path) {
  std::string at = path;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) {
      if (errno == ENOENT) return at;
      refusePath(path, errno);
    }
    if (!S_ISLNK(st.st_mode)) return at;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
    ssize_t n = 0;
    for (;;) {
      n = ::readlink(at.c_str(), link.data(), link.size());
      if (n < 0) refusePath(path, errno);
      if (static_cast<size_t>(n) < link.size()) break;
      link.resize(link.size() * 2);  // the link changed meanwhile: read it whole
    }
    link.resize(static_cast<size_t>(n));
    if (link.empty()) refusePath(path, ENOENT);
    if (link.front() == '/' || at.find('/') == std::string::npos) {
      at = link;
    } else {
      const std::string folder = folderOf(at);
      at = (folder == "/" ? "" : folder) + "/" + link;
    }
  }
  refusePath(path, ELOOP);
}

uint32_t randomNumber() {
  static thread_local std::mt19937 random{std::random_device{}()};
  return static_cast<uint32_t>(random());
}

// A hidden name beside the target, ".NAME.1a2b3c4d.tmp", cut so that it fits the
// folder's longest name: a target of 255 bytes has a temporary of 255 bytes at most.
// A cut never splits a UTF-8 character.
std::string hiddenName(const std::string& target, long nameMax) {
  char tail[16];
  std::snprintf(tail, sizeof tail, ".%08x.tmp", randomNumber());
  const size_t longest = static_cast<size_t>(nameMax > 0 && nameMax < NAME_MAX ? nameMax : NAME_MAX);
  const size_t fixed = 1 + std::strlen(tail);
  size_t keep = std::min(target.size(), longest > fixed ? longest - fixed : 0);
  while (keep > 0 && keep < target.size() && (static_cast<unsigned char>(target[keep]) & 0xC0) == 0x80) --keep;
  std::string hidden(1, '.');
  hidden.append(target, 0, keep);
  hidden.append(tail);
  return hidden;
}

// The hidden name to remove when SIGINT, SIGTERM or SIGHUP ends the program. One at
// a time (the window saves one run at a time); a signal that is ignored stays ignored.
namespace on_signal {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr size_t kCount = sizeof kSignals / sizeof kSignals[0];
std::atomic<bool> inUse{false};
volatile sig_atomic_t armed = 0;
int folderFd = -1;
char name[NAME_MAX + 1];
struct sigaction previous[kCount];
bool installed[kCount];

extern "C" void removeAndRaise(int signal) {
  const int savedErrno = errno;
  if (armed) ::unlinkat(folderFd, name, 0);
  armed = 0;
  // Then what the signal would have done without us: usually the end of the program.
  for (size_t i = 0; i < kCount; ++i)
    if (kSignals[i] == signal) ::sigaction(signal, &previous[i], nullptr);
  ::raise(signal);
  errno = savedErrno;
}

bool arm(int folder, const std::string& hidden) {
  bool expected = false;
  if (hidden.size() > NAME_MAX || !inUse.compare_exchange_strong(expected, true)) return false;
  folderFd = folder;
  std::memcpy(name, hidden.c_str(), hidden.size() + 1);
  armed = 1;
  for (size_t i = 0; i < kCount; ++i) {
    installed[i] = false;
    struct sigaction current {};
    if (::sigaction(kSignals[i], nullptr, &current) != 0) continue;
    if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) continue;
    struct sigaction ours {};
    ours.sa_handler = removeAndRaise;
    sigemptyset(&ours.sa_mask);
    installed[i] = ::sigaction(kSignals[i], &ours, &previous[i]) == 0;
  }
  return true;
}

void disarm() {
  armed = 0;
  for (size_t i = 0; i < kCount; ++i)
    if (installed[i]) ::sigaction(kSignals[i], &previous[i], nullptr);
  inUse.store(false);
}

}  // namespace on_signal

}  // namespace

TargetFile::Descriptor::~Descriptor() {
  if (value >= 0) ::close(value);
}

int TargetFile::Descriptor::release() {
  const int v = value;
  value = -1;
  return v;
}

TargetFile::TargetFile(std::string path, Temporary temporary) : path_(std::move(path)) {
  if (path_.empty()) refuse(ENOENT);
  target_ = followLinks(path_);
  folder_ = folderOf(target_);
  name_ = nameOf(target_);
  if (name_.empty() || name_ == "." || name_ == "..") refuse(EISDIR);

  folderFd_.value = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_.value < 0) refuse(errno);
  struct stat folder {};
  if (::fstat(folderFd_.value, &folder) != 0) refuse(errno);

  struct stat st {};
  if (::fstatat(folderFd_.value, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(st.st_mode)) refuse(EISDIR);
    if (!S_ISREG(st.st_mode)) refusePath(path_, userText(translatable("Export", "det är ingen vanlig fil")));
    replaces_ = true;
    mode_ = st.st_mode;
    owner_ = st.st_uid;
    group_ = st.st_gid;
    // Refused now rather than by the rename at the end, after all the work.
    const int old = ::openat(folderFd_.value, name_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (old >= 0) {
      int flags = 0;
      const bool known = ::ioctl(old, FS_IOC_GETFLAGS, &flags) == 0;
      ::close(old);
      if (known && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL))) refuse(EPERM);
    }
    const uid_t me = ::geteuid();
    if ((folder.st_mode & S_ISVTX) && me != 0 && st.st_uid != me && folder.st_uid != me) refuse(EPERM);
  } else if (errno != ENOENT) {
    refuse(errno);
  }

  // A file that replaces another stays private until it has the other's mode; a new
  // one is made with the user's umask.
  const mode_t mode = replaces_ ? 0600 : 0666;
  if (temporary == Temporary::Unnamed) {
    fd_.value = ::openat(folderFd_.value, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd_.value >= 0) {
      // Linked in through /proc; without it only a privileged process can link a
      // descriptor, so the others take a name from the start.
      char proc[40];
      std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd_.value);
      if (::access(proc, F_OK) == 0 || ::geteuid() == 0) {
        unnamed_ = true;
        return;
      }
      ::close(fd_.release());
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      // The file system can make unnamed files, but not here: the folder's own refusal.
      refuse(errno);
    }
  }
  openNamed(mode);
}

TargetFile::~TargetFile() { removeTemporaryName(); }

std::string TargetFile::temporaryPath() const {
  if (temporaryName_.empty()) return {};
  return (folder_ == "/" ? "" : folder_) + "/" + temporaryName_;
}

void TargetFile::refuse(int error) const { refusePath(path_, error); }

// Tries hidden names until make(name) succeeds (0) or fails with anything but EEXIST;
// the name made is kept, to be removed on a signal or when the file is dropped.
template <class Make>
void TargetFile::takeHiddenName(Make&& make) {
  constexpr int kAttempts = 100;
  const long nameMax = ::fpathconf(folderFd_.value, _PC_NAME_MAX);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string hidden = hiddenName(name_, nameMax);
    if (make(hidden) == 0) {
      temporaryName_ = hidden;
      on_signal::arm(folderFd_.value, temporaryName_);
      return;
    }
    if (errno != EEXIST) refuse(errno);
  }
  refuse(EEXIST);
}

void TargetFile::openNamed(mode_t mode) {
  takeHiddenName([&](const std::string& hidden) {
    fd_.value = ::openat(folderFd_.value, hidden.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    return fd_.value >= 0 ? 0 : -1;
  });
}

// The unnamed file gets a hidden name for the moment of the rename: a link cannot
// replace an existing name.
void TargetFile::linkIn() {
  char proc[40];
  std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd_.value);
  takeHiddenName([&](const std::string& hidden) {
    int linked = ::linkat(AT_FDCWD, proc, folderFd_.value, hidden.c_str(), AT_SYMLINK_FOLLOW);
    if (linked != 0 && errno == ENOENT) linked = ::linkat(fd_.value, "", folderFd_.value, hidden.c_str(), AT_EMPTY_PATH);
    return linked;
  });
}

void TargetFile::removeTemporaryName() {
  if (temporaryName_.empty()) return;
  ::unlinkat(folderFd_.value, temporaryName_.c_str(), 0);
  on_signal::disarm();
  temporaryName_.clear();
}

void TargetFile::commit() {
  if (committed_ || fd_.value < 0) refuse(EBADF);
  if (::fsync(fd_.value) != 0) refuse(errno);
  if (replaces_) {
    // Owner and group first: a change of owner clears the set-id bits again.
    bool sameOwner = ::fchown(fd_.value, owner_, group_) == 0;
    if (!sameOwner) sameOwner = ::fchown(fd_.value, static_cast<uid_t>(-1), group_) == 0 && owner_ == ::geteuid();
    if (::fchmod(fd_.value, mode_ & (sameOwner ? 07777 : 0777)) != 0) refuse(errno);
  }
  if (unnamed_) linkIn();
  const int closed = ::close(fd_.release());
  if (closed != 0) refuse(errno);
  if (::renameat(folderFd_.value, temporaryName_.c_str(), folderFd_.value, name_.c_str()) != 0) refuse(errno);
  on_signal::disarm();
  temporaryName_.clear();
  committed_ = true;
  // The rename itself made durable, where the folder can be opened for it.
  const int folder = ::openat(folderFd_.value, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

}  // namespace ondrova::exporting
