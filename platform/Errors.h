#pragma once
// The errors this layer raises. Their what() is the text the user sees; the
// application's error handler adds the full stop.

#include <stdexcept>
#include <string>

namespace ondrova::platform {

class EPlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EOutOfMemory : public EPlatformError {
 public:
  EOutOfMemory() : EPlatformError("Out of memory") {}
};

// "%s property out of range", the placeholder filled with the class name.
class EPropertyOutOfRange : public EPlatformError {
 public:
  explicit EPropertyOutOfRange(const std::string& className)
      : EPlatformError(className + " property out of range") {}
};

// Raised by SetFocus on a control that cannot take the focus.
class EInvalidFocus : public EPlatformError {
 public:
  EInvalidFocus() : EPlatformError("Cannot focus a disabled or invisible window") {}
};

}  // namespace ondrova::platform
