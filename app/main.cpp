// SPDX-License-Identifier: GPL-3.0-or-later
// Ondrova: a wave packet that moves and spreads, played full screen; or, from the
// command line, a run written out as an animation without a window.

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ExportCommand.h"
#include "cli/LessonCommand.h"
#include "i18n/Language.h"
#include "app/MainWindow.h"
#include "app/ViewChoices.h"
#include "cli/OffscreenText.h"
#include "i18n/TranslatedText.h"
#include "i18n/UserLocale.h"
#include "model/ModelError.h"
#include "model/UserText.h"
#include "render/Fonts.h"
#include "render/Theme.h"

namespace {

constexpr const char* kNoDisplayText = QT_TRANSLATE_NOOP(
    "ondrova::main",
    "ondrova: Fönstret behöver en bildskärm, och ingen kan nås (DISPLAY eller WAYLAND_DISPLAY). "
    "Utan bildskärm sparar ondrova --export FIL.gif (eller FIL.mp4) en körning; se ondrova --help.");

// Said before the application object exists, which would translate it.
std::string noDisplayText;

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Whether Qt has a display to start on: one named in the environment, or a platform
// the user chose (-platform, QT_QPA_PLATFORM: offscreen, vnc...).
bool displayNamed(int argc, char** argv) {
  if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM")) return true;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0) return true;
  return false;
}

// Qt's messages while the application object starts, held back: a display that is
// named but cannot be reached ends in Qt's fatal error and an abort, which becomes our
// one line and exit status 1. Once started, the messages go out as Qt would send them.
class StartMessages {
 public:
  StartMessages() { previous_ = qInstallMessageHandler(hold); }
  ~StartMessages() {
    qInstallMessageHandler(previous_);
    for (const Held& m : held_) {
      const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
      previous_(m.type, context, m.text);
    }
    held_.clear();
  }

 private:
  struct Held {
    QtMsgType type;
    std::string category;
    QString text;
  };
  static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
      std::cerr << noDisplayText << std::flush;
      std::_Exit(ondrova::kExitRefused);
    }
    held_.push_back({type, context.category ? context.category : "default", text});
  }
  static inline QtMessageHandler previous_ = nullptr;
  static inline std::vector<Held> held_;
};

// Ties the window to the installed desktop entry <id>.desktop (the menu, the task bar,
// Wayland's app id), with the icon compiled into the program, or the icon theme's.
void setDesktopIdentity(const QString& id) {
  QGuiApplication::setDesktopFileName(id);
  QIcon icon;
  for (const char* size : {"48", "256"}) {
    const QString file = QStringLiteral(":/icons/%1/%2.png").arg(QLatin1String(size), id);
    if (QFile::exists(file)) icon.addFile(file);
  }
  if (icon.isNull()) icon = QIcon::fromTheme(id);
  QGuiApplication::setWindowIcon(icon);
}

int runWindow(int argc, char** argv, ondrova::Language language) {
  noDisplayText = ondrova::translatedBeforeStart(language, "ondrova::main", kNoDisplayText).toStdString() + '\n';
  if (!displayNamed(argc, argv)) {
    std::cerr << noDisplayText;
    return ondrova::kExitRefused;
  }
  // One heap for every thread. glibc gives each thread that allocates an arena of its
  // own, reserving 64 MB of address space apiece and never giving it back: Qt's event
  // and D-Bus threads took 128 MB before the first run, a run's workers 64 MB each,
  // which under a limit on the address space (400 MB, `ulimit -v 409600`) left no room
  // for the run or the save dialog. The window's threads allocate little while they work.
  mallopt(M_ARENA_MAX, 1);
  std::optional<StartMessages> starting(std::in_place);
  QApplication application(argc, argv);
  starting.reset();
  ondrova::useLanguage(application, language);
  setDesktopIdentity(QStringLiteral(ONDROVA_APP_ID));
  ondrova::render::registerFonts();
  ondrova::MainWindow window;
  window.show();
  // A lesson named beside Qt's own arguments (a double click in the file manager),
  // opened once the window is there to report a refusal over.
  std::vector<std::string> arguments;
  for (const QString& argument : QApplication::arguments().mid(1)) arguments.push_back(argument.toStdString());
  (void)ondrova::takeOption(arguments, "--language");  // read before the start; a missing value failed then
  (void)ondrova::takeOption(arguments, "--theme");
  size_t run = 0;  // --run N: the lesson's run N, the last where it has fewer
  try {
    if (const std::optional<std::string> n = ondrova::takeOption(arguments, "--run"))
      run = static_cast<size_t>(std::max(1L, std::strtol(n->c_str(), nullptr, 10)) - 1);
  } catch (const ondrova::UsageError&) {
  }
  for (const std::string& argument : arguments) {
    if (argument.rfind('-', 0) == 0) continue;
    QTimer::singleShot(0, &window, [&window, path = argument, run] { window.openLesson(path, run); });
    break;
  }
  QApplication::exec();
  return 0;
}

// A message of main's own in the language, with or without an application object.
std::string said(ondrova::Language language, const char* pattern, const std::vector<std::string>& arguments = {}) {
  return ondrova::substituteArguments(
      ondrova::translatedBeforeStart(language, "ondrova::main", pattern).toStdString(), arguments);
}

int usageError(ondrova::Language language, const std::string& message) {
  std::cerr << said(language, QT_TRANSLATE_NOOP("ondrova::main", "ondrova: %1. Se ondrova --help."), {message})
            << '\n';
  return ondrova::kExitUsage;
}

int run(int argc, char** argv) {
  using namespace ondrova;
  std::vector<std::string> args(argv + 1, argv + argc);
  // The language of this start: --language, else the one remembered, else Swedish.
  std::string settingsProblem;
  Language language = rememberedLanguage(&settingsProblem);
  try {
    if (const std::optional<std::string> code = takeOption(args, "--language")) {
      std::string codes;
      for (const LanguageChoice& choice : kLanguages) codes += (codes.empty() ? "" : ", ") + std::string(choice.code);
      const std::optional<Language> chosen = languageOfCode(*code);
      if (!chosen)
        return usageError(language,
                          said(language, QT_TRANSLATE_NOOP("ondrova::main", "--language: \"%1\" ska vara en av %2"),
                               {outsideText(*code).source, codes}));
      language = *chosen;
      settingsProblem.clear();  // what is remembered does not count for this start
    }
  } catch (const UsageError& e) {
    return usageError(language, e.what());
  }
  // The theme of this start, the window's and the export's: --theme, else the one
  // remembered, else Mörkt.
  std::string themeProblem;
  render::Theme theme = rememberedTheme(&themeProblem);
  try {
    if (const std::optional<std::string> code = takeOption(args, "--theme")) {
      const std::optional<render::Theme> chosen = render::themeOfCode(*code);
      if (!chosen)
        return usageError(language,
                          said(language, QT_TRANSLATE_NOOP("ondrova::main", "--theme: \"%1\" ska vara dark eller light"),
                               {outsideText(*code).source}));
      theme = *chosen;
      themeProblem.clear();
    }
  } catch (const UsageError& e) {
    return usageError(language, e.what());
  }
  render::useTheme(theme);
  // The window says nothing of settings it cannot read; it starts in Swedish.
  if (!isOwnCommandLine(args)) return runWindow(argc, argv, language);

  // Another language than the texts' own needs Qt's translation, and Qt an application
  // object: the one that draws text offscreen serves.
  std::optional<OffscreenText> translating;
  if (language != Language::Swedish) {
    translating.emplace(true);
    useLanguage(*QCoreApplication::instance(), language);
  }
  if (!settingsProblem.empty())
    std::cerr << warningLine(settingsProblem) << '\n';
  else if (!themeProblem.empty())
    std::cerr << warningLine(themeProblem) << '\n';

  CommandLine command;
  try {
    // A lesson's run is what the options beside it change.
    CommandLine base;
    if (const std::optional<LessonArguments> lesson = takeLessonArguments(args)) {
      std::vector<UserText> warnings;
      try {
        base = lessonCommandLine(*lesson, warnings);
      } catch (const UserTextError& e) {
        std::cerr << said(language, QT_TRANSLATE_NOOP("ondrova::main", "ondrova: %1."), {translated(e.text())}) << '\n';
        return kExitRefused;
      }
      for (const UserText& warning : warnings) std::cerr << warningLine(translated(warning)) << '\n';
    }
    command = parseCommandLine(args, decimalSeparator(), base);
  } catch (const UsageError& e) {
    return usageError(language, e.what());
  }
  switch (command.action) {
    case CommandAction::Help:
      std::cout << usageText();
      return kExitDone;
    case CommandAction::Version:
      std::cout << kVersionText << '\n';
      return kExitDone;
    case CommandAction::Window:
    case CommandAction::Export:
    case CommandAction::Measure:
      break;
  }
  // The frames are drawn into images alone: no display, no window.
  return runExport(command, std::cerr, isatty(STDERR_FILENO) && !command.quiet);
}

}  // namespace

int main(int argc, char** argv) {
  // A run's frames are freed all at once when the next run starts. By default glibc then
  // hands that memory back to the system and the next run takes it again, page by page:
  // a page fault for every 4 KiB of rows, half as much time again as the sums of a
  // default run. Up to 64 MiB freed stays with the process for the next run instead.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  // Memory may run out anywhere, also before and after the work that reports it
  // itself: a message, never an abort.
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "ondrova: " << ondrova::kOutOfMemoryText.source << ".\n";  // the same in every language
    return ondrova::kExitRefused;
  }
}
