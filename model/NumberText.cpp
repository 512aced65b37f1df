// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace ondrova {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The C locale for the conversion, whatever locale the user or the process has.
locale_t cLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

}  // namespace

std::optional<Extended> parseParameter(std::string_view text, std::string_view separator) {
  size_t pos = 0;
  const size_t end = text.size();
  while (pos < end && text[pos] == ' ') ++pos;

  bool negative = false;
  if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }

  // The digits as one integer, accumulated as written: its overflow makes the text not
  // a number, whatever the exponent. The value itself is the correctly rounded
  // conversion of the same digits.
  Extended digits = 0;
  std::string decimal;  // the accepted digits with '.', then the exponent, for strtold
  bool tookMantissa = false;
  while (pos < end && isDigit(text[pos])) {
    digits = digits * 10.0L + static_cast<Extended>(text[pos] - '0');
    decimal += text[pos];
    tookMantissa = true;
    ++pos;
  }
  if (!separator.empty() && text.substr(pos, separator.size()) == separator) {
    pos += separator.size();
    tookMantissa = true;
    decimal += '.';
    while (pos < end && isDigit(text[pos])) {
      digits = digits * 10.0L + static_cast<Extended>(text[pos] - '0');
      decimal += text[pos];
      ++pos;
    }
  }
  if (!tookMantissa) return std::nullopt;
  if (!std::isfinite(digits)) return std::nullopt;

  int exponent = 0;
  if (pos < end && (text[pos] == 'E' || text[pos] == 'e')) {
    ++pos;
    bool negativeExponent = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
      negativeExponent = text[pos] == '-';
      ++pos;
    }
    while (pos < end && isDigit(text[pos]) && exponent < 500) {
      exponent = exponent * 10 + (text[pos] - '0');
      ++pos;
    }
    if (negativeExponent) exponent = -exponent;
  }

  while (pos < end && text[pos] == ' ') ++pos;
  if (pos != end) return std::nullopt;

  Extended value = 0;
  if (digits != 0) {
    // glibc's strtold rounds correctly to the 80-bit format, subnormals included.
    decimal += 'e';
    decimal += std::to_string(exponent);
    value = strtold_l(decimal.c_str(), nullptr, cLocale());
    if (!std::isfinite(value)) return std::nullopt;
  }
  return negative ? -value : value;
}

std::string formatReview(Extended value, std::string_view separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0 || std::fpclassify(value) == FP_SUBNORMAL) return "0";

  // The 18 significant digits, correctly rounded with ties to even.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
  std::string d;
  d.reserve(18);
  const char* p = buffer;
  for (; *p != 'e'; ++p)
    if (isDigit(*p)) d.push_back(*p);
  int E = std::atoi(p + 1) + 1;  // magnitude = 0.D1D2... * 10^E

  // Half away from zero at the sixth digit of that expansion.
  const bool roundUp = d[6] >= '5';
  d.resize(6);
  if (roundUp) {
    int i = 5;
    while (i >= 0 && d[i] == '9') d[i--] = '0';
    if (i >= 0) {
      ++d[i];
    } else {
      d.assign(1, '1');
      ++E;
    }
  }
  while (d.size() > 1 && d.back() == '0') d.pop_back();

  std::string out = value < 0 ? "-" : "";
  const int len = static_cast<int>(d.size());
  if (E >= -3 && E <= 6) {
    if (E <= 0) {
      out += '0';
      out += separator;
      out.append(static_cast<size_t>(-E), '0');
      out += d;
    } else {
      out += d.substr(0, static_cast<size_t>(std::min(E, len)));
      if (len < E) out.append(static_cast<size_t>(E - len), '0');
      if (len > E) {
        out += separator;
        out += d.substr(static_cast<size_t>(E));
      }
    }
  } else {
    out += d[0];
    if (len > 1) {
      out += separator;
      out += d.substr(1);
    }
    out += 'E';
    const int e = E - 1;
    if (e < 0) out += '-';
    out += std::to_string(e < 0 ? -e : e);
  }
  return out;
}

}  // namespace ondrova
