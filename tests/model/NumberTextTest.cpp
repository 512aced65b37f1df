#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "model/NumberText.h"

namespace ondrova {
namespace {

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
    const std::optional<Extended> v = ParseParameter(c.text, ",");
    ASSERT_EQ(v.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (v) {
      EXPECT_EQ(*v, *c.value) << '"' << c.text << '"';
    }
  }
}

TEST(ParseParameter, LargeExponentsWithinRange) {
  const std::optional<Extended> big = ParseParameter("1E500", ",");
  ASSERT_TRUE(big);
  EXPECT_NEAR(static_cast<double>(std::log10(*big)), 500.0, 1e-12);
  EXPECT_TRUE(std::signbit(*ParseParameter("-0", ",")));
}

TEST(ParseParameter, OnlyTheHeldSeparatorCounts) {
  EXPECT_EQ(ParseParameter("12.5", "."), 12.5L);
  EXPECT_FALSE(ParseParameter("12,5", "."));
  EXPECT_FALSE(ParseParameter("5,78838175239E-5", "."));
  EXPECT_EQ(ParseParameter("2\xD9\xAB" "5", "\xD9\xAB"), 2.5L);  // a two-byte separator
}

TEST(FormatReview, GeneralFormatWithSixDigits) {
  struct Case {
    const char* typed;  // read with a comma, as KMin would be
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
    const std::optional<Extended> v = ParseParameter(c.typed, ",");
    ASSERT_TRUE(v) << c.typed;
    EXPECT_EQ(FormatReview(*v, ","), c.shown) << c.typed;
  }
  EXPECT_EQ(FormatReview(1.25L, "."), "1.25");
  EXPECT_EQ(FormatReview(-1e-9L, "."), "-1E-9");
}

TEST(FormatReview, NonFiniteForms) {
  EXPECT_EQ(FormatReview(INFINITY, ","), "INF");
  EXPECT_EQ(FormatReview(-INFINITY, ","), "-INF");
  EXPECT_EQ(FormatReview(NAN, ","), "NAN");
}

TEST(Separator, OneCharacterOrAPoint) {
  EXPECT_EQ(SingleCharacterSeparator(","), ",");
  EXPECT_EQ(SingleCharacterSeparator("\xD9\xAB"), "\xD9\xAB");
  EXPECT_EQ(SingleCharacterSeparator(""), ".");
  EXPECT_EQ(SingleCharacterSeparator(",,"), ".");
}

}  // namespace
}  // namespace ondrova
