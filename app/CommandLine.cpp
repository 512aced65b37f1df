/*
 * Reads the program's own arguments into a CommandLine and runs a windowless export from it.
 * ParseCommandLine walks the arguments once, takes values as "--flag value" or "--flag=value", and
 * rewrites number texts so the model can read them with '.'. RunExport first turns down texts the
 * panel would not read, then updates a fresh SimulationState, computes the frames through a host
 * that reports progress, and writes the animation. Computing and saving share one ProgressLine,
 * and every failure becomes a single line on err with kExitRefused.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <optional>
#include <ostream>

#include "export/Animation.h"
#include "model/Extended.h"
#include "model/FrameSet.h"
#include "model/WindowlessHost.h"
#include "model/ModelError.h"
#include "model/NumberText.h"
#include "model/ViewWindow.h"

namespace ondrova {

namespace {

// Maps a flag to the parameter text it sets; RunExport walks the same table to check every text.
struct NumberOption {
  const char* name;
  ParameterIndex index;
};
constexpr NumberOption kNumberOptions[] = {
    {"--kmin", pKMIN}, {"--kmax", pKMAX},     {"--prop", pProp},
    {"--waves", pn},   {"--duration", pDur}, {"--resolution", pres},
};

// The text as the model reads it with '.' as the separator: as it stands when '.'
// reads it, with the user's separator put to '.' when that one does.
std::string NumberText(const std::string& option, const std::string& text, std::string_view userSeparator) {
  // A text '.' already reads is kept as it is; any other text must read with the user's separator
  // and also read as the same value once that separator becomes '.'. For example, with "," the
  // text "1,5" becomes "1.5" only if both readings agree.
  if (ParseParameter(text, ".")) return text;
  if (!userSeparator.empty() && userSeparator != ".") {
    if (const std::optional<Extended> value = ParseParameter(text, userSeparator)) {
      std::string dotted = text;
      // Only the first occurrence is replaced, and a separator longer than one character is
      // swapped for a single '.'.
      const size_t at = dotted.find(userSeparator);
      if (at != std::string::npos) {
        dotted.erase(at, userSeparator.size());
        dotted.insert(at, 1, '.');
      }
      const std::optional<Extended> again = ParseParameter(dotted, ".");
      if (again && *again == *value) return dotted;
    }
  }
  // Reached when neither reading accepts the text or the two values differ.
  throw UsageError(option + ": \"" + text + "\" är inget tal");
}

// The whole text must be a decimal int32 within the export limits, so "12a", "" and "8000" give
// nullopt; a leading '-' parses but then fails the range check.
std::optional<int32_t> Side(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  if (value < kMinExportSide || value > kMaxExportSide) return std::nullopt;
  return value;
}

// Splits at the first 'x', so "1920x1080" gives 1920 and 1080, while "1920" or "1920x1080x2"
// throws; width and height stay unchanged when it throws.
void ReadSize(const std::string& text, CommandLine& out) {
  const size_t x = text.find('x');
  const std::optional<int32_t> w = x == std::string::npos ? std::nullopt : Side(std::string_view(text).substr(0, x));
  const std::optional<int32_t> h = x == std::string::npos ? std::nullopt : Side(std::string_view(text).substr(x + 1));
  if (!w || !h)
    throw UsageError("--size: \"" + text + "\" ska vara BxH, båda mellan " + std::to_string(kMinExportSide) +
                     " och " + std::to_string(kMaxExportSide));
  out.width = *w;
  out.height = *h;
}

// A progress bar on one line of a terminal, redrawn only when it moves.
class ProgressLine {
 public:
  // With shown false, Show draws nothing; the destructor erases a drawn bar when a run ends or
  // throws.
  ProgressLine(std::ostream& out, bool shown) : out_(out), shown_(shown) {}
  ~ProgressLine() { Clear(); }
  void Show(const char* label, int64_t done, int64_t total) {
    if (!shown_ || total <= 0) return;
    constexpr int kWidth = 40;
    // For example, done 3 of total 8 fills 3*40/8 = 15 cells and shows 37 %; done is clamped so
    // the bar never overflows, and total <= 0 returned early to avoid dividing by zero.
    const int filled = static_cast<int>(std::min<int64_t>(done, total) * kWidth / total);
    const int percent = static_cast<int>(std::min<int64_t>(done, total) * 100 / total);
    // The label is compared by pointer, which works because callers pass the kComputing and
    // kSaving constants; an unchanged bar is not redrawn, so frequent calls do not flood the
    // terminal.
    if (label == label_ && filled == filled_ && percent == percent_) return;
    label_ = label;
    filled_ = filled;
    percent_ = percent;
    // '\r' returns to the line's start, so each drawing overwrites the one before.
    out_ << '\r' << label << " [" << std::string(static_cast<size_t>(filled), '#')
         << std::string(static_cast<size_t>(kWidth - filled), '.') << "] " << percent << " %" << std::flush;
    drawn_ = true;
  }
  void Clear() {
    // The escape sequence erases to the end of the line; clearing label_ makes the next Show draw
    // again.
    if (drawn_) out_ << "\r\x1b[K" << std::flush;
    drawn_ = false;
    label_ = nullptr;
  }

 private:
  std::ostream& out_;
  bool shown_;
  bool drawn_ = false;
  const char* label_ = nullptr;
  int filled_ = -1, percent_ = -1;
};

constexpr const char* kComputing = "Beräknar";
// Padded to kComputing's width so the bar starts in the same column in both phases.
constexpr const char* kSaving = "Sparar  ";

// The progress of the command line's run, on the line; otherwise a windowless run.
class CommandLineHost : public WindowlessHost {
 public:
  explicit CommandLineHost(ProgressLine& line) : line_(line) {}
  // A position above zero counts one more, so position 9 of a maximum of 10 shows a full bar while
  // position 0 shows an empty one; until ShowProgressMax sets max_, nothing is drawn.
  void SetProgressPosition(int32_t value) override { line_.Show(kComputing, int64_t{value} + (value > 0), max_); }

 protected:
  void ShowProgressMax(int32_t value) override { max_ = value; }

 private:
  ProgressLine& line_;
  int32_t max_ = 0;
};

std::string Refusal(const std::string& text) { return "ondrova: " + text + "."; }

}  // namespace

// An empty list starts the window; rfind at position 0 tests for the prefix.
bool IsOwnCommandLine(const std::vector<std::string>& args) {
  return !args.empty() && args.front().rfind("--", 0) == 0;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::string_view userSeparator) {
  CommandLine c;
  bool linear = false, quadratic = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    std::optional<std::string> attached;
    // Only "--" flags are split at the first '=': "--kmin=6.5" gives option "--kmin" and value
    // "6.5", and "--export=" gives an empty value.
    if (const size_t eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
      attached = option.substr(eq + 1);
      option.resize(eq);
    }
    // Without an attached value this consumes the next argument, even one that begins with "--",
    // and advances i past it.
    const auto value = [&]() -> std::string {
      if (attached) return *attached;
      if (i + 1 >= args.size()) throw UsageError(option + " saknar värde");
      return args[++i];
    };
    const auto noValue = [&] {
      if (attached) throw UsageError(option + " tar inget värde");
    };

    // Returns at once, so arguments after --help or --version are never checked.
    if (option == "--help") {
      c.action = CommandAction::Help;
      return c;
    }
    if (option == "--version") {
      c.action = CommandAction::Version;
      return c;
    }
    if (option == "--export") {
      c.exportPath = value();
      if (c.exportPath.empty()) throw UsageError("--export saknar filnamn");
      c.action = CommandAction::Export;
      continue;
    }
    bool number = false;
    // Flag names differ, so at most one entry matches; a repeated flag overwrites the earlier
    // text.
    for (const NumberOption& n : kNumberOptions) {
      if (option == n.name) {
        c.texts[n.index] = NumberText(option, value(), userSeparator);
        number = true;
      }
    }
    if (number) continue;
    if (option == "--linear") {
      noValue();
      linear = true;
    } else if (option == "--quadratic") {
      noValue();
      quadratic = true;
    } else if (option == "--size") {
      ReadSize(value(), c);
    } else if (option == "--quiet") {
      noValue();
      c.quiet = true;
    } else {
      throw UsageError("okänd flagga: " + option);
    }
  }
  // Quadratic is the default, so --quadratic alone changes nothing.
  if (linear && quadratic) throw UsageError("--linear och --quadratic kan inte väljas båda");
  if (linear) c.dispersion = Dispersion::Linear;
  // The last --export given wins; its path's extension must name a known format.
  if (c.action != CommandAction::Export) throw UsageError("--export FIL saknas");
  if (!exporting::FormatOfPath(c.exportPath)) throw UsageError(exporting::kUnknownFormatText);
  return c;
}

std::string UsageText() {
  return "Användning: ondrova [--export FIL [flaggor]] | --help | --version\n"
         "Utan flaggor öppnas fönstret. Med --export beräknas en körning utan fönster och\n"
         "sparas som animerad GIF (.gif) eller MP4-video (.mp4), 20 bilder per sekund.\n"
         "\n"
         "  --export FIL       filen som skrivs; ändelsen .gif eller .mp4 väljer format\n"
         "  --kmin TAL         lägsta vågtal (6)\n"
         "  --kmax TAL         högsta vågtal (7)\n"
         "  --prop TAL         proportionalitetskonstant (1)\n"
         "  --waves TAL        antal vågor (50)\n"
         "  --duration TAL     längd i sekunder (40)\n"
         "  --resolution TAL   upplösning, bilder per sekund (6)\n"
         "  --linear           linjär dispersionsrelation\n"
         "  --quadratic        kvadratisk dispersionsrelation (förval)\n"
         "  --size BxH         bildernas storlek i bildpunkter, 16 till 7680 (1280x720)\n"
         "  --quiet            ingen förloppsindikator\n"
         "  --help             visar den här hjälpen\n"
         "  --version          visar versionen\n"
         "\n"
         "Tal skrivs med punkt eller med användarens decimaltecken.\n"
         "Slutstatus: 0 klart, 1 körningen vägras eller misslyckas, 2 felaktig användning.\n";
}

int RunExport(const CommandLine& c, std::ostream& err, bool showProgress) {
  // The panel never reads an empty text or a plain "0"; an export with the previous
  // value in its place would not be the run asked for.
  for (const NumberOption& n : kNumberOptions) {
    const std::string& t = c.texts[n.index];
    if (t.empty() || t == "0") {
      err << Refusal(std::string(n.name) + " " + t + ": värdet godtas inte av panelen") << '\n';
      return kExitRefused;
    }
  }
  SimulationState s;
  // Both separators are '.', because every text was rewritten that way during parsing.
  const UpdateResult update = UpdateParameters(s, c.texts, c.dispersion, ".", ".");
  if (update.outcome == UpdateOutcome::StoppedByError) {
    err << Refusal(ErrorMessage(update)) << '\n';
    return kExitRefused;
  }
  if (update.outcome != UpdateOutcome::Completed) {
    // Every text is a number, so the step between wave numbers failed: the panel
    // passes over that in silence, a command must say why.
    std::string text = "Vågtalssteget kan inte beräknas";
    // The step is computed again only to get the exception's message; if nothing throws, the
    // generic text stays.
    try {
      (void)Div(Sub(s.KMax, s.KMin), s.NWaves);
    } catch (const std::exception& e) {
      text = e.what();
    }
    err << Refusal(text) << '\n';
    return kExitRefused;
  }

  // Created outside the try so it outlives the catch blocks, which clear it before writing so the
  // message does not land on the bar's line.
  ProgressLine line(err, showProgress);
  try {
    InitViewWindow(s);
    CommandLineHost host(line);
    ComputeSet(s, {c.width, c.height, c.dispersion == Dispersion::Linear}, host);
    exporting::ExportAnimation(s, c.width, c.height, c.exportPath,
                               [&](int64_t done, int64_t total) { line.Show(kSaving, done, total); });
  } catch (const std::bad_alloc&) {
    line.Clear();
    err << Refusal(kOutOfMemoryText) << '\n';
    return kExitRefused;
  } catch (const std::exception& e) {
    line.Clear();
    err << Refusal(e.what()) << '\n';
    return kExitRefused;
  }
  return kExitDone;
}

}  // namespace ondrova
