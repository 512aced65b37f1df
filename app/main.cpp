// Ondrova: a wave packet that moves and spreads, played full screen.

#include <cstdio>
#include <cstring>

#include "app/mainWin.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("ondrova %s\n", ONDROVA_VERSION);
    return 0;
  }
  using ondrova::platform::Application;
  Application->Initialize(argc, argv);
  Application->SetDesktopIdentity(ONDROVA_APP_ID);
  Application->CreateForm(ondrova::mainFrm);
  Application->Run();
  return 0;
}
