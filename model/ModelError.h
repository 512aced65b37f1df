// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Errors raised by the model. Their what() is the text the user sees in Swedish (the
// error handler adds the full stop), text() the same for the window to translate. The
// windowing layer catches std::exception, so the model needs nothing of it.

#include "UserText.h"

namespace ondrova {

inline constexpr TextSource kDivisionByZeroText = translatable("ModelError", "Floating point division by zero");
inline constexpr TextSource kOverflowText = translatable("ModelError", "Floating point overflow");
inline constexpr TextSource kInvalidText = translatable("ModelError", "Invalid floating point operation");
inline constexpr TextSource kOutOfMemoryText = translatable("ModelError", "Out of memory");
// A run with a negative frame count (a negative length or frame rate) is refused before
// anything changes, with the message the window's progress bar gives for a maximum below
// its minimum: the message the user knows for it.
inline constexpr TextSource kNegativeFrameCountText =
    translatable("ModelError", "TProgressBar property out of range");

class ModelError : public UserTextError {
 public:
  using UserTextError::UserTextError;
};

// A floating-point error of the arithmetic convention.
class FloatError : public ModelError {
 public:
  using ModelError::ModelError;
};

// A run that the model refuses before it starts (never-ending sum, too many terms,
// too much work or memory). Nothing of the state has changed when it is raised.
class RunRefused : public ModelError {
 public:
  using ModelError::ModelError;
};

}  // namespace ondrova
