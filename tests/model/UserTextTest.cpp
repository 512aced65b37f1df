// SPDX-License-Identifier: GPL-3.0-or-later
// A user text's Swedish form: the arguments go into their places in one pass, nested
// texts included, and the model's texts keep their numbers out of the patterns a
// translator sees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Extended.h"
#include "model/ModelError.h"
#include "model/RunLimits.h"
#include "model/UserText.h"

namespace ondrova {
namespace {

// Each case checks that substituteArguments scans the pattern once, so text brought in by an
// argument is never read again as a place, and that only %1 to %9 with a matching argument are
// replaced.
TEST(UserText, SubstituteArgumentsInOnePass) {
  struct Case {
    const char* name;
    const char* pattern;
    std::vector<std::string> arguments;
    const char* expected;
  };
  // Each case carries its own name, which is printed when its check fails, so a failure points to
  // the rule it broke.
  for (const Case& c : {
           // A place is found only as % followed by a digit 1 to 9: "%0", a lone "%" and "100 %"
           // come out unchanged, and "%9%1" with nine arguments gives "91".
           Case{.name = "in order", .pattern = "Kan inte skriva %1: %2", .arguments = {"a.gif", "Is a directory"},
                .expected = "Kan inte skriva a.gif: Is a directory"},
           Case{.name = "by number, not by place", .pattern = "%2 före %1", .arguments = {"a", "b"},
                .expected = "b före a"},
           Case{.name = "twice", .pattern = "%1 och %1", .arguments = {"x"}, .expected = "x och x"},
           Case{.name = "an argument's own %1 is not replaced again", .pattern = "%1: %2",
                .arguments = {"fil%2 med %1", "fel"}, .expected = "fil%2 med %1: fel"},
           Case{.name = "a place without an argument stays", .pattern = "%1, %2 och %3", .arguments = {"a"},
                .expected = "a, %2 och %3"},
           Case{.name = "the ninth", .pattern = "%9%1", .arguments = {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
                .expected = "91"},
           Case{.name = "a percent sign that is no place", .pattern = "%1 % för smal, %0, 100 %",
                .arguments = {"18"}, .expected = "18 % för smal, %0, 100 %"},
           Case{.name = "nothing", .pattern = "", .arguments = {"a"}, .expected = ""},
       }) {
    // The pattern is passed as a plain C string and the arguments as a vector; the result must
    // equal the expected text exactly.
    EXPECT_EQ(substituteArguments(c.pattern, c.arguments), c.expected) << c.name;
  }
}

// A nested UserText is rendered first, and its finished text goes in as one argument that the
// outer pattern does not read again.
TEST(UserText, SwedishFillsNestedArguments) {
  // Worked through: crest renders as "Vågtoppen: förutsagd %2, verklig 4,0." because its %1 is the
  // literal "%2". The outer %2 then becomes "14", while the inner "%2" stays.
  const UserText crest = userText(translatable("Test", "Vågtoppen: förutsagd %1, verklig %2."),
                                  {literalText("%2"), literalText("4,0")});
  struct Case {
    const char* name;
    UserText text;
    const char* expected;
  };
  for (const Case& c : {
           // A literal is never treated as a pattern, so its "%1" stays as written.
           Case{.name = "a literal is shown as it is", .text = literalText("50 %1"), .expected = "50 %1"},
           Case{.name = "a translatable without arguments",
                .text = userText(translatable("Test", "oräkneligt många")), .expected = "oräkneligt många"},
           Case{.name = "translatable and literal arguments",
                .text = userText(translatable("Test", "Dispersionsrelationen %1, %2, saknar reellt värde"),
                                 {userText(translatable("Test", "Linjär")), literalText("ω = c·k")}),
                .expected = "Dispersionsrelationen Linjär, ω = c·k, saknar reellt värde"},
           Case{.name = "two levels: the inner text's result is not read again",
                .text = userText(translatable("Test", "%1 Bredd: förutsagd %2."), {crest, literalText("14")}),
                .expected = "Vågtoppen: förutsagd %2, verklig 4,0. Bredd: förutsagd 14."},
       }) {
    // swedish() renders the text together with all of its arguments, nested ones included.
    EXPECT_EQ(c.text.swedish(), c.expected) << c.name;
  }
}

// Text from outside comes out on one line, with nothing a terminal would act on, and
// every escape reads back to one text; other UTF-8 stays as it is.
TEST(UserText, OutsideTextIsOneInertLine) {
  using namespace std::string_literals;
  // The field text holds the raw bytes, and shown holds the escaped form that swedish() must give.
  struct Case {
    const char* name;
    std::string text;
    const char* shown;
  };
  for (const Case& c : {
           Case{"plain", "a.gif", "a.gif"},
           Case{"Swedish letters and other UTF-8", "språk/ÅÄÖ åäö ω = √(c·|k|³) 🌊", "språk/ÅÄÖ åäö ω = √(c·|k|³) 🌊"},
           Case{"newlines", "x\ny\nz", "x\\ny\\nz"},
           Case{"tab and carriage return", "a\tb\rc", "a\\tb\\rc"},
           Case{"the terminal's title and a cleared screen", "\x1b]0;TITLE\x07\x1b[2J", "\\x1b]0;TITLE\\x07\\x1b[2J"},
           Case{"NUL", "a\0b"s, "a\\x00b"},
           Case{"every other C0 control and DEL", "\x01\x08\x0b\x0c\x1f\x7f", "\\x01\\x08\\x0b\\x0c\\x1f\\x7f"},
           Case{"a backslash, doubled so that an escape typed as text stays apart",
                "C:\\x1b\\n", "C:\\\\x1b\\\\n"},
           Case{"a stray continuation byte", "a\x80z", "a\\x80z"},
           Case{"bytes that are no UTF-8 at all", "\xff\xfe\xc0\xc1\xf5", "\\xff\\xfe\\xc0\\xc1\\xf5"},
           Case{"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
           Case{"an overlong three-byte form", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
           Case{"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
           Case{"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
           Case{"a sequence cut short, then text", "\xc3z\xe2\x82", "\\xc3z\\xe2\\x82"},
           Case{"a cut sequence before a good one", "\xe5\xc3\xa5", "\\xe5å"},
           Case{"C1 controls as UTF-8 (CSI, NEL)", "\xc2\x9b" "2J\xc2\x85", "\\u009b2J\\u0085"},
           Case{"the line and paragraph separators", "a\xe2\x80\xa8" "b\xe2\x80\xa9", "a\\u2028b\\u2029"},
           Case{"the last code point and the one before the surrogates", "\xf4\x8f\xbf\xbf\xed\x9f\xbf",
                "\xf4\x8f\xbf\xbf\xed\x9f\xbf"},
           Case{"nothing", "", ""},
       }) {
    // Text from outside must carry no translation context, so a translator never sees it as a
    // pattern.
    const UserText shown = outsideText(c.text);
    EXPECT_EQ(shown.context, nullptr) << c.name;
    EXPECT_EQ(shown.swedish(), c.shown) << c.name;
  }
}

// A translator sees one pattern for every count; only the number of columns chooses
// between the singular and the plural sentence.
TEST(UserText, NumbersStayOutOfThePatterns) {
  // The width of 1920 columns is plural and picks the same pattern as 3 columns, while 1 column
  // picks another pattern; the counts themselves only ever travel as arguments.
  const UserText wide = tooMuchMemoryText(60'000'000, 1920, 450'440);
  EXPECT_STREQ(wide.context, "RunLimits");
  EXPECT_EQ(wide.source, tooMuchMemoryText(7, 3, 2).source);
  EXPECT_NE(wide.source, tooMuchMemoryText(7, 1, 2).source);
  // Every argument has no context, so the numbers are shown as they are and not looked up for
  // translation.
  for (const UserText& argument : wide.arguments) EXPECT_EQ(argument.context, nullptr) << argument.source;
  // The terms text uses one pattern whatever the count, so counts from 2e6 to 1e17 share it.
  EXPECT_EQ(tooManyTermsText(2e6L).source, tooManyTermsText(1e17L).source);

  // Division by zero must throw a FloatError. Its text must be the shared division-by-zero text,
  // and what() must give the English message.
  try {
    div(1, 0);
    ADD_FAILURE() << "no error";
  } catch (const FloatError& e) {
    EXPECT_STREQ(e.text().context, kDivisionByZeroText.context);
    EXPECT_EQ(e.text().source, kDivisionByZeroText.source);
    EXPECT_STREQ(e.what(), "Floating point division by zero");
  }
}

}  // namespace
}  // namespace ondrova
