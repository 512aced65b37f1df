// SPDX-License-Identifier: GPL-3.0-or-later
// readLesson over any bytes: a file is read or refused with one line that names it,
// never anything else; what is read is within the limits, is written again, and reads
// back to itself in the same bytes, the tools' places in the same bits.
//
// Input: the bytes of a file.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "lesson/Lesson.h"

using namespace ondrova;
using namespace ondrova::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kName = "fuzz.ondrova";
  std::vector<UserText> warnings;
  Lesson lesson;
  try {
    lesson = readLesson(bytes, kName, &warnings);
  } catch (const LessonError& e) {
    const std::string message = e.what();
    if (message.rfind(std::string(kName) + ":", 0) != 0 && message.rfind(std::string(kName) + ", rad ", 0) != 0)
      fail("refusal " + Quoted(message) + " does not begin with the file's name");
    if (message.find('\n') != std::string::npos) fail("refusal " + Quoted(message) + " is more than one line");
    return 0;
  }
  if (warnings.size() > 1) fail("more than one warning");
  for (const UserText& w : warnings)
    if (w.swedish().find('\n') != std::string::npos) fail("warning " + Quoted(w.swedish()) + " is more than one line");
  if (lesson.runs.empty() || lesson.runs.size() > kMaxLessonRuns)
    fail("read " + std::to_string(lesson.runs.size()) + " runs");
  std::string written;
  try {
    written = writeLesson(lesson);
  } catch (const LessonError& e) {
    fail(std::string("a lesson read is refused when written: ") + e.what());
  }
  std::vector<UserText> again;
  Lesson back;
  try {
    back = readLesson(written, kName, &again);
  } catch (const LessonError& e) {
    fail(std::string("a lesson written does not read back: ") + e.what() + "\n" + written);
  }
  if (!again.empty()) fail("a lesson written has unknown keys: " + again.front().swedish());
  if (!(back == lesson)) fail("a lesson written reads back to another:\n" + written);
  // The tools' world places to the last bit, the sign of zero too (== takes -0 for 0).
  for (size_t r = 0; r < lesson.runs.size(); ++r) {
    const ToolChoices& read = lesson.runs[r].tools;
    const ToolChoices& again = back.runs[r].tools;
    for (const auto& [a, b] : {std::pair{&read.probes, &again.probes}, std::pair{&read.ruler, &again.ruler}}) {
      if (!*a) continue;
      for (size_t i = 0; i < (*a)->size(); ++i)
        if (!SameBits((**a)[i], (**b)[i]))
          fail("run " + std::to_string(r + 1) + ": the place " + Show((**a)[i]) + " reads back as " + Show((**b)[i]) +
               "\n" + written);
    }
  }
  if (writeLesson(back) != written) fail("a lesson written twice differs");
  return 0;
}
