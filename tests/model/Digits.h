// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decimal views of extended values for comparison with worked figures.

#include <cstdio>
#include <string>

#include "model/Extended.h"

namespace ondrova::test {

// The first n significant digits of the value, cut off, not rounded, as worked
// figures are written: Digits(x, 21) == "467.640122440170112022" for 467.6401...0225.
inline std::string Digits(Extended x, int n) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%#.40Lg", x);
  std::string out;
  int digits = 0;
  bool significant = false;
  for (const char* p = buffer; *p != '\0' && digits < n; ++p) {
    out += *p;
    if (*p >= '1' && *p <= '9') significant = true;
    if (*p >= '0' && *p <= '9' && significant) ++digits;
  }
  return out;
}

}  // namespace ondrova::test
