// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A lesson's run as the command line's choices: the base its options override.

#include <vector>

#include "cli/CommandLine.h"
#include "lesson/Lesson.h"

namespace ondrova {

// The choices of a run, as the options that give them would set them.
CommandLine commandLineOfRun(const LessonRun& run);

// Reads the lesson (LessonError when it is refused) and gives its run's choices; a run
// it does not have is a UsageError. Unknown keys add their warning to warnings.
CommandLine lessonCommandLine(const LessonArguments& lesson, std::vector<UserText>& warnings);

}  // namespace ondrova
