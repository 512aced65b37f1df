// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: its parsing in process, and the real binary run without a display
// for its messages, exit codes and files.

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cwchar>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <optional>
#include <thread>

#include "cli/CommandLine.h"
#include "export/Animation.h"
#include "model/RunNotes.h"
#include "tests/export/ExportSupport.h"

namespace ondrova::test {
namespace {

using exporting::test::ScratchFolder;

std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Outcome {
  int code;
  std::string out, err;
};

// The binary in folder, with no display and the given locale; its output files are
// kept outside the folder so that the folder holds only what the program wrote.
Outcome RunBinary(const ScratchFolder& folder, const std::vector<std::string>& args, const char* locale = "C") {
  static ScratchFolder outputs;
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "text" + std::string.
  std::string command = "cd ";
  command += Quoted(folder.path().string());
  command += " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=";
  command += locale;
  command += " ";
  command += Quoted(ONDROVA_BINARY);
  for (const std::string& a : args) {
    command += ' ';
    command += Quoted(a);
  }
  command += " >";
  command += Quoted(outputs.File("out"));
  command += " 2>";
  command += Quoted(outputs.File("err"));
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(outputs.File("out")), Slurp(outputs.File("err"))};
}

// The binary started in folder, as RunBinary runs it, in a child of our own: with more
// of the environment, and a limit on its address space (0: none), as `ulimit -v` sets it.
class Started {
 public:
  Started(const ScratchFolder& folder, const std::vector<std::string>& args, rlim_t addressSpace = 0,
          const std::vector<std::string>& environment = {}) {
    // All that the child needs is made before the fork.
    std::vector<std::string> env = {"LC_ALL=C"};
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      bool ours = false;
      for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "LC_ALL="})
        ours = ours || entry.starts_with(name);
      for (const std::string& given : environment)  // given here: not inherited
        ours = ours || entry.starts_with(given.substr(0, given.find('=') + 1));
      if (!ours) env.push_back(entry);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<std::string> argv = {ONDROVA_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp, envp;
    for (std::string& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string where = folder.path().string();
    const std::string out = outputs_.File("out"), err = outputs_.File("err");
    pid_ = fork();
    if (pid_ == 0) {
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 || chdir(where.c_str()) != 0) _exit(126);
      if (addressSpace != 0) {
        const rlimit limit{addressSpace, addressSpace};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
      }
      execve(argp[0], argp.data(), envp.data());
      _exit(126);
    }
  }
  ~Started() {
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      Wait();
    }
  }

  pid_t Pid() const { return pid_; }
  // The exit status as waitpid gives it, and what the program wrote.
  int Wait() {
    if (!waited_) waitpid(pid_, &status_, 0);
    waited_ = true;
    return status_;
  }
  std::string Out() const { return Slurp(outputs_.File("out")); }
  std::string Err() const { return Slurp(outputs_.File("err")); }

 private:
  ScratchFolder outputs_;
  pid_t pid_ = -1;
  int status_ = 0;
  bool waited_ = false;
};

const std::vector<std::string> kSmall = {"--size", "64x48", "--duration", "1"};

std::vector<std::string> Export(const std::string& file, std::vector<std::string> more) {
  std::vector<std::string> args = {"--export", file};
  args.insert(args.end(), kSmall.begin(), kSmall.end());
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(CommandLineBinary, ErrorsAreOneLineWithTheirExitCodeAndLeaveNoFile) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string message;  // the whole of standard error, or its start when it ends in "..."
  };
  const std::string usage = ". Se ondrova --help.\n";
  const Case cases[] = {
      {Export("a.gif", {"--speed", "2"}), 2, "ondrova: okänd flagga: --speed" + usage},
      {{"--kmin", "6"}, 2, "ondrova: --export FIL saknas" + usage},
      {Export("a.gif", {"--kmin"}), 2, "ondrova: --kmin saknar värde" + usage},
      {Export("a.gif", {"--kmin", "sex"}), 2, "ondrova: --kmin: \"sex\" är inget tal" + usage},
      {Export("a.gif", {"--prop", "1,5"}), 2, "ondrova: --prop: \"1,5\" är inget tal" + usage},
      {Export("a.gif", {"--waves", "50x"}), 2, "ondrova: --waves: \"50x\" är inget tal" + usage},
      {Export("a.gif", {"--size", "15x48"}), 2, "ondrova: --size: \"15x48\" ska vara BxH, båda mellan 16 och 7680" + usage},
      {Export("a.gif", {"--size", "64x7681"}), 2, "ondrova: --size: \"64x7681\" ska vara BxH, båda mellan 16 och 7680" + usage},
      {Export("a.gif", {"--size", "64*48"}), 2, "ondrova: --size: \"64*48\" ska vara BxH, båda mellan 16 och 7680" + usage},
      {Export("a.gif", {"--linear", "--quadratic"}), 2, "ondrova: --linear och --quadratic kan inte väljas båda" + usage},
      {Export("a.gif", {"--dispersion", "capillary", "--linear"}), 2,
       "ondrova: --linear och --dispersion capillary kan inte väljas båda" + usage},
      {Export("a.gif", {"--dispersion", "deep water"}), 2,
       "ondrova: --dispersion: \"deep water\" ska vara linear, quadratic, deep-water eller capillary" + usage},
      {Export("a.gif", {"--deep-water"}), 2, "ondrova: okänd flagga: --deep-water" + usage},
      {Export("a.gif", {"--dispersion", "deep-water", "--prop", "-9.81"}), 2,
       "ondrova: Dispersionsrelationen Djupt vatten, ω = √(c·|k|), saknar reellt värde för en negativ "
       "proportionalitetskonstant c: roten ur ett negativt tal. Välj en konstant som inte är negativ" + usage},
      {Export("a.gif", {"--dispersion=capillary", "--prop", "-1"}), 2,
       "ondrova: Dispersionsrelationen Kapillär, ω = √(c·|k|³), saknar reellt värde för en negativ "
       "proportionalitetskonstant c: roten ur ett negativt tal. Välj en konstant som inte är negativ" + usage},
      {Export("a.gif", {"--dispersion", "deep-water", "--kmin", "-7"}), 2,
       "ondrova: Dispersionsrelationen Djupt vatten, ω = √(c·|k|), ger oändlig fas- och grupphastighet vid "
       "mittvågtalet k0 = (Min + Max) / 2 = 0. Välj Min och Max så att k0 inte är 0" + usage},

      {Export("a.gif", {"--amplitudes", "Gauss"}), 2, "ondrova: --amplitudes: \"Gauss\" ska vara equal, lika, gauss eller gaussiska" + usage},
      {Export("a.gif", {"--amplitudes"}), 2, "ondrova: --amplitudes saknar värde" + usage},
      {Export("a.webm", {}), 2, std::string("ondrova: ") + exporting::kUnknownFormatText.source + usage},
      {Export("a.gif", {"--resolution", "0.0"}), 1, "ondrova: Floating point division by zero.\n"},
      {Export("a.gif", {"--waves", "0.0"}), 1, "ondrova: Floating point division by zero.\n"},
      {Export("a.gif", {"--waves", "0"}), 1, "ondrova: --waves 0: panelen läser inte en ensam nolla eller en tom text, utan behåller det förra värdet; skriv värdet du menar.\n"},
      {Export("a.gif", {"--kmin", "1e4900"}), 1, "ondrova: Floating point overflow.\n"},
      {Export("a.mp4", {"--waves", "1e9"}), 1, "ondrova: Varje summa över vågtalen skulle få omkring 1\u00A0000\u00A0000\u00A0000 termer..."},
      {Export("a.gif", {"--duration", "0.1"}), 1, std::string("ondrova: ") + exporting::kTooFewFramesText.source + ".\n"},
      {Export("no/a.gif", {}), 1, "ondrova: Kan inte skriva no/a.gif: mappen eller filen finns inte.\n"},
      // The window's own refusal of these names a progress bar.
      {Export("a.gif", {"--duration", "-40"}), 2, "ondrova: --duration: \"-40\" måste vara ett positivt tal" + usage},
      {Export("a.gif", {"--duration", "-0.1"}), 2, "ondrova: --duration: \"-0.1\" måste vara ett positivt tal" + usage},
      {Export("a.gif", {"--resolution", "-6"}), 2, "ondrova: --resolution: \"-6\" måste vara ett positivt tal" + usage},
      {Export("a.gif", {"--view", "imag"}), 2, "ondrova: --view: \"imag\" ska vara modulus eller real" + usage},
      {Export("a.gif", {"--markers=1"}), 2, "ondrova: --markers tar inget värde" + usage},
      // Asked for, the real part must fit: a million frames of 64 columns fit only without it.
      {Export("a.gif", {"--view", "real", "--duration", "1000000", "--resolution", "1"}), 1,
       "ondrova: Körningen har 1\u00A0000\u00A0000 bilder med 64 punkter var och behöver med realdelen..."},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    ScratchFolder folder;
    const Outcome o = RunBinary(folder, c.args);
    EXPECT_EQ(o.code, c.code);
    if (c.message.ends_with("...")) {
      EXPECT_TRUE(o.err.starts_with(c.message.substr(0, c.message.size() - 3))) << o.err;
      EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    } else {
      EXPECT_EQ(o.err, c.message);
    }
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(folder.Names().empty());
  }
}

TEST(CommandLineBinary, WritesTheFileWithoutADisplayAndSaysNothing) {
  for (const char* name : {"run.gif", "run.mp4"}) {
    SCOPED_TRACE(name);
    ScratchFolder folder;
    const Outcome o = RunBinary(folder, Export(name, {"--quiet"}));
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{name});
  }
}

using Folder = const ScratchFolder&;

bool IsGif(const std::string& path) { return Slurp(path).starts_with("GIF89a"); }
bool IsMp4(const std::string& path) { return Slurp(path).substr(4, 4) == "ftyp"; }

// The rows of the issue on files, against the real program: what the user has around
// the file is kept, and a path is a path.
TEST(CommandLineBinary, WritesThroughLinksKeepsModesAndTakesAnyName) {
  const std::string longName = std::string(251, 'n') + ".gif";  // 255 bytes
  struct Case {
    std::string name;
    std::function<void(Folder)> before;
    std::function<void(Folder)> after;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"private.gif",
       [](Folder f) {
         std::ofstream(f.File("private.gif")) << "old";
         chmod(f.File("private.gif").c_str(), 0600);
       },
       [](Folder f) {
         struct stat st {};
         ASSERT_EQ(stat(f.File("private.gif").c_str(), &st), 0);
         EXPECT_EQ(st.st_mode & 07777, 0600u);
         EXPECT_TRUE(IsGif(f.File("private.gif")));
       },
       {"private.gif"}},
      {"link.gif",
       [](Folder f) {
         std::ofstream(f.File("real.gif")) << "old";
         EXPECT_EQ(symlink("real.gif", f.File("link.gif").c_str()), 0);
       },
       [](Folder f) {
         struct stat st {};
         ASSERT_EQ(lstat(f.File("link.gif").c_str(), &st), 0);
         EXPECT_TRUE(S_ISLNK(st.st_mode));
         EXPECT_TRUE(IsGif(f.File("real.gif")));
       },
       {"link.gif", "real.gif"}},
      {"12:00.mp4", {}, [](Folder f) { EXPECT_TRUE(IsMp4(f.File("12:00.mp4"))); }, {"12:00.mp4"}},
      {"file:x.mp4", {}, [](Folder f) { EXPECT_TRUE(IsMp4(f.File("file:x.mp4"))); }, {"file:x.mp4"}},
      // The extension in any case.
      {"RUN.GIF", {}, [](Folder f) { EXPECT_TRUE(IsGif(f.File("RUN.GIF"))); }, {"RUN.GIF"}},
      {"run.Mp4", {}, [](Folder f) { EXPECT_TRUE(IsMp4(f.File("run.Mp4"))); }, {"run.Mp4"}},
      {longName, {}, [&](Folder f) { EXPECT_TRUE(IsGif(f.File(longName))); }, {longName}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    if (c.before) c.before(folder);
    const Outcome o = RunBinary(folder, Export(c.name, {"--quiet"}));
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.err, "");
    c.after(folder);
    EXPECT_EQ(folder.Names(), c.names);
  }
}

// Refused before the run is computed: the run below would be refused too, but only
// after its computation (it has a single frame), with another message.
TEST(CommandLineBinary, ATargetThatCannotBeWrittenIsRefusedBeforeAnyWork) {
  struct Case {
    std::string name;
    std::function<void(Folder)> before;
    std::string message;
  };
  const Case cases[] = {
      {"missing/a.gif", {}, "ondrova: Kan inte skriva missing/a.gif: mappen eller filen finns inte.\n"},
      {"dir.gif", [](Folder f) { mkdir(f.File("dir.gif").c_str(), 0755); },
       "ondrova: Kan inte skriva dir.gif: det är en mapp.\n"},
      {"file/a.gif", [](Folder f) { std::ofstream(f.File("file")) << "a file"; },
       "ondrova: Kan inte skriva file/a.gif: en del av sökvägen är ingen mapp.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    if (c.before) c.before(folder);
    const std::vector<std::string> had = folder.Names();
    const Outcome o = RunBinary(folder, {"--export", c.name, "--size", "64x48", "--duration", "0.1"});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err, c.message);
    EXPECT_EQ(folder.Names(), had);
  }
}

// The size of the file that the program writes in folder without a name (O_TMPFILE:
// "/folder/#123 (deleted)" among its descriptors); -1 while there is none.
int64_t UnnamedFileSize(pid_t pid, const std::string& folder) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  DIR* dir = opendir(fds.c_str());
  if (!dir) return -1;
  int64_t size = -1;
  while (const dirent* entry = readdir(dir)) {
    const std::string fd = fds + "/" + entry->d_name;
    char target[4096];
    const ssize_t n = readlink(fd.c_str(), target, sizeof target);
    if (n <= 0) continue;
    const std::string link(target, static_cast<size_t>(n));
    struct stat st {};
    if (link.starts_with(folder + "/") && link.ends_with(" (deleted)") && stat(fd.c_str(), &st) == 0)
      size = st.st_size;
  }
  closedir(dir);
  return size;
}

// Ctrl+C, SIGTERM or SIGKILL while the frames are being written: the old file is whole
// and nothing else is in the folder.
TEST(CommandLineBinary, ASignalWhileWritingLeavesTheOldFileAndNothingElse) {
  for (const int signal : {SIGINT, SIGTERM, SIGKILL}) {
    SCOPED_TRACE(strsignal(signal));
    ScratchFolder folder;
    std::ofstream(folder.File("run.mp4")) << "old";
    Started program(folder, {"--export", "run.mp4", "--quiet"});
    // Until the video is on its way into the file.
    bool writing = false;
    for (int poll = 0; poll < 120000 && !writing; ++poll) {
      writing = UnnamedFileSize(program.Pid(), folder.path().string()) > 0;
      if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (waitpid(program.Pid(), nullptr, WNOHANG) != 0) break;
    }
    ASSERT_TRUE(writing) << program.Err();
    kill(program.Pid(), signal);
    const int status = program.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"run.mp4"});
    EXPECT_TRUE(Slurp(folder.File("run.mp4")) == "old");  // not printed: binary when it fails
  }
}

// A long run under a limit on memory, as `ulimit -v` sets it, at every limit from one
// at which the program cannot start at all to one at which its frames are half made:
// "Out of memory." and status 1, never an abort, and the old file whole. (Two waves
// instead of fifty fill the memory as fast with a fraction of the work.)
TEST(CommandLineBinary, OutOfMemoryIsAMessageAtEveryLimit) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // A sanitizer's runtime keeps shadow memory in the address space and ends the
  // program itself when the limit takes it away.
  GTEST_SKIP() << "address-space limits do not apply under a sanitizer's allocator";
#endif
  int started = 0;
  for (rlim_t megabytes = 205; megabytes <= 325; megabytes += 15) {
    SCOPED_TRACE(std::to_string(megabytes) + " MB");
    ScratchFolder folder;
    std::ofstream(folder.File("run.gif")) << "old";
    Started program(folder, {"--export", "run.gif", "--size", "1920x32", "--duration", "5000", "--waves", "2", "--quiet"},
                    megabytes * 1000 * 1024);
    const int status = program.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ": " << program.Err();
    // The dynamic loader's own refusal, before any of the program runs.
    if (WEXITSTATUS(status) == 127 && program.Err().find("error while loading shared libraries") != std::string::npos)
      continue;
    ++started;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(program.Err(), "ondrova: Out of memory.\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"run.gif"});
    EXPECT_TRUE(Slurp(folder.File("run.gif")) == "old");  // not printed: binary when it fails
  }
  EXPECT_GE(started, 8) << "too few limits at which the program started";
}

// The MP4 encoder where memory runs out: under limits (as `ulimit -v` sets them) at
// which x264 cannot make its threads' stacks as it opens (450 MB), or cannot allocate a
// frame's buffers while it encodes and says so on standard error itself (512 and 600 MB;
// at 650 MB the export succeeds on a machine of two cores), the one line
// "Out of memory." as everywhere, none of x264's, status 1 and no file.
TEST(CommandLineBinary, AnEncoderOutOfMemorySaysOutOfMemoryAlone) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "address-space limits do not apply under a sanitizer's allocator";
#endif
  for (const rlim_t megabytes : {450, 512, 600}) {
    SCOPED_TRACE(std::to_string(megabytes) + " MB");
    ScratchFolder folder;
    Started program(folder, {"--export", "run.mp4", "--size", "1920x1080", "--quiet"}, megabytes * 1000 * 1024);
    const int status = program.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ": " << program.Err();
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the limit no longer makes the export fail: " << program.Err();
    EXPECT_EQ(program.Err(), "ondrova: Out of memory.\n");
    EXPECT_TRUE(folder.Names().empty());
  }
}

// Without a display the window cannot open: one line that says how to export instead.
TEST(CommandLineBinary, WithoutADisplayTheWindowSaysHowToExport) {
  ScratchFolder folder;
  const Outcome none = RunBinary(folder, {});
  EXPECT_EQ(none.code, 1);
  EXPECT_EQ(std::count(none.err.begin(), none.err.end(), '\n'), 1) << none.err;
  EXPECT_TRUE(none.err.starts_with("ondrova: ")) << none.err;
  EXPECT_NE(none.err.find("--export"), std::string::npos) << none.err;
  // A display that is named but cannot be reached: the same line, not Qt's abort.
  Started unreachable(folder, {}, 0, {"DISPLAY=:4242"});
  const int status = unreachable.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(unreachable.Err(), none.err);
  EXPECT_TRUE(folder.Names().empty());
}

TEST(CommandLineBinary, DrawsTheRealPartAndTheMarkersWithoutADisplay) {
  ScratchFolder folder;
  // The markers' text makes an offscreen application of its own, quietly; --view
  // modulus is the plain picture.
  const std::vector<std::vector<std::string>> cases = {
      {}, {"--view", "modulus"}, {"--view", "real"}, {"--markers"}, {"--view", "real", "--markers"}};
  for (const std::vector<std::string>& more : cases) {
    std::string name = "plain";
    for (const std::string& m : more) name += m;
    name += ".gif";
    std::vector<std::string> args = more;
    args.push_back("--quiet");
    const Outcome o = RunBinary(folder, Export(name, args), "sv_SE.UTF-8");
    EXPECT_EQ(o.code, 0) << name << ": " << o.err;
    EXPECT_EQ(o.err, "") << name;
    const bool same = Slurp(folder.File(name)) == Slurp(folder.File("plain.gif"));
    EXPECT_EQ(same, more.empty() || (more.size() == 2 && more[1] == "modulus")) << name;
  }
}

// The colours of an exported GIF: its one global colour table, past the header.
std::set<uint32_t> GifColours(const std::string& gif) {
  std::set<uint32_t> colours;
  if (gif.size() < 13 || !(static_cast<unsigned char>(gif[10]) & 0x80)) return colours;
  const size_t count = size_t{2} << (static_cast<unsigned char>(gif[10]) & 7);
  for (size_t i = 0; i < count && 13 + 3 * i + 2 < gif.size(); ++i) {
    const auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(gif[13 + 3 * i + k])); };
    colours.insert(byte(0) << 16 | byte(1) << 8 | byte(2));
  }
  return colours;
}

// --theme light: the export dark on white, in the light theme's colours alone, the
// velocities red and blue; without it, or with --theme dark, the picture as it was.
TEST(CommandLineBinary, TheLightThemeExportsDarkOnWhite) {
  ScratchFolder folder;
  const std::set<uint32_t> dark = {0x000000, 0x808080, 0xFFFFFF};
  const std::set<uint32_t> light = {0xFFFFFF, 0x8C8C8C, 0x000000};
  const std::set<uint32_t> lightMarked = {0xFFFFFF, 0x8C8C8C, 0x000000, 0x707070, 0xCC3311, 0x0077BB};
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::set<uint32_t> colours;
  };
  for (const Case& c : {Case{"plain.gif", {}, dark}, Case{"dark.gif", {"--theme", "dark"}, dark},
                        Case{"light.gif", {"--theme", "light"}, light},
                        Case{"marked.gif", {"--theme=light", "--view", "real", "--markers"}, lightMarked}}) {
    // Large enough for both markers and the information line.
    std::vector<std::string> args = {"--export", c.name, "--size", "480x270", "--duration", "1", "--quiet"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome o = RunBinary(folder, args, "sv_SE.UTF-8");
    EXPECT_EQ(o.code, 0) << c.name << ": " << o.err;
    EXPECT_EQ(o.err, "") << c.name;
    EXPECT_EQ(GifColours(Slurp(folder.File(c.name))), c.colours) << c.name;
  }
  EXPECT_EQ(Slurp(folder.File("dark.gif")), Slurp(folder.File("plain.gif")));
  const Outcome wrong = RunBinary(folder, Export("blue.gif", {"--theme", "blue"}));
  EXPECT_EQ(wrong.code, 2);
  EXPECT_EQ(wrong.err, "ondrova: --theme: \"blue\" ska vara dark eller light. Se ondrova --help.\n");
}

TEST(CommandLineBinary, ReadsTheUsersDecimalSeparatorBesideThePoint) {
  ScratchFolder folder;
  const Outcome comma = RunBinary(folder, Export("comma.gif", {"--prop", "1,5", "--quiet"}), "sv_SE.UTF-8");
  EXPECT_EQ(comma.code, 0) << comma.err;
  const Outcome point = RunBinary(folder, Export("point.gif", {"--prop", "1.5", "--quiet"}), "sv_SE.UTF-8");
  EXPECT_EQ(point.code, 0) << point.err;
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"comma.gif", "point.gif"}));
  EXPECT_EQ(Slurp(folder.File("comma.gif")), Slurp(folder.File("point.gif")));
}

// "equal" is the run without the option, byte for byte; "gauss" another run.
TEST(CommandLineBinary, AmplitudesChooseTheRun) {
  ScratchFolder folder;
  for (const auto& [name, more] : {std::pair{"plain.gif", std::vector<std::string>{"--quiet"}},
                                   std::pair{"equal.gif", std::vector<std::string>{"--amplitudes", "equal", "--quiet"}},
                                   std::pair{"gauss.gif", std::vector<std::string>{"--amplitudes=gauss", "--quiet"}}}) {
    const Outcome o = RunBinary(folder, Export(name, more));
    EXPECT_EQ(o.code, 0) << name << ": " << o.err;
  }
  EXPECT_EQ(Slurp(folder.File("equal.gif")), Slurp(folder.File("plain.gif")));
  EXPECT_NE(Slurp(folder.File("gauss.gif")), Slurp(folder.File("plain.gif")));
}

// --measure writes the measurements of every frame playback shows as CSV: the columns
// named in their order, ten significant digits, ';' between the fields where the user's
// decimal separator is ','; the theory's width only for Gaussian amplitudes.
TEST(CommandLineBinary, MeasureWritesTheFiguresOfEveryFrame) {
  ScratchFolder folder;
  // 20 frames a second: the panel's crests move less than half a wavelength a frame.
  const std::vector<std::string> run = {"--size",  "320x200", "--duration", "1",      "--resolution",
                                        "20",      "--quiet", "--probe",    "2",      "--probe", "4"};
  std::vector<std::string> args = {"--measure", "gauss.csv", "--amplitudes", "gauss"};
  args.insert(args.end(), run.begin(), run.end());
  Outcome o = RunBinary(folder, args);
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.err, "");
  const std::string gauss = Slurp(folder.File("gauss.csv"));
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = gauss.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(gauss.substr(at, end - at));
  ASSERT_EQ(lines.size(), 1u + 19u);  // the header, frames 0 .. F − 2 of F = 20
  EXPECT_EQ(lines[0], "frame,t,centre_x,fwhm,fwhm_theory,crest_x,probe1,probe2");
  EXPECT_TRUE(lines[1].starts_with("0,0,")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("1,0.05,")) << lines[2];
  // frame 0: the theory's width 2√(ln 2)/σ, σ = 1/8, to ten digits; every field there.
  const auto fields = [](const std::string& line, char separator) {
    std::vector<std::string> out(1);
    for (char c : line) {
      if (c == separator)
        out.emplace_back();
      else
        out.back().push_back(c);
    }
    return out;
  };
  const std::vector<std::string> first = fields(lines[1], ',');
  ASSERT_EQ(first.size(), 8u);
  EXPECT_EQ(first[4], "13.32087378");
  for (const std::string& f : first) EXPECT_FALSE(f.empty()) << lines[1];
  EXPECT_NEAR(std::stod(first[3]), 13.3209, 0.2);  // measured on 320 columns

  // Equal amplitudes: no theory; the same run in a Swedish locale with ';' and ','.
  args = {"--measure", "equal.csv"};
  args.insert(args.end(), run.begin(), run.end());
  o = RunBinary(folder, args, "sv_SE.UTF-8");
  ASSERT_EQ(o.code, 0) << o.err;
  const std::string equal = Slurp(folder.File("equal.csv"));
  EXPECT_TRUE(equal.starts_with("frame;t;centre_x;fwhm;fwhm_theory;crest_x;probe1;probe2\n0;0;")) << equal;
  EXPECT_NE(equal.find("\n1;0,05;"), std::string::npos) << equal;
  const std::vector<std::string> row = fields(equal.substr(equal.find('\n') + 1, equal.find('\n', equal.find('\n') + 1) - equal.find('\n') - 1), ';');
  ASSERT_EQ(row.size(), 8u);
  EXPECT_EQ(row[4], "");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"equal.csv", "gauss.csv"}));
}

TEST(CommandLineBinary, MeasureIsWrittenWholeOrNotAtAll) {
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  const Case cases[] = {
      {{"--measure", "missing/m.csv"}, 1},
      {{"--measure", "m.csv", "--kmin", "1e4900"}, 1},
      {{"--export", "a.gif", "--probe", "1"}, 2},
      {{"--measure", "m.csv", "--probe", "1", "--probe", "2", "--probe", "3"}, 2},
      {{"--measure", "m.csv", "--export", "a.gif"}, 2},
      {{"--measure", "m.csv", "--probe", "x"}, 2},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), kSmall.begin(), kSmall.end());
    const Outcome o = RunBinary(folder, args);
    SCOPED_TRACE(args[1]);
    EXPECT_EQ(o.code, c.code) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_TRUE(folder.Names().empty());
  }
}

// Where the panel writes a note under its start button, the command warns and still runs.
TEST(CommandLineBinary, WarnsWhereThePanelWouldNoteAndStillWrites) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {.args = {"--waves", "1"}, .err = std::string("ondrova: varning: ") + kOneWaveNote.source + "\n"},
      {.args = {"--kmin", "7", "--kmax", "7"},
       .err = std::string("ondrova: varning: ") + kMinNotBelowMaxNote.source + "\nondrova: varning: " + kOneWaveAtMinNote.source + "\n"},
      {.args = {"--waves", "2"}, .err = ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args[1]);
    ScratchFolder folder;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--quiet", "--size", "64x48", "--duration", "2"});
    const Outcome o = RunBinary(folder, Export("a.gif", args));
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.gif"});
  }
}

TEST(CommandLineBinary, HelpAndVersion) {
  ScratchFolder folder;
  const Outcome version = RunBinary(folder, {"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "ondrova 1.0.0\n");
  const Outcome help = RunBinary(folder, {"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out, usageText());
  EXPECT_TRUE(folder.Names().empty());
}

// The keys of a run in --help, from the run's commands: the keys in a column, further
// lines of a text under its first, P among the others, the mouse's control bar after
// them; in both languages.
TEST(CommandLineBinary, HelpListsTheKeysOfARunInTheirColumns) {
  struct Case {
    std::vector<std::string> args;
    std::string heading, next;  // the key section lies between them
    std::string keys;
  };
  const Case cases[] = {
      {{"--help"},
       "Tangenter i fönstret under en körning, utöver Pause, Home, Esc och Ctrl+S:\n",
       "\nSlutstatus:",
       "  Mellanslag         paus eller fortsätt, som Pause\n"
       "  Vänster, Höger     en bild bakåt eller framåt (Skift: tio), körningen står still\n"
       "  Upp, Ned           snabbare eller långsammare: ×¼, ×½, ×1, ×2, ×4\n"
       "  R                  |ψ|² eller realdelen\n"
       "  M                  markörer av eller på\n"
       "  F1                 visar eller döljer tangenterna\n"
       "  A                  numrerade axlar av eller på\n"
       "  Ctrl+Plus, Ctrl+Minus  större eller mindre linjer och texter (×1, ×1,5, ×2, ×3);\n"
       "                     Ctrl+0 tillbaka till ×1\n"
       "  P                  förutsäg, se sedan: håller körningen, frågar var den markerade\n"
       "                     vågtoppen står och hur brett paketet är om ΔT; Upp, Ned ändrar ΔT,\n"
       "                     klick, Vänster, Höger flyttar vågtoppen, X, C vänster kant, B, N\n"
       "                     höger kant (Skift: tio), Enter eller Mellanslag visar, Esc lämnar,\n"
       "                     Home två gånger spelar om; Ctrl+S sparar då en PNG-bild\n"
       "  V                  vyn följer gruppen eller står still (stegar en skärmbredd i taget)\n"
       "  J                  jämför av eller på: under körningen samma paket med ω = v_g·k\n"
       "  K                  reglage över körningen: bandets mitt och bredd, konstanten c,\n"
       "                     antalet vågor, relationen och amplituderna; paketet följer med\n"
       "                     vid samma tid\n"
       "  S                  två sonder av eller på: klick placerar, drag flyttar; remsor med\n"
       "                     vad som passerar dem, flygtiden och uppmätt v_g mot modellens\n"
       "  L                  linjal av eller på: Δx i meter och i våglängder 2π/k0\n"
       "  T                  följer en vågtopp av realdelen: uppmätt v_f mot modellens, eller\n"
       "                     vilken upplösning som behövs där bilderna visar en stroboskopbild\n"
       "  B                  paketets bredd (FWHM av |ψ|²) mot tiden, för gaussiska amplituder\n"
       "                     med teorins kurva\n"
       "  Ctrl+Vänster, Höger  flyttar vald sond eller linjaländ (Skift: tio);\n"
       "                     Ctrl+Upp, Ned väljer vilken\n"
       "Rörs musen under en körning visas en kontrollrad längst ned (döljs efter tre\n"
       "sekunder utan rörelse) med knapparna för tangenterna och en tidslinje att dra i.\n"},
      {{"--language", "en", "--help"},
       "Keys in the window during a run, besides Pause, Home, Esc and Ctrl+S:\n",
       "\nExit status:",
       "  Space              pause or resume, as Pause\n"
       "  Left, Right        one frame back or forward (Shift: ten), the run stands still\n"
       "  Up, Down           faster or slower: ×¼, ×½, ×1, ×2, ×4\n"
       "  R                  |ψ|² or the real part\n"
       "  M                  markers off or on\n"
       "  F1                 shows or hides the keys\n"
       "  A                  numbered axes off or on\n"
       "  Ctrl+Plus, Ctrl+Minus  larger or smaller lines and text (×1, ×1.5, ×2, ×3);\n"
       "                     Ctrl+0 back to ×1\n"
       "  P                  predict, then see: holds the run, asks where the marked crest\n"
       "                     will be and how wide the packet will be after ΔT; Up, Down change ΔT,\n"
       "                     a click, Left, Right move the crest, X, C the left edge, B, N\n"
       "                     the right edge (Shift: ten), Enter or Space shows, Esc leaves,\n"
       "                     Home twice replays; Ctrl+S then saves a PNG picture\n"
       "  V                  the view follows the group or stands still (steps a screen width at a time)\n"
       "  J                  compare off or on: under the run the same packet with ω = v_g·k\n"
       "  K                  controls over the run: the band's centre and width, the constant c,\n"
       "                     the number of waves, the relation and the amplitudes; the packet\n"
       "                     follows at the same time\n"
       "  S                  two probes off or on: a click places, a drag moves; strips of\n"
       "                     what passes them, the time of flight and measured v_g against the model's\n"
       "  L                  ruler off or on: Δx in metres and in wavelengths 2π/k0\n"
       "  T                  follows a crest of the real part: measured v_f against the model's, or\n"
       "                     the frame rate needed where the frames show a stroboscopic picture\n"
       "  B                  the packet's width (FWHM of |ψ|²) against time, for Gaussian amplitudes\n"
       "                     with the theory's curve\n"
       "  Ctrl+Left, Right   moves the chosen probe or ruler end (Shift: ten);\n"
       "                     Ctrl+Up, Down chooses which\n"
       "When the mouse moves during a run, a control bar appears at the bottom (hidden after three\n"
       "seconds without movement) with buttons for the keys and a timeline to drag.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    ScratchFolder folder;
    const Outcome help = RunBinary(folder, c.args);
    EXPECT_EQ(help.code, 0);
    const size_t begin = help.out.find(c.heading);
    const size_t end = help.out.find(c.next);
    ASSERT_NE(begin, std::string::npos) << help.out;
    ASSERT_NE(end, std::string::npos) << help.out;
    ASSERT_LT(begin, end) << help.out;
    EXPECT_EQ(help.out.substr(begin + c.heading.size(), end - begin - c.heading.size()), c.keys);
  }
}

// The language: --language for this start, else the one remembered in the settings
// (XDG_CONFIG_HOME), else Swedish; settings that cannot be read cost one line.
TEST(CommandLineBinary, SpeaksTheLanguageChosenOrRemembered) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* remembered;  // the settings file's content; null: a folder in its place
    int code;
    std::string err;  // the whole of standard error, or its start when it ends in "..."
  };
  const std::string see = ". See ondrova --help.\n";
  const Case cases[] = {
      {"usage error", Export("a.gif", {"--language", "en", "--kmin", "sex"}), "", 2,
       "ondrova: --kmin: \"sex\" is not a number" + see},
      {"refused run", Export("a.mp4", {"--language=en", "--waves", "1e9"}), "", 1,
       "ondrova: Each sum over the wave numbers would have about 1\u00A0000\u00A0000\u00A0000 terms, one per wave number from Min "
       "to Max, but at most 1\u00A0000\u00A0000 can be computed. Reduce the number of waves.\n"},
      // The system's reason in the language chosen, not the system's own.
      {"missing folder", Export("missing/a.gif", {"--language", "en"}), "", 1,
       "ondrova: Cannot write missing/a.gif: no such folder or file.\n"},
      {"note", Export("a.gif", {"--language", "en", "--kmin", "7"}), "", 0,
       "ondrova: warning: Wave number: Min is not less than Max.\n"
       "ondrova: warning: The sum has a single wave, at Min.\n"},
      {"remembered", Export("a.gif", {"--view", "imag"}), "[General]\nlanguage=en\n", 2,
       "ondrova: --view: \"imag\" should be modulus or real" + see},
      {"this start only", Export("a.gif", {"--language", "sv", "--view", "imag"}), "[General]\nlanguage=en\n", 2,
       "ondrova: --view: \"imag\" ska vara modulus eller real. Se ondrova --help.\n"},
      {"unknown language", {"--language", "fr"}, "", 2,
       "ondrova: --language: \"fr\" ska vara en av sv, en. Se ondrova --help.\n"},
      {"no language", {"--export", "a.gif", "--language"}, "", 2, "ondrova: --language saknar värde. Se ondrova --help.\n"},
      {"unreadable settings", Export("a.gif", {"--view", "imag"}), nullptr, 2,
       "ondrova: varning: inställningarna i ..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder, settings;
    const std::filesystem::path file = settings.path() / "ondrova" / "ondrova.conf";
    std::filesystem::create_directories(c.remembered ? file.parent_path() : file);
    if (c.remembered && *c.remembered) std::ofstream(file) << c.remembered;
    Started program(folder, c.args, 0, {"XDG_CONFIG_HOME=" + settings.path().string()});
    const int status = program.Wait();
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.code);
    if (c.err.ends_with("...")) {
      const std::string err = program.Err();
      EXPECT_TRUE(err.starts_with(c.err.substr(0, c.err.size() - 3))) << err;
      // One line for the settings, then the usage error in Swedish.
      EXPECT_TRUE(err.ends_with("ondrova: --view: \"imag\" ska vara modulus eller real. Se ondrova --help.\n")) << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    } else {
      EXPECT_EQ(program.Err(), c.err);
    }
  }
  ScratchFolder folder;
  const Outcome help = RunBinary(folder, {"--language", "en", "--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: ondrova [--language LANGUAGE] [--export FILE [options]]")) << help.out;
  EXPECT_EQ(help.out.find("ö"), std::string::npos) << help.out;
}

// Bytes in text that a terminal would act on, or that are no UTF-8: every byte below
// 0x20 but the line ends, DEL, and any byte outside a well-formed sequence (what
// mbrtowc refuses in a UTF-8 locale; the C locale would take any byte).
std::string RawControlBytes(const std::string& text) {
  std::string found;
  std::mbstate_t state{};
  const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  const locale_t before = uselocale(utf8);
  for (size_t at = 0; at < text.size();) {
    const auto b = static_cast<unsigned char>(text[at]);
    if ((b < 0x20 && b != '\n') || b == 0x7F) {
      found += text[at++];
      continue;
    }
    wchar_t c = 0;
    const size_t n = std::mbrtowc(&c, text.data() + at, text.size() - at, &state);
    if (n == 0 || n > text.size() - at) {  // (size_t)-1 or -2: not UTF-8
      found += text[at++];
      state = {};
      continue;
    }
    at += n;
  }
  uselocale(before);
  freelocale(utf8);
  return found;
}

// Text from outside (the settings, a file name, an option and its value as typed) is
// quoted on one line, its control characters and stray bytes escaped, in every message
// that quotes it: nothing of it acts on the terminal.
TEST(CommandLineBinary, OutsideTextIsQuotedOnOneLineAndEscaped) {
  struct Case {
    const char* name;
    std::optional<std::string> typed;  // as an argument; none: an argument cannot hold it
    const char* remembered;            // as the settings file spells it; null: it cannot
    std::string shown;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {"newlines", "x\ny\nz", "x\\ny\\nz", "x\\ny\\nz"},
      {"the terminal's title and a cleared screen", "\x1b]0;TITLE\x07\x1b[2J", "\\x1b]0;TITLE\\x7\\x1b[2J",
       "\\x1b]0;TITLE\\x07\\x1b[2J"},
      {"tab, carriage return and bell", "a\tb\rc\x07", "a\\tb\\rc\\a", "a\\tb\\rc\\x07"},
      {"NUL", std::nullopt, "a\\0b", "a\\x00b"},
      {"no UTF-8, beside Swedish letters", "\xff\xfe språk\x80", nullptr, "\\xff\\xfe språk\\x80"},
      {"a C1 control", "\xc2\x9b" "2J", "\xc2\x9b" "2J", "\\u009b2J"},
  };
  const std::string see = ". Se ondrova --help.\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    struct Site {
      std::string name;
      std::vector<std::string> args;
      std::string remembered;  // the settings file; empty: none
      int code;
      std::string err;
    };
    std::vector<Site> sites;
    if (c.remembered)
      sites.push_back({"the settings' language", {"--version"}, std::string("[General]\nlanguage=\"") + c.remembered + "\"\n",
                       0, "ondrova: varning: okänt språk \"" + c.shown + "\" i SETTINGS\n"});
    if (c.typed) {
      const std::string& t = *c.typed;
      sites.push_back({"a file name in a missing folder", Export("missing" + t + "/a" + t + ".gif", {}), "", 1,
                       "ondrova: Kan inte skriva missing" + c.shown + "/a" + c.shown + ".gif: mappen eller filen finns inte.\n"});
      sites.push_back({"an option's value", Export("a.gif", {"--kmin", t}), "", 2,
                       "ondrova: --kmin: \"" + c.shown + "\" är inget tal" + see});
      sites.push_back({"an option's value after =", Export("a.gif", {"--view=" + t}), "", 2,
                       "ondrova: --view: \"" + c.shown + "\" ska vara modulus eller real" + see});
      sites.push_back({"an unknown option", Export("a.gif", {"--" + t}), "", 2,
                       "ondrova: okänd flagga: --" + c.shown + see});
      sites.push_back({"the language asked for", {"--language", t}, "", 2,
                       "ondrova: --language: \"" + c.shown + "\" ska vara en av sv, en" + see});
    }
    for (const Site& site : sites) {
      SCOPED_TRACE(site.name);
      ScratchFolder folder, settings;
      const std::filesystem::path file = settings.path() / "ondrova" / "ondrova.conf";
      std::filesystem::create_directories(file.parent_path());
      if (!site.remembered.empty()) std::ofstream(file, std::ios::binary) << site.remembered;
      Started program(folder, site.args, 0, {"XDG_CONFIG_HOME=" + settings.path().string()});
      const int status = program.Wait();
      EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, site.code);
      std::string expected = site.err;
      if (const size_t at = expected.find("SETTINGS"); at != std::string::npos) expected.replace(at, 8, file.string());
      const std::string err = program.Err();
      EXPECT_EQ(err, expected);
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
      EXPECT_EQ(RawControlBytes(err), "") << err;
      EXPECT_TRUE(folder.Names().empty());
    }
  }
}

// A lesson of three runs, the second with every choice the export draws.
constexpr const char* kLesson = R"(format = "1.0"
title = "Tre"
[[run]]
title = "Förval"
duration = "2"
[[run]]
title = "Djupt vatten"
note = "Topparna föds bak i gruppen."
kmin = "0.1"
kmax = "0.12"
prop = "9.81"
waves = "20"
duration = "10"
resolution = "0.5"
dispersion = "deep-water"
amplitudes = "gauss"
view = "real"
markers = true
axis-numbers = true
line-scale = 2
[[run]]
title = "Ljus"
dispersion = "linear"
duration = "1.5"
)";

// A case of a lesson's export in a trace: the locale and the words, the lesson's path as L.
std::string CaseName(const char* locale, const std::vector<std::string>& withLesson, const std::string& lesson) {
  std::string name = std::string(locale) + ": ";
  for (const std::string& a : withLesson) name += a == lesson ? "L " : a + " ";
  return name;
}

// The same run exported into folder twice at size: from a lesson file with the words
// beside it (as lesson.gif) and from the options alone (as options.gif); both succeed.
void ExportFromLessonAndOptions(ScratchFolder& folder, const char* size, const std::vector<std::string>& withLesson,
                                const std::vector<std::string>& options, const char* locale) {
  std::vector<std::string> fromLesson = {"--export", "lesson.gif", "--size", size, "--quiet"};
  fromLesson.insert(fromLesson.end(), withLesson.begin(), withLesson.end());
  std::vector<std::string> fromOptions = {"--export", "options.gif", "--size", size, "--quiet"};
  fromOptions.insert(fromOptions.end(), options.begin(), options.end());
  const Outcome a = RunBinary(folder, fromLesson, locale);
  EXPECT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(a.err, "");
  const Outcome b = RunBinary(folder, fromOptions, locale);
  EXPECT_EQ(b.code, 0) << b.err;
}

// A lesson's run exported is the export of the same options, byte for byte; options
// beside the file change its values as they would change the defaults; in a locale with
// a decimal comma as with a point.
TEST(CommandLineBinary, ALessonsRunIsTheExportOfTheSameOptions) {
  ScratchFolder lessons;
  const std::string lesson = lessons.File("tre.ondrova");
  std::ofstream(lesson) << kLesson;
  struct Case {
    std::vector<std::string> withLesson, options;
  };
  const std::vector<std::string> second = {"--kmin", "0.1", "--kmax", "0.12", "--prop", "9.81", "--waves", "20",
                                           "--duration", "10", "--resolution", "0.5", "--dispersion", "deep-water",
                                           "--amplitudes", "gauss", "--view", "real", "--markers"};
  std::vector<std::string> secondWithKmax = second;
  secondWithKmax[3] = "0.125";
  const Case cases[] = {
      {{lesson}, {"--duration", "2"}},
      {{lesson, "--run", "2"}, second},
      {{"--run=2", lesson}, second},
      {{lesson, "--run", "3"}, {"--linear", "--duration", "1.5"}},
      // Beside the file: its values changed.
      {{lesson, "--run", "2", "--kmax", "0.125"}, secondWithKmax},
      {{"--view", "modulus", lesson, "--run", "2"}, [&] {
         std::vector<std::string> o = second;
         o[17] = "modulus";
         return o;
       }()},
      {{lesson, "--run", "3", "--dispersion", "quadratic"}, {"--duration", "1.5"}},
  };
  for (const char* locale : {"C", "sv_SE.UTF-8"}) {
    for (const Case& c : cases) {
      ScratchFolder folder;
      SCOPED_TRACE(CaseName(locale, c.withLesson, lesson));
      ExportFromLessonAndOptions(folder, "64x48", c.withLesson, c.options, locale);
      EXPECT_EQ(folder.Names(), (std::vector<std::string>{"lesson.gif", "options.gif"}));
      const std::string gif = Slurp(folder.File("lesson.gif"));
      EXPECT_GT(gif.size(), 100u);
      EXPECT_TRUE(gif == Slurp(folder.File("options.gif")));
    }
  }
}

// A lesson's run in the lab frame, with its twin and its tools: the export of --frame lab
// and --compare, byte for byte (the tools are the window's, never drawn in an export);
// options beside the file change them.
TEST(CommandLineBinary, ALessonsViewFrameAndTwinAreTheExportOfTheirOptions) {
  ScratchFolder lessons;
  const std::string lesson = lessons.File("vyer.ondrova");
  std::ofstream(lesson) << R"(format = "1.1"
title = "Vyer"
[[run]]
title = "Står still"
prop = "0.77"
duration = "4"
resolution = "4"
frame = "lab"
probe = ["-3", "4.5"]
crest = true
ruler = []
[[run]]
title = "Med tvilling"
prop = "0.77"
duration = "4"
resolution = "4"
frame = "lab"
compare = "nondispersive"
)";
  const std::vector<std::string> run = {"--prop", "0.77", "--duration", "4", "--resolution", "4"};
  const auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), run.begin(), run.end());
    return more;
  };
  struct Case {
    std::vector<std::string> withLesson, options;
  };
  const Case cases[] = {
      {{lesson}, with({"--frame", "lab"})},
      {{lesson, "--run", "2"}, with({"--frame", "lab", "--compare", "nondispersive"})},
      {{lesson, "--frame", "comoving"}, run},
      {{"--compare=none", lesson, "--run", "2"}, with({"--frame", "lab"})},
  };
  for (const char* locale : {"C", "sv_SE.UTF-8"}) {
    ScratchFolder folder;
    const Outcome plain = RunBinary(folder, with({"--export", "plain.gif", "--size", "320x180", "--quiet"}), locale);
    EXPECT_EQ(plain.code, 0) << plain.err;
    for (const Case& c : cases) {
      SCOPED_TRACE(CaseName(locale, c.withLesson, lesson));
      ExportFromLessonAndOptions(folder, "320x180", c.withLesson, c.options, locale);
      const std::string gif = Slurp(folder.File("lesson.gif"));
      EXPECT_GT(gif.size(), 100u);
      EXPECT_TRUE(gif == Slurp(folder.File("options.gif")));
      // The lab frame and the twin draw other frames than the travelling view alone.
      const bool travelling = std::find(c.options.begin(), c.options.end(), "lab") == c.options.end();
      EXPECT_EQ(gif == Slurp(folder.File("plain.gif")), travelling);
    }
  }
}

// A lesson that is refused says which file, which line and what is wrong, and nothing
// is written; a run it does not have, or --run without a lesson, is a usage error.
TEST(CommandLineBinary, ALessonThatIsRefusedWritesNothing) {
  ScratchFolder lessons;
  const std::string bad = lessons.File("fel.ondrova");
  std::ofstream(bad) << "format = \"1.0\"\n[[run]]\nkmin = \"sex\"\n";
  const std::string good = lessons.File("tre.ondrova");
  std::ofstream(good) << kLesson;
  const std::string odd = lessons.File("ny.ondrova");
  std::ofstream(odd) << "format = \"1.1\"\ntwin = true\n[[run]]\nduration = \"1\"\n";
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;
    bool written = false;
  };
  const Case cases[] = {
      {{bad}, 1, "ondrova: " + bad + ", rad 3: kmin: \"sex\" är inget tal (decimaltecknet är punkt).\n"},
      {{lessons.File("saknas.ondrova")}, 1,
       "ondrova: " + lessons.File("saknas.ondrova") + ": kan inte läsas: No such file or directory.\n"},
      {{good, "--run", "4"}, 2, "ondrova: --run 4: lektionen " + good + " har 3 körningar. Se ondrova --help.\n"},
      {{good, "--run", "0"}, 2, "ondrova: --run: \"0\" ska vara ett heltal från 1. Se ondrova --help.\n"},
      {{"--run", "2"}, 2, "ondrova: --run: ingen lektionsfil är angiven. Se ondrova --help.\n"},
      {{good, good}, 2, "ondrova: okänd flagga: " + good + ". Se ondrova --help.\n"},
      {{odd}, 0, "ondrova: varning: " + odd + ": okända nycklar hoppas över: twin (2)\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    ScratchFolder folder;
    std::vector<std::string> args = {"--export", "a.gif", "--size", "64x48", "--quiet"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome o = RunBinary(folder, args);
    EXPECT_EQ(o.code, c.code);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(folder.Names(), c.written ? std::vector<std::string>{"a.gif"} : std::vector<std::string>{});
  }
}

TEST(CommandLineParse, TheLessonIsTheArgumentThatIsNoOptionNorAValue) {
  std::vector<std::string> args = {"--export", "a.gif", "--kmin", "x.ondrova", "--markers", "l.ondrova", "--run", "2"};
  const std::optional<LessonArguments> lesson = takeLessonArguments(args);
  ASSERT_TRUE(lesson);
  EXPECT_EQ(lesson->path, "l.ondrova");
  EXPECT_EQ(lesson->run, 2);
  EXPECT_EQ(args, (std::vector<std::string>{"--export", "a.gif", "--kmin", "x.ondrova", "--markers"}));
  std::vector<std::string> none = {"--export=a.gif", "--size", "64x48"};
  EXPECT_FALSE(takeLessonArguments(none));
  EXPECT_EQ(none.size(), 3u);
}

// The lab frame and the twin: the options' defaults draw today's frames byte for byte,
// each choice draws other ones, and the twin is drawn also where only the export asks.
TEST(CommandLineBinary, TheLabFrameAndTheTwinWithoutADisplay) {
  ScratchFolder folder;
  const std::vector<std::string> small = {"--size", "320x180", "--duration", "4", "--resolution", "4",
                                          "--prop", "0.77", "--quiet"};
  struct Case {
    const char* name;
    std::vector<std::string> more;
    bool samePlain;
  };
  const Case cases[] = {
      {"plain.gif", {}, true},
      {"defaults.gif", {"--frame", "comoving", "--compare=none"}, true},
      {"lab.gif", {"--frame=lab"}, false},
      {"twin.gif", {"--compare", "nondispersive"}, false},
      {"both.gif", {"--frame", "lab", "--compare", "nondispersive", "--view", "real", "--markers"}, false},
      {"deep.gif", {"--dispersion", "deep-water", "--frame", "lab", "--compare", "nondispersive"}, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = small;
    args.insert(args.end(), c.more.begin(), c.more.end());
    const Outcome o = RunBinary(folder, Export(c.name, args), "sv_SE.UTF-8");
    EXPECT_EQ(o.code, 0) << c.name << ": " << o.err;
    EXPECT_EQ(o.err, "") << c.name;
    EXPECT_EQ(Slurp(folder.File(c.name)) == Slurp(folder.File("plain.gif")), c.samePlain) << c.name;
  }
  EXPECT_NE(Slurp(folder.File("lab.gif")), Slurp(folder.File("twin.gif")));
}

TEST(CommandLineParse, TheViewFrameAndTheComparison) {
  const CommandLine defaults = parseCommandLine({"--export", "a.gif"}, ".");
  EXPECT_EQ(defaults.frame, ViewFrame::Comoving);
  EXPECT_EQ(defaults.comparison, Comparison::None);
  const CommandLine chosen = parseCommandLine({"--export", "a.gif", "--frame=lab", "--compare", "nondispersive"}, ".");
  EXPECT_EQ(chosen.frame, ViewFrame::Lab);
  EXPECT_EQ(chosen.comparison, Comparison::Nondispersive);
  const CommandLine last = parseCommandLine({"--export", "a.gif", "--frame", "lab", "--frame", "comoving",
                                             "--compare", "nondispersive", "--compare", "none"}, ".");
  EXPECT_EQ(last.frame, ViewFrame::Comoving);
  EXPECT_EQ(last.comparison, Comparison::None);
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--frame", "still"},
                                              std::vector<std::string>{"--compare", "linear"},
                                              std::vector<std::string>{"--frame"}}) {
    std::vector<std::string> args = {"--export", "a.gif"};
    args.insert(args.end(), bad.begin(), bad.end());
    EXPECT_THROW(parseCommandLine(args, "."), UsageError) << bad[0];
  }
  // The lesson after them is found: both take a value.
  std::vector<std::string> args = {"--export", "a.gif", "--frame", "lab", "--compare", "none", "l.ondrova"};
  const std::optional<LessonArguments> lesson = takeLessonArguments(args);
  ASSERT_TRUE(lesson);
  EXPECT_EQ(lesson->path, "l.ondrova");
}

TEST(CommandLineParse, OptionsAndTheirDefaults) {
  const CommandLine defaults = parseCommandLine({"--export", "a.gif"}, ",");
  EXPECT_EQ(defaults.action, CommandAction::Export);
  EXPECT_EQ(defaults.texts, kInitialParameterTexts);
  EXPECT_EQ(defaults.dispersion, DispersionRelation::Quadratic);
  EXPECT_EQ(defaults.width, 1280);
  EXPECT_EQ(defaults.height, 720);
  EXPECT_FALSE(defaults.quiet);
  EXPECT_EQ(defaults.amplitudes, Amplitudes::Equal);
  EXPECT_EQ(defaults.view, WaveView::Modulus);
  EXPECT_FALSE(defaults.markers);
  EXPECT_EQ(defaults.separator, ",");
  const CommandLine teaching = parseCommandLine({"--export", "a.gif", "--view=real", "--markers"}, "");
  EXPECT_EQ(teaching.view, WaveView::RealPart);
  EXPECT_TRUE(teaching.markers);
  EXPECT_EQ(teaching.separator, ".");
  EXPECT_EQ(parseCommandLine({"--export", "a.gif", "--view", "real", "--view", "modulus"}, ".").view, WaveView::Modulus);

  const CommandLine c = parseCommandLine({"--kmin", "-2,5", "--export=b.MP4", "--kmax=3.25", "--prop", "5,78838175239E-5",
                                          "--waves", "10", "--duration", "2", "--resolution", "+4", "--linear",
                                          "--size", "16x7680", "--quiet"},
                                         ",");
  EXPECT_EQ(c.exportPath, "b.MP4");
  EXPECT_EQ(c.texts, (ParameterTexts{"-2.5", "3.25", "5.78838175239E-5", "10", "2", "+4"}));
  EXPECT_EQ(c.dispersion, DispersionRelation::Linear);
  EXPECT_EQ(c.width, 16);
  EXPECT_EQ(c.height, 7680);
  EXPECT_TRUE(c.quiet);

  for (const Dispersion& d : kDispersions)
    EXPECT_EQ(parseCommandLine({"--export", "a.gif", "--dispersion", std::string(d.name)}, ".").dispersion, d.relation);
  EXPECT_EQ(parseCommandLine({"--export", "a.gif", "--quadratic", "--dispersion=quadratic"}, ".").dispersion,
            DispersionRelation::Quadratic);
  EXPECT_EQ(parseCommandLine({"--kmin", "1", "--help"}, ".").action, CommandAction::Help);
  EXPECT_EQ(parseCommandLine({"--version"}, ".").action, CommandAction::Version);
  EXPECT_THROW(parseCommandLine({"--export", "a.gif", "--prop", "1,5"}, "."), UsageError);
  EXPECT_THROW(parseCommandLine({"--export", "a.gif", "--quiet=yes"}, "."), UsageError);
  // Every word --help lists.
  for (const auto& [text, amplitudes] : {std::pair{"equal", Amplitudes::Equal}, std::pair{"lika", Amplitudes::Equal},
                                         std::pair{"gauss", Amplitudes::Gauss}, std::pair{"gaussiska", Amplitudes::Gauss}})
    EXPECT_EQ(parseCommandLine({"--export", "a.gif", "--amplitudes", text}, ".").amplitudes, amplitudes) << text;
}

TEST(CommandLineParse, OnlyArgumentsOfItsOwnLeaveTheWindow) {
  EXPECT_FALSE(isOwnCommandLine({}));
  EXPECT_FALSE(isOwnCommandLine({"-platform", "xcb"}));
  EXPECT_TRUE(isOwnCommandLine({"--help"}));
}

}  // namespace
}  // namespace ondrova::test#include "model/RunNotes.h"

