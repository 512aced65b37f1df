// The dispatch point and the error handler: errors escaping handlers are reported and
// the program goes on, also from a resize raised inside an assignment; CreateForm.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <new>
#include <stdexcept>

#include "WidgetSupport.h"

namespace ondrova::platform {
namespace {

using test::ErrorLog;
using test::ProbeControl;
using test::ShownForm;

// Tests for Application's error path. ErrorLog captures the messages that reach the error handler,
// so errors thrown from click and resize handlers, from Dispatch and from control setters can be
// counted. The default handler is tested by polling for the modal box that ShowError opens and
// clicking its Ok button. The last test covers CreateForm: the construction order, the stored
// pointer and the choice of main form.
TEST_F(ShownForm, AnErrorFromAClickIsReportedAndTheNextEventIsHandled) {
  ErrorLog errors;
  auto* button = Make<ProbeControl>(form.get(), "b", 10, 10, 50, 20);
  int clicks = 0;
  // Each click throws, yet the second click is still delivered, and both errors are logged.
  button->OnClick = [&](TObject*) {
    ++clicks;
    throw std::runtime_error("Floating point division by zero");
  };
  ui_test::MouseClick(button, 5, 5);
  ui_test::MouseClick(button, 5, 5);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(errors.messages, (std::vector<std::string>(2, "Floating point division by zero")));
}

TEST(Dispatch, AnErrorInAResizeRaisedByAnAssignmentLetsTheAssignmentFinish) {
  ErrorLog errors;
  TForm form(nullptr);
  int resizes = 0;
  form.OnResize = [&](TObject*) {
    ++resizes;
    throw std::runtime_error("Floating point division by zero");
  };
  // The switch to full screen, every step of which resizes.
  form.SetBorderStyle(bsNone);
  // Even though every resize handler throws, the setters still apply the full-screen size. The
  // number of logged errors matches the number of resizes.
  form.SetLeft(0);
  form.SetTop(0);
  form.SetWidth(Screen->Width());
  form.SetHeight(Screen->Height());
  EXPECT_EQ(form.ClientWidth(), Screen->Width());
  EXPECT_EQ(form.ClientHeight(), Screen->Height());
  EXPECT_EQ(resizes, 3);
  EXPECT_EQ(errors.messages.size(), 3u);
}

TEST(Dispatch, ExhaustedMemoryIsReportedAsOutOfMemory) {
  ErrorLog errors;
  // Dispatch returns false when the action throws, and std::bad_alloc is reported with its own
  // fixed text.
  EXPECT_FALSE(Application->Dispatch(nullptr, [] { throw std::bad_alloc(); }));
  EXPECT_EQ(errors.messages, std::vector<std::string>{"Out of memory"});
}

TEST(Dispatch, AProgressBarRangeErrorReachesTheHandlerWithItsText) {
  ErrorLog errors;
  TProgressBar bar(nullptr);
  // The setter's range error is thrown inside Dispatch, and its message reaches the handler
  // unchanged.
  Application->Dispatch(&bar, [&] { bar.SetMax(-1); });
  EXPECT_EQ(errors.messages, std::vector<std::string>{"TProgressBar property out of range"});
}

TEST(ErrorHandler, TheDefaultShowsAModalCriticalBoxWithAFullStopAndOk) {
  // Passing null restores the default handler, which shows a message box.
  Application->SetErrorHandler(nullptr);
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QTimer poll;
  // ShowError blocks in a modal loop, so this timer fires inside that loop. It reads the active
  // box and clicks Ok to end the loop.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      text = box->text();
      icon = box->icon();
      buttons = box->standardButtons();
      box->button(QMessageBox::Ok)->click();
    }
  });
  poll.start(5);
  Application->ShowError("Floating point division by zero");
  // The handler appends a full stop to the message.
  EXPECT_EQ(text, "Floating point division by zero.");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, QMessageBox::Ok);
}

class BuiltForm : public TForm {
 public:
  static BuiltForm* instance;  // the variable CreateForm fills
  explicit BuiltForm(TComponent* owner) : TForm(owner) {
    panel = new TPanel(this);
    panel->SetParent(this);
    // OnCreate sees instance already set to this form and the panel already parented. So
    // CreateForm stores the pointer and finishes the constructor before raising the event.
    OnCreate = [this](TObject* sender) {
      ++creates;
      sawItself = sender == this && instance == this;
      sawPanel = panel->Parent() == this;
    };
  }
  TPanel* panel;
  int creates = 0;
  bool sawItself = false, sawPanel = false;
};
BuiltForm* BuiltForm::instance = nullptr;

TEST(CreateForm, BuildsTheFormStoresItAndRaisesOnCreateOnceWithEverythingInPlace) {
  Application->CreateForm(BuiltForm::instance);
  BuiltForm* first = BuiltForm::instance;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->creates, 1);
  EXPECT_TRUE(first->sawItself);
  EXPECT_TRUE(first->sawPanel);
  EXPECT_EQ(Application->MainForm(), first) << "the first form is the main form";
  // The created form is owned by Application.
  EXPECT_EQ(first->Owner(), Application);

  BuiltForm* second = nullptr;
  // A second CreateForm does not replace the main form.
  Application->CreateForm(second);
  EXPECT_EQ(Application->MainForm(), first);
  delete second;
  delete first;
  // Reset so no later test sees a pointer to the deleted form.
  BuiltForm::instance = nullptr;
}

}  // namespace
}  // namespace ondrova::platform
