// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A lesson: runs prepared at home and opened in class, one after the other, each with
// every choice that makes it. On disk a lesson is TOML (*.ondrova), its keys named as
// the command line's options are. A file comes from anywhere, so reading it checks
// everything: its size, the number of runs, every key's type and value, and that each
// run can be made; a file that fails is refused whole with a message that names the
// file, the line and the fault.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Amplitudes.h"
#include "model/Dispersion.h"
#include "model/ParameterUpdate.h"
#include "model/Teaching.h"
#include "model/ToolChoices.h"
#include "model/UserText.h"
#include "model/ViewFrame.h"

namespace ondrova {

// The format this program reads and writes: a file of a newer major version is refused,
// one of a newer minor version is read (keys it adds are passed over with a warning).
inline constexpr int kLessonFormatMajor = 1;
// 1.1: the view frame, the twin, the measuring tools and the line size ×3.
inline constexpr int kLessonFormatMinor = 1;

inline constexpr size_t kMaxLessonBytes = size_t{1} << 20;  // 1 MB
inline constexpr size_t kMaxLessonRuns = 1000;
inline constexpr size_t kMaxTitleCharacters = 200;
inline constexpr size_t kMaxNoteCharacters = 2000;
inline constexpr size_t kMaxNoteLines = 12;

// The line sizes a run can be shown with, for a projector.
inline constexpr double kLessonLineScales[] = {1.0, 1.5, 2.0, 3.0};

// One run as the class sees it.
struct LessonRun {
  std::string title;
  std::string note;  // a few lines for the class; may be empty
  // With '.' as the decimal separator, whatever the locale that wrote or reads them.
  ParameterTexts texts = kInitialParameterTexts;
  DispersionRelation dispersion = DispersionRelation::Quadratic;
  Amplitudes amplitudes = Amplitudes::Equal;
  WaveView view = WaveView::Modulus;
  bool markers = false;
  bool axisNumbers = false;
  double lineScale = 1.0;  // one of kLessonLineScales
  // What the run is computed for: the view travelling or standing still, and the twin.
  ViewFrame frame = ViewFrame::Comoving;
  Comparison comparison = Comparison::None;
  // The measuring tools on, with their points' world places (at most kMaxProbes probes,
  // none or both ends of the ruler), written as number texts with '.'.
  ToolChoices tools;

  bool operator==(const LessonRun&) const = default;
};

struct Lesson {
  std::string title;
  std::vector<LessonRun> runs;

  bool operator==(const Lesson&) const = default;
};

// A lesson file that is refused; what() is the message (file, line, fault).
class LessonError : public UserTextError {
 public:
  using UserTextError::UserTextError;
};

// Reads a lesson from the bytes of a file called fileName (for the messages). Raises
// LessonError; keys it does not know add one warning to warnings, when given.
Lesson readLesson(std::string_view bytes, std::string_view fileName, std::vector<UserText>* warnings = nullptr);

// The lesson as a file: comments for a reader, the keys in the order a reader expects.
// Raises LessonError where a run is not one readLesson would take (a number text that
// is not one, a title too long...), so that nothing is written that cannot be read.
std::string writeLesson(const Lesson& lesson);

// Why the run would be refused by readLesson, or nothing; where names it ("körning 2").
std::optional<UserText> lessonRunProblem(const LessonRun& run);

// A parameter text read with separator, written with '.' so that it reads back to the
// same value; nothing when it is not a number.
std::optional<std::string> dottedNumberText(std::string_view text, std::string_view separator);

// The command line's names of the choices.
std::string_view amplitudesName(Amplitudes amplitudes);
std::string_view viewName(WaveView view);
std::string_view frameName(ViewFrame frame);
std::string_view comparisonName(Comparison comparison);

// A world place as a number text with '.' that reads back to the same bits (the
// shortest such text); nothing for a value that is not finite.
std::optional<std::string> exactNumberText(Extended value);

}  // namespace ondrova
