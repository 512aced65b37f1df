// SPDX-License-Identifier: GPL-3.0-or-later
// The user's decimal separator. ctest runs this once per locale, with the separator
// that locale uses in ONDROVA_EXPECTED_SEPARATOR.

#include <gtest/gtest.h>

#include <cstdlib>

#include "i18n/UserLocale.h"

namespace ondrova {
namespace {

TEST(DecimalSeparator, FollowsTheUsersLocale) {
  const char* expected = std::getenv("ONDROVA_EXPECTED_SEPARATOR");
  ASSERT_NE(expected, nullptr) << "set by the ctest registration";
  EXPECT_EQ(decimalSeparator(), expected);
}

}  // namespace
}  // namespace ondrova
