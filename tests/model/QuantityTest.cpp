// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/Quantity.h"

namespace ondrova {
namespace {

// The texts below are written with a plain space; the formatter puts a no-break one.
std::string spaced(std::string text) {
  // Each no-break space found is replaced from its first byte over two bytes, the length of U+00A0
  // in UTF-8. The search starts again at the front each time, so the loop ends once none is left.
  for (size_t at; (at = text.find(kNoBreakSpace)) != std::string::npos;) text.replace(at, 2, " ");
  return text;
}

// Every value is rendered with three significant digits, and the rounded value picks the prefix.
// 999.6 m rounds to 1000 m, so it shows as "1,00 km". Values past the largest prefix or below the
// smallest get a power of ten, and so do compound units. Zero and negative zero print without
// digits, and infinity and NaN print a dash.
TEST(QuantityText, ThreeSignificantDigitsWithPrefixAndUnit) {
  struct Case {
    Extended value;
    Unit unit;
    const char* comma;
    const char* point;
  };
  const Case cases[] = {
      {9.4375L, Unit::MetrePerSecond, "9,44 m/s", "9.44 m/s"},
      {13.25001L, Unit::Second, "13,3 s", "13.3 s"},
      {57.14L, Unit::Metre, "57,1 m", "57.1 m"},
      {-57.15L, Unit::Metre, "-57,2 m", "-57.2 m"},
      {0.1234L, Unit::Metre, "0,123 m", "0.123 m"},
      {0.01L, Unit::Second, "0,0100 s", "0.0100 s"},
      {0.009996L, Unit::Metre, "0,0100 m", "0.0100 m"},  // rounds up into the plain range
      {0.00999L, Unit::Metre, "9,99 mm", "9.99 mm"},
      {999.4L, Unit::Metre, "999 m", "999 m"},
      {999.6L, Unit::Metre, "1,00 km", "1.00 km"},  // the rounded value decides the prefix
      {123456.0L, Unit::Metre, "123 km", "123 km"},
      {999500.0L, Unit::Metre, "1,00E6 m", "1.00E6 m"},  // beyond km: a power of ten
      {5.71e-7L, Unit::Metre, "571 nm", "571 nm"},
      {1e-14L, Unit::Second, "10,0 fs", "10.0 fs"},
      {2.5e-12L, Unit::Second, "2,50 ps", "2.50 ps"},
      {3.3e-5L, Unit::Second, "33,0 \u00B5s", "33.0 \u00B5s"},
      {1.5e-16L, Unit::Metre, "1,50E-16 m", "1.50E-16 m"},  // below fm
      {1234.0L, Unit::Second, "1230 s", "1230 s"},          // no kiloseconds
      {12345.0L, Unit::Second, "12 300 s", "12 300 s"},
      {-999499.0L, Unit::None, "-999 000", "-999 000"},
      {999500.0L, Unit::None, "1,00E6", "1.00E6"},
      {299792458.0L, Unit::MetrePerSecond, "3,00E8 m/s", "3.00E8 m/s"},
      {0.001L, Unit::MetrePerSecond, "1,00E-3 m/s", "1.00E-3 m/s"},  // compound units take no prefix
      {5500.0L, Unit::MetrePerSecond, "5500 m/s", "5500 m/s"},
      {1.16e-4L, Unit::SquareMetrePerSecond, "1,16E-4 m\u00B2/s", "1.16E-4 m\u00B2/s"},
      {9.81L, Unit::MetrePerSecondSquared, "9,81 m/s\u00B2", "9.81 m/s\u00B2"},
      {7.4e-5L, Unit::CubicMetrePerSecondSquared, "7,40E-5 m\u00B3/s\u00B2", "7.40E-5 m\u00B3/s\u00B2"},
      {0.8L, Unit::None, "0,800", "0.800"},
      {2.8e-17L, Unit::None, "2,80E-17", "2.80E-17"},
      {0.0L, Unit::Metre, "0 m", "0 m"},
      {-0.0L, Unit::Second, "0 s", "0 s"},
      {std::numeric_limits<Extended>::infinity(), Unit::Metre, "–", "–"},
      {std::numeric_limits<Extended>::quiet_NaN(), Unit::None, "–", "–"},
  };
  // Each case is checked with both separators. The value is streamed as a double so a failure
  // names its case.
  for (const Case& c : cases) {
    EXPECT_EQ(spaced(quantityText(c.value, c.unit, ",")), c.comma) << static_cast<double>(c.value);
    EXPECT_EQ(spaced(quantityText(c.value, c.unit, ".")), c.point) << static_cast<double>(c.value);
  }
}

// Without spaced(), this checks the raw no-break space between number and unit. A unitless value
// gets no trailing space.
TEST(QuantityText, KeepsTheUnitOnTheNumbersLine) {
  EXPECT_EQ(quantityText(57.14L, Unit::Metre, ","), "57,1\u00A0m");
  EXPECT_EQ(quantityText(0.5L, Unit::None, ","), "0,500");
}

// The step is 1, 2 or 5 times a power of ten. The values are its multiples inside [from, to], at
// most maxCount of them. For −0.3 to 0.75 with at most 4 values, a step of 0.5 leaves 0 and 0.5.
// An empty range or a maxCount of 0 gives step 0 and no values.
TEST(RoundAxisValues, OneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    Extended from, to;
    int maxCount;
    Extended step;
    std::vector<Extended> values;
  };
  const Case cases[] = {
      {0, 10, 5, 2, {0, 2, 4, 6, 8, 10}},
      {-0.3L, 0.75L, 4, 0.5L, {0, 0.5L}},
      {-1.3L, 1.1L, 6, 0.5L, {-1, -0.5L, 0, 0.5L, 1}},
      {997, 1011, 8, 2, {998, 1000, 1002, 1004, 1006, 1008, 1010}},
      {1.1e-6L, 9.9e-6L, 10, 1e-6L, {2e-6L, 3e-6L, 4e-6L, 5e-6L, 6e-6L, 7e-6L, 8e-6L, 9e-6L}},
      {0, 7e7L, 3, 5e7L, {0, 5e7L}},
      {5, 5, 4, 0, {}},  // an empty range
      {0, 1, 0, 0, {}},
  };
  for (const Case& c : cases) {
    const RoundAxis axis = roundAxisValues(c.from, c.to, c.maxCount);
    // The tolerance scales with the expected step, so a zero step must match exactly.
    EXPECT_NEAR(static_cast<double>(axis.step), static_cast<double>(c.step), static_cast<double>(c.step) * 1e-15)
        << static_cast<double>(c.from) << " .. " << static_cast<double>(c.to);
    // This is an ASSERT, so the loop below never indexes past the shorter vector.
    ASSERT_EQ(axis.values.size(), c.values.size()) << static_cast<double>(c.from) << " .. " << static_cast<double>(c.to);
    for (size_t i = 0; i < c.values.size(); ++i)
      EXPECT_NEAR(static_cast<double>(axis.values[i]), static_cast<double>(c.values[i]),
                  static_cast<double>(c.step) * 1e-12);
  }
}

// One prefix serves the whole axis, chosen by its largest value, and the decimals come from the
// step. For 997 to 1005, step 2 gives km with a step of 0.002 km. That means three decimals, with
// trailing zeros dropped, so 1000 shows as "1 km" and 998 as "0,998 km".
TEST(AxisTexts, OnePrefixPerAxisAndTheStepsDecimals) {
  struct Case {
    Extended from, to;
    int maxCount;
    Unit unit;
    std::vector<std::string> comma;
    std::vector<std::string> point;
  };
  const Case cases[] = {
      {-1.3L, 1.1L, 6, Unit::Metre,
       {"-1 m", "-0,5 m", "0 m", "0,5 m", "1 m"}, {"-1 m", "-0.5 m", "0 m", "0.5 m", "1 m"}},
      // One prefix for the whole axis, chosen by its largest value, and the step's decimals.
      {997, 1005, 4, Unit::Metre,
       {"0,998 km", "1 km", "1,002 km", "1,004 km"}, {"0.998 km", "1 km", "1.002 km", "1.004 km"}},
      {1.1e-6L, 4.5e-6L, 4, Unit::Metre, {"2 \u00B5m", "3 \u00B5m", "4 \u00B5m"}, {"2 \u00B5m", "3 \u00B5m", "4 \u00B5m"}},
      {0, 0.016L, 4, Unit::Metre,
       {"0 m", "0,005 m", "0,01 m", "0,015 m"}, {"0 m", "0.005 m", "0.01 m", "0.015 m"}},
      {0, 7e7L, 3, Unit::Metre, {"0 m", "5E7 m"}, {"0 m", "5E7 m"}},
      {0, 1.2e-3L, 3, Unit::None, {"0", "0,5E-3", "1E-3"}, {"0", "0.5E-3", "1E-3"}},
      {0, 5600, 3, Unit::None, {"0", "2000", "4000"}, {"0", "2000", "4000"}},
      {0, 56000, 3, Unit::None, {"0", "20 000", "40 000"}, {"0", "20 000", "40 000"}},
      {0, 5.6e6L, 3, Unit::None, {"0", "2E6", "4E6"}, {"0", "2E6", "4E6"}},
  };
  // The same axis is rendered with each separator, and its spaces are normalised. Whole vectors
  // are compared, so the count, the order and every text are all checked.
  for (const Case& c : cases) {
    const RoundAxis axis = roundAxisValues(c.from, c.to, c.maxCount);
    std::vector<std::string> comma, point;
    for (const std::string& t : axisTexts(axis, c.unit, ",")) comma.push_back(spaced(t));
    for (const std::string& t : axisTexts(axis, c.unit, ".")) point.push_back(spaced(t));
    EXPECT_EQ(comma, c.comma);
    EXPECT_EQ(point, c.point);
  }
}

}  // namespace
}  // namespace ondrova
