// Ctrl+S: the last completed run to an animation file, with the progress panel.

#include <utility>

#include "app/mainWin.h"
#include "export/Animation.h"
#include "platform/SaveAnimationDialog.h"

namespace ondrova {

using namespace platform;

namespace {

constexpr const char* kSavingCaption = "Sparar animation...";

}  // namespace

void TmainFrm::SaveAnimation(TObject*) {
  if (!computedRun_) return;
  const std::optional<std::string> path = PromptSaveAnimation(*this);
  if (!path) return;

  // The run as it stood when its frames were finished; its frames are borrowed from
  // the unit's state and handed back whatever happens.
  SimulationState& live = State();
  SimulationState run;
  run.XMin = computedRun_->XMin;
  run.XMax = computedRun_->XMax;
  run.YMax = computedRun_->YMax;
  run.Drift = computedRun_->Drift;
  // The progress panel is the computation's, with its own caption for the while.
  const std::string caption = Label22->Caption();
  const int32_t max = PB->Max();
  const int32_t position = PB->Position();
  struct Restore {
    TmainFrm& f;
    SimulationState& live;
    SimulationState& run;
    const std::string& caption;
    int32_t max, position;
    ~Restore() {
      live.Sets.swap(run.Sets);
      f.pnpb->Hide();
      f.Label22->SetCaption(caption);
      f.PB->SetPosition(0);
      f.PB->SetMax(max);
      f.PB->SetPosition(position);
    }
  };
  run.Sets.swap(live.Sets);
  Restore restore{*this, live, run, caption, max, position};

  Label22->SetCaption(kSavingCaption);
  PB->SetPosition(0);
  PB->SetMax(1);
  pnpb->SetLeft(ClientWidth() / 2 - pnpb->Width() / 2);
  pnpb->SetTop(ClientHeight() / 2 - pnpb->Height() / 2);
  pnpb->SetVisible(true);
  pnpb->Repaint();
  // Like the computation: the window stays painted, every handler waits.
  TBusyScope busy;
  // The frames as this window's screen shows them: its size and pixel ratio.
  const render::FrameGeometry geometry{computedRun_->CW, computedRun_->CH, PixelRatio()};
  exporting::ExportAnimation(run, geometry, *path, [&](int64_t done, int64_t total) {
    if (PB->Max() != total) PB->SetMax(static_cast<int32_t>(total));
    PB->SetPosition(static_cast<int32_t>(done));
    Application->ServeEventsWhileBusy();
  });
}

}  // namespace ondrova
