#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "app/mainWin.h"
#include "platform/testing/TestInput.h"

namespace ondrova {
namespace {

using namespace platform;
namespace ui = platform::ui_test;

// The texts in the review with the user's separator in place of the comma.
std::vector<std::string> Localised(std::vector<std::string> texts) {
  const std::string sep = DecimalSeparator();
  for (std::string& t : texts)
    for (size_t p = t.find(','); p != std::string::npos; p = t.find(',', p + sep.size()))
      t.replace(p, 1, sep);
  return texts;
}

const std::vector<std::string> kQuadraticReview = {
    "0,174533", "0,128228", "5,72958", "7,79859", "36", "49",
    "1,0472",   "0,897598", "0,95493", "1,11408", "6",  "7"};
const std::vector<std::string> kLinearReview = {
    "1,0472", "0,897598", "0,95493", "1,11408", "6", "7",
    "1,0472", "0,897598", "0,95493", "1,11408", "6", "7"};
const std::vector<std::string> kElectronReview = {
    "3015,23", "2215,27", "0,00033165", "0,000451412", "0,00208382", "0,00283631",
    "1,0472",  "0,897598", "0,95493",   "1,11408",     "6",          "7"};

class MainWindow : public testing::Test {
 protected:
  void SetUp() override {
    State() = SimulationState{};
    Application->SetErrorHandler([this](const std::string& m) { errors.push_back(m); });
    Application->CreateForm(form);
    ASSERT_TRUE(ui::ShowActive(form));
  }
  void TearDown() override {
    delete form;
    mainFrm = nullptr;
  }

  std::vector<std::string> Review() const {
    std::vector<std::string> texts;
    for (TEdit* e : form->ReviewFields()) texts.push_back(e->Text());
    return texts;
  }

  void Click(TControl* control) { ui::MouseClick(control, 10, 10); }
  void Key(uint16_t key) { ui::KeyClick(nullptr, key); }


  // A short run: six frames of a narrow packet.
  void StartShortRun() {
    form->pDur->SetText("1");
    Click(form->btnBegin);
  }

  TmainFrm* form = nullptr;
  std::vector<std::string> errors;
};

TEST_F(MainWindow, StartsWithTheReviewOfTheInitialTexts) {
  EXPECT_EQ(Review(), Localised(kQuadraticReview));
  EXPECT_TRUE(form->btnQuad->Down());
  EXPECT_FALSE(form->btnLinear->Down());
  EXPECT_TRUE(form->pnctrl->Visible());
  EXPECT_FALSE(form->pnpb->Visible());
  EXPECT_FALSE(form->WaveUpdater->Enabled());
  EXPECT_EQ(form->ClientWidth(), 1126);
  EXPECT_EQ(form->ClientHeight(), 620);
  EXPECT_EQ(Buffer()->Width(), 1126);
  EXPECT_EQ(Buffer()->Height(), 620);
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindow, DispersionButtonsActAsAPair) {
  Click(form->btnLinear);
  EXPECT_TRUE(form->btnLinear->Down());
  EXPECT_FALSE(form->btnQuad->Down());
  EXPECT_EQ(Review(), Localised(kLinearReview));
  EXPECT_EQ(State().Drift, 1.0L / 6);
  Click(form->btnLinear);
  EXPECT_TRUE(form->btnLinear->Down());
  EXPECT_FALSE(form->btnQuad->Down());
  Click(form->btnQuad);
  EXPECT_TRUE(form->btnQuad->Down());
  EXPECT_EQ(Review(), Localised(kQuadraticReview));
}

TEST_F(MainWindow, PresetsWriteTheProportionalityConstant) {
  Click(form->btnC);
  EXPECT_EQ(form->pProp->Text(), "299792458");
  EXPECT_EQ(State().Prop, 299792458);
  // The same text again raises no change, so nothing is derived again.
  form->eT->SetText("untouched");
  Click(form->btnC);
  EXPECT_EQ(form->eT->Text(), "untouched");

  Click(form->btnMW);
  EXPECT_EQ(form->pProp->Text(), "5,78838175239E-5");
  if (DecimalSeparator() == ",")
    EXPECT_EQ(Review(), kElectronReview);
  else
    EXPECT_EQ(form->eT->Text(), "untouched");  // not a number here: nothing derived, nothing shown

  Click(form->btnUnity);
  EXPECT_EQ(form->pProp->Text(), "1");
  EXPECT_EQ(Review(), Localised(kQuadraticReview));
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindow, TypingUpdatesTheReview) {
  form->pKMIN->SetFocus();
  ui::KeyClick(form->pKMIN, VK_END);
  ui::KeyClick(form->pKMIN, VK_BACK);
  EXPECT_TRUE(errors.empty());  // an empty text is left alone
  ui::TypeText(form->pKMIN, "5");
  EXPECT_EQ(form->ek->Text(), "5");
  EXPECT_EQ(form->ew->Text(), "25");
  ui::KeyClick(form->pKMIN, VK_BACK);
  ui::TypeText(form->pKMIN, "6");
  EXPECT_EQ(Review(), Localised(kQuadraticReview));
}

TEST_F(MainWindow, DoubleClickOnThePanelGoesFullScreenOnce) {
  State().Paused = true;
  ui::MouseDoubleClick(form->pnctrl, 600, 20);
  EXPECT_EQ(form->BorderStyle(), bsNone);
  EXPECT_EQ(form->Left(), 0);
  EXPECT_EQ(form->Top(), 0);
  EXPECT_EQ(form->ClientWidth(), Screen->Width());
  EXPECT_EQ(form->ClientHeight(), Screen->Height());
  EXPECT_EQ(Buffer()->Width(), Screen->Width());
  EXPECT_EQ(Buffer()->Height(), Screen->Height());
  EXPECT_FALSE(State().Paused);  // the resize ran FormCreate
  EXPECT_TRUE(form->pnctrl->Visible());
  // The credit lines follow the bottom-right corner; the rest stays.
  EXPECT_EQ(form->Label19->Left(), form->pnctrl->Width() - 222);
  EXPECT_EQ(form->Label19->Top(), form->pnctrl->Height() - 44);
  EXPECT_EQ(form->Label20->Top(), form->pnctrl->Height() - 28);
  EXPECT_EQ(form->pKMIN->Left(), 264);

  State().Paused = true;
  TBitmap* before = Buffer();
  ui::MouseDoubleClick(form->pnctrl, 600, 20);
  EXPECT_TRUE(State().Paused);  // no resize, no FormCreate
  EXPECT_EQ(Buffer(), before);
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindow, ARunPlaysAndTheKeysDriveIt) {
  StartShortRun();
  EXPECT_EQ(form->BorderStyle(), bsNone);
  EXPECT_FALSE(form->pnctrl->Visible());
  EXPECT_FALSE(form->pnpb->Visible());
  ASSERT_EQ(State().Sets.size(), 6u);
  EXPECT_EQ(State().Sets[0].size(), static_cast<size_t>(Screen->Width()));
  EXPECT_EQ(form->PB->Max(), 6);
  EXPECT_EQ(form->PB->Position(), 5);
  EXPECT_TRUE(form->WaveUpdater->Enabled());

  // Playing to the end: frames 0 .. 4, then the end message.
  ASSERT_TRUE(ui::ProcessEventsUntil([&] { return !form->WaveUpdater->Enabled(); }));
  EXPECT_EQ(State().Frame, 5);

  // Home after the end replays; Pause holds; Home while held waits for the next Pause.
  Key(VK_HOME);
  EXPECT_TRUE(form->WaveUpdater->Enabled());
  EXPECT_EQ(State().Frame, 0);
  Key(VK_PAUSE);
  EXPECT_TRUE(State().Paused);
  Application->ProcessMessages();
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  Application->ProcessMessages();
  const int32_t held = State().Frame;
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  Application->ProcessMessages();
  EXPECT_EQ(State().Frame, held);
  Key(VK_HOME);
  EXPECT_EQ(State().Frame, 0);
  Key(VK_PAUSE);
  EXPECT_FALSE(State().Paused);
  ASSERT_TRUE(ui::ProcessEventsUntil([&] { return State().Frame > 0; }));

  // Esc: back to the panel, full screen kept, frame and frames kept.
  Key(VK_ESCAPE);
  EXPECT_FALSE(form->WaveUpdater->Enabled());
  EXPECT_TRUE(form->pnctrl->Visible());
  EXPECT_EQ(form->BorderStyle(), bsNone);
  EXPECT_EQ(State().Sets.size(), 6u);
  const int32_t kept = State().Frame;
  Key(VK_HOME);  // the panel is shown: nothing happens
  EXPECT_FALSE(form->WaveUpdater->Enabled());
  EXPECT_EQ(State().Frame, kept);
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindow, APauseKeptFromTheLastRunHoldsAStartFromFullScreen) {
  ui::MouseDoubleClick(form->pnctrl, 600, 20);  // full screen first
  Key(VK_PAUSE);
  StartShortRun();
  EXPECT_TRUE(form->WaveUpdater->Enabled());
  EXPECT_TRUE(State().Paused);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  Application->ProcessMessages();
  EXPECT_EQ(State().Frame, 0);
  Key(VK_PAUSE);
  ASSERT_TRUE(ui::ProcessEventsUntil([&] { return State().Frame > 0; }));
}

TEST_F(MainWindow, StartWithKMinReadAsZeroReportsEachFailingStep) {
  form->pKMIN->SetText("00");
  ASSERT_EQ(errors, std::vector<std::string>{"Floating point division by zero"});
  errors.clear();
  const Extended xMin = State().XMin;

  Click(form->btnBegin);
  // Each resize of the switch to full screen re-reads the parameters and fails; then
  // the view window cannot be set up and the run stops there.
  ASSERT_GE(errors.size(), 2u);
  for (const std::string& e : errors) EXPECT_EQ(e, "Floating point division by zero");
  EXPECT_EQ(form->BorderStyle(), bsNone);
  EXPECT_EQ(form->ClientWidth(), Screen->Width());
  EXPECT_FALSE(form->pnctrl->Visible());
  EXPECT_FALSE(form->WaveUpdater->Enabled());
  EXPECT_EQ(State().XMin, xMin);
  EXPECT_TRUE(State().Sets.empty());

  // Home over no frames at all draws nothing that does not exist.
  Key(VK_HOME);
  ASSERT_TRUE(ui::ProcessEventsUntil([&] { return !form->WaveUpdater->Enabled(); }));

  errors.clear();
  Key(VK_ESCAPE);
  EXPECT_TRUE(form->pnctrl->Visible());
  EXPECT_EQ(errors, std::vector<std::string>{"Floating point division by zero"});

  // The same start from full screen: only the view window's error.
  errors.clear();
  Click(form->btnBegin);
  EXPECT_EQ(errors, std::vector<std::string>{"Floating point division by zero"});
}

TEST_F(MainWindow, ARefusedStartChangesNothing) {
  struct Case {
    std::function<TEdit*()> edit;
    const char* text;
    const char* refusal;  // how the message starts
  };
  const Case cases[] = {
      {[&] { return form->pn; }, "-5", "Summan över vågtalen tar aldrig slut"},
      {[&] { return form->pDur; }, "1E9", "Körningen har 6 000 000 000 bilder"},
      {[&] { return form->pres; }, "1E9", "Körningen har 40 000 000 000 bilder"},
      {[&] { return form->pn; }, "2000000", "Varje summa över vågtalen skulle få"},
  };
  State().Paused = true;
  const int32_t width = form->Width();
  for (const Case& c : cases) {
    TEdit* edit = c.edit();
    const std::string saved = edit->Text();
    edit->SetText(c.text);
    errors.clear();
    Click(form->btnBegin);
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_EQ(errors[0].rfind(c.refusal, 0), 0u) << errors[0];
    EXPECT_NE(form->BorderStyle(), bsNone) << c.text;
    EXPECT_EQ(form->Width(), width) << c.text;
    EXPECT_TRUE(form->pnctrl->Visible()) << c.text;
    EXPECT_FALSE(form->pnpb->Visible()) << c.text;
    EXPECT_FALSE(form->WaveUpdater->Enabled()) << c.text;
    EXPECT_TRUE(State().Paused) << c.text;  // no resize ran FormCreate
    EXPECT_TRUE(State().Sets.empty()) << c.text;
    edit->SetText(saved);
  }
}

TEST_F(MainWindow, EscOrClosingDuringTheComputationCancelsIt) {
  struct Case {
    const char* name;
    std::function<void()> act;
    bool closes;
  };
  const Case cases[] = {
      {"Esc", [&] { Key(VK_ESCAPE); }, false},
      {"closing the window", [&] { form->Close(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(form->Visible());
    form->pn->SetText("500");  // some seconds of work
    std::chrono::steady_clock::time_point acted;
    // Acts once the computation has shown its first frame.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (form->pnpb->Visible() && form->PB->Position() >= 1) {
        poll.stop();
        acted = std::chrono::steady_clock::now();
        c.act();
      }
    });
    poll.start();
    Click(form->btnBegin);
    ASSERT_NE(acted, std::chrono::steady_clock::time_point{});
    EXPECT_LT(form->PB->Position(), form->PB->Max() - 1);  // stopped before the end
    EXPECT_TRUE(State().Sets.empty());
    EXPECT_EQ(State().SimTime, 0);
    EXPECT_FALSE(form->pnpb->Visible());
    if (c.closes) {
      ASSERT_TRUE(ui::ProcessEventsUntil([&] { return !form->Visible(); }));
      break;
    }
    ASSERT_TRUE(ui::ProcessEventsUntil([&] { return form->pnctrl->Visible(); }));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - acted).count();
    std::printf("Esc to the panel at NWaves 500, %d columns: %.1f ms\n", form->ClientWidth(), ms);
    RecordProperty("EscToPanelMilliseconds", std::to_string(ms));
    EXPECT_FALSE(form->WaveUpdater->Enabled());
    EXPECT_EQ(form->BorderStyle(), bsNone);
    EXPECT_TRUE(errors.empty());
    form->pn->SetText("50");
  }
}

TEST_F(MainWindow, EscHidesTheProgressPanelAFailedComputationLeftUp) {
  form->pn->SetText("0" + DecimalSeparator() + "0");  // NWaves 0: the vertical scale is zero
  Click(form->btnBegin);
  EXPECT_EQ(errors, std::vector<std::string>{"Floating point division by zero"});
  EXPECT_TRUE(form->pnpb->Visible());  // the failure leaves it, as the computation's rule says
  Key(VK_ESCAPE);
  EXPECT_TRUE(form->pnctrl->Visible());
  EXPECT_FALSE(form->pnpb->Visible());
}

TEST_F(MainWindow, TheEndMessageIsReadableBeforeAnyRun) {
  EXPECT_EQ(form->Canvas()->Brush()->Color(), clBlack);
  EXPECT_EQ(form->Canvas()->Brush()->Style(), bsSolid);
  form->pKMIN->SetText("00");
  Click(form->btnBegin);  // fails: no frame set, the canvas not set up by a run
  errors.clear();
  Key(VK_HOME);
  ASSERT_TRUE(ui::ProcessEventsUntil([&] { return !form->WaveUpdater->Enabled(); }));
  Application->ProcessMessages();
  int white = 0, black = 0;
  for (int y = 100; y < 151; ++y)
    for (int x = 100; x < 481; ++x) {
      const TColor c = ui::WindowPixel(form, x, y);
      white += c == clWhite;
      black += c == clBlack;
    }
  EXPECT_GT(white, 50);          // the text
  EXPECT_GT(black, 4 * white);   // on black
}

// The pixel rows with ink of a control on the panel, in client coordinates.
std::vector<int> InkRows(TCustomForm* form, TControl* control) {
  std::vector<int> rows;
  for (int y = control->Top(); y < control->Top() + control->Height(); ++y)
    for (int x = control->Left(); x < control->Left() + control->Width(); ++x)
      if (ui::WindowPixel(form, x, y) != clBlack) {
        rows.push_back(y);
        break;
      }
  return rows;
}

// A value stands where its label would put the same text: same baseline, same rows.
TEST_F(MainWindow, ReviewValuesStandAtTheHeightOfTheirLabels) {
  const std::pair<TLabel*, TEdit*> rows[] = {{form->Label2, form->eT}, {form->Label5, form->pKMIN}};
  form->btnBegin->SetFocus();  // no caret in the edits
  for (auto [label, field] : rows) {
    ASSERT_EQ(label->Top(), field->Top());
    label->SetCaption(field->Text());
    Application->ProcessMessages();
    const std::vector<int> ink = InkRows(form, label);
    ASSERT_FALSE(ink.empty());
    EXPECT_EQ(InkRows(form, field), ink) << field->Text();
  }
}

TEST_F(MainWindow, TabOrderAndArrowKeys) {
  const std::vector<TWinControl*> order = {
      form->pKMIN, form->pKMAX, form->btnLinear, form->btnQuad, form->pProp,
      form->btnUnity, form->btnC, form->btnMW, form->pn, form->pDur, form->pres,
      form->btnBegin, form->btnExit, form->pKMIN};
  form->pKMIN->SetFocus();
  for (size_t i = 1; i < order.size(); ++i) {
    Key(VK_TAB);
    EXPECT_TRUE(order[i]->Focused()) << "tab stop " << i;
  }
  form->btnExit->SetFocus();
  Key(VK_RIGHT);
  EXPECT_TRUE(form->eT->Focused());  // arrows pass by tab stops
  form->btnQuad->SetFocus();
  Key(VK_LEFT);
  EXPECT_TRUE(form->btnLinear->Focused());
  Key(VK_DOWN);
  EXPECT_TRUE(form->btnQuad->Focused());
}

TEST_F(MainWindow, SpaceOnAFocusedButtonClicksIt) {
  form->btnLinear->SetFocus();
  Key(VK_SPACE);
  EXPECT_TRUE(form->btnLinear->Down());
  EXPECT_EQ(Review(), Localised(kLinearReview));
  // A mouse click leaves the focus where it was.
  form->pProp->SetFocus();
  Click(form->btnQuad);
  EXPECT_TRUE(form->pProp->Focused());
}

TEST_F(MainWindow, TheExitButtonClosesTheWindow) {
  Click(form->btnExit);
  EXPECT_FALSE(form->Visible());
}

}  // namespace
}  // namespace ondrova
