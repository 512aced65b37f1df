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
