// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A lesson on disk: read with its size limit before anything is parsed, and written as
// every file we write, whole or not at all (export/TargetFile).

#include <string>
#include <vector>

#include "lesson/Lesson.h"

namespace ondrova {

// Reads the lesson at path; the messages name the file as path gives it. Raises
// LessonError (also for a file that cannot be read, or one over kMaxLessonBytes, of
// which no more than one byte past the limit is read).
Lesson readLessonFile(const std::string& path, std::vector<UserText>* warnings = nullptr);

// Writes the lesson to path: the old file stays whole until the new one is complete.
// Raises LessonError for a lesson that could not be read back, ExportError for a file
// that cannot be written.
void saveLessonFile(const Lesson& lesson, const std::string& path);

}  // namespace ondrova
