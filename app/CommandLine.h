#pragma once
// The command line: with no options of its own the window starts; --export computes a
// run without a window and writes it as an animation; --help and --version print.

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/ParameterUpdate.h"
#include "model/SimulationState.h"

namespace ondrova {

#ifndef ONDROVA_VERSION
#define ONDROVA_VERSION "0.0.0"
#endif
inline constexpr const char* kVersionText = "ondrova " ONDROVA_VERSION;

// Exit codes.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;  // the run is refused or the export fails
inline constexpr int kExitUsage = 2;

inline constexpr int32_t kMinExportSide = 16;
inline constexpr int32_t kMaxExportSide = 7680;

enum class CommandAction { Window, Export, Help, Version };

struct CommandLine {
  CommandAction action = CommandAction::Window;
  std::string exportPath;
  // The panel's initial texts, each given one read with '.' as the separator.
  ParameterTexts texts = {"6", "7", "1", "50", "40", "6"};
  Dispersion dispersion = Dispersion::Quadratic;
  int32_t width = 1280;
  int32_t height = 720;
  bool quiet = false;
};

// A command line that cannot be understood; what() is the message.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether the arguments are this program's (the first begins with "--"); any others,
// such as Qt's own -platform, belong to the window.
bool IsOwnCommandLine(const std::vector<std::string>& args);

// userSeparator: the user's decimal separator, accepted beside '.'.
CommandLine ParseCommandLine(const std::vector<std::string>& args, std::string_view userSeparator);

std::string UsageText();

// Computes the run on every core and writes it; messages (one line each) and, when
// showProgress, a progress bar go to err. Needs the application object. Returns the
// exit code.
int RunExport(const CommandLine& command, std::ostream& err, bool showProgress);

}  // namespace ondrova
