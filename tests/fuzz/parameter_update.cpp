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
    if (!error && std::isnan(r)) error = kInvalidText;
    if (!error && std::isinf(r)) error = kOverflowText;  // every operand here is finite
    return r;
  }
  Extended Add(Extended a, Extended b) { return Checked(a + b); }
  Extended Sub(Extended a, Extended b) { return Checked(a - b); }
  Extended Mul(Extended a, Extended b) { return Checked(a * b); }
  Extended Div(Extended a, Extended b) {
    if (b == 0) {
      if (!error) error = a == 0 ? kInvalidText : kDivisionByZeroText;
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
// not a number or a failing DK abandoning the rest silently with what was assigned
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
    const std::optional<Extended> v = ParseParameter(texts[index], readSep);
    if (v) target = *v;
    return v.has_value();
  };
  e.outcome = UpdateOutcome::AbandonedSilently;
  if (!read(kMinText, s.KMin) || !read(kMaxText, s.KMax) || !read(proportionalityText, s.Prop) || !read(waveCountText, s.NWaves))
    return e;
  {
    Arithmetic a;
    const Extended dk = a.Div(a.Sub(s.KMax, s.KMin), s.NWaves);
    if (a.error) return e;
    s.DK = dk;
  }
  if (!read(durationText, s.Dur) || !read(frameRateText, s.Res)) return e;

  e.outcome = UpdateOutcome::Completed;
  Arithmetic a;
  const auto assign = [&](Extended& target, Extended value) {
    if (!a.error) target = value;
  };
  if (d == DispersionRelation::Linear) {
    assign(s.WMin, a.Mul(s.Prop, s.KMin));
    assign(s.WMax, a.Mul(s.Prop, s.KMax));
    assign(s.Drift, a.Div(s.Prop, s.Res));
  } else if (d == DispersionRelation::Quadratic) {
    assign(s.WMin, a.Mul(a.Mul(s.Prop, s.KMin), s.KMin));
    assign(s.WMax, a.Mul(a.Mul(s.Prop, s.KMax), s.KMax));
    assign(s.Drift, a.Div(a.Mul(a.Add(s.KMin, s.KMax), s.Prop), s.Res));
  }
  // The rows one by one, so that the first error stops them.
  const auto row = [&](Extended v) {
    if (!a.error) e.review.push_back(FormatReview(v, writeSep));
  };
  if (!a.error) {
    row(a.Div(kTwoPi, s.WMin));
    row(a.Div(kTwoPi, s.WMax));
    row(a.Div(s.WMin, kTwoPi));
    row(a.Div(s.WMax, kTwoPi));
    row(s.WMin);
    row(s.WMax);
    row(a.Div(kTwoPi, s.KMin));
    row(a.Div(kTwoPi, s.KMax));
    row(a.Div(s.KMin, kTwoPi));
    row(a.Div(s.KMax, kTwoPi));
    row(s.KMin);
    row(s.KMax);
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
  for (Extended* x : {&s.KMin, &s.KMax, &s.DK, &s.WMin, &s.WMax, &s.Prop, &s.NWaves, &s.Dur,
                      &s.Res, &s.SimTime, &s.Drift, &s.XMin, &s.XMax, &s.YMax})
    *x = v++;
  s.Frame = 7;
  s.Sets.assign(2, FrameRow(3, -7));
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
  if (got.Frame != want.Frame || got.Sets != want.Sets || got.Paused != want.Paused)
    Fail("the update touched the frames; " + context);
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
  const UpdateResult got = UpdateParameters(state, texts, dispersion, readSep, writeSep);
  SimulationState want = Marked();
  const Expected expected = Rules(want, texts, dispersion, readSep, writeSep);

  if (got.outcome != expected.outcome)
    Fail("outcome " + std::to_string(static_cast<int>(got.outcome)) + ", the rules give " +
         std::to_string(static_cast<int>(expected.outcome)) + "; " + context);
  if (got.review != expected.review) {
    std::string rows;
    for (size_t i = 0; i < std::max(got.review.size(), expected.review.size()); ++i)
      rows += "\n  " + std::string(i < 12 ? kReviewFieldNames[i] : "?") + ": " +
              (i < got.review.size() ? Quoted(got.review[i]) : "-") + " / " +
              (i < expected.review.size() ? Quoted(expected.review[i]) : "-");
    Fail("review differs from the rules (got / rules):" + rows + "\n" + context);
  }
  if (ErrorMessage(got) != expected.error || static_cast<bool>(got.error) != !expected.error.empty())
    Fail("error " + Quoted(ErrorMessage(got)) + ", the rules give " + Quoted(expected.error) + "; " +
         context);
  CompareStates(state, want, context);

  // Every review text reads back with the separator it was written with.
  for (const std::string& r : got.review) {
    const std::optional<Extended> back = ParseParameter(r, writeSep);
    if (!back || FormatReview(*back, writeSep) != r)
      Fail("review " + Quoted(r) + " does not read back; " + context);
  }
  return 0;
}
