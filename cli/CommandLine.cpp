// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "i18n/TranslatedText.h"
#include "export/AnimationFormat.h"
#include "model/Measurement.h"
#include "model/NumberText.h"
#include "render/RunCommands.h"

namespace ondrova {

namespace {

// Shared by takeOption and by parseCommandLine's value reader; %1 is the option as it was written,
// for example "--kmin".
constexpr TextSource kMissingValue = translatable("CommandLine", "%1 saknar värde");

// A usage error in the language of the interface.
UsageError usageError(TextSource pattern, const std::vector<std::string>& arguments = {}) {
  // Fills %1, %2, … of the pattern with the arguments and translates it in the pattern's context;
  // callers throw the result, so every refusal reaches the user as one translated UsageError.
  return UsageError(translated(pattern.context, pattern.source, arguments));
}

// An option or a value as the user typed it, as a message quotes it.
std::string typed(std::string_view text) { return outsideText(text).source; }

// The text as the model reads it with '.' as the separator: as it stands when '.'
// reads it, with the user's separator put to '.' when that one does.
std::string numberText(const std::string& option, const std::string& text, std::string_view userSeparator) {
  // A text that already reads with '.' is kept as it stands, so "6.5" passes even when the user's
  // separator is ','.
  if (parseParameter(text, ".")) return text;
  // Only a separator other than '.' gets a second try; with an empty or '.' separator a text that
  // failed above is refused at once.
  if (!userSeparator.empty() && userSeparator != ".") {
    if (const std::optional<Extended> value = parseParameter(text, userSeparator)) {
      std::string dotted = text;
      const size_t at = dotted.find(userSeparator);
      if (at != std::string::npos) {
        // Only the first occurrence is replaced: "6,5" with separator "," becomes "6.5". If the
        // separator does not occur, dotted equals text, which already failed with '.', so the
        // check below refuses it.
        dotted.erase(at, userSeparator.size());
        dotted.insert(at, 1, '.');
      }
      // The rewritten text must read back as the same number with '.', so the model's own reading
      // of the stored text agrees with what the user typed.
      const std::optional<Extended> again = parseParameter(dotted, ".");
      if (again && *again == *value) return dotted;
    }
  }
  throw usageError(translatable("CommandLine", "%1: \"%2\" är inget tal"), {typed(option), typed(text)});
}

// Reads one side of --size: from_chars must consume the whole text, so "12a", " 12" and "+12" are
// refused, and an overflowing int32 gives an error code instead of a value. The side must lie from
// kMinExportSide to kMaxExportSide, both included.
std::optional<int32_t> side(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  if (value < kMinExportSide || value > kMaxExportSide) return std::nullopt;
  return value;
}

// Splits at the first lowercase 'x': "1280x720" gives 1280 and 720. "1280X720" has no 'x', and
// "1280x720x3" leaves "720x3" for the height, which side refuses.
void readSize(const std::string& text, CommandLine& out) {
  const size_t x = text.find('x');
  const std::optional<int32_t> w = x == std::string::npos ? std::nullopt : side(std::string_view(text).substr(0, x));
  const std::optional<int32_t> h = x == std::string::npos ? std::nullopt : side(std::string_view(text).substr(x + 1));
  if (!w || !h)
    throw usageError(translatable("CommandLine", "--size: \"%1\" ska vara BxH, båda mellan %2 och %3"),
                     {typed(text), std::to_string(kMinExportSide), std::to_string(kMaxExportSide)});
  // Both sides are written only once both were read, so a refused size leaves out unchanged.
  out.width = *w;
  out.height = *h;
}

// Every word --help lists, English and Swedish.
Amplitudes readAmplitudes(const std::string& text) {
  // The words match exactly and are case-sensitive, so "Gauss" is refused.
  if (text == "equal" || text == "lika") return Amplitudes::Equal;
  if (text == "gauss" || text == "gaussiska") return Amplitudes::Gauss;
  throw usageError(translatable("CommandLine", "--amplitudes: \"%1\" ska vara equal, lika, gauss eller gaussiska"),
                   {typed(text)});
}

// "linear, quadratic, deep-water eller capillary".
std::string relationNames() {
  // Every name but the last is joined with ", ", and the last is added through the translated "%1
  // eller %2", so the final conjunction follows the interface's language.
  std::string names;
  for (size_t r = 0; r + 1 < kDispersions.size(); ++r) names += (r > 0 ? ", " : "") + std::string(kDispersions[r].name);
  constexpr TextSource either = translatable("CommandLine", "%1 eller %2");
  return translated(either.context, either.source, {names, std::string(kDispersions.back().name)});
}

// The options that take a value, for finding the arguments that are none.
bool takesValue(std::string_view option) {
  // Fixed option names plus every name in kNumberOptions. takeLessonArguments uses this to skip
  // the value after an option, so that the value is not taken for the lesson file.
  if (option == "--export" || option == "--dispersion" || option == "--amplitudes" || option == "--size" ||
      option == "--view" || option == "--language" || option == "--run" || option == "--frame" ||
      option == "--compare" ||
      option == "--measure" || option == "--probe")
    return true;
  return std::any_of(std::begin(kNumberOptions), std::end(kNumberOptions),
                     [&](const NumberOption& n) { return option == n.name; });
}

// Options that stand alone. An option in neither list stops the lesson scan.
bool takesNoValue(std::string_view option) {
  return option == "--linear" || option == "--quadratic" || option == "--quiet" || option == "--markers" ||
         option == "--help" || option == "--version";
}

}  // namespace

// Removes --run with its value first, wherever it stands. It then takes the first argument that is
// neither an option nor an option's value as the lesson path. Example: {"--kmin", "5",
// "a.ondrova", "--run", "2"} yields lesson "a.ondrova" with run 2 and leaves {"--kmin", "5"} for
// parseCommandLine.
std::optional<LessonArguments> takeLessonArguments(std::vector<std::string>& args) {
  std::optional<std::string> run = takeOption(args, "--run");
  std::optional<LessonArguments> lesson;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A starts-with test: rfind from position 0 can only match at the start.
    if (arg.rfind("--", 0) == 0) {
      const std::string name = arg.substr(0, arg.find('='));
      // After an option we do not know, what follows may be its value: the parse
      // refuses the option, and no argument is taken for a lesson.
      if (!takesValue(name) && !takesNoValue(name)) break;
      // "--kmin=5" carries its value, so only the separate form "--kmin 5" skips the next
      // argument.
      if (arg.find('=') == std::string::npos && takesValue(name)) ++i;
      continue;
    }
    // Only the first such argument is taken. A second one stays in args, and parseCommandLine
    // refuses it as an unknown flag.
    lesson = LessonArguments{arg};
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  // --run needs a lesson and a whole decimal integer of at least 1, so "0", "2x" and "" are
  // refused.
  if (run) {
    if (!lesson) throw usageError(translatable("CommandLine", "--run: ingen lektionsfil är angiven"));
    int32_t n = 0;
    const auto [end, error] = std::from_chars(run->data(), run->data() + run->size(), n);
    if (error != std::errc() || end != run->data() + run->size() || run->empty() || n < 1)
      throw usageError(translatable("CommandLine", "--run: \"%1\" ska vara ett heltal från 1"), {typed(*run)});
    lesson->run = n;
  }
  return lesson;
}

// Removes every occurrence, whether it is "--name VALUE" or "--name=VALUE", and the last one wins:
// {"--run", "1", "--run=3"} gives "3". After an erase, i stays put because the next argument has
// moved into its place. A bare name as the last argument has no value and is refused.
std::optional<std::string> takeOption(std::vector<std::string>& args, std::string_view name) {
  std::optional<std::string> value;
  for (size_t i = 0; i < args.size();) {
    const std::string& arg = args[i];
    if (arg == name) {
      if (i + 1 >= args.size()) throw usageError(kMissingValue, {std::string(name)});
      value = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    } else if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=') {
      value = arg.substr(name.size() + 1);
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  return value;
}

// True only when the first argument starts with "--". An empty list, or a lesson path in first
// place, gives false.
bool isOwnCommandLine(const std::vector<std::string>& args) {
  return !args.empty() && args.front().rfind("--", 0) == 0;
}

// Starts from a copy of base, so values from a lesson survive unless an option overrides them.
// Each option is read in order and may carry its value after '='. The relation, the action and the
// relation's meaning are checked only after the whole list has been read.
CommandLine parseCommandLine(const std::vector<std::string>& args, std::string_view userSeparator,
                             const CommandLine& base) {
  CommandLine c = base;
  if (!userSeparator.empty()) c.separator = userSeparator;
  // The relations named, in the table's order, each by the option that first named it.
  std::array<std::string, kDispersions.size()> named{};
  for (size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    std::optional<std::string> attached;
    // Only an option that starts with "--" is split at '=', so a stray "a=b" is kept whole and
    // refused later as an unknown flag.
    if (const size_t eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
      attached = option.substr(eq + 1);
      option.resize(eq);
    }
    const auto value = [&]() -> std::string {
      if (attached) return *attached;
      if (i + 1 >= args.size()) throw usageError(kMissingValue, {typed(option)});
      // Advances i past the value, so the loop never reads the value as an option.
      return args[++i];
    };
    const auto noValue = [&] {
      // Refuses "--quiet=1" and similar for options that take no value.
      if (attached) throw usageError(translatable("CommandLine", "%1 tar inget värde"), {typed(option)});
    };

    // --help and --version return at once, so later arguments and the final checks are never
    // examined.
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
      if (c.exportPath.empty()) throw usageError(translatable("CommandLine", "--export saknar filnamn"));
      c.action = CommandAction::Export;
      continue;
    }
    if (option == "--measure") {
      c.measurePath = value();
      if (c.measurePath.empty()) throw usageError(translatable("CommandLine", "--measure saknar filnamn"));
      continue;
    }
    if (option == "--probe") {
      const std::string text = value();
      // Counting before the push keeps at most kMaxProbes probes.
      if (c.probes.size() >= kMaxProbes)
        throw usageError(translatable("CommandLine", "--probe: högst %1 sonder"), {std::to_string(kMaxProbes)});
      // numberText returns only texts that read with '.', so the dereference has a value.
      c.probes.push_back(*parseParameter(numberText(option, text, userSeparator), "."));
      continue;
    }
    bool number = false;
    for (const NumberOption& n : kNumberOptions) {
      if (option == n.name) {
        const std::string text = value();
        // The number is stored as '.'-separated text, whatever separator the user typed.
        c.texts[n.index] = numberText(option, text, userSeparator);
        // A negative length or frame rate has no frames to count; the panel's own
        // refusal names a progress bar the command line does not have.
        if ((n.index == durationText || n.index == frameRateText) && *parseParameter(c.texts[n.index], ".") < 0)
          throw usageError(translatable("CommandLine", "%1: \"%2\" måste vara ett positivt tal"), {typed(option), typed(text)});
        number = true;
      }
    }
    if (number) continue;
    // --linear and --quadratic name a relation alone; --dispersion names any.
    const auto flagged = std::find_if(kDispersions.begin(), kDispersions.end(), [&](const Dispersion& d) {
      return (d.relation == DispersionRelation::Linear || d.relation == DispersionRelation::Quadratic) &&
             option == "--" + std::string(d.name);
    });
    if (flagged != kDispersions.end()) {
      noValue();
      std::string& by = named[static_cast<size_t>(flagged - kDispersions.begin())];
      if (by.empty()) by = option;
    } else if (option == "--dispersion") {
      const std::string name = value();
      const auto relation = std::find_if(kDispersions.begin(), kDispersions.end(),
                                         [&](const Dispersion& d) { return name == d.name; });
      // The name must match a table name exactly; the error lists all of them through
      // relationNames.
      if (relation == kDispersions.end())
        throw usageError(translatable("CommandLine", "--dispersion: \"%1\" ska vara %2"), {typed(name), relationNames()});
      std::string& by = named[static_cast<size_t>(relation - kDispersions.begin())];
      // The recorded text is "--dispersion NAME", so a clash message reads for example "--linear
      // och --dispersion quadratic".
      if (by.empty()) by = "--dispersion " + name;
    } else if (option == "--amplitudes") {
      c.amplitudes = readAmplitudes(value());
    } else if (option == "--size") {
      readSize(value(), c);
    } else if (option == "--quiet") {
      noValue();
      c.quiet = true;
    } else if (option == "--view") {
      const std::string view = value();
      if (view == "modulus") {
        c.view = WaveView::Modulus;
      } else if (view == "real") {
        c.view = WaveView::RealPart;
      } else {
        throw usageError(translatable("CommandLine", "--view: \"%1\" ska vara modulus eller real"), {typed(view)});
      }
    } else if (option == "--markers") {
      noValue();
      c.markers = true;
    } else if (option == "--frame") {
      const std::string frame = value();
      if (frame == "comoving") {
        c.frame = ViewFrame::Comoving;
      } else if (frame == "lab") {
        c.frame = ViewFrame::Lab;
      } else {
        throw usageError(translatable("CommandLine", "--frame: \"%1\" ska vara comoving eller lab"), {typed(frame)});
      }
    } else if (option == "--compare") {
      const std::string compare = value();
      if (compare == "none") {
        c.comparison = Comparison::None;
      } else if (compare == "nondispersive") {
        c.comparison = Comparison::Nondispersive;
      } else {
        throw usageError(translatable("CommandLine", "--compare: \"%1\" ska vara none eller nondispersive"),
                         {typed(compare)});
      }
    } else {
      // Any other text ends up here, including a second lesson path left behind by
      // takeLessonArguments.
      throw usageError(translatable("CommandLine", "okänd flagga: %1"), {typed(option)});
    }
  }
  // Collects the naming options in table order. "--linear --dispersion quadratic" gives two
  // entries and is refused, while "--linear --linear" gives one.
  std::vector<std::string_view> chosen;
  for (size_t r = 0; r < kDispersions.size(); ++r)
    if (!named[r].empty()) chosen.push_back(named[r]);
  if (chosen.size() > 1)
    throw usageError(translatable("CommandLine", "%1 och %2 kan inte väljas båda"),
                     {std::string(chosen[0]), std::string(chosen[1])});
  // At most one entry is set at this point. When none is set, the relation from base stays.
  for (size_t r = 0; r < kDispersions.size(); ++r)
    if (!named[r].empty()) c.dispersion = kDispersions[r].relation;
  // A measure path turns the run into a measurement, which cannot be combined with --export.
  // Probes without --measure are refused.
  if (!c.measurePath.empty()) {
    if (c.action == CommandAction::Export)
      throw usageError(translatable("CommandLine", "%1 och %2 kan inte väljas båda"), {"--export", "--measure"});
    c.action = CommandAction::Measure;
  } else if (!c.probes.empty()) {
    throw usageError(translatable("CommandLine", "--probe: bara med --measure FIL"));
  }
  // The result must be either an export or a measurement; a command line without either one is
  // refused.
  if (c.action != CommandAction::Export && c.action != CommandAction::Measure)
    throw usageError(translatable("CommandLine", "--export FIL saknas"));
  // The extension of the export path must name a known format; formatOfPath decides.
  if (c.action == CommandAction::Export && !exporting::formatOfPath(c.exportPath))
    throw UsageError(translated(userText(exporting::kUnknownFormatText)));
  // A relation without meaning at the numbers given is a mistake in the command.
  const auto number = [&](ParameterIndex i) { return parseParameter(c.texts[i], ".").value_or(0); };
  if (const std::optional<UserText> undefined = undefinedRelationText(
          dispersionOf(c.dispersion), number(proportionalityText), number(kMinText), number(kMaxText)))
    throw UsageError(translated(*undefined));
  return c;
}

std::string usageText() {
  // %1 is filled with the run's key commands, one per line, from runCommandHelp.
  constexpr TextSource usage = translatable("CommandLine",
         "Användning: ondrova [--language SPRÅK] [--export FIL [flaggor]] | --help | --version\n"
         "       ondrova [--language SPRÅK] [--export FIL [flaggor]] LEKTION [--run N]\n"
         "       ondrova [--language SPRÅK] --measure FIL.csv [flaggor] [--probe X] [--probe X]\n"
         "Utan flaggor öppnas fönstret, med en LEKTION (FIL.ondrova) öppnas den. Med --export\n"
         "beräknas en körning utan fönster och sparas som animerad GIF (.gif) eller MP4-video\n"
         "(.mp4), 20 bilder per sekund.\n"
         "\n"
         "  --export FIL       filen som skrivs; ändelsen .gif eller .mp4 (också .GIF, .Mp4)\n"
         "                     väljer format\n"
         "  --kmin TAL         lägsta vågtal (6)\n"
         "  --kmax TAL         högsta vågtal (7)\n"
         "  --prop TAL         proportionalitetskonstant (1)\n"
         "  --waves TAL        antal vågor (50)\n"
         "  --duration TAL     längd i sekunder (40)\n"
         "  --resolution TAL   upplösning, bilder per sekund (6)\n"
         "  --dispersion R     dispersionsrelation: linear, ω = c·k; quadratic, ω = c·k² (förval);\n"
         "                     deep-water, ω = √(c·|k|), djupt vatten (c = g); capillary,\n"
         "                     ω = √(c·|k|³), kapillärvågor (c = σ/ρ)\n"
         "  --linear           samma som --dispersion linear\n"
         "  --quadratic        samma som --dispersion quadratic\n"
         "  --amplitudes A     vågornas amplituder: equal, lika (förval), eller gauss, gaussiska\n"
         "  --size BxH         bildernas storlek i bildpunkter, 16 till 7680 (1280x720);\n"
         "                     en MP4 får udda bredd eller höjd avrundad uppåt till jämnt tal\n"
         "  --quiet            ingen förloppsindikator\n"
         "  --view VY          modulus: |ψ|² (förval); real: realdelen inom sitt hölje\n"
         "  --markers          markörer för fas- och grupphastighet, med vf, vg och t\n"
         "  --frame VY         comoving: vyn följer gruppen (förval); lab: vyn står still och\n"
         "                     stegar en skärmbredd när paketets mitt lämnar den\n"
         "  --compare J        none (förval); nondispersive: körningen överst, under den samma\n"
         "                     paket utan dispersion, ω = v_g·k\n"
         "  --measure FIL      skriver körningens mätvärden som CSV i stället för en animation:\n"
         "                     en rad per bild (frame, t, centre_x, fwhm, fwhm_theory, crest_x,\n"
         "                     probe1, probe2), med ';' mellan fälten där decimaltecknet är ','\n"
         "  --probe X          en sond vid x = X (meter) för --measure; högst två\n"
         "  --language SPRÅK   gränssnittets språk för den här starten: sv (svenska)\n"
         "                     eller en (engelska); utan den det språk som valdes i fönstret\n"
         "  --theme TEMA       dark: vitt på svart (förval); light: mörkt på vitt, för en\n"
         "                     projektor i ett ljust rum; utan den det tema som valdes i fönstret\n"
         "  LEKTION            en lektion (FIL.ondrova): körningens värden, som flaggorna\n"
         "                     bredvid den ändrar\n"
         "  --run N            lektionens körning N (1)\n"
         "  --help             visar den här hjälpen\n"
         "  --version          visar versionen\n"
         "\n"
         "Tal skrivs med punkt eller med användarens decimaltecken; en text som inte är ett\n"
         "tal vägras (status 2). Där panelen skulle visa en anmärkning (Min inte mindre än\n"
         "Max, en enda våg) varnar kommandot på standard error och gör körningen ändå.\n"
         "\n"
         "Tangenter i fönstret under en körning, utöver Pause, Home, Esc och Ctrl+S:\n"
         "%1\n"
         "Rörs musen under en körning visas en kontrollrad längst ned (döljs efter tre\n"
         "sekunder utan rörelse) med knapparna för tangenterna och en tidslinje att dra i.\n"
         "\n"
         "Slutstatus: 0 klart, 1 körningen vägras eller misslyckas, 2 felaktig användning.\n");
  // %1: the keys, a line each, from the run's commands.
  return translated(usage.context, usage.source, {runCommandHelp().toStdString()});
}

}  // namespace ondrova
