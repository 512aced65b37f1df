#include "app/mainWin.h"

#include <cmath>

#include "model/FrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"

namespace ondrova {

using namespace platform;

TmainFrm* mainFrm = nullptr;

namespace {

SimulationState state;
std::unique_ptr<TBitmap> buffer;

}  // namespace

SimulationState& State() { return state; }
TBitmap* Buffer() { return buffer.get(); }

// What the frame computation needs of this window. A run is computed in device pixels;
// the progress panel is a control, so its size and place pass through the pixel ratio.
class TmainFrm::ProgressHost : public ComputeHost {
 public:
  explicit ProgressHost(TmainFrm& form) : f_(form) {}
  void SetProgressPosition(int32_t value) override { f_.PB->SetPosition(value); }
  int32_t ProgressPanelWidth() override { return ToDevice(f_.pnpb->Width()); }
  int32_t ProgressPanelHeight() override { return ToDevice(f_.pnpb->Height()); }
  void PlaceProgressPanel(int32_t left, int32_t top) override {
    f_.pnpb->SetLeft(ToLogical(left));
    f_.pnpb->SetTop(ToLogical(top));
  }
  void ShowProgressPanel() override {
    f_.pnpb->SetVisible(true);
    f_.pnpb->Repaint();
  }
  void HideProgressPanel() override { f_.pnpb->Hide(); }
  void ServeEventsWhileBusy() override { Application->ServeEventsWhileBusy(); }
  bool CancelRequested() override { return Application->CancelRequested(); }

 protected:
  void ShowProgressMax(int32_t value) override { f_.PB->SetMax(value); }

 private:
  int32_t ToDevice(int32_t logical) const {
    return static_cast<int32_t>(std::lround(logical * f_.PixelRatio()));
  }
  int32_t ToLogical(int32_t device) const {
    return static_cast<int32_t>(std::lround(device / f_.PixelRatio()));
  }
  TmainFrm& f_;
};

TmainFrm::TmainFrm(TComponent* AOwner) : TForm(AOwner), parseSeparator_(DecimalSeparator()) {
  BuildForm();
  // The end message is written with the window's brush, which must be black even
  // before the first run sets the canvas up.
  render::SetUpDrawing(*Canvas());
  scene_ = std::make_unique<render::Scene>(state, *this, *WaveUpdater);
}

TmainFrm::~TmainFrm() { DestroyComponents(); }

void TmainFrm::FormCreate(TObject* Sender) {
  state.Paused = false;
  buffer = std::make_unique<TBitmap>();
  buffer->SetWidth(DeviceClientWidth());
  buffer->SetHeight(DeviceClientHeight());
  render::SetUpDrawing(*buffer->Canvas());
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
  // In device pixels, for the screen the window is on now.
  buffer->SetWidth(DeviceClientWidth());
  buffer->SetHeight(DeviceClientHeight());
}

void TmainFrm::BeginSimulation(TObject* Sender) {
  RefuseRunBeyondLimits();
  pnctrlDblClick(Sender);
  pnctrl->Hide();
  InitViewWindow();
  ComputeSet();
  render::SetUpDrawing(*Canvas());
  WaveUpdater->SetEnabled(true);
}

void TmainFrm::RestartApp(TObject* Sender) {
  WaveUpdater->SetEnabled(false);
  ClearScreen();
  pnpb->Hide();  // a failed computation leaves it up; it never outlives it on screen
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

void TmainFrm::ClearScreen() { render::ClearScreen(*buffer); }
void TmainFrm::UpdateWaves(TObject*) { scene_->UpdateWaves(*buffer); }

// The run's limits are our own, so a run beyond them is refused before the window
// changes at all. The client width is the one the run will have: full screen.
// Errors of the start sequence itself (a frame count that cannot be formed, a
// negative one) are left to their own step.
void TmainFrm::RefuseRunBeyondLimits() {
  int64_t F = 0;
  try {
    F = Ceil64(Mul(state.Dur, state.Res));
  } catch (const FloatError&) {
    return;
  }
  // The run is computed in device pixels: the full-screen width it will have.
  const int32_t CW = BorderStyle() == bsNone
                         ? DeviceClientWidth()
                         : static_cast<int32_t>(std::lround(Screen->Width() * PixelRatio()));
  CheckRunIsFeasible(state, F, CW);
}

void TmainFrm::ComputeSet() {
  ProgressHost host(*this);
  // The workers compute; this thread keeps the window painted and holds every
  // handler back until the frames are done.
  TBusyScope busy;
  computedRun_.reset();
  ondrova::ComputeSet(state, {DeviceClientWidth(), DeviceClientHeight(), btnLinear->Down()}, host);
  // A cancelled run has no frames to save.
  if (!state.Sets.empty())
    computedRun_ = ComputedRun{DeviceClientWidth(), DeviceClientHeight(), state.XMin, state.XMax,
                               state.YMax, state.Drift};
}

}  // namespace ondrova
