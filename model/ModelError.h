// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Errors raised by the model. Their what() is the text the user sees (the error
// handler adds the full stop). The windowing layer catches std::exception, so the
// model needs nothing of it.

#include <stdexcept>
#include <string>

namespace ondrova {

inline constexpr const char* kDivisionByZeroText = "Floating point division by zero";
inline constexpr const char* kOverflowText = "Floating point overflow";
inline constexpr const char* kInvalidText = "Invalid floating point operation";
inline constexpr const char* kOutOfMemoryText = "Out of memory";
// A run with a negative frame count (a negative length or frame rate) is refused before
// anything changes, with the message the window's progress bar gives for a maximum below
// its minimum: the message the user knows for it.
inline constexpr const char* kNegativeFrameCountText = "TProgressBar property out of range";

class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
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
