// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter update against its rules, written here a second time from plain
// arithmetic: the outcome, every variable it writes or keeps, the review texts and
// the error, with either separator for reading and for writing.
//
// Input: one byte choosing the dispersion and the two separators, then the six
// parameter texts separated by newlines.

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "FuzzSupport.h"
#include "model/NumberText.h"
#include "model/ParameterUpdate.h"

using namespace ondrova;
using namespace ondrova::fuzz;

namespace {

constexpr size_t kMaxInput = 1024;  // six texts of any length that matters
constexpr Extended kTwoPi = 2.0L * std::numbers::pi_v<long double>;

// An error of the arithmetic convention, found from the operands and the result.
struct Arithmetic {
  const char* error = nullptr;

  Extended Checked(Extended r) {
    if (!error && std::isnan(r)) error = kInvalidText.source;
    if (!error && std::isinf(r)) error = kOverflowText.source;  // every operand here is finite
    return r;
  }
  Extended add(Extended a, Extended b) { return Checked(a + b); }
  Extended sub(Extended a, Extended b) { return Checked(a - b); }
  Extended mul(Extended a, Extended b) { return Checked(a * b); }
  Extended div(Extended a, Extended b) {
    if (b == 0) {
      if (!error) error = a == 0 ? kInvalidText.source : kDivisionByZeroText.source;
      return 0;
    }
    return Checked(a / b);
  }
};

struct Expected {
  UpdateOutcome outcome = UpdateOutcome::Completed;
  std::vector<std::string> review;
  std::string error;
};

// The rules: a guard on empty and "0" texts; the texts read in order, a text that is
// not a number or a failing waveNumberStep abandoning the rest silently with what was assigned
// kept; then the frequencies and the drift by the dispersion, then the twelve review
// rows, stopped by the first floating-point error.
Expected Rules(SimulationState& s, const ParameterTexts& texts, std::optional<DispersionRelation> d,
               std::string_view readSep, std::string_view writeSep) {
  Expected e;
  for (const std::string& t : texts) {
    if (t.empty() || t == "0") {
      e.outcome = UpdateOutcome::SkippedByGuard;
      return e;
    }
  }
  const auto read = [&](int index, Extended& target) {
    const std::optional<Extended> v = parseParameter(texts[index], readSep);
    if (v) target = *v;
    return v.has_value();
  };
  e.outcome = UpdateOutcome::AbandonedSilently;
  if (!read(kMinText, s.kMin) || !read(kMaxText, s.kMax) || !read(proportionalityText, s.proportionality) || !read(waveCountText, s.waveCount))
    return e;
  {
    Arithmetic a;
    const Extended dk = a.div(a.sub(s.kMax, s.kMin), s.waveCount);
    if (a.error) return e;
    s.waveNumberStep = dk;
  }
  if (!read(durationText, s.duration) || !read(frameRateText, s.framesPerSecond)) return e;

  e.outcome = UpdateOutcome::Completed;
  Arithmetic a;
  const auto assign = [&](Extended& target, Extended value) {
    if (!a.error) target = value;
  };
  if (d == DispersionRelation::Linear) {
    assign(s.omegaMin, a.mul(s.proportionality, s.kMin));
    assign(s.omegaMax, a.mul(s.proportionality, s.kMax));
    assign(s.drift, a.div(s.proportionality, s.framesPerSecond));
  } else if (d == DispersionRelation::Quadratic) {
    assign(s.omegaMin, a.mul(a.mul(s.proportionality, s.kMin), s.kMin));
    assign(s.omegaMax, a.mul(a.mul(s.proportionality, s.kMax), s.kMax));
    assign(s.drift, a.div(a.mul(a.add(s.kMin, s.kMax), s.proportionality), s.framesPerSecond));
  }
  // The rows one by one, so that the first error stops them.
  const auto row = [&](Extended v) {
    if (!a.error) e.review.push_back(formatReview(v, writeSep));
  };
  if (!a.error) {
    row(a.div(kTwoPi, s.omegaMin));
    row(a.div(kTwoPi, s.omegaMax));
    row(a.div(s.omegaMin, kTwoPi));
    row(a.div(s.omegaMax, kTwoPi));
    row(s.omegaMin);
    row(s.omegaMax);
    row(a.div(kTwoPi, s.kMin));
    row(a.div(kTwoPi, s.kMax));
    row(a.div(s.kMin, kTwoPi));
    row(a.div(s.kMax, kTwoPi));
    row(s.kMin);
    row(s.kMax);
  }
  if (a.error) {
    e.outcome = UpdateOutcome::StoppedByError;
    e.error = a.error;
  }
  return e;
}

// A state whose every variable is recognisable, to see which ones an update wrote.
SimulationState Marked() {
  SimulationState s;
  Extended v = 101;
  for (Extended* x : {&s.kMin, &s.kMax, &s.waveNumberStep, &s.omegaMin, &s.omegaMax, &s.proportionality, &s.waveCount, &s.duration,
                      &s.framesPerSecond, &s.drift, &s.xMin, &s.xMax, &s.yMax})
    *x = v++;
  return s;
}

std::string Describe(const ParameterTexts& texts, std::optional<DispersionRelation> d, std::string_view readSep,
                     std::string_view writeSep) {
  std::string out = "texts";
  for (const std::string& t : texts) out += " " + Quoted(t);
  out += ", dispersion " + (d ? std::to_string(static_cast<int>(*d)) : std::string("none")) + ", read " + Quoted(readSep) +
         ", write " + Quoted(writeSep);
  return out;
}

void CompareStates(const SimulationState& got, const SimulationState& want, const std::string& context) {
  CompareExtendedFields(got, want, "the rules", context);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return -1;
  ByteReader in(data, size);
  const uint8_t choice = in.Byte();
  // The third choice: no relation chosen.
  const std::optional<DispersionRelation> dispersion =
      choice % 3 < 2 ? std::optional(static_cast<DispersionRelation>(choice % 3)) : std::nullopt;
  const std::string_view readSep = kSeparators[(choice >> 2) & 1];
  const std::string_view writeSep = kSeparators[(choice >> 3) & 1];
  ParameterTexts texts;
  std::string_view rest = in.Rest();
  for (std::string& t : texts) {
    const size_t end = rest.find('\n');
    t = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  const std::string context = Describe(texts, dispersion, readSep, writeSep);

  SimulationState state = Marked();
  const UpdateResult got = applyParameterTexts(state, texts, dispersion, readSep, writeSep);
  SimulationState want = Marked();
  const Expected expected = Rules(want, texts, dispersion, readSep, writeSep);

  if (got.outcome != expected.outcome)
    fail("outcome " + std::to_string(static_cast<int>(got.outcome)) + ", the rules give " +
         std::to_string(static_cast<int>(expected.outcome)) + "; " + context);
  if (got.review != expected.review) {
    std::string rows;
    for (size_t i = 0; i < std::max(got.review.size(), expected.review.size()); ++i)
      rows += "\n  " + std::string(i < 12 ? kReviewFieldNames[i] : "?") + ": " +
              (i < got.review.size() ? Quoted(got.review[i]) : "-") + " / " +
              (i < expected.review.size() ? Quoted(expected.review[i]) : "-");
    fail("review differs from the rules (got / rules):" + rows + "\n" + context);
  }
  if (errorMessage(got) != expected.error || static_cast<bool>(got.error) != !expected.error.empty())
    fail("error " + Quoted(errorMessage(got)) + ", the rules give " + Quoted(expected.error) + "; " +
         context);
  CompareStates(state, want, context);

  // Every review text reads back with the separator it was written with.
  for (const std::string& r : got.review) {
    const std::optional<Extended> back = parseParameter(r, writeSep);
    if (!back || formatReview(*back, writeSep) != r)
      fail("review " + Quoted(r) + " does not read back; " + context);
  }
  return 0;
}
