// SPDX-License-Identifier: GPL-3.0-or-later
// Ondrova: a wave packet that moves and spreads, played full screen; or, from the
// command line, a run written out as an animation without a window.

#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ExportCommand.h"
#include "app/MainWindow.h"
#include "app/UserLocale.h"
#include "render/Fonts.h"

namespace {

// Ties the window to the installed desktop entry <id>.desktop (the menu, the task bar,
// Wayland's app id), with the icon compiled into the program, or the icon theme's.
void SetDesktopIdentity(const QString& id) {
  QGuiApplication::setDesktopFileName(id);
  QIcon icon;
  for (const char* size : {"48", "256"}) {
    const QString file = QStringLiteral(":/icons/%1/%2.png").arg(QLatin1String(size), id);
    if (QFile::exists(file)) icon.addFile(file);
  }
  if (icon.isNull()) icon = QIcon::fromTheme(id);
  QGuiApplication::setWindowIcon(icon);
}

int RunWindow(int argc, char** argv) {
  QApplication application(argc, argv);
  SetDesktopIdentity(QStringLiteral(ONDROVA_APP_ID));
  ondrova::render::RegisterFonts();
  ondrova::MainWindow window;
  window.show();
  QApplication::exec();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ondrova;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!IsOwnCommandLine(args)) return RunWindow(argc, argv);

  CommandLine command;
  try {
    command = ParseCommandLine(args, DecimalSeparator());
  } catch (const UsageError& e) {
    std::cerr << "ondrova: " << e.what() << ". Se ondrova --help.\n";
    return kExitUsage;
  }
  switch (command.action) {
    case CommandAction::Help:
      std::cout << UsageText();
      return kExitDone;
    case CommandAction::Version:
      std::cout << kVersionText << '\n';
      return kExitDone;
    case CommandAction::Window:
    case CommandAction::Export:
      break;
  }
  // The frames are drawn into images alone: no display, no window.
  return RunExport(command, std::cerr, isatty(STDERR_FILENO) && !command.quiet);
}
