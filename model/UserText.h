// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text the user sees, kept as its Swedish source pattern and its arguments, so that
// the window can translate the pattern while the model, which knows no translation,
// still forms the Swedish text itself. The model's errors and messages carry one.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ondrova {

// Where a text is filed for the translation tools, and its Swedish source. lupdate reads
// translatable(...) as QT_TRANSLATE_NOOP (the build passes -tr-function-alias), so both
// arguments must be string literals at every call (adjacent literals are fine).
struct TextSource {
  const char* context;
  const char* source;
};
constexpr TextSource translatable(const char* context, const char* source) { return {context, source}; }

// A text the user sees: a Swedish source in which %1..%9 stand for the arguments, which
// are texts themselves (numbers, paths and system messages as literals, shown as they are).
struct UserText {
  const char* context = nullptr;  // null: a literal, shown as it is
  std::string source;
  std::vector<UserText> arguments;

  std::string swedish() const;  // source with each %N replaced by argument N's swedish()
};
UserText userText(TextSource text, std::vector<UserText> arguments = {});
UserText literalText(std::string text);
// A literal that quotes text from outside the program (a settings value, a file name,
// an option as typed, an error of a foreign library that may quote them): shown on one
// line and inert on a terminal. C0 and C1 controls, DEL, the line and paragraph
// separators and bytes that are not UTF-8 are written as escapes (\n, \t, \r, \x1b,
// \u2028); a backslash is doubled, so that every escape reads back to one text. Other
// UTF-8, Swedish letters included, stays as it is.
UserText outsideText(std::string_view text);

// An error that says a UserText: what() in Swedish, text() for the window to translate.
class UserTextError : public std::runtime_error {
 public:
  explicit UserTextError(UserText text)
      : std::runtime_error(text.swedish()), text_(std::make_shared<const UserText>(std::move(text))) {}
  const UserText& text() const { return *text_; }

 private:
  // Shared, so that copying the error, as throwing may, cannot throw.
  std::shared_ptr<const UserText> text_;
};

// Replaces %1..%9 in pattern by arguments[0..8] in one pass (an argument's own "%1" is
// never replaced again); a %N without an argument stays as it is. The window uses it too,
// on a translated pattern.
std::string substituteArguments(std::string_view pattern, const std::vector<std::string>& arguments);

}  // namespace ondrova
