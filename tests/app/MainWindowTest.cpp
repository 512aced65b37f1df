#include <gtest/gtest.h>

#include <chrono>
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

  // Handles events until the condition holds or five seconds have passed.
  bool Until(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Application->ProcessMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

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
  ASSERT_TRUE(Until([&] { return !form->WaveUpdater->Enabled(); }));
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
  ASSERT_TRUE(Until([&] { return State().Frame > 0; }));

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
  ASSERT_TRUE(Until([&] { return State().Frame > 0; }));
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
  ASSERT_TRUE(Until([&] { return !form->WaveUpdater->Enabled(); }));

  errors.clear();
  Key(VK_ESCAPE);
  EXPECT_TRUE(form->pnctrl->Visible());
  EXPECT_EQ(errors, std::vector<std::string>{"Floating point division by zero"});

  // The same start from full screen: only the view window's error.
  errors.clear();
  Click(form->btnBegin);
  EXPECT_EQ(errors, std::vector<std::string>{"Floating point division by zero"});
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
