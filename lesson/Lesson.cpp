// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson/Lesson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <toml++/toml.h>

#include "model/FrameSet.h"
#include "model/Measurement.h"
#include "model/ModelError.h"
#include "model/NumberText.h"

namespace ondrova {

namespace {

// The smallest frame the program draws (the command line's smallest size): a run is
// refused when it is beyond the limits even there, that is on every screen. A run that
// is too large only for the screen of the day is refused when it starts, as a typed one.
constexpr int32_t kNarrowestClientWidth = 16;

// The keys of a run, as the command line names its options.
struct NumberKey {
  const char* key;
  ParameterIndex index;
};
constexpr NumberKey kNumberKeys[] = {
    {"kmin", kMinText}, {"kmax", kMaxText},         {"prop", proportionalityText},
    {"waves", waveCountText}, {"duration", durationText}, {"resolution", frameRateText},
};
// Every key a [[run]] table may hold; any other key in a run is skipped and named in the one
// warning that readLesson gives.
const std::set<std::string_view> kRunKeys = {"title",     "note",      "kmin",    "kmax",         "prop",
                                             "waves",     "duration",  "resolution", "dispersion", "amplitudes",
                                             "view",      "markers",   "axis-numbers", "line-scale",
                                             "frame",     "compare",   "probe",   "crest",        "width-chart",
                                             "ruler"};
// The keys allowed at the top of the file; the runs' own keys are checked against kRunKeys.
const std::set<std::string_view> kLessonKeys = {"format", "title", "run"};

// A fault of a key (or, with an empty key, of the run as a whole).
struct Problem {
  // The TOML key at fault, so that the reader can report the line that key stands on; empty sends
  // the reader to the run table's own line.
  std::string key;
  UserText text;
};

// Wraps the text in double quotes for a message, with the text marked as coming from outside so
// that it is never translated.
std::string quoted(std::string_view text) {
  std::string shown = "\"";
  shown += outsideText(text).source;
  shown += '"';
  return shown;
}

size_t characters(std::string_view text) {
  // Counts code points, not bytes: every byte except a UTF-8 continuation byte (10xxxxxx) starts a
  // character, so "é" (C3 A9) counts as one.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A literal text, so the digits pass through translation unchanged.
UserText number(int64_t value) { return literalText(std::to_string(value)); }

// Builds the list of relation names for a message, for example "a | b | c" from three relations,
// in the order of kDispersions.
std::string relationNames() {
  std::string names;
  for (size_t r = 0; r < kDispersions.size(); ++r) {
    if (r > 0) names += " | ";  // as every list of a key's values: the same in both languages
    names += kDispersions[r].name;
  }
  return names;
}

// The limit is in characters as counted by characters(), so a title of 200 "é" (400 bytes) is
// still accepted.
std::optional<Problem> textProblem(std::string_view key, std::string_view text, size_t limit) {
  if (characters(text) > limit)
    return Problem{std::string(key), userText(translatable("Lesson", "%1 är längre än %2 tecken"),
                                              {literalText(std::string(key)), number(static_cast<int64_t>(limit))})};
  return std::nullopt;
}

// The measuring tools' points: finite world places, at most two probes, the ruler's two
// ends or none.
std::optional<Problem> toolsProblem(const ToolChoices& tools) {
  // The probes and the ruler give the same message, differing only in the key named.
  const auto notFinite = [](const char* key) {
    return Problem{key, userText(translatable("Lesson", "%1: en plats är inget ändligt tal"), {literalText(key)})};
  };
  if (tools.probes) {
    if (tools.probes->size() > static_cast<size_t>(kMaxProbes))
      return Problem{"probe", userText(translatable("Lesson", "probe: högst %1 sonder"), {number(kMaxProbes)})};
    for (const Extended x : *tools.probes)
      if (!std::isfinite(x)) return notFinite("probe");
  }
  if (tools.ruler) {
    // An empty list means a ruler on with ends placed automatically; any other count than 0 or 2
    // is refused, so a single end or three ends are both faults.
    if (!tools.ruler->empty() && tools.ruler->size() != 2)
      return Problem{"ruler", userText(translatable("Lesson", "ruler ska ha linjalens två ändar, eller inga för "
                                                              "linjalen över paketet, inte %1"),
                                       {number(static_cast<int64_t>(tools.ruler->size()))})};
    for (const Extended x : *tools.ruler)
      if (!std::isfinite(x)) return notFinite("ruler");
  }
  return std::nullopt;
}

// Checks a run in the order a reader meets its faults: texts, note lines, numbers, line size,
// tools, and only then whether the run can be computed at all. The first fault found is returned,
// carrying the key that the reader uses to report a line.
std::optional<Problem> runProblem(const LessonRun& run) {
  if (auto p = textProblem("title", run.title, kMaxTitleCharacters)) return p;
  if (auto p = textProblem("note", run.note, kMaxNoteCharacters)) return p;
  // The number of lines is the count of line breaks plus one, so 12 breaks (13 lines) are refused
  // and 11 breaks (12 lines) pass.
  if (std::count(run.note.begin(), run.note.end(), '\n') >= static_cast<std::ptrdiff_t>(kMaxNoteLines))
    return Problem{"note", userText(translatable("Lesson", "note har fler än %1 rader"),
                                    {number(static_cast<int64_t>(kMaxNoteLines))})};
  for (const NumberKey& n : kNumberKeys) {
    const std::string& text = run.texts[n.index];
    // A run's texts always use '.', whatever the user's locale, so "2,5" is not a number here.
    const std::optional<Extended> value = parseParameter(text, ".");
    if (!value)
      return Problem{n.key, userText(translatable("Lesson", "%1: %2 är inget tal (decimaltecknet är punkt)"),
                                     {literalText(n.key), literalText(quoted(text))})};
    // The panel reads neither an empty text nor a plain "0", and a run of these takes
    // only counts above zero.
    const bool positive = n.index == waveCountText || n.index == durationText || n.index == frameRateText;
    // kmin, kmax and prop may be negative; only the counts (waves, duration, resolution) must be
    // above zero, so "-1" for waves is refused here.
    if (isSkippedText(text) || (positive && !(*value > 0)))
      return Problem{n.key, userText(translatable("Lesson", "%1: %2 godtas inte: talet måste vara större än 0"),
                                     {literalText(n.key), literalText(quoted(text))})};
  }
  if (std::find(std::begin(kLessonLineScales), std::end(kLessonLineScales), run.lineScale) ==
      std::end(kLessonLineScales))
    return Problem{"line-scale", userText(translatable("Lesson", "line-scale ska vara 1, 1.5, 2 eller 3"))};
  if (std::optional<Problem> p = toolsProblem(run.tools)) return p;
  // The run itself: its parameters, its relation, the limits on every screen.
  SimulationState s;
  // Both separators are '.' because the run's texts were written with '.'.
  const UpdateResult update = applyParameterTexts(s, run.texts, run.dispersion, ".", ".");
  const auto refused = [](UserText why) {
    return Problem{"", userText(translatable("Lesson", "körningen kan inte göras: %1"), {std::move(why)})};
  };
  // The update reports its failure as a stored exception; rethrowing it is how its user text is
  // recovered, with what() used for any other standard exception.
  if (update.error) {
    try {
      std::rethrow_exception(update.error);
    } catch (const UserTextError& e) {
      return refused(e.text());
    } catch (const std::exception& e) {
      return refused(literalText(e.what()));
    }
  }
  const Dispersion& d = dispersionOf(run.dispersion);
  // Some relations are not defined for every proportionality over the range kmin..kmax; such a run
  // is refused with the relation's own explanation.
  if (std::optional<UserText> undefined = undefinedRelationText(d, s.proportionality, s.kMin, s.kMax))
    return refused(std::move(*undefined));
  // Any outcome other than Completed means the wave number step could not be computed from these
  // parameters.
  if (update.outcome != UpdateOutcome::Completed)
    return refused(userText(translatable("Lesson", "vågtalssteget kan inte beräknas")));
  try {
    // Checked against the narrowest frame, so a run refused here could not be shown on any screen.
    refuseInfeasibleRun(s, kNarrowestClientWidth);
  } catch (const UserTextError& e) {
    return refused(e.text());
  }
  return std::nullopt;
}

// --- reading

// toml++ 3.3 asks whether a character beyond ASCII is white space at places where the
// input may hold one, and for most such characters its answer is undefined behaviour (a
// branch marked unreachable, found by the fuzz harness). So the library is given ASCII
// alone: the same TOML with every character beyond ASCII written as an escape in a
// string (a literal string becomes a basic one) and as '?' in a comment, line for line.
// TOML allows such characters nowhere else; where one stands elsewhere, or the bytes
// are not UTF-8, the refusal says on which line.
struct AsciiToml {
  std::string text;
  // The line of the first refused byte; the text built so far is then incomplete and is not used.
  int64_t refusedLine = 0;  // 0: none
  bool notUtf8 = false;
};

AsciiToml asciiToml(std::string_view b) {
  // The lexical state of the TOML being copied: only strings and comments may hold characters
  // beyond ASCII, and each state copies them differently.
  enum class In { Toml, Comment, Basic, Literal, MultiBasic, MultiLiteral } in = In::Toml;
  AsciiToml result;
  std::string& out = result.text;
  // A little extra room because each character beyond ASCII grows into a six- or ten-character
  // escape.
  out.reserve(b.size() + b.size() / 8);
  int64_t line = 1;
  // Returns a copy of the result so far with the current line set; notUtf8 separates bad bytes
  // from good UTF-8 standing where TOML allows none.
  const auto refuse = [&](bool notUtf8) {
    result.refusedLine = line;
    result.notUtf8 = notUtf8;
    return result;
  };
  size_t i = 0;
  // The byte order mark is skipped and not copied, so the ASCII text starts with the first real
  // character.
  if (b.substr(0, 3) == "\xEF\xBB\xBF") i = 3;  // a byte order mark
  // The code point of the UTF-8 sequence at i, or 0 where it is none; i moves to its last byte.
  const auto codePoint = [&]() -> char32_t {
    const auto u = [&](size_t k) { return static_cast<unsigned char>(b[k]); };
    const unsigned char lead = u(i);
    // The length comes from the lead byte alone: C2 to DF start 2 bytes, E0 to EF start 3, F0 to
    // F4 start 4; a continuation byte, C0, C1 or F5 and above give 0 and are refused.
    const size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > b.size()) return 0;
    // Keeps the payload bits of the lead byte: for a length of 2 the mask is 0x7F >> 2 = 0x1F; "é"
    // is C3 A9, giving 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      if ((u(i + k) & 0xC0) != 0x80) return 0;
      c = (c << 6) | (u(i + k) & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (a value that a shorter sequence could hold), values past U+10FFFF
    // and UTF-16 surrogates, so each code point has one accepted spelling.
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    // Only the extra bytes are skipped here; the main loop's ++i steps past the last one.
    i += length - 1;
    return c;
  };
  const auto escape = [&](char32_t c) {
    char buffer[12];
    // Four hex digits cover the basic plane; anything beyond needs the eight-digit \U form, for
    // example \U0001F600, ten characters plus the terminator, inside the 12-byte buffer.
    std::snprintf(buffer, sizeof buffer, c <= 0xFFFF ? "\\u%04X" : "\\U%08X", static_cast<unsigned>(c));
    out += buffer;
  };
  // A closing run of 3 to 5 quotes: the first are the string's own. More is no TOML.
  const auto closeMultiLine = [&](char quote, const char* close) -> bool {
    size_t run = 0;
    while (i + run < b.size() && b[i + run] == quote) ++run;
    if (run > 5) return false;
    // With four or five quotes the extra ones belong to the content: five quotes write two escaped
    // quotes for a basic string (two plain single quotes for a literal one) and then the closing
    // """.
    for (size_t k = 3; k < run; ++k) out += quote == '"' ? "\\\"" : "'";
    out += close;
    // Moves i to the last quote of the run so that the loop continues after it.
    i += run - 1;
    in = In::Toml;
    return true;
  };
  for (; i < b.size(); ++i) {
    const char c = b[i];
    const bool ascii = static_cast<unsigned char>(c) < 0x80;
    char32_t wide = 0;
    // A byte beyond ASCII that does not start valid UTF-8 is refused in every state, even in a
    // comment.
    if (!ascii && !(wide = codePoint())) return refuse(true);
    // Counted before the switch so that every state, and any refusal in it, reports the line the
    // byte is on.
    if (c == '\n') ++line;
    switch (in) {
      case In::Toml:
        if (!ascii) return refuse(false);
        // The '#' itself falls through and is copied by out += c below, like every other character
        // outside a string.
        if (c == '#') in = In::Comment;
        if (c == '"' && b.substr(i, 3) == "\"\"\"") {
          out += "\"\"\"";
          i += 2;
          in = In::MultiBasic;
          continue;
        }
        if (c == '\'' && b.substr(i, 3) == "'''") {
          // A multi-line literal string becomes a multi-line basic one, so its content is escaped
          // from here on as in the literal states.
          out += "\"\"\"";
          i += 2;
          in = In::MultiLiteral;
          continue;
        }
        // The opening quote of a basic string is copied by out += c below.
        if (c == '"') in = In::Basic;
        if (c == '\'') {
          out += '"';
          in = In::Literal;
          continue;
        }
        out += c;
        break;
      case In::Comment:
        if (c == '\n') in = In::Toml;
        // The comment is kept line for line, with each character beyond ASCII shortened to a
        // single '?'.
        out += ascii ? c : '?';
        break;
      case In::Basic:
      case In::MultiBasic:
        if (!ascii) {
          escape(wide);
        } else if (c == '\\') {
          // An escape as it stands; one of a character beyond ASCII is none.
          if (i + 1 < b.size() && static_cast<unsigned char>(b[i + 1]) >= 0x80) return refuse(false);
          out += c;
          if (i + 1 < b.size()) {
            // The escaped character is copied as it stands, so an escaped quote never ends the
            // string; a backslash and line break (a line continuation) still counts its line.
            out += b[++i];
            if (b[i] == '\n') ++line;
          }
        } else if (in == In::MultiBasic && b.substr(i, 3) == "\"\"\"") {
          if (!closeMultiLine('"', "\"\"\"")) return refuse(false);
        } else {
          // A line break ends a single-line basic string for this scan; the copied text is then
          // left to the TOML parser, which reports it on that line.
          if (in == In::Basic && (c == '"' || c == '\n')) in = In::Toml;
          out += c;
        }
        break;
      case In::Literal:
      case In::MultiLiteral:
        if (!ascii) {
          escape(wide);
        } else if (c == '\\' || c == '"') {
          out += '\\';
          out += c;
        } else if (in == In::MultiLiteral && b.substr(i, 3) == "'''") {
          if (!closeMultiLine('\'', "\"\"\"")) return refuse(false);
        } else if (in == In::Literal && (c == '\'' || c == '\n')) {
          // The closing single quote becomes a double quote; a line break inside a single-line
          // literal string is copied and left for the parser to report.
          out += c == '\'' ? '"' : c;
          in = In::Toml;
        } else {
          out += c;
        }
        break;
    }
  }
  return result;
}

class Reader {
 public:
  // warnings may be null, in which case unknown keys are still collected but reported to no one.
  Reader(std::string_view fileName, std::vector<UserText>* warnings) : file_(fileName), warnings_(warnings) {}

  // Checks in order: size, encoding, TOML syntax, format version, lesson title, runs, then unknown
  // keys; any failure throws, so warnings are only given for a lesson that is read whole.
  Lesson read(std::string_view bytes) {
    if (bytes.size() > kMaxLessonBytes)
      throw LessonError(userText(translatable("Lesson", "%1: filen är större än %2 byte"),
                                 {outsideText(file_), number(static_cast<int64_t>(kMaxLessonBytes))}));
    const AsciiToml ascii = asciiToml(bytes);
    // Invalid UTF-8 is reported before a misplaced character beyond ASCII, since both set
    // refusedLine.
    if (ascii.notUtf8) fail(ascii.refusedLine, userText(translatable("Lesson", "ingen lektion i TOML: inte UTF-8")));
    if (ascii.refusedLine)
      fail(ascii.refusedLine, userText(translatable("Lesson", "ingen lektion i TOML: ett tecken utanför ASCII står "
                                                              "utanför text och kommentar")));
    toml::table root;
    try {
      root = toml::parse(ascii.text, file_);
    } catch (const toml::parse_error& e) {
      // The ASCII text has the same line breaks as the file, so the parser's line number is the
      // file's line number.
      fail(e.source().begin.line,
           userText(translatable("Lesson", "ingen lektion i TOML: %1"), {outsideText(e.description())}));
    }
    Lesson lesson;
    // The format is checked first, so a TOML file that is not a lesson or is too new gets that
    // message rather than one about its keys.
    readFormat(root);
    lesson.title = text(root, "title", kMaxTitleCharacters).value_or("");
    const toml::node* runs = root.get("run");
    if (!runs) fail(1, userText(translatable("Lesson", "lektionen har ingen körning ([[run]])")));
    const toml::array* array = runs->as_array();
    if (!array || !array->is_array_of_tables())
      fail(line(*runs), userText(translatable("Lesson", "run ska vara körningar, var och en [[run]]")));
    if (array->empty()) fail(line(*runs), userText(translatable("Lesson", "lektionen har ingen körning ([[run]])")));
    for (const toml::node& node : *array) {
      // Checked before each run is added, so the 1001st run fails at its own line.
      if (lesson.runs.size() == kMaxLessonRuns)
        fail(line(node), userText(translatable("Lesson", "fler än %1 körningar"),
                                  {number(static_cast<int64_t>(kMaxLessonRuns))}));
      // is_array_of_tables above guarantees that each element is a table.
      lesson.runs.push_back(readRun(*node.as_table()));
    }
    // Checked last, after readRun has added each run's unknown keys with the "run." prefix, so all
    // of them form one warning.
    unknownKeys(root, kLessonKeys, "");
    if (!unknown_.empty() && warnings_)
      warnings_->push_back(userText(translatable("Lesson", "%1: okända nycklar hoppas över: %2"),
                                    {outsideText(file_), outsideText(unknown_)}));
    return lesson;
  }

 private:
  static int64_t line(const toml::node& node) { return node.source().begin.line; }

  // Wraps the fault with the file name and line, giving "file, rad N: fault"; every refusal of a
  // read goes through here.
  [[noreturn]] void fail(int64_t atLine, UserText what) const {
    throw LessonError(
        userText(translatable("Lesson", "%1, rad %2: %3"), {outsideText(file_), number(atLine), std::move(what)}));
  }

  [[noreturn]] void wrongType(const toml::node& node, std::string_view key, TextSource kind) const {
    fail(line(node), userText(translatable("Lesson", "%1 ska vara %2"), {literalText(std::string(key)), userText(kind)}));
  }

  void readFormat(const toml::table& root) {
    const toml::node* node = root.get("format");
    if (!node) fail(1, userText(translatable("Lesson", "nyckeln format saknas: är det en lektion?")));
    const std::optional<std::string> format = node->value_exact<std::string>();
    // wrongType never returns, so format holds a value below.
    if (!format) wrongType(*node, "format", translatable("Lesson", "en text som \"1.0\""));
    int major = -1, minor = -1;
    const char* const end = format->data() + format->size();
    const auto [dot, e1] = std::from_chars(format->data(), end, major);
    // "1.0" passes; "1" (no dot), "1.0.2" (minor not parsed to the end), "-1.0" (negative major)
    // and "+1.0" (from_chars takes no '+') all fail.
    const bool good = e1 == std::errc() && dot != end && *dot == '.' &&
                      std::from_chars(dot + 1, end, minor).ec == std::errc() &&
                      std::from_chars(dot + 1, end, minor).ptr == end && major >= 0 && minor >= 0;
    if (!good)
      fail(line(*node), userText(translatable("Lesson", "format: %1 är ingen formatversion som \"1.0\""),
                                 {literalText(quoted(*format))}));
    // Only the major version is compared: 1.5 is read and its unknown keys are warned about, while
    // 2.0 is refused.
    if (major > kLessonFormatMajor)
      fail(line(*node),
           userText(translatable("Lesson", "formatet %1 är nyare än det här programmets (%2): en nyare Ondrova behövs"),
                    {literalText(quoted(*format)), literalText(std::to_string(kLessonFormatMajor) + "." +
                                                               std::to_string(kLessonFormatMinor))}));
  }

  std::optional<std::string> text(const toml::table& table, std::string_view key, size_t limit) const {
    const toml::node* node = table.get(key);
    if (!node) return std::nullopt;
    // value_exact takes only a TOML string, so title = 5 is a wrong type, not the text "5".
    std::optional<std::string> value = node->value_exact<std::string>();
    if (!value) wrongType(*node, key, translatable("Lesson", "en text inom citattecken"));
    // Reuses textProblem only for its message; the check above means it always returns a problem
    // here.
    if (characters(*value) > limit) fail(line(*node), textProblem(key, *value, limit)->text);
    return value;
  }

  std::optional<bool> flag(const toml::table& table, std::string_view key) const {
    const toml::node* node = table.get(key);
    if (!node) return std::nullopt;
    const std::optional<bool> value = node->value_exact<bool>();
    if (!value) wrongType(*node, key, translatable("Lesson", "true eller false"));
    return value;
  }

  // A name from a list, as the command line takes it.
  template <class T>
  std::optional<T> choice(const toml::table& table, std::string_view key,
                          std::initializer_list<std::pair<std::string_view, T>> names, const std::string& listed) const {
    // The name is read as a text, so a name of the wrong type or one longer than a title is
    // reported by text() itself.
    const std::optional<std::string> name = text(table, key, kMaxTitleCharacters);
    if (!name) return std::nullopt;
    // Names are compared exactly, so "Gauss" is not "gauss".
    for (const auto& [n, value] : names)
      if (*name == n) return value;
    // fail never returns, so no value is needed after the loop.
    fail(line(*table.get(key)), userText(translatable("Lesson", "%1: %2 ska vara %3"),
                                         {literalText(std::string(key)), literalText(quoted(*name)), literalText(listed)}));
  }

  LessonRun readRun(const toml::table& table) {
    LessonRun run;
    run.title = text(table, "title", kMaxTitleCharacters).value_or("");
    run.note = text(table, "note", kMaxNoteCharacters).value_or("");
    for (const NumberKey& n : kNumberKeys)
      if (std::optional<std::string> t = text(table, n.key, kMaxTitleCharacters)) run.texts[n.index] = *t;
    std::vector<std::pair<std::string_view, DispersionRelation>> relations;
    for (const Dispersion& d : kDispersions) relations.emplace_back(d.name, d.relation);
    if (const toml::node* node = table.get("dispersion")) {
      // The node exists, so text() returns a name or fails; it never returns nothing here.
      const std::optional<std::string> name = text(table, "dispersion", kMaxTitleCharacters);
      const auto found = std::find_if(relations.begin(), relations.end(), [&](const auto& r) { return r.first == *name; });
      if (found == relations.end())
        fail(line(*node), userText(translatable("Lesson", "%1: %2 ska vara %3"),
                                   {literalText("dispersion"), literalText(quoted(*name)), literalText(relationNames())}));
      run.dispersion = found->second;
    }
    if (auto a = choice<Amplitudes>(table, "amplitudes", {{"equal", Amplitudes::Equal}, {"gauss", Amplitudes::Gauss}},
                                    "equal | gauss"))
      run.amplitudes = *a;
    if (auto v = choice<WaveView>(table, "view", {{"modulus", WaveView::Modulus}, {"real", WaveView::RealPart}},
                                  "modulus | real"))
      run.view = *v;
    run.markers = flag(table, "markers").value_or(false);
    run.axisNumbers = flag(table, "axis-numbers").value_or(false);
    if (const toml::node* node = table.get("line-scale")) {
      // is_number takes an integer or a float, so line-scale = 2 is as good as 2.0; whether the
      // value is one of the allowed sizes is left to runProblem.
      if (!node->is_number()) wrongType(*node, "line-scale", translatable("Lesson", "1, 1.5, 2 eller 3"));
      run.lineScale = node->value<double>().value_or(0);
    }
    if (auto f = choice<ViewFrame>(table, "frame", {{"comoving", ViewFrame::Comoving}, {"lab", ViewFrame::Lab}},
                                   "comoving | lab"))
      run.frame = *f;
    if (auto c = choice<Comparison>(table, "compare",
                                    {{"none", Comparison::None}, {"nondispersive", Comparison::Nondispersive}},
                                    "none | nondispersive"))
      run.comparison = *c;
    // Absent means the tool is off; an empty list is kept as such, a tool on with places chosen
    // automatically.
    run.tools.probes = places(table, "probe");
    run.tools.crest = flag(table, "crest").value_or(false);
    run.tools.widthChart = flag(table, "width-chart").value_or(false);
    run.tools.ruler = places(table, "ruler");
    // The whole run is checked once all keys are read; the fault is placed on its key's line when
    // that key is in the table, else on the line of the [[run]] table.
    if (std::optional<Problem> problem = runProblem(run)) {
      const toml::node* at = problem->key.empty() ? nullptr : table.get(problem->key);
      fail(at ? line(*at) : line(table), problem->text);
    }
    // Only a run that passed every check gets here, so unknown keys are collected only from runs
    // that are read.
    unknownKeys(table, kRunKeys, "run.");
    return run;
  }

  // World places: a list of number texts with '.', as the parameters are written.
  std::optional<std::vector<Extended>> places(const toml::table& table, std::string_view key) const {
    const toml::node* node = table.get(key);
    if (!node) return std::nullopt;
    constexpr TextSource kind = translatable("Lesson", "en lista av tal i text, som [\"-2.5\", \"4\"]");
    const toml::array* array = node->as_array();
    if (!array) wrongType(*node, key, kind);
    std::vector<Extended> values;
    // Each element must be a string, not a TOML number, so that a place keeps the exact text it
    // was written with.
    for (const toml::node& element : *array) {
      const std::optional<std::string> text = element.value_exact<std::string>();
      if (!text) wrongType(element, key, kind);
      // Each element has the title's length limit, checked before it is parsed.
      if (characters(*text) > kMaxTitleCharacters)
        fail(line(element), textProblem(key, *text, kMaxTitleCharacters)->text);
      // Not finite is no number here either: the text reads as nothing.
      const std::optional<Extended> value = parseParameter(*text, ".");
      if (!value)
        fail(line(element), userText(translatable("Lesson", "%1: %2 är inget tal (decimaltecknet är punkt)"),
                                     {literalText(std::string(key)), literalText(quoted(*text))}));
      values.push_back(*value);
    }
    return values;
  }

  void unknownKeys(const toml::table& table, const std::set<std::string_view>& known, std::string_view prefix) {
    for (const auto& [key, node] : table) {
      if (known.count(key.str())) continue;
      // Appends, for example, "run.colour (7)", the key with the prefix and its line, separated by
      // ", " from earlier entries.
      unknown_ += (unknown_.empty() ? "" : ", ") + std::string(prefix) + std::string(key.str()) + " (" +
                  std::to_string(line(node)) + ")";
    }
  }

  std::string file_;
  std::vector<UserText>* warnings_;
  std::string unknown_;  // "key (line), ..."
};

// --- writing

// A value as toml++ writes it. Strings always in double quotes, escaped, on one line:
// toml++ 3.3 writes a string with a line break and "'''" in it as a multi-line literal
// that ends early, and drops a leading line break in either multi-line form.
constexpr toml::format_flags kValueFlags = toml::format_flags::allow_unicode_strings;

std::string tomlString(const std::string& text) {
  std::ostringstream out;
  // Goes through toml++ so that quotes, backslashes and control characters are escaped as the
  // reader expects.
  out << toml::toml_formatter(toml::value<std::string>(text), kValueFlags);
  return out.str();
}

std::string tomlNumber(double value) {
  std::ostringstream out;
  out << toml::toml_formatter(toml::value<double>(value), kValueFlags);
  return out.str();
}

// The places as a TOML list of their exact texts (runProblem took only finite ones).
std::string tomlPlaces(const char* key, const std::vector<Extended>& places) {
  std::string out = "[";
  for (size_t i = 0; i < places.size(); ++i) {
    // Each place must have a text that reads back to the same bits; otherwise nothing is written
    // and the lesson is refused.
    const std::optional<std::string> text = exactNumberText(places[i]);
    if (!text)
      throw LessonError(userText(translatable("Lesson", "%1: en plats är inget ändligt tal"), {literalText(key)}));
    // Places are written as quoted texts, for example ["-2.5", "4"], as the reader requires.
    out += (i > 0 ? ", " : "") + tomlString(*text);
  }
  return out + "]";
}

}  // namespace

Lesson readLesson(std::string_view bytes, std::string_view fileName, std::vector<UserText>* warnings) {
  // A fresh Reader for each file, so unknown keys from an earlier read never reach these warnings.
  return Reader(fileName, warnings).read(bytes);
}

std::optional<UserText> lessonRunProblem(const LessonRun& run) {
  // The key is dropped; only the message is given to the caller.
  if (std::optional<Problem> p = runProblem(run)) return std::move(p->text);
  return std::nullopt;
}

// Any value other than the named one gives the default name, so these match the reader's lists.
std::string_view amplitudesName(Amplitudes amplitudes) { return amplitudes == Amplitudes::Gauss ? "gauss" : "equal"; }
std::string_view viewName(WaveView view) { return view == WaveView::RealPart ? "real" : "modulus"; }
std::string_view frameName(ViewFrame frame) { return frame == ViewFrame::Lab ? "lab" : "comoving"; }
std::string_view comparisonName(Comparison comparison) {
  return comparison == Comparison::Nondispersive ? "nondispersive" : "none";
}

std::optional<std::string> exactNumberText(Extended value) {
  if (!std::isfinite(value)) return std::nullopt;
  char buffer[64];
  // With no precision given, to_chars writes the shortest text that reads back to the same value.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return std::nullopt;
  std::string text(buffer, end);
  // to_chars gives the shortest text that strtold reads back; the program's own reader
  // must too, sign of zero and all.
  const std::optional<Extended> back = parseParameter(text, ".");
  // Compared byte by byte rather than with ==, which takes -0 and +0 as equal, so a text that
  // loses the sign of zero is refused.
  if (!back || std::memcmp(&*back, &value, 10) != 0) return std::nullopt;
  return text;
}

std::string writeLesson(const Lesson& lesson) {
  // The same limits the reader applies, so that writing refuses what reading would refuse.
  if (auto p = textProblem("title", lesson.title, kMaxTitleCharacters)) throw LessonError(std::move(p->text));
  // Zero runs or more than kMaxLessonRuns are refused, as readLesson refuses them.
  if (lesson.runs.empty() || lesson.runs.size() > kMaxLessonRuns)
    throw LessonError(userText(translatable("Lesson", "en lektion har 1 till %1 körningar"),
                               {number(static_cast<int64_t>(kMaxLessonRuns))}));
  std::string out;
  out += "# Ondrova lesson: open it with ondrova FILE.ondrova, or export a run with\n"
         "# ondrova --export run.gif FILE.ondrova --run N. Numbers are texts with '.' as the\n"
         "# decimal separator; the keys are the command line's options. Where not written:\n"
         "# frame = \"comoving\", compare = \"none\", and the measuring tools off; a tool on is\n"
         "# probe = [\"x\", ...] or ruler = [\"from\", \"to\"] (world x; [] places them as S and\n"
         "# L do), crest = true, width-chart = true.\n";
  // Writes the newest format this program knows, for example "1.1".
  out += "format = " + tomlString(std::to_string(kLessonFormatMajor) + "." + std::to_string(kLessonFormatMinor)) + "\n";
  out += "title = " + tomlString(lesson.title) + "\n";
  for (const LessonRun& run : lesson.runs) {
    // Each run is checked before it is written; a fault throws, so no partial text is ever
    // returned.
    if (std::optional<Problem> p = runProblem(run)) throw LessonError(std::move(p->text));
    out += "\n[[run]]\n";
    out += "title = " + tomlString(run.title) + "\n";
    // An empty note is left out; the reader gives an empty note for a missing key.
    if (!run.note.empty()) out += "note = " + tomlString(run.note) + "\n";
    // Every number is written as a quoted text, even when it equals the initial value.
    for (const NumberKey& n : kNumberKeys) out += std::string(n.key) + " = " + tomlString(run.texts[n.index]) + "\n";
    out += "dispersion = " + tomlString(std::string(dispersionOf(run.dispersion).name)) + "\n";
    out += "amplitudes = " + tomlString(std::string(amplitudesName(run.amplitudes))) + "\n";
    out += "view = " + tomlString(std::string(viewName(run.view))) + "\n";
    out += std::string("markers = ") + (run.markers ? "true" : "false") + "\n";
    out += std::string("axis-numbers = ") + (run.axisNumbers ? "true" : "false") + "\n";
    out += "line-scale = " + tomlNumber(run.lineScale) + "\n";
    // The choices of format 1.1 only where they are not the defaults: a lesson that uses
    // none of them reads without a warning in a program that knows only 1.0.
    if (run.frame != ViewFrame::Comoving) out += "frame = " + tomlString(std::string(frameName(run.frame))) + "\n";
    if (run.comparison != Comparison::None)
      out += "compare = " + tomlString(std::string(comparisonName(run.comparison))) + "\n";
    if (run.tools.probes) out += "probe = " + tomlPlaces("probe", *run.tools.probes) + "\n";
    if (run.tools.crest) out += "crest = true\n";
    if (run.tools.widthChart) out += "width-chart = true\n";
    if (run.tools.ruler) out += "ruler = " + tomlPlaces("ruler", *run.tools.ruler) + "\n";
  }
  return out;
}

std::optional<std::string> dottedNumberText(std::string_view text, std::string_view separator) {
  const std::optional<Extended> value = parseParameter(text, separator);
  if (!value) return std::nullopt;
  std::string dotted(text);
  // Only the first occurrence is replaced: with separator ",", "2,5" becomes "2.5"; with "." or an
  // empty separator the text is kept as it stands.
  if (!separator.empty() && separator != ".") {
    const size_t at = dotted.find(separator);
    if (at != std::string::npos) {
      dotted.erase(at, separator.size());
      dotted.insert(at, 1, '.');
    }
  }
  const std::optional<Extended> again = parseParameter(dotted, ".");
  // The dotted text must parse to the same value as the original, so a text that changes meaning
  // once the separator becomes '.' is refused.
  if (!again || *again != *value) return std::nullopt;
  return dotted;
}

}  // namespace ondrova
