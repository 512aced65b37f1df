#pragma once
// The main window: the parameter panel, the progress panel, the playback timer and the
// handlers that tie them to the model and the drawing. The simulation state and the
// back buffer belong to this unit and live as long as the process.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "controls/FlatButton.h"
#include "model/SimulationState.h"
#include "platform/Platform.h"
#include "render/Scene.h"

namespace ondrova {

using platform::TComponent;
using platform::TObject;
using platform::TShiftState;
using controls::TFlatButton;

class TmainFrm : public platform::TForm {
 public:
  explicit TmainFrm(TComponent* AOwner);
  ~TmainFrm() override;
  std::string ClassName() const override { return "TmainFrm"; }

  // The parameter panel.
  platform::TPanel* pnctrl;
  platform::TLabel *Label1, *Label3, *Label4, *Label5, *Label6, *Label15, *Label16, *Label17,
      *Label18, *Label7, *Label13, *Label14, *Label2, *Label8, *Label9, *Label10, *Label11,
      *Label12, *Label19, *Label20;
  platform::TEdit *pKMIN, *pKMAX, *pProp, *pn, *pDur, *pres;
  platform::TEdit *eT, *eT2, *ef2, *ef, *ew2, *ew, *el, *el2, *eli2, *eli, *ek2, *ek;
  TFlatButton *btnLinear, *btnQuad, *btnUnity, *btnC, *btnMW, *btnBegin, *btnExit;
  // The progress panel.
  platform::TPanel* pnpb;
  platform::TLabel *Label22, *Label21;
  platform::TProgressBar* PB;
  platform::TTimer* WaveUpdater;

  // Event handlers.
  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void pnctrlDblClick(TObject* Sender);
  void BeginSimulation(TObject* Sender);
  void RestartApp(TObject* Sender);
  void ExitApp(TObject* Sender);
  void UpdateParameters(TObject* Sender);
  void btnConstantClick(TObject* Sender);
  void SetPropUnity(TObject* Sender);
  void SetPropC(TObject* Sender);
  void SetPropMW(TObject* Sender);
  void UpdateWaves(TObject* Sender);
  // Ctrl+S: the frames of the last run computed to its end, to a GIF or an MP4 file.
  void SaveAnimation(TObject* Sender);

  // The model's operations on this window's state and client size.
  void InitViewWindow();
  void ComputeSet();

  // The drawing.
  void ClearScreen();

  // The review fields in the order UpdateParameters writes them.
  std::array<platform::TEdit*, 12> ReviewFields() const;

 private:
  void BuildForm();
  void RefuseRunBeyondLimits();
  class ProgressHost;
  std::unique_ptr<render::Scene> scene_;
  // The decimal separator read from parameter texts: the user's, taken at start.
  std::string parseSeparator_;
  // What the drawing of the last completed run needs besides its frames, kept for
  // Ctrl+S: the panel's edits change Drift, a new start the view. Empty after an error.
  struct ComputedRun {
    int32_t CW, CH;
    Extended XMin, XMax, YMax, Drift;
  };
  std::optional<ComputedRun> computedRun_;
};

// The one main window and the unit's state.
extern TmainFrm* mainFrm;
SimulationState& State();
platform::TBitmap* Buffer();

}  // namespace ondrova
