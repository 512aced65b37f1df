// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/LessonCommand.h"

#include "i18n/TranslatedText.h"
#include "lesson/LessonFile.h"

namespace ondrova {

CommandLine commandLineOfRun(const LessonRun& run) {
  CommandLine c;
  c.texts = run.texts;
  c.dispersion = run.dispersion;
  c.amplitudes = run.amplitudes;
  c.view = run.view;
  c.markers = run.markers;
  c.frame = run.frame;
  c.comparison = run.comparison;
  // The axis numbers and the line size are the window's, drawn while the user drives a
  // run; an export draws neither, as for a run typed on the command line. Nor the
  // measuring tools: their places are no --probe of --measure, which options beside the
  // file would add to rather than replace.
  return c;
}

CommandLine lessonCommandLine(const LessonArguments& arguments, std::vector<UserText>& warnings) {
  const Lesson lesson = readLessonFile(arguments.path, &warnings);
  if (static_cast<size_t>(arguments.run) > lesson.runs.size()) {
    constexpr TextSource beyond = translatable("CommandLine", "--run %1: lektionen %2 har %3 körningar");
    throw UsageError(translated(beyond.context, beyond.source,
                                {std::to_string(arguments.run), outsideText(arguments.path).source,
                                 std::to_string(lesson.runs.size())}));
  }
  return commandLineOfRun(lesson.runs[static_cast<size_t>(arguments.run - 1)]);
}

}  // namespace ondrova
