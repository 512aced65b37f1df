// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserText.h"

#include <utility>

namespace ondrova {

std::string UserText::swedish() const {
  // A literal's source is the text itself; a "%1" in it is not a place for an argument.
  if (!context) return source;
  std::vector<std::string> texts;
  texts.reserve(arguments.size());
  for (const UserText& argument : arguments) texts.push_back(argument.swedish());
  return substituteArguments(source, texts);
}

UserText userText(TextSource text, std::vector<UserText> arguments) {
  return UserText{text.context, text.source, std::move(arguments)};
}

UserText literalText(std::string text) { return UserText{nullptr, std::move(text), {}}; }

namespace {

// The length of the well-formed UTF-8 sequence at text[at], with its code point; 0 for
// a byte that begins none (a stray continuation, an overlong form, a surrogate, beyond
// U+10FFFF, or cut short).
size_t utf8Sequence(std::string_view text, size_t at, char32_t& codePoint) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(at + i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  return length;
}

}  // namespace

UserText outsideText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    char32_t c = 0;
    const size_t length = utf8Sequence(text, at, c);
    if (length == 0) {
      const auto b = static_cast<unsigned char>(text[at]);
      shown += {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
      ++at;
      continue;
    }
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\\') {
      shown += "\\\\";
    } else if (c < 0x20 || c == 0x7F) {
      shown += {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
    } else if ((c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029) {
      shown += {'\\', 'u', kHex[(c >> 12) & 0xF], kHex[(c >> 8) & 0xF], kHex[(c >> 4) & 0xF], kHex[c & 0xF]};
    } else {
      shown.append(text, at, length);
    }
    at += length;
  }
  return literalText(std::move(shown));
}

std::string substituteArguments(std::string_view pattern, const std::vector<std::string>& arguments) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const size_t n = static_cast<size_t>(pattern[i + 1] - '1');
      if (n < arguments.size()) {
        out += arguments[n];
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace ondrova
