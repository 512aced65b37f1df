// Ondrova: a wave packet that moves and spreads, played full screen.

#include "app/mainWin.h"

int main(int argc, char** argv) {
  using ondrova::platform::Application;
  Application->Initialize(argc, argv);
  Application->CreateForm(ondrova::mainFrm);
  Application->Run();
  return 0;
}
