// Ondrova: a wave packet that moves and spreads, played full screen; or, from the
// command line, a run written out as an animation without a window.

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ExportCommand.h"
#include "app/mainWin.h"

int main(int argc, char** argv) {
  using namespace ondrova;
  using ondrova::platform::Application;

  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!IsOwnCommandLine(args)) {
    Application->Initialize(argc, argv);
    Application->SetDesktopIdentity(ONDROVA_APP_ID);
    Application->CreateForm(ondrova::mainFrm);
    Application->Run();
    return 0;
  }

  CommandLine command;
  try {
    command = ParseCommandLine(args, platform::DecimalSeparator());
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

  // The frames are drawn by the window's own drawing code, on Qt's offscreen platform
  // so that no display is needed (and none is used when there is one).
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Standard error carries the export's own messages only.
  setenv("QT_LOGGING_RULES", "*.warning=false", 0);
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  Application->Initialize(qtArgc, qtArgv);
  const int code = RunExport(command, std::cerr, isatty(STDERR_FILENO) && !command.quiet);
  Application->Finalize();
  return code;
}
