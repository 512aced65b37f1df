// Busy mode: while the UI thread serves events for a computation, paints happen but no
// application handler runs; what arrived runs afterwards, in order.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <functional>
#include <QWindow>
#include <stdexcept>

#include "WidgetSupport.h"

namespace ondrova::platform {
namespace {

using test::ErrorLog;
using test::ProbeControl;
using test::ServeUntil;
using test::ShownForm;

// Tests busy mode. The Busy fixture wires key, resize, change and click handlers into one log.
// Each test opens a TBusyScope, produces input, serves events while busy and checks that the log
// stays empty. After the scope ends it calls ProcessMessages to run the deferred work. Paints,
// repaint-driven errors and window-system resizes are checked separately: their visible effect
// happens during busy mode, while handlers and error reports wait.
class Busy : public ShownForm {
 protected:
  void SetUp() override {
    ShownForm::SetUp();
    form->SetKeyPreview(true);
    // Logs the virtual-key code, so 65 and 66 are the letters A and B, 36 is Home and 27 is Esc.
    form->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) { log.push_back("key" + std::to_string(key)); };
    form->OnResize = [this](TObject*) { log.push_back("resize" + std::to_string(form->ClientWidth())); };
    edit = Make<TEdit>(form.get(), "edit", 10, 10, 100, 24);
    edit->OnChange = [this](TObject*) { log.push_back("change:" + edit->Text()); };
    button = Make<ProbeControl>(form.get(), "b", 10, 50, 80, 30);
    button->OnClick = [this](TObject*) { log.push_back("click"); };
    edit->SetFocus();
    // Settle first and then clear, so the focus and layout events caused by setup are not in the
    // log.
    test::Settle();
    log.clear();
  }
  std::vector<std::string> log;
  TEdit* edit = nullptr;
  ProbeControl* button = nullptr;
};

TEST_F(Busy, KeysTypedMeanwhileAreDeliveredAfterwardsInOrder) {
  {
    TBusyScope busy;
    ui_test::TypeText(nullptr, "ab");
    ui_test::KeyClick(nullptr, VK_HOME);
    Application->ServeEventsWhileBusy();
    EXPECT_TRUE(log.empty());
    // The typed characters have not reached the edit yet; they are held back with their handlers.
    EXPECT_EQ(edit->Text(), "");
  }
  EXPECT_TRUE(log.empty()) << "nothing runs inside the code that ended busy mode";
  Application->ProcessMessages();
  // Each key's KeyDown comes before the change it causes, and Home is applied last.
  EXPECT_EQ(log, (std::vector<std::string>{"key65", "change:a", "key66", "change:ab", "key36"}));
  // The cursor is at 0 only if Home was applied after both characters.
  EXPECT_EQ(static_cast<QLineEdit*>(edit->Handle())->cursorPosition(), 0);
}

// Esc or a close asks the busy work to stop; the key or the close still waits its turn.
TEST_F(Busy, EscOrACloseMeanwhileAsksToCancel) {
  struct Case {
    const char* name;
    std::function<void()> act;
    bool cancels;
    std::vector<std::string> afterwards;
  };
  const Case cases[] = {
      {"other keys", [] { ui_test::TypeText(nullptr, "a"); ui_test::KeyClick(nullptr, VK_HOME); }, false,
       {"key65", "change:a", "key36"}},
      {"Esc after a key", [] { ui_test::KeyClick(nullptr, VK_HOME); ui_test::KeyClick(nullptr, VK_ESCAPE); },
       true, {"key36", "key27"}},
      {"closing the form", [this] { form->Close(); }, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    {
      TBusyScope busy;
      EXPECT_FALSE(Application->CancelRequested());
      c.act();
      Application->ServeEventsWhileBusy();
      EXPECT_EQ(Application->CancelRequested(), c.cancels);
      EXPECT_TRUE(log.empty());
      EXPECT_TRUE(form->Visible());
    }
    Application->ProcessMessages();
    EXPECT_EQ(log, c.afterwards);
    // Opening a fresh scope must clear the cancel flag left by the previous period.
    TBusyScope next;
    EXPECT_FALSE(Application->CancelRequested()) << "a new busy period starts afresh";
  }
  // Only the last case closes the form.
  EXPECT_FALSE(form->Visible());  // the close came in the end
}

TEST_F(Busy, KeysAfterATabGoToTheNextControl) {
  edit->SetTabOrder(0);
  auto* second = Make<TEdit>(form.get(), "second", 10, 100, 100, 24);
  second->SetTabOrder(1);
  {
    TBusyScope busy;
    ui_test::TypeText(nullptr, "1");
    ui_test::KeyClick(nullptr, VK_TAB);
    // The Tab is replayed in order, so the focus moves before the character 2 is delivered.
    ui_test::TypeText(nullptr, "2");
  }
  Application->ProcessMessages();
  EXPECT_EQ(edit->Text(), "1");
  EXPECT_EQ(second->Text(), "2");
}

TEST_F(Busy, KeysTicksAndClicksWaitAndKeepTheirOrder) {
  TTimer timer(nullptr);
  timer.SetEnabled(false);
  // Interval 1 lets the timer fire almost at once once it is enabled inside the busy scope.
  timer.SetInterval(1);
  timer.OnTimer = [&](TObject*) {
    log.push_back("tick");
    timer.SetEnabled(false);
  };
  {
    TBusyScope busy;
    ui_test::KeyClick(nullptr, 'A');
    const size_t waiting = Application->DeferredCount();
    timer.SetEnabled(true);
    // Waits until the tick has joined the deferred queue behind the key.
    ASSERT_TRUE(ServeUntil([&] { return Application->DeferredCount() > waiting; }, true));
    for (int i = 0; i < 10; ++i) Application->ServeEventsWhileBusy();  // more periods pass
    ui_test::MouseClick(button, 5, 5);
    Application->ServeEventsWhileBusy();
    EXPECT_TRUE(log.empty());
  }
  Application->ProcessMessages();
  // Only one tick appears, even though further periods passed while busy, and it keeps its place
  // between the key and the click.
  EXPECT_EQ(log, (std::vector<std::string>{"key65", "change:a", "tick", "click"}));
}

TEST_F(Busy, APendingPaintIsServed) {
  button->Invalidate();
  const int paints = button->paints;
  TBusyScope busy;
  // Paints are served during busy mode without running any logged handler.
  ASSERT_TRUE(ServeUntil([&] { return button->paints > paints; }, true));
  EXPECT_TRUE(log.empty());
}

TEST_F(Busy, AnErrorMeanwhileIsReportedAfterwards) {
  ErrorLog errors;
  // The paint runs during busy mode, but its error is held until handlers run again.
  button->onPaint = [](ProbeControl&) { throw std::runtime_error("Floating point overflow"); };
  const int paints = button->paints;
  {
    TBusyScope busy;
    button->Invalidate();
    ASSERT_TRUE(ServeUntil([&] { return button->paints > paints; }, true));
    EXPECT_TRUE(errors.messages.empty());
  }
  // Cleared before ProcessMessages, so any later repaint cannot add a second error.
  button->onPaint = nullptr;
  Application->ProcessMessages();
  EXPECT_EQ(errors.messages, std::vector<std::string>{"Floating point overflow"});
}

TEST_F(Busy, AResizeByTheWindowSystemShowsAtOnceAndRaisesOnResizeAfterwards) {
  {
    TBusyScope busy;
    form->Handle()->windowHandle()->resize(350, 250);
    // The new client width is visible at once, but OnResize is deferred.
    ASSERT_TRUE(ServeUntil([&] { return form->ClientWidth() == 350; }, true));
    EXPECT_TRUE(log.empty());
  }
  Application->ProcessMessages();
  EXPECT_EQ(log, std::vector<std::string>{"resize350"});
}

TEST_F(Busy, ClosingTheWindowWaitsToo) {
  {
    TBusyScope busy;
    // A close from the window system is deferred like Close(), so the form stays visible.
    form->Handle()->close();  // as from the window's close box
    Application->ServeEventsWhileBusy();
    EXPECT_TRUE(form->Visible());
  }
  Application->ProcessMessages();
  EXPECT_FALSE(form->Visible());
}

}  // namespace
}  // namespace ondrova::platform
