// SPDX-License-Identifier: GPL-3.0-or-later
// The export's command line: any arguments are read without harm, to a command or a
// usage error; a command reads only what the export can take, and written out again
// in plain options it reads back as itself.
//
// Input: one byte choosing the user's decimal separator, then the arguments, each
// ended by a zero byte.

#include <cstdio>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "cli/CommandLine.h"
#include "export/AnimationFormat.h"
#include "model/NumberText.h"

using namespace ondrova;
using namespace ondrova::fuzz;

namespace {

// Longer inputs return -1, which keeps them out of libFuzzer's corpus.
constexpr size_t kMaxInput = 2048;

// Each argument is quoted byte by byte and the arguments are joined by single spaces.
std::string Shown(const std::vector<std::string>& args) {
  std::string out;
  for (const std::string& a : args) out += (out.empty() ? "" : " ") + Quoted(a);
  return out;
}

// The command as the plainest arguments that ask for it.
std::vector<std::string> Written(const CommandLine& c) {
  // Reached only for export or measure, since CheckCommand returns or fails on every other action
  // first.
  std::vector<std::string> args = c.action == CommandAction::Measure
                                      ? std::vector<std::string>{"--measure", c.measurePath}
                                      : std::vector<std::string>{"--export", c.exportPath};
  for (const Extended x : c.probes) {
    // 21 significant digits read back as the same 80-bit value.
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", x);
    args.push_back("--probe");
    args.push_back(text);
  }
  // Every number option is written with its stored text, in the order of kNumberOptions.
  for (const NumberOption& n : kNumberOptions) {
    args.push_back(n.name);
    args.push_back(c.texts[n.index]);
  }
  args.push_back("--size");
  args.push_back(std::to_string(c.width) + "x" + std::to_string(c.height));
  // Quadratic is left out, so the reread matches only if an absent --dispersion reads as
  // Quadratic.
  if (c.dispersion != DispersionRelation::Quadratic) {
    args.push_back("--dispersion");
    args.push_back(std::string(dispersionOf(c.dispersion).name));
  }
  if (c.quiet) args.push_back("--quiet");
  return args;
}

// Compares every field that Written puts into arguments.
bool Same(const CommandLine& a, const CommandLine& b) {
  return a.action == b.action && a.exportPath == b.exportPath && a.measurePath == b.measurePath &&
         a.probes == b.probes && a.texts == b.texts &&
         a.dispersion == b.dispersion && a.width == b.width && a.height == b.height && a.quiet == b.quiet;
}

void CheckCommand(const CommandLine& c, const std::vector<std::string>& args, std::string_view sep) {
  const std::string context = " from " + Shown(args) + " (separator " + Quoted(sep) + ")";
  // --help as the first argument must give help whatever follows it.
  if (!args.empty() && args.front() == "--help" && c.action != CommandAction::Help)
    fail("--help first is not help" + context);
  // Help and version carry nothing more to check.
  if (c.action == CommandAction::Help || c.action == CommandAction::Version) return;
  if (c.action != CommandAction::Export && c.action != CommandAction::Measure)
    fail("a command that is neither export, measure, help nor version" + context);
  if (c.action == CommandAction::Export && (c.exportPath.empty() || !exporting::formatOfPath(c.exportPath)))
    fail("export to " + Quoted(c.exportPath) + ", which names no format" + context);
  // A measure needs its own path, no export path and at most two probes.
  if (c.action == CommandAction::Measure && (c.measurePath.empty() || !c.exportPath.empty() || c.probes.size() > 2))
    fail("measure to " + Quoted(c.measurePath) + " with " + std::to_string(c.probes.size()) + " probes" + context);
  if (c.width < kMinExportSide || c.width > kMaxExportSide || c.height < kMinExportSide ||
      c.height > kMaxExportSide)
    fail("size " + std::to_string(c.width) + "x" + std::to_string(c.height) + context);
  for (const NumberOption& n : kNumberOptions) {
    // Whatever separator the input used, each stored text must read with '.'. Written passes these
    // texts on unchanged, and they are reread with sep.
    if (!parseParameter(c.texts[n.index], "."))
      fail(std::string(n.name) + " " + Quoted(c.texts[n.index]) + " does not read with '.'" + context);
  }
  const std::vector<std::string> again = Written(c);
  if (!isOwnCommandLine(again)) fail("written out, " + Shown(again) + " is not ours" + context);
  try {
    // Reread with the same separator as the first parse. Being refused counts as a failure just as
    // reading otherwise does.
    if (!Same(parseCommandLine(again, sep), c)) fail("written out as " + Shown(again) + ", it reads otherwise" + context);
  } catch (const UsageError& e) {
    fail("written out as " + Shown(again) + ", it is refused: " + e.what() + context);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return -1;
  ByteReader in(data, size);
  // The first byte modulo 3 picks the separator. Empty input reads a 0 byte and gets ",".
  const std::string_view sep = kSeparators[in.Byte() % std::size(kSeparators)];
  std::vector<std::string> args;
  std::string current;
  // Each zero byte ends an argument, so two zero bytes in a row give an empty argument. A final
  // argument without a zero byte is kept only if it is not empty.
  for (char ch : in.Rest()) {
    if (ch == '\0') {
      args.push_back(current);
      current.clear();
    } else {
      current += ch;
    }
  }
  if (!current.empty()) args.push_back(current);

  (void)isOwnCommandLine(args);
  try {
    CheckCommand(parseCommandLine(args, sep), args, sep);
  } catch (const UsageError& e) {
    // A usage error must carry a message. Any other exception breaks the invariant.
    if (std::string_view(e.what()).empty()) fail("a usage error without a message from " + Shown(args));
  } catch (const std::exception& e) {
    fail(std::string("not a usage error: ") + e.what() + " from " + Shown(args));
  }
  return 0;
}
