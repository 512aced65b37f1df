// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: its parsing in process, and the real binary run without a display
// for its messages, exit codes and files.

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/CommandLine.h"
#include "export/Animation.h"
#include "tests/export/ExportSupport.h"

namespace ondrova::test {
namespace {

using exporting::test::ScratchFolder;

// Wraps s in single quotes for the shell and turns each quote inside into '\'' (close, escaped
// quote, reopen), so it's becomes 'it'\''s' and any text reaches the program as exactly one
// argument.
std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Reads the whole file into a string. A file that cannot be opened gives an empty string, so an
// output file that was never written reads as empty.
std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What one run of the binary left behind: its exit code, or -1 when it did not exit normally, and
// everything it wrote to standard output and to standard error.
struct Outcome {
  int code;
  std::string out, err;
};

// The binary in folder, with no display and the given locale; its output files are
// kept outside the folder so that the folder holds only what the program wrote.
Outcome RunBinary(const ScratchFolder& folder, const std::vector<std::string>& args, const char* locale = "C") {
  // Static, so one folder holds the out and err files for every run in the test program. The
  // shell's > and 2> truncate them on each run before anything is read.
  static ScratchFolder outputs;
  // Appended piece by piece: a chain of + here trips GCC 12's -Wrestrict.
  std::string command = "cd ";
  command += Quoted(folder.Path().string());
  // Unsetting the display variables leaves the binary no window system to reach. LC_ALL fixes the
  // locale for the whole run, and with it the decimal separator the binary reads.
  command += " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=";
  command += locale;
  // The program path and then each argument are quoted one by one, so spaces or quotes in an
  // argument never split it.
  command.append(" ").append(Quoted(ONDROVA_BINARY));
  for (const std::string& a : args) command.append(" ").append(Quoted(a));
  // Both streams go to files outside folder, so folder.Names() lists only what the program itself
  // wrote.
  command.append(" >").append(Quoted(outputs.File("out"))).append(" 2>").append(Quoted(outputs.File("err")));
  // std::system returns the shell's wait status. WIFEXITED and WEXITSTATUS take the exit code out
  // of it, and a run that ended by a signal reads as -1.
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(outputs.File("out")), Slurp(outputs.File("err"))};
}

// The options every export test shares: a 64 by 48 picture and a run one second long.
const std::vector<std::string> kSmall = {"--size", "64x48", "--duration", "1"};

// Builds --export file, then kSmall, then more, in that order. For example, Export("a.gif",
// {"--quiet"}) gives --export a.gif --size 64x48 --duration 1 --quiet.
std::vector<std::string> Export(const std::string& file, std::vector<std::string> more) {
  std::vector<std::string> args = {"--export", file};
  args.insert(args.end(), kSmall.begin(), kSmall.end());
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Each case runs in a new empty folder. Every case with exit code 2 ends its message with the
// pointer to --help, and every case with exit code 1 does not.
TEST(CommandLineBinary, ErrorsAreOneLineWithTheirExitCodeAndLeaveNoFile) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string message;  // the whole of standard error, or its start when it ends in "..."
  };
  // Ends each message whose exit code is 2.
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
      {Export("a.webm", {}), 2, std::string("ondrova: ") + exporting::kUnknownFormatText + usage},
      {Export("a.gif", {"--resolution", "0.0"}), 1, "ondrova: Floating point division by zero.\n"},
      {Export("a.gif", {"--waves", "0.0"}), 1, "ondrova: Floating point division by zero.\n"},
      {Export("a.gif", {"--waves", "0"}), 1, "ondrova: --waves 0: värdet godtas inte av panelen.\n"},
      {Export("a.gif", {"--kmin", "1e4900"}), 1, "ondrova: Floating point overflow.\n"},
      {Export("a.mp4", {"--waves", "1e9"}), 1, "ondrova: Varje summa över vågtalen skulle få omkring 1 000 000 000 termer..."},
      {Export("a.gif", {"--duration", "0.1"}), 1, std::string("ondrova: ") + exporting::kTooFewFramesText + ".\n"},
      {Export("no/a.gif", {}), 1, "ondrova: Kan inte skriva no/a.gif: No such file or directory.\n"},
      {Export("a.gif", {"--view", "imag"}), 2, "ondrova: --view: \"imag\" ska vara modulus eller real" + usage},
      {Export("a.gif", {"--markers=1"}), 2, "ondrova: --markers tar inget värde" + usage},
      // Asked for, the real part must fit: a million frames of 64 columns fit only without it.
      {Export("a.gif", {"--view", "real", "--duration", "1000000", "--resolution", "1"}), 1,
       "ondrova: Körningen har 1 000 000 bilder med 64 punkter var och behöver med realdelen..."},
  };
  for (const Case& c : cases) {
    std::string line;
    // The arguments joined with spaces name the failing case in the test output.
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    ScratchFolder folder;
    const Outcome o = RunBinary(folder, c.args);
    EXPECT_EQ(o.code, c.code);
    // A message ending in "..." is checked only by its start. Standard error must still hold
    // exactly one newline, so a long message cannot spread over several lines.
    if (c.message.ends_with("...")) {
      EXPECT_TRUE(o.err.starts_with(c.message.substr(0, c.message.size() - 3))) << o.err;
      EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    } else {
      EXPECT_EQ(o.err, c.message);
    }
    // A failed run prints nothing on standard output and leaves no file at all, not even a partly
    // written one.
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(folder.Names().empty());
  }
}

// Both formats are written with --quiet, which must mean exit code 0, empty standard error and a
// folder holding only the named file.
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

TEST(CommandLineBinary, DrawsTheRealPartAndTheMarkersWithoutADisplay) {
  ScratchFolder folder;
  // The markers' text makes an offscreen application of its own, quietly; --view
  // modulus is the plain picture.
  const std::vector<std::vector<std::string>> cases = {
      {}, {"--view", "modulus"}, {"--view", "real"}, {"--markers"}, {"--view", "real", "--markers"}};
  for (const std::vector<std::string>& more : cases) {
    // Joins the options onto "plain", so the case with no options writes plain.gif and {"--view",
    // "real"} writes plain--viewreal.gif.
    std::string name = "plain";
    for (const std::string& m : more) name += m;
    name += ".gif";
    std::vector<std::string> args = more;
    args.push_back("--quiet");
    // Runs under sv_SE.UTF-8, a locale that uses the comma as its decimal separator, unlike the
    // other binary tests, which run under C.
    const Outcome o = RunBinary(folder, Export(name, args), "sv_SE.UTF-8");
    EXPECT_EQ(o.code, 0) << name << ": " << o.err;
    EXPECT_EQ(o.err, "") << name;
    // Compared byte for byte with plain.gif, which the first case, the one with no options,
    // writes. That case must stay first so that the file exists before any other case reads it.
    const bool same = Slurp(folder.File(name)) == Slurp(folder.File("plain.gif"));
    EXPECT_EQ(same, more.empty() || more[1] == "modulus") << name;
  }
}

TEST(CommandLineBinary, ReadsTheUsersDecimalSeparatorBesideThePoint) {
  ScratchFolder folder;
  // The comma is the locale's separator and the point is accepted beside it. Both must be read as
  // one and a half and give byte-identical files.
  const Outcome comma = RunBinary(folder, Export("comma.gif", {"--prop", "1,5", "--quiet"}), "sv_SE.UTF-8");
  EXPECT_EQ(comma.code, 0) << comma.err;
  const Outcome point = RunBinary(folder, Export("point.gif", {"--prop", "1.5", "--quiet"}), "sv_SE.UTF-8");
  EXPECT_EQ(point.code, 0) << point.err;
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"comma.gif", "point.gif"}));
  EXPECT_EQ(Slurp(folder.File("comma.gif")), Slurp(folder.File("point.gif")));
}

// --version and --help print to standard output, exit with 0 and create no file.
TEST(CommandLineBinary, HelpAndVersion) {
  ScratchFolder folder;
  const Outcome version = RunBinary(folder, {"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "ondrova 1.0.0\n");
  const Outcome help = RunBinary(folder, {"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out, UsageText());
  EXPECT_TRUE(folder.Names().empty());
}

TEST(CommandLineParse, OptionsAndTheirDefaults) {
  // The second argument is the locale's decimal separator, and it is kept in the result as given.
  const CommandLine defaults = ParseCommandLine({"--export", "a.gif"}, ",");
  EXPECT_EQ(defaults.action, CommandAction::Export);
  EXPECT_EQ(defaults.texts, kInitialParameterTexts);
  EXPECT_EQ(defaults.dispersion, Dispersion::Quadratic);
  EXPECT_EQ(defaults.width, 1280);
  EXPECT_EQ(defaults.height, 720);
  EXPECT_FALSE(defaults.quiet);
  EXPECT_EQ(defaults.view, WaveView::Modulus);
  EXPECT_FALSE(defaults.markers);
  EXPECT_EQ(defaults.separator, ",");
  // An empty separator is stored as ".". An option's value may also follow an equals sign, as in
  // --view=real.
  const CommandLine teaching = ParseCommandLine({"--export", "a.gif", "--view=real", "--markers"}, "");
  EXPECT_EQ(teaching.view, WaveView::RealPart);
  EXPECT_TRUE(teaching.markers);
  EXPECT_EQ(teaching.separator, ".");
  // When an option is repeated, its last value counts.
  EXPECT_EQ(ParseCommandLine({"--export", "a.gif", "--view", "real", "--view", "modulus"}, ".").view, WaveView::Modulus);

  // Options may come in any order, with = or with a space. The texts keep each number as written
  // except that the locale's comma becomes a point: "-2,5" turns into "-2.5", and "+4" keeps its
  // sign. The export path keeps its case.
  const CommandLine c = ParseCommandLine({"--kmin", "-2,5", "--export=b.MP4", "--kmax=3.25", "--prop", "5,78838175239E-5",
                                          "--waves", "10", "--duration", "2", "--resolution", "+4", "--linear",
                                          "--size", "16x7680", "--quiet"},
                                         ",");
  EXPECT_EQ(c.exportPath, "b.MP4");
  EXPECT_EQ(c.texts, (ParameterTexts{"-2.5", "3.25", "5.78838175239E-5", "10", "2", "+4"}));
  EXPECT_EQ(c.dispersion, Dispersion::Linear);
  EXPECT_EQ(c.width, 16);
  EXPECT_EQ(c.height, 7680);
  EXPECT_TRUE(c.quiet);

  // --help decides the action even after another option.
  EXPECT_EQ(ParseCommandLine({"--kmin", "1", "--help"}, ".").action, CommandAction::Help);
  EXPECT_EQ(ParseCommandLine({"--version"}, ".").action, CommandAction::Version);
  // Under a point separator a comma does not mark decimals, so "1,5" is a usage error. A flag such
  // as --quiet takes no value.
  EXPECT_THROW(ParseCommandLine({"--export", "a.gif", "--prop", "1,5"}, "."), UsageError);
  EXPECT_THROW(ParseCommandLine({"--export", "a.gif", "--quiet=yes"}, "."), UsageError);
}

TEST(CommandLineParse, OnlyArgumentsOfItsOwnLeaveTheWindow) {
  // No arguments, or only arguments that are not the program's own such as -platform xcb, do not
  // count as its own command line. --help does.
  EXPECT_FALSE(IsOwnCommandLine({}));
  EXPECT_FALSE(IsOwnCommandLine({"-platform", "xcb"}));
  EXPECT_TRUE(IsOwnCommandLine({"--help"}));
}

}  // namespace
}  // namespace ondrova::test
