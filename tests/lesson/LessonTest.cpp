// SPDX-License-Identifier: GPL-3.0-or-later
// Lessons read as untrusted files: every fault refused with the file, the line and what
// is wrong; good files read whole; a written lesson reads back to the same runs and the
// same bits, whatever the locale.

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <limits>
#include <locale>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lesson/Lesson.h"
#include "lesson/LessonFile.h"
#include "model/NumberText.h"
#include "model/ParameterUpdate.h"

namespace ondrova {
namespace {

// Runs a test body under a C and C++ locale; the file's numbers must not care.
class InLocale {
 public:
  // Saves the current C locale's name as a string, because the pointer setlocale returns may be
  // overwritten by the next call. It sets the C++ global locale only if the C locale was set,
  // since std::locale with a name the system lacks throws rather than returning a failure.
  explicit InLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
    available_ = std::setlocale(LC_ALL, name) != nullptr;
    if (available_) std::locale::global(std::locale(name));
  }
  // Restores the C locale by the saved name but puts the C++ global back to classic, not to what
  // it was before, so a body must not rely on an earlier C++ global locale surviving.
  ~InLocale() {
    std::setlocale(LC_ALL, previous_.c_str());
    std::locale::global(std::locale::classic());
  }
  // False when the locale is not installed; each test then skips that locale with continue rather
  // than failing.
  bool available() const { return available_; }

 private:
  std::string previous_;
  bool available_ = false;
};

// The plain C locale and two locales whose decimal separator is a comma, so a reader or writer
// that used the locale's separator would show up as a difference.
constexpr const char* kLocales[] = {"C.UTF-8", "sv_SE.UTF-8", "de_DE.UTF-8"};

// Two runs: the first sets every number text and the dispersion; the second leaves the dispersion
// out, so its default applies, and sets the amplitudes, view, flags and line scale that the first
// leaves at their defaults.
const char* const kGoodFile = R"(# two runs
format = "1.0"
title = "Dispersion"

[[run]]
title = "Ljus"
note = """
Linjär dispersion:
formen består."""
kmin = "1.1E7"
kmax = "1.25E7"
prop = "299792458"
waves = "50"
duration = "8E-14"
resolution = "3E15"
dispersion = "linear"

[[run]]
title = "Elektron"
kmin = "1E9"
kmax = "1.5E9"
prop = "5.78838175239E-5"
waves = "80"
duration = "3E-12"
resolution = "1E14"
amplitudes = "gauss"
view = "real"
markers = true
axis-numbers = true
line-scale = 1.5
)";

// A good run with one line replaced (the line of key, or added at the end of the run).
std::string oneRunWith(const std::string& lines) {
  return "format = \"1.0\"\ntitle = \"L\"\n[[run]]\ntitle = \"R\"\n" + lines + "\n";
}

// Zero times gives the empty string.
std::string repeated(const std::string& text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

// Gives the LessonError's text, or "(read)" when the bytes are accepted; any other exception
// escapes and fails the test. The default name is the one every expected message begins with.
std::string messageOf(const std::string& bytes, const std::string& name = "lektion.ondrova") {
  try {
    readLesson(bytes, name);
  } catch (const LessonError& e) {
    return e.what();
  }
  return "(read)";
}

TEST(LessonRead, AGoodFileInEveryLocale) {
  for (const char* locale : kLocales) {
    InLocale in(locale);
    if (!in.available()) continue;
    SCOPED_TRACE(locale);
    std::vector<UserText> warnings;
    // The warnings vector collects unknown-key warnings; a good file must give none.
    const Lesson lesson = readLesson(kGoodFile, "bra.ondrova", &warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(lesson.title, "Dispersion");
    ASSERT_EQ(lesson.runs.size(), 2u);
    const LessonRun& light = lesson.runs[0];
    EXPECT_EQ(light.title, "Ljus");
    EXPECT_EQ(light.note, "Linjär dispersion:\nformen består.");
    // The number texts are kept as written in the file, not as parsed values, so a later write can
    // reproduce them.
    EXPECT_EQ(light.texts, (ParameterTexts{"1.1E7", "1.25E7", "299792458", "50", "8E-14", "3E15"}));
    EXPECT_EQ(light.dispersion, DispersionRelation::Linear);
    // The first run has no amplitudes, view, markers, axis-numbers or line-scale keys, so these
    // hold the reader's defaults.
    EXPECT_EQ(light.amplitudes, Amplitudes::Equal);
    EXPECT_EQ(light.view, WaveView::Modulus);
    EXPECT_FALSE(light.markers);
    EXPECT_FALSE(light.axisNumbers);
    EXPECT_EQ(light.lineScale, 1.0);
    // A file of format 1.0 knows no frame, twin or tools: the travelling view alone.
    EXPECT_EQ(light.frame, ViewFrame::Comoving);
    EXPECT_EQ(light.comparison, Comparison::None);
    EXPECT_EQ(light.tools, ToolChoices{});
    const LessonRun& electron = lesson.runs[1];
    EXPECT_EQ(electron.note, "");
    EXPECT_EQ(electron.dispersion, DispersionRelation::Quadratic);  // the command line's default
    EXPECT_EQ(electron.amplitudes, Amplitudes::Gauss);
    EXPECT_EQ(electron.view, WaveView::RealPart);
    EXPECT_TRUE(electron.markers);
    EXPECT_TRUE(electron.axisNumbers);
    EXPECT_EQ(electron.lineScale, 1.5);
    EXPECT_EQ(electron.frame, ViewFrame::Comoving);
    EXPECT_EQ(electron.comparison, Comparison::None);
    EXPECT_FALSE(electron.tools.anyOn());
  }
}

// The choices of format 1.1, each key as the command line names it where it has a name.
TEST(LessonRead, TheViewFrameTheTwinAndTheToolsInEveryLocale) {
  // Three runs: the first sets every format 1.1 key; the second gives empty probe and ruler lists,
  // which read as lists that are there but empty; the third has one probe, crest turned off and no
  // ruler key at all.
  const std::string bytes = oneRunWith(
      "frame = \"lab\"\ncompare = \"nondispersive\"\nline-scale = 3\nprobe = [\"-12.5\", \"3.25E2\"]\n"
      "crest = true\nwidth-chart = true\nruler = [\"0.1\", \"-7\"]\n"
      "[[run]]\nprobe = []\nruler = []\n[[run]]\nprobe = [\"1E-3\"]\ncrest = false\n");
  for (const char* locale : kLocales) {
    InLocale in(locale);
    if (!in.available()) continue;
    SCOPED_TRACE(locale);
    std::vector<UserText> warnings;
    const Lesson lesson = readLesson(bytes, "ny.ondrova", &warnings);
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(lesson.runs.size(), 3u);
    const LessonRun& run = lesson.runs[0];
    EXPECT_EQ(run.frame, ViewFrame::Lab);
    EXPECT_EQ(run.comparison, Comparison::Nondispersive);
    EXPECT_EQ(run.lineScale, 3.0);
    // "3.25E2" is exactly 325, so == on the extended values is exact here.
    EXPECT_EQ(run.tools.probes, (std::vector<Extended>{-12.5L, 325.0L}));
    EXPECT_TRUE(run.tools.crest);
    EXPECT_TRUE(run.tools.widthChart);
    EXPECT_EQ(run.tools.ruler, (std::vector<Extended>{0.1L, -7.0L}));  // the correctly rounded 0.1 of 80 bits
    // On without places: where S and L put them.
    EXPECT_EQ(lesson.runs[1].tools.probes, std::vector<Extended>{});
    EXPECT_EQ(lesson.runs[1].tools.ruler, std::vector<Extended>{});
    EXPECT_FALSE(lesson.runs[1].tools.crest);
    EXPECT_EQ(lesson.runs[1].frame, ViewFrame::Comoving);
    EXPECT_EQ(lesson.runs[2].tools.probes, std::vector<Extended>{1E-3L});
    // With no ruler key the optional stays empty; this differs from the empty list of the second
    // run.
    EXPECT_FALSE(lesson.runs[2].tools.ruler);
  }
}

// Every fault: the file's name, the line, what is wrong; in every locale alike.
TEST(LessonRead, EachFaultIsRefusedWithFileLineAndFault) {
  // A message ending in a space is only a prefix: the rest comes from the TOML library or the
  // model and is not fixed here.
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  };
  // One byte over the limit, all '#' so it would otherwise be a single comment line; the refusal
  // names no line, because the file is refused for its size alone.
  const std::string big(kMaxLessonBytes + 1, '#');
  std::string manyRuns = "format = \"1.0\"\n";
  for (size_t i = 0; i <= kMaxLessonRuns; ++i) manyRuns += "[[run]]\n";
  const Case cases[] = {
      {"not TOML", "format = \"1.0\"\ntitle = \"L\"\n[[run]\n",
       "lektion.ondrova, rad 3: ingen lektion i TOML: "},
      {"not TOML at all", "\x89PNG\r\n", "lektion.ondrova, rad 1: ingen lektion i TOML: "},
      // Beyond ASCII outside strings and comments (the parser's answer there is undefined).
      {"a letter beyond ASCII as a key", "format = \"1.0\"\n# å är fint här\nä = 1\n[[run]]\n",
       "lektion.ondrova, rad 3: ingen lektion i TOML: ett tecken utanför ASCII står utanför text och kommentar"},
      {"bytes that are not UTF-8", oneRunWith("note = \"\xC3(\""), "lektion.ondrova, rad 5: ingen lektion i TOML: inte UTF-8"},
      {"an escape of a letter beyond ASCII", oneRunWith("note = \"\\ä\""),
       "lektion.ondrova, rad 5: ingen lektion i TOML: ett tecken utanför ASCII står utanför text och kommentar"},
      {"a string that ends in quotes of its own", oneRunWith("note = \"\"\"ω\"\"\"\"\"\ntitle = 'x'"),
       "lektion.ondrova, rad 6: ingen lektion i TOML: "},
      {"no format", "title = \"L\"\n[[run]]\n", "lektion.ondrova, rad 1: nyckeln format saknas: är det en lektion?"},
      {"format of the wrong type", "format = 1\n[[run]]\n",
       "lektion.ondrova, rad 1: format ska vara en text som \"1.0\""},
      {"a format that is no version", "format = \"ett\"\n[[run]]\n",
       "lektion.ondrova, rad 1: format: \"ett\" är ingen formatversion som \"1.0\""},
      {"a newer format", "# from the future\nformat = \"2.0\"\n[[run]]\n",
       "lektion.ondrova, rad 2: formatet \"2.0\" är nyare än det här programmets (1.1): en nyare Ondrova behövs"},
      {"no run", "format = \"1.0\"\ntitle = \"L\"\n", "lektion.ondrova, rad 1: lektionen har ingen körning ([[run]])"},
      {"run is no table", "format = \"1.0\"\nrun = 3\n", "lektion.ondrova, rad 2: run ska vara körningar, var och en [[run]]"},
      {"a title of the wrong type", "format = \"1.0\"\ntitle = 12\n[[run]]\n",
       "lektion.ondrova, rad 2: title ska vara en text inom citattecken"},
      {"a number as a TOML number", oneRunWith("kmin = 6"),
       "lektion.ondrova, rad 5: kmin ska vara en text inom citattecken"},
      {"a flag of the wrong type", oneRunWith("markers = \"ja\""),
       "lektion.ondrova, rad 5: markers ska vara true eller false"},
      {"a number text that is not a number", oneRunWith("waves = \"50\"\nkmax = \"sju\""),
       "lektion.ondrova, rad 6: kmax: \"sju\" är inget tal (decimaltecknet är punkt)"},
      {"a decimal comma", oneRunWith("prop = \"1,5\""),
       "lektion.ondrova, rad 5: prop: \"1,5\" är inget tal (decimaltecknet är punkt)"},
      {"a text the panel does not take", oneRunWith("waves = \"0\""),
       "lektion.ondrova, rad 5: waves: \"0\" godtas inte: talet måste vara större än 0"},
      {"a negative length", oneRunWith("duration = \"-4\""),
       "lektion.ondrova, rad 5: duration: \"-4\" godtas inte: talet måste vara större än 0"},
      {"an unknown relation", oneRunWith("dispersion = \"cubic\""),
       "lektion.ondrova, rad 5: dispersion: \"cubic\" ska vara linear | quadratic | deep-water | capillary"},
      {"an unknown view", oneRunWith("view = \"imag\""), "lektion.ondrova, rad 5: view: \"imag\" ska vara modulus | real"},
      {"an unknown amplitude", oneRunWith("amplitudes = \"flat\""),
       "lektion.ondrova, rad 5: amplitudes: \"flat\" ska vara equal | gauss"},
      {"a line scale not offered", oneRunWith("line-scale = 2.5"),
       "lektion.ondrova, rad 5: line-scale ska vara 1, 1.5, 2 eller 3"},
      {"a line scale of the wrong type", oneRunWith("line-scale = \"2\""),
       "lektion.ondrova, rad 5: line-scale ska vara 1, 1.5, 2 eller 3"},
      // The view frame, the twin and the tools.
      {"an unknown frame", oneRunWith("frame = \"still\""),
       "lektion.ondrova, rad 5: frame: \"still\" ska vara comoving | lab"},
      {"a frame of the wrong type", oneRunWith("frame = true"), "lektion.ondrova, rad 5: frame ska vara en text inom citattecken"},
      {"an unknown comparison", oneRunWith("compare = \"twin\""),
       "lektion.ondrova, rad 5: compare: \"twin\" ska vara none | nondispersive"},
      {"a flag of a tool of the wrong type", oneRunWith("width-chart = 1"),
       "lektion.ondrova, rad 5: width-chart ska vara true eller false"},
      {"probes that are no list", oneRunWith("probe = \"3\""),
       "lektion.ondrova, rad 5: probe ska vara en lista av tal i text, som [\"-2.5\", \"4\"]"},
      {"a probe as a TOML number", oneRunWith("probe = [\"1\",\n  2.5]"),
       "lektion.ondrova, rad 6: probe ska vara en lista av tal i text, som [\"-2.5\", \"4\"]"},
      {"a probe that is no number", oneRunWith("probe = [\"x\"]"),
       "lektion.ondrova, rad 5: probe: \"x\" är inget tal (decimaltecknet är punkt)"},
      {"a probe with a decimal comma", oneRunWith("probe = [\"1,5\"]"),
       "lektion.ondrova, rad 5: probe: \"1,5\" är inget tal (decimaltecknet är punkt)"},
      {"a probe beyond every finite number", oneRunWith("probe = [\"1E5000\"]"),
       "lektion.ondrova, rad 5: probe: \"1E5000\" är inget tal (decimaltecknet är punkt)"},
      {"a probe that is infinite", oneRunWith("probe = [\"inf\"]"),
       "lektion.ondrova, rad 5: probe: \"inf\" är inget tal (decimaltecknet är punkt)"},
      {"three probes", oneRunWith("probe = [\"1\", \"2\", \"3\"]"), "lektion.ondrova, rad 5: probe: högst 2 sonder"},
      {"a ruler of one end", oneRunWith("waves = \"5\"\nruler = [\"1\"]"),
       "lektion.ondrova, rad 6: ruler ska ha linjalens två ändar, eller inga för linjalen över paketet, inte 1"},
      {"a ruler's end that is no number", oneRunWith("ruler = [\"1\", \"nan\"]"),
       "lektion.ondrova, rad 5: ruler: \"nan\" är inget tal (decimaltecknet är punkt)"},
      {"a ruler of the wrong type", oneRunWith("ruler = { from = \"1\" }"),
       "lektion.ondrova, rad 5: ruler ska vara en lista av tal i text, som [\"-2.5\", \"4\"]"},
      {"a relation undefined at the numbers", oneRunWith("dispersion = \"deep-water\"\nprop = \"-9.81\""),
       "lektion.ondrova, rad 3: körningen kan inte göras: Dispersionsrelationen Djupt vatten, ω = √(c·|k|), saknar "
       "reellt värde för en negativ proportionalitetskonstant c: roten ur ett negativt tal. Välj en konstant som "
       "inte är negativ"},
      {"a run beyond the limits", oneRunWith("waves = \"1E12\""), "lektion.ondrova, rad 3: körningen kan inte göras: "},
      {"a note too long", oneRunWith("note = \"" + std::string(kMaxNoteCharacters + 1, 'x') + "\""),
       "lektion.ondrova, rad 5: note är längre än 2000 tecken"},
      {"a note of too many lines", oneRunWith("waves = \"5\"\nnote = \"" + repeated("rad\\n", kMaxNoteLines) + "\""),
       "lektion.ondrova, rad 6: note har fler än 12 rader"},
      {"a note of as many lines as may be", oneRunWith("note = \"" + repeated("rad\\n", kMaxNoteLines - 1) + "rad\""),
       "(read)"},
      {"a file over 1 MB", big, "lektion.ondrova: filen är större än 1048576 byte"},
      {"over 1000 runs", manyRuns, "lektion.ondrova, rad 1002: fler än 1000 körningar"},
  };
  for (const char* locale : kLocales) {
    InLocale in(locale);
    if (!in.available()) continue;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + ": " + c.what);
      const std::string message = messageOf(c.bytes);
      // An exact match for "(read)" and for messages not ending in a space; otherwise a prefix
      // check.
      if (c.message == "(read)" || c.message.back() != ' ') {
        EXPECT_EQ(message, c.message);
      } else {
        EXPECT_EQ(message.substr(0, c.message.size()), c.message);  // then the library's or the model's words
        // The prefix must be followed by some reason, so an empty reason after the colon fails.
        EXPECT_GT(message.size(), c.message.size());
      }
    }
  }
}

// Letters beyond ASCII in every kind of string and comment read as they stand.
TEST(LessonRead, StringsBeyondAsciiReadAsWritten) {
  struct Case {
    std::string value, read;
  };
  const Case cases[] = {
      {"\"åäö ω 𝒫\"", "åäö ω 𝒫"},
      {"'C:\\å \"x\"'", "C:\\å \"x\""},
      {"\"\"\"\nω\nä\"\"\"\"\"", "ω\nä\"\""},
      {"\"\"\"a \\\n   ω\"\"\"", "a ω"},
      {"\'\'\'ä\\'\n\"ö\"\'\'\'\'", "ä\\'\n\"ö\"'"},
      {"\"\\u00e4\" # å i en kommentar", "ä"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const Lesson lesson = readLesson(oneRunWith("note = " + c.value), "l");
    EXPECT_EQ(lesson.runs[0].note, c.read);
  }
  // A quoted key beyond ASCII is allowed, unlike a bare one; the key is unknown and only warned
  // about, so the run still reads.
  EXPECT_EQ(readLesson(oneRunWith("\"kä\" = 1"), "l").runs.size(), 1u);
  // The file's bytes are preceded by the UTF-8 byte order mark, which must not count as content.
  EXPECT_EQ(readLesson("\xEF\xBB\xBF" + oneRunWith(""), "l").runs.size(), 1u);  // a byte order mark
}

// The name in a message is the user's, quoted as outside text on one line.
TEST(LessonRead, TheFileNameIsQuotedAsOutsideText) {
  // The newline in the name is shown escaped as \n, so the message stays on one line.
  EXPECT_EQ(messageOf("title = 1\n", "a\nb.ondrova"), "a\\nb.ondrova, rad 1: nyckeln format saknas: är det en lektion?");
}

// Format 1.7 shares the major version, so it reads. "frame" is a run key, so at the top level it
// counts as unknown. All unknown keys form a single warning with their lines, run keys prefixed
// with "run.".
TEST(LessonRead, UnknownKeysAreOneWarningAndANewerMinorVersionReads) {
  const std::string bytes = "format = \"1.7\"\ntitle = \"L\"\nframe = \"lab\"\n[[run]]\ntitle = \"R\"\ntwin = true\n"
                            "[[run]]\ntools = [1, 2]\n";
  std::vector<UserText> warnings;
  const Lesson lesson = readLesson(bytes, "ny.ondrova", &warnings);
  EXPECT_EQ(lesson.runs.size(), 2u);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].swedish(), "ny.ondrova: okända nycklar hoppas över: run.twin (6), run.tools (8), frame (3)");
}

// Both limits are inclusive: exactly kMaxLessonRuns runs and exactly kMaxLessonBytes bytes read.
TEST(LessonRead, TheLimitsThemselvesAreTaken) {
  std::string runs = "format = \"1.0\"\n";
  for (size_t i = 0; i < kMaxLessonRuns; ++i) runs += "[[run]]\n";
  EXPECT_EQ(readLesson(runs, "l").runs.size(), kMaxLessonRuns);
  std::string padded = oneRunWith("");
  // The padding follows the final newline and forms one comment line, bringing the file to exactly
  // the byte limit.
  padded += std::string(kMaxLessonBytes - padded.size(), '#');
  EXPECT_EQ(readLesson(padded, "l").runs.size(), 1u);
}

// The bits of a run: what the texts give.
SimulationState stateOf(const ParameterTexts& texts, DispersionRelation relation, const char* separator) {
  // The same separator is used for reading and for writing the review; an update that does not
  // complete fails the calling test.
  SimulationState s;
  const UpdateResult r = applyParameterTexts(s, texts, relation, separator, separator);
  EXPECT_EQ(r.outcome, UpdateOutcome::Completed);
  return s;
}

// The ten-byte comparison covers the value itself and leaves out any padding in the type. Unlike
// ==, it tells -0 from 0 and compares NaNs by their bits.
bool sameBits(const SimulationState& a, const SimulationState& b) {
  const Extended x[] = {a.kMin, a.kMax, a.waveNumberStep, a.omegaMin, a.omegaMax, a.proportionality,
                        a.waveCount, a.duration, a.framesPerSecond, a.drift};
  const Extended y[] = {b.kMin, b.kMax, b.waveNumberStep, b.omegaMin, b.omegaMax, b.proportionality,
                        b.waveCount, b.duration, b.framesPerSecond, b.drift};
  for (size_t i = 0; i < std::size(x); ++i)
    if (std::memcmp(&x[i], &y[i], 10) != 0) return false;
  return true;
}

// Typed with a decimal comma, saved, opened where the point is the separator: the same
// run, bit for bit; and the other way round.
TEST(LessonRoundTrip, SavedAndOpenedInEitherLocaleIsTheSameRun) {
  // Texts as typed with a comma separator; "50" and "8E-14" have no separator to change.
  const ParameterTexts typedWithComma = {"1,1E7", "1,25E7", "299792458,5", "50", "8E-14", "3,5E15"};
  for (const char* locale : kLocales) {
    InLocale in(locale);
    if (!in.available()) continue;
    SCOPED_TRACE(locale);
    LessonRun run;
    run.title = "Ljus \"i\" vakuum";
    run.note = "två\nrader, med \\ och \t";
    for (size_t i = 0; i < run.texts.size(); ++i) {
      // Converts each text to the point form the file uses; nullopt would mean the text is no
      // number with a comma.
      const std::optional<std::string> dotted = dottedNumberText(typedWithComma[i], ",");
      ASSERT_TRUE(dotted) << typedWithComma[i];
      run.texts[i] = *dotted;
    }
    run.dispersion = DispersionRelation::Linear;
    run.amplitudes = Amplitudes::Gauss;
    run.view = WaveView::RealPart;
    run.markers = true;
    run.axisNumbers = true;
    run.lineScale = 1.5;
    run.frame = ViewFrame::Lab;
    run.comparison = Comparison::Nondispersive;
    // Places whose exact texts are long, tiny, huge, negative, of negative zero.
    const std::vector<Extended> places = {1.0L / 3, -0.1L, std::numeric_limits<Extended>::denorm_min(),
                                          -std::numeric_limits<Extended>::max(), -0.0L, 6.02214076E23L};
    run.tools.probes = std::vector<Extended>{places[0], places[1]};
    run.tools.crest = true;
    run.tools.ruler = std::vector<Extended>{places[2], places[3]};
    LessonRun second;
    second.title = "Kapillär";
    second.note = "\nbörjar med en radbrytning, har ''' och \"\"\" i sig'";
    second.dispersion = DispersionRelation::Capillary;
    second.texts = {"3000", "3600", "7.29E-5", "50", "0.24", "1000"};
    second.lineScale = 3.0;
    // An empty probe list with the width chart on: the tools are on without any places.
    second.tools.probes = std::vector<Extended>{};
    second.tools.widthChart = true;
    second.tools.ruler = std::vector<Extended>{places[4], places[5]};
    const Lesson lesson{"Två körningar", {run, second}};
    const std::string file = writeLesson(lesson);
    // No separator of the locale's in the file's numbers.
    std::istringstream lines(file);
    for (std::string line; std::getline(lines, line);) {
      for (const char* key : {"kmin ", "kmax ", "prop ", "waves ", "duration ", "resolution ", "line-scale "}) {
        if (line.rfind(key, 0) == 0) {
          EXPECT_EQ(line.find(','), std::string::npos) << line;
        }
      }
      // The places: a list of quoted texts, none with the locale's separator.
      if (line.rfind("probe ", 0) == 0 || line.rfind("ruler ", 0) == 0) {
        // Each pass starts at an opening quote and checks the text up to its closing quote; the
        // next pass starts at the first quote after that closing one.
        for (size_t open = line.find('"'); open != std::string::npos; open = line.find('"', line.find('"', open + 1) + 1))
          EXPECT_EQ(line.substr(open, line.find('"', open + 1) - open).find(','), std::string::npos) << line;
      }
    }
    std::vector<UserText> warnings;
    const Lesson read = readLesson(file, "rund.ondrova", &warnings);
    EXPECT_TRUE(warnings.empty());
    // The whole lesson, including titles and notes with quotes, backslashes, tabs and newlines,
    // reads back as equal.
    EXPECT_EQ(read, lesson);
    // The places to the bit, the sign of zero too.
    const std::vector<Extended> readPlaces = {(*read.runs[0].tools.probes)[0], (*read.runs[0].tools.probes)[1],
                                              (*read.runs[0].tools.ruler)[0],  (*read.runs[0].tools.ruler)[1],
                                              (*read.runs[1].tools.ruler)[0],  (*read.runs[1].tools.ruler)[1]};
    // A memcmp of ten bytes, because == would take the read -0 for 0 and pass even if the sign
    // were lost.
    for (size_t i = 0; i < places.size(); ++i) EXPECT_EQ(std::memcmp(&readPlaces[i], &places[i], 10), 0) << i;
    // Parameters from the dotted texts read with a point must match, bit for bit, those from the
    // typed texts read with a comma.
    EXPECT_TRUE(sameBits(stateOf(read.runs[0].texts, run.dispersion, "."),
                         stateOf(typedWithComma, run.dispersion, ",")));
    // Written again, the same bytes.
    EXPECT_EQ(writeLesson(read), file);
  }
}

// A lesson that uses none of the choices of format 1.1 has none of their keys, so that
// a program that knows only 1.0 reads it without a warning; one that uses them has them.
TEST(LessonWrite, TheNewKeysOnlyWhereTheirChoicesAreMade) {
  const std::string newKeys[] = {"frame", "compare", "probe", "crest", "width-chart", "ruler"};
  // Takes the text before " = " on each line that is not empty and not a comment, giving the set
  // of keys written.
  const auto keysOf = [](const std::string& file) {
    std::set<std::string> keys;
    std::istringstream lines(file);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && line[0] != '#' && line.find(" = ") != std::string::npos)
        keys.insert(line.substr(0, line.find(" = ")));
    return keys;
  };
  // Everything but the line scale at its default, so no format 1.1 choice is made.
  LessonRun plain;
  plain.lineScale = 2.0;
  const std::set<std::string> without = keysOf(writeLesson(Lesson{"L", {plain}}));
  for (const std::string& key : newKeys) EXPECT_EQ(without.count(key), 0u) << key;
  LessonRun chosen = plain;
  chosen.frame = ViewFrame::Lab;
  chosen.comparison = Comparison::Nondispersive;
  // Empty place lists and both tool flags set; even an empty list must write its key.
  chosen.tools = {std::vector<Extended>{}, true, true, std::vector<Extended>{}};
  const std::set<std::string> with = keysOf(writeLesson(Lesson{"L", {chosen}}));
  for (const std::string& key : newKeys) EXPECT_EQ(with.count(key), 1u) << key;
}

TEST(LessonWrite, RefusesWhatItCouldNotReadBack) {
  LessonRun run;
  // A comma text could not be read back, since the file's numbers use a point.
  run.texts[kMinText] = "6,5";
  EXPECT_THROW(writeLesson(Lesson{"L", {run}}), LessonError);
  // A lesson with no runs is refused, as the reader refuses one.
  EXPECT_THROW(writeLesson(Lesson{"L", {}}), LessonError);
  run.texts[kMinText] = "6.5";
  // 1.25 is not one of the offered scales 1, 1.5, 2 and 3.
  run.lineScale = 1.25;
  EXPECT_THROW(writeLesson(Lesson{"L", {run}}), LessonError);
  run.lineScale = 3.0;
  EXPECT_NO_THROW(writeLesson(Lesson{"L", {run}}));
  using Places = std::optional<std::vector<Extended>>;
  // The line scale is now 3.0, so only the tools cause these refusals: three probes, an infinite
  // probe, a ruler of one end and a ruler with a NaN end.
  const std::pair<Places, Places> badTools[] = {
      {std::vector<Extended>{1, 2, 3}, std::nullopt},
      {std::vector<Extended>{std::numeric_limits<Extended>::infinity()}, std::nullopt},
      {std::nullopt, std::vector<Extended>{1}},
      {std::nullopt, std::vector<Extended>{0, std::numeric_limits<Extended>::quiet_NaN()}},
  };
  for (const auto& [probes, ruler] : badTools) {
    run.tools.probes = probes;
    run.tools.ruler = ruler;
    EXPECT_THROW(writeLesson(Lesson{"L", {run}}), LessonError);
  }
}

TEST(LessonNumbers, DottedTextsKeepTheirValue) {
  // The given separator becomes a point; a text already using a point is kept.
  EXPECT_EQ(dottedNumberText("1,5", ","), "1.5");
  EXPECT_EQ(dottedNumberText("1.5", "."), "1.5");
  EXPECT_EQ(dottedNumberText("-2,5E-3", ","), "-2.5E-3");
  // A point where the separator is a comma makes the text no number, so nullopt.
  EXPECT_EQ(dottedNumberText("1.5", ","), std::nullopt);
  EXPECT_EQ(dottedNumberText("abc", ","), std::nullopt);
}

// A folder of its own for the files of a test, removed with it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ondrova-lesson-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer itself and creates the folder, so the pattern's
    // own data is passed.
    path_ = mkdtemp(pattern.data());
  }
  // Removes the folder and everything written into it when the test ends.
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  // file("") gives the folder's path with a trailing slash, used to list the folder and to read a
  // directory.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string slurp(const std::string& path) {
  // Binary mode, so the bytes compare exactly with writeLesson's output.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string fileMessage(const std::string& path) {
  try {
    readLessonFile(path);
  } catch (const LessonError& e) {
    return e.what();
  }
  return "(read)";
}

TEST(LessonFile, SavedWholeAndReadBack) {
  ScratchFolder folder;
  const std::string path = folder.file("lektion.ondrova");
  // A file already there, to show that saving replaces it whole.
  std::ofstream(path) << "old";
  LessonRun run;
  run.title = "R";
  const Lesson lesson{"L", {run}};
  saveLessonFile(lesson, path);
  // The saved bytes are exactly what writeLesson gives, and reading the file gives the same
  // lesson.
  EXPECT_EQ(slurp(path), writeLesson(lesson));
  EXPECT_EQ(readLessonFile(path), lesson);
  // A lesson that could not be read back is refused before the file is touched.
  LessonRun bad = run;
  bad.texts[kMaxText] = "sju";
  // "sju" is no number, so the save is refused.
  EXPECT_THROW(saveLessonFile(Lesson{"L", {bad}}, path), LessonError);
  // The earlier contents are unchanged after the refused save.
  EXPECT_EQ(slurp(path), writeLesson(lesson));
  // The folder still holds one entry, so the refused save left no other file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("")), {}), 1);
}

TEST(LessonFile, FilesThatCannotBeReadOrAreTooLargeAreRefusedByName) {
  ScratchFolder folder;
  // A missing file: the path, then the system's text for ENOENT.
  EXPECT_EQ(fileMessage(folder.file("saknas.ondrova")),
            folder.file("saknas.ondrova") + ": kan inte läsas: " + std::strerror(ENOENT));
  // A directory: the system's text for EISDIR.
  EXPECT_EQ(fileMessage(folder.file("")), folder.file("") + ": kan inte läsas: " + std::strerror(EISDIR));
  const std::string big = folder.file("stor.ondrova");
  // Three times the limit, to show the size refusal for a regular file.
  std::ofstream(big) << std::string(3 * kMaxLessonBytes, '#');
  EXPECT_EQ(fileMessage(big), big + ": filen är större än 1048576 byte");
  // An endless device is read only to the limit.
  EXPECT_EQ(fileMessage("/dev/zero"), "/dev/zero: filen är större än 1048576 byte");
}

// The four worked examples, as shipped.
TEST(LessonExamples, TheShippedExamplesReadWithoutAWarning) {
  // The path comes from the ONDROVA_EXAMPLES_LESSON macro.
  std::ifstream in(ONDROVA_EXAMPLES_LESSON, std::ios::binary);
  ASSERT_TRUE(in);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::vector<UserText> warnings;
  const Lesson lesson = readLesson(bytes.str(), "examples.ondrova", &warnings);
  EXPECT_TRUE(warnings.empty());
  // Four runs, one for each relation in the order of relations, each with a note.
  ASSERT_EQ(lesson.runs.size(), 4u);
  const DispersionRelation relations[] = {DispersionRelation::Linear, DispersionRelation::Quadratic,
                                          DispersionRelation::DeepWater, DispersionRelation::Capillary};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(lesson.runs[i].dispersion, relations[i]);
    EXPECT_FALSE(lesson.runs[i].note.empty());
  }
}

}  // namespace
}  // namespace ondrova
