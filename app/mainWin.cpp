#include "app/mainWin.h"

#include "model/FrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"

namespace ondrova {

using namespace platform;

TmainFrm* mainFrm = nullptr;

namespace {

SimulationState state;
std::unique_ptr<TBitmap> buffer;

// The drawing settings of the back buffer and, at the start of a run, of the window.
void SetUpDrawing(TCanvas& canvas) {
  canvas.Brush()->SetColor(clBlack);
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Pen()->SetColor(clWhite);
  canvas.Pen()->SetStyle(psSolid);
  canvas.Pen()->SetMode(pmCopy);
  canvas.Pen()->SetWidth(1);
}

}  // namespace

SimulationState& State() { return state; }
TBitmap* Buffer() { return buffer.get(); }

// What the frame computation needs of this window.
class TmainFrm::ProgressHost : public ComputeHost {
 public:
  explicit ProgressHost(TmainFrm& form) : f_(form) {}
  int32_t ClientWidth() override { return f_.ClientWidth(); }
  int32_t ClientHeight() override { return f_.ClientHeight(); }
  bool LinearDown() override { return f_.btnLinear->Down(); }
  void SetProgressMax(int32_t value) override { f_.PB->SetMax(value); }
  void SetProgressPosition(int32_t value) override { f_.PB->SetPosition(value); }
  int32_t ProgressPanelWidth() override { return f_.pnpb->Width(); }
  int32_t ProgressPanelHeight() override { return f_.pnpb->Height(); }
  void PlaceProgressPanel(int32_t left, int32_t top) override {
    f_.pnpb->SetLeft(left);
    f_.pnpb->SetTop(top);
  }
  void ShowProgressPanel() override {
    f_.pnpb->SetVisible(true);
    f_.pnpb->Repaint();
  }
  void HideProgressPanel() override { f_.pnpb->Hide(); }
  void ServeEventsWhileBusy() override { Application->ServeEventsWhileBusy(); }

 private:
  TmainFrm& f_;
};

TmainFrm::TmainFrm(TComponent* AOwner) : TForm(AOwner), parseSeparator_(DecimalSeparator()) {
  BuildForm();
  scene_ = std::make_unique<render::Scene>(state, *this, *WaveUpdater);
}

TmainFrm::~TmainFrm() { DestroyComponents(); }

std::array<TEdit*, 12> TmainFrm::ReviewFields() const {
  return {eT, eT2, ef, ef2, ew, ew2, el, el2, eli, eli2, ek, ek2};
}

void TmainFrm::FormCreate(TObject* Sender) {
  state.Paused = false;
  buffer = std::make_unique<TBitmap>();
  buffer->SetWidth(ClientWidth());
  buffer->SetHeight(ClientHeight());
  SetUpDrawing(*buffer->Canvas());
  UpdateParameters(Sender);
}

void TmainFrm::UpdateParameters(TObject*) {
  const ParameterTexts texts = {pKMIN->Text(), pKMAX->Text(), pProp->Text(),
                                pn->Text(),    pDur->Text(),  pres->Text()};
  const Dispersion dispersion = btnLinear->Down() ? Dispersion::Linear
                                : btnQuad->Down() ? Dispersion::Quadratic
                                                  : Dispersion::Neither;
  const UpdateResult result =
      ondrova::UpdateParameters(state, texts, dispersion, parseSeparator_, DecimalSeparator());
  const std::array<TEdit*, 12> fields = ReviewFields();
  for (size_t row = 0; row < result.review.size(); ++row) fields[row]->SetText(result.review[row]);
  if (result.error) std::rethrow_exception(result.error);
}

void TmainFrm::pnctrlDblClick(TObject*) {
  SetBorderStyle(bsNone);
  SetLeft(0);
  SetTop(0);
  SetWidth(Screen->Width());
  SetHeight(Screen->Height());
  buffer->SetWidth(ClientWidth());
  buffer->SetHeight(ClientHeight());
}

void TmainFrm::BeginSimulation(TObject* Sender) {
  pnctrlDblClick(Sender);
  pnctrl->Hide();
  InitViewWindow();
  ComputeSet();
  SetUpDrawing(*Canvas());
  WaveUpdater->SetEnabled(true);
}

void TmainFrm::RestartApp(TObject* Sender) {
  WaveUpdater->SetEnabled(false);
  ClearScreen();
  pnctrl->Show();
  UpdateParameters(Sender);
}

void TmainFrm::ExitApp(TObject*) { Close(); }

void TmainFrm::FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE) RestartApp(Sender);
  if (Key == VK_PAUSE) scene_->Pause();
  if (Key == VK_HOME && !pnctrl->Visible()) scene_->Home();
  if (Key == 'S' && (Shift & ssCtrl)) SaveAnimation(Sender);
}

void TmainFrm::btnConstantClick(TObject* Sender) {
  btnLinear->SetDown(false);
  btnQuad->SetDown(false);
  if (auto* button = dynamic_cast<TFlatButton*>(Sender)) button->SetDown(true);
  UpdateParameters(Sender);
}

void TmainFrm::SetPropUnity(TObject*) { pProp->SetText("1"); }
void TmainFrm::SetPropC(TObject*) { pProp->SetText("299792458"); }
// With a decimal comma whatever the user's separator, as the button's caption.
void TmainFrm::SetPropMW(TObject*) { pProp->SetText("5,78838175239E-5"); }

void TmainFrm::InitViewWindow() { ondrova::InitViewWindow(state); }
Extended TmainFrm::Lx(int32_t i) { return ondrova::Lx(state, i, ClientWidth()); }
int32_t TmainFrm::Sx(Extended x) { return ondrova::Sx(state, x, ClientWidth()); }
int32_t TmainFrm::Sy(Extended y) { return ondrova::Sy(state, y, ClientHeight()); }

void TmainFrm::ClearScreen() { render::ClearScreen(*buffer); }
void TmainFrm::DrawGrid() { scene_->DrawGrid(*buffer); }
void TmainFrm::PlotWave() { scene_->PlotWave(*buffer); }
void TmainFrm::UpdateWaves(TObject*) { scene_->UpdateWaves(*buffer); }

void TmainFrm::ComputeSet() {
  ProgressHost host(*this);
  // The workers compute; this thread keeps the window painted and holds every
  // handler back until the frames are done.
  TBusyScope busy;
  computedRun_.reset();
  ondrova::ComputeSet(state, host);
  computedRun_ = ComputedRun{ClientWidth(), ClientHeight(), state.XMin, state.XMax, state.YMax, state.Drift};
}

}  // namespace ondrova
