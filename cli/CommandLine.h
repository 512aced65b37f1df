// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line, read: with no options of its own the window starts; --export
// computes a run without a window and writes it as an animation (ExportCommand.h);
// --help and --version print. Reading it needs neither the window nor the encoders.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/Amplitudes.h"
#include "model/ParameterUpdate.h"
#include "model/SimulationState.h"
#include "model/Teaching.h"
#include "model/ViewFrame.h"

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

enum class CommandAction { Window, Export, Help, Version, Measure };

struct NumberOption {
  const char* name;
  ParameterIndex index;
};
inline constexpr NumberOption kNumberOptions[] = {
    {"--kmin", kMinText}, {"--kmax", kMaxText},     {"--prop", proportionalityText},
    {"--waves", waveCountText},   {"--duration", durationText}, {"--resolution", frameRateText},
};

struct CommandLine {
  CommandAction action = CommandAction::Window;
  std::string exportPath;
  // The panel's initial texts, each given one read with '.' as the separator.
  ParameterTexts texts = kInitialParameterTexts;
  DispersionRelation dispersion = DispersionRelation::Quadratic;
  Amplitudes amplitudes = Amplitudes::Equal;
  int32_t width = 1280;
  int32_t height = 720;
  bool quiet = false;
  // The teaching views drawn on the frames (--view, --markers), with the user's decimal
  // separator in the information line.
  WaveView view = WaveView::Modulus;
  bool markers = false;
  std::string separator = ".";
  // The view standing still (--frame lab) and the twin without dispersion (--compare).
  ViewFrame frame = ViewFrame::Comoving;
  Comparison comparison = Comparison::None;
  // --measure FILE: the run's measurements (model/Measurement.h) as CSV, at the probes'
  // world places (--probe X, at most two).
  std::string measurePath;
  std::vector<Extended> probes;
};

// A command line that cannot be understood; what() is the message.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether the arguments are this program's (the first begins with "--"); any others,
// such as Qt's own -platform, belong to the window.
bool isOwnCommandLine(const std::vector<std::string>& args);

// Takes "--name VALUE" or "--name=VALUE" out of the arguments wherever it stands, the
// window's arguments too; the last one given counts. Nothing where it is not given.
std::optional<std::string> takeOption(std::vector<std::string>& args, std::string_view name);

// A lesson named on the command line, and its run (from 1).
struct LessonArguments {
  std::string path;
  int32_t run = 1;
};
// Takes the lesson out of the arguments: the first that is neither an option nor an
// option's value, and --run N beside it. Nothing where no lesson is named; a UsageError
// for --run without a lesson or with a count that is not one.
std::optional<LessonArguments> takeLessonArguments(std::vector<std::string>& args);

// userSeparator: the user's decimal separator, accepted beside '.'. The options change
// base (a lesson's run; the defaults without one), where they are given.
CommandLine parseCommandLine(const std::vector<std::string>& args, std::string_view userSeparator,
                             const CommandLine& base = {});

std::string usageText();

}  // namespace ondrova
