// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <optional>
#include <string>

#include "model/NumberText.h"

namespace ondrova {
namespace {

// Each case is read with a comma separator, and a nullopt value means the text must be rejected.
// Spaces around a number are allowed but a leading tab is not, and a lone separator reads as 0. A
// dangling exponent letter or sign is ignored ("1E" is 1), but a mantissa is required ("E5" and
// "+" fail). An exponent past the range fails, while "1E-4999" underflows to 0.
TEST(ParseParameter, ReadsWithTheCommaSeparator) {
  struct Case {
    const char* text;
    std::optional<Extended> value;
  };
  const Case cases[] = {
      {"  12  ", 12},      {"+3", 3},          {"3,", 3},          {",", 0},
      {"-,", 0},           {"1E", 1},          {"1e-", 1},         {"1,5e2", 150},
      {"-7,25", -7.25L},   {"0,0", 0},         {"00", 0},          {"1E-4999", 0},
      {"12.5", std::nullopt}, {"1 000", std::nullopt}, {"- 5", std::nullopt},
      {"1E5000", std::nullopt}, {"1E4999", std::nullopt}, {"", std::nullopt},
      {"   ", std::nullopt}, {"abc", std::nullopt}, {"1,2,3", std::nullopt},
      {"\t1", std::nullopt}, {"+", std::nullopt}, {"E5", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Extended> v = parseParameter(c.text, ",");
    // has_value is compared under ASSERT first, so the dereference below runs only when both sides
    // hold a value. The quotes keep surrounding blanks visible in a failure message.
    ASSERT_EQ(v.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (v) {
      EXPECT_EQ(*v, *c.value) << '"' << c.text << '"';
    }
  }
}

// 1E500 lies far beyond double range, so the value is checked through its long double log10 rather
// than by narrowing it. The text "-0" must keep its sign bit.
TEST(ParseParameter, LargeExponentsWithinRange) {
  const std::optional<Extended> big = parseParameter("1E500", ",");
  ASSERT_TRUE(big);
  EXPECT_NEAR(static_cast<double>(std::log10(*big)), 500.0, 1e-12);
  EXPECT_TRUE(std::signbit(*parseParameter("-0", ",")));
}

// The compiler's long double literals are correctly rounded: the oracle here.
TEST(ParseParameter, IsCorrectlyRoundedAtEveryExponent) {
  // The text is 1, then 149 zeros, the separator, 3193 zeros and E-4999. Its integer part is
  // 1E149, so the value is 1E149 × 1E-4999 = 1E-4850, and the long tail of fractional zeros must
  // not disturb rounding.
  const std::string longText = "1" + std::string(149, '0') + "," + std::string(3193, '0') + "E-4999";
  struct Case {
    std::string text;
    Extended value;
  };
  const Case cases[] = {
      {"9,999995E902", 9.999995e902L},
      {"9,999985E777", 9.999985e777L},
      {longText, 1e-4850L},
      {"1,000005E-4931", 1.000005e-4931L},
      {"9,999995E4931", 9.999995e4931L},
      {"-5,000005E-4900", -5.000005e-4900L},
      {"1,18973149535723176502E4932", 1.18973149535723176502e4932L},  // the largest
      {"3,3621031431120935063E-4932", 3.3621031431120935063e-4932L},  // the smallest normal
      {"1E-4940", 1e-4940L},                                           // subnormal
      {"3,6451995318824746025E-4951", 3.6451995318824746025e-4951L},  // the smallest subnormal
      {"0,0000001234567890123456789E-4900", 1.234567890123456789e-4907L},
      {"123456789012345678901234567890", 123456789012345678901234567890.0L},
  };
  // Exact equality with the literal means a single misrounded last bit fails. This covers the
  // largest finite value, the smallest normal and the subnormals.
  for (const Case& c : cases) {
    const std::optional<Extended> v = parseParameter(c.text, ",");
    ASSERT_TRUE(v) << c.text.substr(0, 40);
    EXPECT_EQ(*v, c.value) << c.text.substr(0, 40);
  }
  EXPECT_EQ(*parseParameter("1,8E-4951", ","), 0);  // below half the smallest subnormal
  // Overflow gives nullopt, unlike the underflow on the line above, which gives 0.
  EXPECT_FALSE(parseParameter("1,2E4932", ","));     // beyond the largest: not a number
  // The integer of the digits overflows although the exponent would bring it back.
  EXPECT_FALSE(parseParameter("1" + std::string(4933, '0') + "E-4000", ","));
}

// Seven-digit texts that end in 5 lie on a tie of the review: a correctly read value
// rounds away from zero at every exponent.
TEST(ParseParameter, ReviewTiesRoundAwayAtEveryExponent) {
  struct Tie {
    const char* mantissa;
    const char* shown;  // review mantissa; empty: 1 at the next exponent
  };
  // For 9,999995 the rounding carries into a new digit, so the expected text moves to the next
  // exponent: 9,999995E10 must show as 1E11.
  const Tie ties[] = {{"1,234565", "1,23457"}, {"2,000005", "2,00001"},
                      {"7,777775", "7,77778"}, {"9,999995", ""}};
  int wrong = 0;
  // Exponents step by 7 over almost the whole range. Mismatches are counted, and after the sixth
  // the test returns so that one systematic error does not flood the output.
  for (int e = -4931; e <= 4931; e += 7) {
    if (e >= -5 && e <= 7) continue;  // fixed notation
    for (const Tie& t : ties) {
      const std::string text = std::string(t.mantissa) + "E" + std::to_string(e);
      const std::string expected =
          *t.shown ? std::string(t.shown) + "E" + std::to_string(e) : "1E" + std::to_string(e + 1);
      const std::optional<Extended> v = parseParameter(text, ",");
      ASSERT_TRUE(v) << text;
      if (formatReview(*v, ",") != expected) {
        ++wrong;
        ADD_FAILURE() << text << " shows " << formatReview(*v, ",") << ", not " << expected;
        if (wrong > 5) return;
      }
    }
  }
}

// The current locale name is copied into a std::string, because the pointer setlocale returns may
// be overwritten by the next call. It is restored before the expectations, and the test is skipped
// where the locale is not installed.
TEST(ParseParameter, TheUsersLocaleDoesNotMatter) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "sv_SE.UTF-8")) GTEST_SKIP() << "no Swedish locale";
  const std::optional<Extended> v = parseParameter("1,5E3", ",");
  const std::optional<Extended> w = parseParameter("2.25", ".");
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(v, 1500);
  EXPECT_EQ(w, 2.25L);
}

// Only the separator string passed in is accepted: with "." a comma text is rejected. A separator
// of more than one byte is matched whole.
TEST(ParseParameter, OnlyTheHeldSeparatorCounts) {
  EXPECT_EQ(parseParameter("12.5", "."), 12.5L);
  EXPECT_FALSE(parseParameter("12,5", "."));
  EXPECT_FALSE(parseParameter("5,78838175239E-5", "."));
  EXPECT_EQ(parseParameter("2\xD9\xAB" "5", "\xD9\xAB"), 2.5L);  // a two-byte separator
}

// Output has six significant digits, an upper-case E, and no plus sign or leading zeros in the
// exponent. Values from 1E-4 up to just below 1E6 stay in fixed form: 0,0001 stays as it is,
// 0,00001 becomes 1E-5, and 999999,5 rounds up to 1E6. Negative zero shows without its sign.
TEST(FormatReview, GeneralFormatWithSixDigits) {
  struct Case {
    const char* typed;  // read with a comma, as kMin would be
    const char* shown;
  };
  const Case cases[] = {
      {"123456,5", "123457"}, {"1,000025", "1,00003"},  {"999999,5", "1E6"},
      {"1000000", "1E6"},     {"999999,4", "999999"},   {"0,0001", "0,0001"},
      {"0,00009999995", "0,0001"}, {"0,00001", "1E-5"}, {"-7,25", "-7,25"},
      {"36", "36"},           {"100000", "100000"},     {"3015,23", "3015,23"},
      {"0,00033165", "0,00033165"}, {"1,79875E9", "1,79875E9"}, {"3,49308E-9", "3,49308E-9"},
      {"5,5275E-5", "5,5275E-5"}, {"0", "0"}, {"-0", "0"}, {"1E-4940", "0"},
  };
  for (const Case& c : cases) {
    const std::optional<Extended> v = parseParameter(c.typed, ",");
    ASSERT_TRUE(v) << c.typed;
    EXPECT_EQ(formatReview(*v, ","), c.shown) << c.typed;
  }
  EXPECT_EQ(formatReview(1.25L, "."), "1.25");
  EXPECT_EQ(formatReview(-1e-9L, "."), "-1E-9");
}

// Non-finite values print in upper case, with a sign only for negative infinity.
TEST(FormatReview, NonFiniteForms) {
  EXPECT_EQ(formatReview(INFINITY, ","), "INF");
  EXPECT_EQ(formatReview(-INFINITY, ","), "-INF");
  EXPECT_EQ(formatReview(NAN, ","), "NAN");
}

}  // namespace
}  // namespace ondrova
