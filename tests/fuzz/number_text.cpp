// SPDX-License-Identifier: GPL-3.0-or-later
// parseParameter and formatReview: any text is read without harm, and every review
// text reads back to the same six digits.
//
// Input: one byte choosing the separator, then the text.

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "FuzzSupport.h"
#include "model/NumberText.h"

using namespace ondrova;
using namespace ondrova::fuzz;

namespace {

// The review text of a read value, read again and written again, is itself; the
// value it stands for lies within half a unit of its sixth digit of the original.
void CheckReview(Extended value, std::string_view sep, std::string_view origin) {
  const std::string review = formatReview(value, sep);
  const std::string context = " (review of " + Show(value) + " from " + Quoted(origin) +
                              ", separator " + Quoted(sep) + ")";
  if (review.empty()) fail("empty review" + context);
  if (std::fpclassify(value) == FP_ZERO || std::fpclassify(value) == FP_SUBNORMAL) {
    if (review != "0") fail("review " + Quoted(review) + " of a zero or subnormal" + context);
    return;
  }
  const std::optional<Extended> back = parseParameter(review, sep);
  if (!back) fail("review " + Quoted(review) + " does not read back" + context);
  // Just above the smallest normal value the six digits can round down below it: the
  // text then stands for a subnormal, which reviews show as "0".
  if (std::fpclassify(*back) == FP_SUBNORMAL && std::fabs(value) < 3.3621051e-4932L) return;
  const std::string again = formatReview(*back, sep);
  if (again != review)
    fail("review " + Quoted(review) + " reads back as " + Show(*back) + ", written " +
         Quoted(again) + context);
  // Six significant digits: the rounding moved the value by at most half a unit of the
  // sixth digit, 5e-6 of the shown value's leading power of ten (slack for reading).
  if (std::signbit(*back) != std::signbit(value) ||
      std::fabs(value - *back) > 5.00001e-6L * std::fabs(*back))
    fail("review " + Quoted(review) + " is not " + Show(value) + " to six digits" + context);
}

// A read value is the text's decimal value up to the rounding of its steps: the C
// library's correctly rounded reading, in its own syntax, is the yardstick.
void CheckValue(Extended value, std::string_view text, std::string_view sep) {
  std::string c(text);
  const size_t at = c.find(sep);
  if (at != std::string::npos) c.replace(at, sep.size(), ".");
  if (c.find_first_of("0123456789") == std::string::npos) c = "0";  // a lone separator
  const Extended exact = std::strtold(c.c_str(), nullptr);
  const Extended tolerance = 1e-15L * std::fabs(exact) + 1e-15L * LDBL_MIN;
  if (!(std::fabs(value - exact) <= tolerance))
    fail("read " + Quoted(text) + " as " + Show(value) + ", its value is " + Show(exact) +
         " (separator " + Quoted(sep) + ")");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteReader in(data, size);
  const std::string_view sep = kSeparators[in.Byte() % std::size(kSeparators)];
  const std::string_view text = in.Rest();

  const std::optional<Extended> value = parseParameter(text, sep);
  if (value) {
    if (!std::isfinite(*value)) fail("non-finite " + Show(*value) + " from " + Quoted(text));
    CheckValue(*value, text, sep);
    CheckReview(*value, sep, text);
  }
  // Any value the text's bytes hold, NaNs and infinities included, has a review that
  // never touches memory it should not; finite ones read back.
  if (text.size() >= 10) {
    // The integer bit follows the exponent, as in every value arithmetic can make
    // (the other encodings are invalid operands to the processor).
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, text.data(), 10);
    const bool normalExponent = (bytes[8] | (bytes[9] & 0x7F)) != 0;
    bytes[7] = static_cast<unsigned char>(normalExponent ? bytes[7] | 0x80 : bytes[7] & 0x7F);
    Extended raw = 0;
    std::memcpy(&raw, bytes, sizeof raw);
    const std::string review = formatReview(raw, sep);
    if (std::isfinite(raw)) CheckReview(raw, sep, text.substr(0, 10));
    else if (review != "NAN" && review != "INF" && review != "-INF")
      fail("review " + Quoted(review) + " of " + Show(raw));
  }
  return 0;
}
