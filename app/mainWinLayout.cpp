// The form as it is designed: every control with its position, size, font, colour,
// text, tab order and event binding. Positions are for 96 pixels per inch.

#include <array>
#include <string>

#include "app/mainWin.h"

namespace ondrova {

using namespace platform;

namespace {

// Builds a Tahoma font from the given height, colour and style; a style of 0 sets no style flags.
// The form itself, every label and every edit get their font through this helper.
void SetControlFont(TControl& control, int32_t height, TColor color, TFontStyles style = 0) {
  TFont font;
  font.SetName("Tahoma");
  font.SetHeight(height);
  font.SetColor(color);
  font.SetStyle(style);
  control.SetFont(font);
}

// The owner is the form, which holds the label for its lifetime, while the parent is the panel it
// is shown on, so the progress panel's labels pass pnpb here.
TLabel* MakeLabel(TComponent* owner, TWinControl* parent, int32_t left, int32_t top,
                  const char* caption, int32_t height, TColor color, TFontStyles style = 0) {
  auto* label = new TLabel(owner);
  label->SetParent(parent);
  label->SetLeft(left);
  label->SetTop(top);
  SetControlFont(*label, height, color, style);
  label->SetCaption(caption);
  return label;
}

// The six inputs: white 16 on black, editable, tab stops.
TEdit* MakeParameterEdit(TmainFrm* form, int32_t left, int32_t top, int32_t width,
                         const char* text, int tabOrder, const char* accessibleName) {
  // The initial text is set before OnChange is bound, so filling in the default cannot reach
  // UpdateParameters; each later change of any of the six inputs does.
  auto* edit = new TEdit(form);
  edit->SetParent(form->pnctrl);
  edit->SetBounds(left, top, width, 24);
  edit->SetColor(clBlack);
  SetControlFont(*edit, 16, clWhite);
  edit->SetText(text);
  edit->SetTabStop(true);
  edit->SetTabOrder(tabOrder);
  edit->SetAccessibleName(accessibleName);
  edit->OnChange = [form](TObject* Sender) { form->UpdateParameters(Sender); };
  return edit;
}

// The review column: six rows, each a label and a Min field (left 880) and a Max field
// (left 1000). The update writes the fields row by row, Min before Max, in the order
// of kReviewFieldNames.
struct ReviewRow {
  // A pointer to member, so the loop in BuildForm can store each created label in the form member
  // this entry names.
  TLabel* TmainFrm::*label;
  const char* text;  // the label's caption, also part of its fields' accessible names
  int32_t top;
};
// Row tops step by 32 from 128 to 288; a ReviewFieldPlace refers to a row by its index here.
constexpr std::array<ReviewRow, 6> kReviewRows = {{
    {&TmainFrm::Label2, "Periodtid:", 128},
    {&TmainFrm::Label8, "Frekvens:", 160},
    {&TmainFrm::Label9, "Vinkelfrekvens:", 192},
    {&TmainFrm::Label10, "Våglängd:", 224},
    {&TmainFrm::Label11, "Inverterad våglängd:", 256},
    {&TmainFrm::Label12, "Vågtal:", 288},
}};

// kMin is 0 and kMax is 1, which Written relies on to put Min at even and Max at odd places.
enum ReviewColumn { kMin, kMax };
struct ReviewFieldPlace {
  TEdit* TmainFrm::*field;
  size_t row;  // in kReviewRows
  ReviewColumn column;
  int tabOrder;
  // For example, ef2 is row 1, kMax, so it is written at 2 * 1 + 1 = 3, and ef at 2.
  size_t Written() const { return 2 * row + column; }  // its place in UpdateResult::review
};
// In tab order, which is also the order of creation.
constexpr std::array<ReviewFieldPlace, 12> kReviewFieldPlaces = {{
    {&TmainFrm::eT, 0, kMin, 13},
    {&TmainFrm::eT2, 0, kMax, 14},
    {&TmainFrm::ef2, 1, kMax, 15},
    {&TmainFrm::ef, 1, kMin, 16},
    {&TmainFrm::ew2, 2, kMax, 17},
    {&TmainFrm::ew, 2, kMin, 18},
    {&TmainFrm::el, 3, kMin, 19},
    {&TmainFrm::el2, 3, kMax, 20},
    {&TmainFrm::eli2, 4, kMax, 21},
    {&TmainFrm::eli, 4, kMin, 22},
    {&TmainFrm::ek2, 5, kMax, 23},
    {&TmainFrm::ek, 5, kMin, 24},
}};

// A review field: gray 13 on black, read-only, not a tab stop.
TEdit* MakeReviewField(TmainFrm* form, const ReviewFieldPlace& place) {
  auto* edit = new TEdit(form);
  edit->SetParent(form->pnctrl);
  // The column picks the left edge and the row the top; eli2, row 4 and kMax, lands at left 1000,
  // top 256.
  edit->SetBounds(place.column == kMin ? 880 : 1000, kReviewRows[place.row].top, 105, 24);
  edit->SetColor(clBlack);
  SetControlFont(*edit, 13, clGray);
  edit->SetText("0");
  edit->SetReadOnly(true);
  edit->SetTabStop(false);
  // Not a tab stop, yet it still takes its table tab order 13 to 24, after the inputs and buttons
  // at 0 to 12.
  edit->SetTabOrder(place.tabOrder);
  // For ef2 this gives "Parametergranskning, Frekvens: Max".
  edit->SetAccessibleName(std::string("Parametergranskning, ") + kReviewRows[place.row].text +
                          (place.column == kMin ? " Min" : " Max"));
  return edit;
}

// All buttons are 129 by 33; the handler is a member-function pointer captured with the form, so
// one helper can bind any handler of this signature.
TFlatButton* MakeButton(TmainFrm* form, int32_t left, int32_t top, const char* caption,
                        int tabOrder, void (TmainFrm::*handler)(TObject*)) {
  auto* button = new TFlatButton(form);
  button->SetParent(form->pnctrl);
  button->SetBounds(left, top, 129, 33);
  button->SetCaption(caption);
  button->SetClickFocus(false);
  button->SetAccessibleRole(arButton);
  button->SetTabStop(true);
  button->SetTabOrder(tabOrder);
  button->OnClick = [form, handler](TObject* Sender) { (form->*handler)(Sender); };
  return button;
}

}  // namespace

void TmainFrm::BuildForm() {
  SetCaption("Ondrova");
  SetPosition(poScreenCenter);
  SetBounds(192, 122, 1142, 656);
  SetClientWidth(1126);
  SetClientHeight(620);
  SetColor(clBlack);
  SetControlFont(*this, 13, clWhite);
  SetKeyPreview(true);

  pnctrl = new TPanel(this);
  pnctrl->SetParent(this);
  pnctrl->SetAlign(alClient);
  pnctrl->SetColor(clBlack);
  pnctrl->SetTabOrder(0);
  // pnctrl fills the client area, so double-clicks anywhere on the parameter page go to
  // pnctrlDblClick.
  pnctrl->OnDblClick = [this](TObject* Sender) { pnctrlDblClick(Sender); };

  TWinControl* p = pnctrl;
  Label1 = MakeLabel(this, p, 112, 64, "Ange simulationens parametrar.", 16, clWhite, fsBold);
  Label3 = MakeLabel(this, p, 264, 128, "Min", 16, clWhite);
  Label4 = MakeLabel(this, p, 392, 128, "Max", 16, clWhite);
  Label5 = MakeLabel(this, p, 112, 168, "Vågtal:", 16, clWhite);
  Label6 = MakeLabel(this, p, 112, 224, "Dispersionsrelation:", 16, clWhite);
  Label15 = MakeLabel(this, p, 112, 328, "Proportionalitetskonstant:", 16, clWhite);
  Label16 = MakeLabel(this, p, 112, 440, "Antal vågor:", 16, clWhite);
  Label17 = MakeLabel(this, p, 112, 472, "Längd [s]:", 16, clWhite);
  Label18 = MakeLabel(this, p, 112, 504, "Upplösning [1/s]:", 16, clWhite);
  Label7 = MakeLabel(this, p, 728, 64, "Parametergranskning:", 16, clWhite);
  Label13 = MakeLabel(this, p, 880, 104, "Min", 13, clGray);
  Label14 = MakeLabel(this, p, 1000, 104, "Max", 13, clGray);
  // The six review labels come from kReviewRows, each stored in the member its row names, at left
  // 728 in gray 13.
  for (const ReviewRow& row : kReviewRows)
    this->*row.label = MakeLabel(this, p, 728, row.top, row.text, 13, clGray);
  Label19 = MakeLabel(this, p, 904, 576, "Ondrova 1.0: vågpaket i rörelse", 13, clGray);
  Label20 = MakeLabel(this, p, 904, 592, "", 13, clGray);
  // Anchored right and bottom, the two lines keep their distance to the bottom right corner when
  // the form is resized.
  Label19->SetAnchors(akRight | akBottom);
  Label20->SetAnchors(akRight | akBottom);

  // Tab orders 0, 1, 4, 8, 9 and 10 leave 2 and 3 for the dispersion buttons and 5 to 7 for the
  // constant buttons, so tabbing runs down the panel.
  pKMIN = MakeParameterEdit(this, 264, 168, 121, "6", 0, "Vågtal: Min");
  pKMAX = MakeParameterEdit(this, 392, 168, 121, "7", 1, "Vågtal: Max");
  pProp = MakeParameterEdit(this, 328, 328, 161, "1", 4, "Proportionalitetskonstant:");
  pn = MakeParameterEdit(this, 328, 440, 161, "50", 8, "Antal vågor:");
  pDur = MakeParameterEdit(this, 328, 472, 161, "40", 9, "Längd [s]:");
  pres = MakeParameterEdit(this, 328, 504, 161, "6", 10, "Upplösning [1/s]:");

  // Creation follows the table, which is tab order, not the order UpdateParameters writes them.
  for (const ReviewFieldPlace& place : kReviewFieldPlaces) this->*place.field = MakeReviewField(this, place);

  btnLinear = MakeButton(this, 160, 256, "Linjär", 2, &TmainFrm::btnConstantClick);
  // Linear and quadratic share one handler; btnQuad starts down below.
  btnQuad = MakeButton(this, 304, 256, "Kvadratisk", 3, &TmainFrm::btnConstantClick);
  btnUnity = MakeButton(this, 160, 368, "1", 5, &TmainFrm::SetPropUnity);
  btnC = MakeButton(this, 304, 368, "3E8", 6, &TmainFrm::SetPropC);
  btnMW = MakeButton(this, 448, 368, "5,788E-5", 7, &TmainFrm::SetPropMW);
  btnBegin = MakeButton(this, 112, 552, "Påbörja simulation", 11, &TmainFrm::BeginSimulation);
  btnExit = MakeButton(this, 256, 552, "Avsluta", 12, &TmainFrm::ExitApp);
  btnQuad->SetDown(true);

  // The progress panel belongs to the form, not to pnctrl, and stays hidden until shown;
  // SaveAnimation centres it before showing it.
  pnpb = new TPanel(this);
  pnpb->SetParent(this);
  pnpb->SetBounds(264, 200, 409, 121);
  pnpb->SetColor(clBlack);
  pnpb->SetTabOrder(1);
  pnpb->SetVisible(false);
  Label22 = MakeLabel(this, pnpb, 8, 8, "Skapar mängder...", 16, clWhite, fsBold);
  PB = new TProgressBar(this);
  PB->SetParent(pnpb);
  PB->SetBounds(8, 40, 393, 33);
  PB->SetAnchors(akLeft | akTop | akRight);
  Label21 = MakeLabel(this, pnpb, 8, 86, "[Pause]: Pause / [Home]: Starta om / Esc avbryter", 16,
                      clWhite);

  // The playback timer starts disabled; when enabled it calls UpdateWaves every 50 ms.
  WaveUpdater = new TTimer(this);
  WaveUpdater->SetEnabled(false);
  WaveUpdater->SetInterval(50);
  WaveUpdater->OnTimer = [this](TObject* Sender) { UpdateWaves(Sender); };

  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  // Resizing runs FormCreate again, so whatever it does repeats at each new client size.
  OnResize = [this](TObject* Sender) { FormCreate(Sender); };
  OnKeyDown = [this](TObject* Sender, uint16_t& Key, TShiftState Shift) {
    FormKeyDown(Sender, Key, Shift);
  };
}

std::array<TEdit*, 12> TmainFrm::ReviewFields() const {
  std::array<TEdit*, 12> fields{};
  // Each of the twelve (row, column) pairs occurs once in the table, so every slot is filled
  // exactly once, giving eT, eT2, ef, ef2 and so on, Min before Max in each row.
  for (const ReviewFieldPlace& place : kReviewFieldPlaces) fields[place.Written()] = this->*place.field;
  return fields;
}

}  // namespace ondrova
