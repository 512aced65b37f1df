// The form: its client size changes at once and OnResize runs before the assignment
// returns; late reports of the window system raise nothing; real size changes from
// the window system raise OnResize; the window canvas and repaints.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QResizeEvent>
#include <QSpontaneKeyEvent>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "WidgetSupport.h"

namespace ondrova::platform {
namespace {

using test::Settle;
using test::ShownForm;

// One way to change the form's size, paired with the client size it must leave.
struct Assignment {
  const char* name;
  std::function<void(TForm&)> assign;
  // From the 8/28/8/8 frame: SetWidth(500) leaves 500 - 16 = 484, and SetHeight(200) leaves 200 -
  // 36 = 164. With bsNone, the old outer size 416x336 becomes the client area.
  int clientWidth, clientHeight;  // expected afterwards, from 400 x 300 with the 8/28/8/8 frame
};

class FormAssignments : public testing::TestWithParam<Assignment> {};

// The assignment must raise OnResize exactly once, before it returns, with the new client size
// already readable. Assigning the same value again must raise nothing.
TEST_P(FormAssignments, ChangeTheClientSizeAndRaiseOnResizeBeforeReturning) {
  TForm form(nullptr);
  form.SetClientWidth(400);
  form.SetClientHeight(300);
  std::vector<std::pair<int, int>> seen;
  form.OnResize = [&](TObject* sender) {
    EXPECT_EQ(sender, &form);
    seen.push_back({form.ClientWidth(), form.ClientHeight()});
  };
  GetParam().assign(form);
  const std::pair<int, int> expected{GetParam().clientWidth, GetParam().clientHeight};
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], expected);
  EXPECT_EQ(std::make_pair(form.ClientWidth(), form.ClientHeight()), expected);

  GetParam().assign(form);  // the value already held
  EXPECT_EQ(seen.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Each, FormAssignments,
    testing::Values(Assignment{"Width", [](TForm& f) { f.SetWidth(500); }, 484, 300},
                    Assignment{"Height", [](TForm& f) { f.SetHeight(200); }, 400, 164},
                    Assignment{"ClientWidth", [](TForm& f) { f.SetClientWidth(123); }, 123, 300},
                    Assignment{"ClientHeight", [](TForm& f) { f.SetClientHeight(45); }, 400, 45},
                    Assignment{"BorderStyleNone", [](TForm& f) { f.SetBorderStyle(bsNone); }, 416, 336}),
    [](const auto& info) { return std::string(info.param.name); });

// Changing only Left and Top is a move, not a resize, so OnResize stays silent.
TEST(Form, MovingRaisesNoResize) {
  TForm form(nullptr);
  int resizes = 0;
  form.OnResize = [&](TObject*) { ++resizes; };
  form.SetLeft(17);
  form.SetTop(23);
  EXPECT_EQ(resizes, 0);
  EXPECT_EQ(form.Left(), 17);
  EXPECT_EQ(form.Top(), 23);
}

TEST(Form, WithoutABorderTheClientAreaIsTheWholeWindow) {
  TForm form(nullptr);
  form.SetBorderStyle(bsNone);
  form.SetBounds(0, 0, 640, 480);
  EXPECT_EQ(form.ClientWidth(), 640);
  EXPECT_EQ(form.ClientHeight(), 480);
  EXPECT_EQ(form.Width(), 640);
}

class FullScreenSwitch : public ShownForm {
 protected:
  // Every statement changes the form right away. Left and Top only move it, so at most the border,
  // width and height steps raise OnResize.
  void Switch() {
    form->SetBorderStyle(bsNone);
    form->SetLeft(0);
    form->SetTop(0);
    form->SetWidth(Screen->Width());
    form->SetHeight(Screen->Height());
  }
};

TEST_F(FullScreenSwitch, TakesEffectStatementByStatementAndTheWindowSystemAddsNothing) {
  // Lets the window system's events from showing the form arrive now, so they are not counted with
  // the switch.
  Settle();
  std::vector<std::pair<int, int>> seen;
  form->OnResize = [&](TObject*) { seen.push_back({form->ClientWidth(), form->ClientHeight()}); };
  Switch();
  const std::pair<int, int> screen{Screen->Width(), Screen->Height()};
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), screen) << "in effect before the next statement";
  const size_t raisedBySwitch = seen.size();
  EXPECT_LE(raisedBySwitch, 3u);  // border, width, height

  // The window system now reports each earlier step. Those reports match sizes already assigned,
  // so none of them may raise OnResize.
  Settle();  // the window system's reports of every step arrive now
  EXPECT_EQ(seen.size(), raisedBySwitch) << "late reports of our own assignments are not resizes";
  EXPECT_EQ(form->ClientWidth(), screen.first);
  EXPECT_EQ(form->Handle()->width(), screen.first);
  EXPECT_EQ(form->Handle()->height(), screen.second);
  EXPECT_EQ(form->Handle()->windowHandle()->flags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
  EXPECT_TRUE(form->Handle()->isVisible());

  // A second switch assigns only values already held, so it raises nothing, even after settling.
  Switch();  // already full screen
  Settle();
  EXPECT_EQ(seen.size(), raisedBySwitch);
}

// What the window system reports, as it reports it: a spontaneous resize event.
void ReportClientSize(TForm& form, int width, int height) {
  // The old size comes from the handle. Marking the event spontaneous makes it look like a window
  // system report, and notify delivers it before the call returns.
  QResizeEvent event(QSize(width, height), form.Handle()->size());
  QSpontaneKeyEvent::setSpontaneous(&event);
  QCoreApplication::instance()->notify(form.Handle(), &event);
}

TEST_F(ShownForm, LateReportsOfEarlierAssignmentsRaiseNothingButANewSizeDoes) {
  Settle();
  form->SetBorderStyle(bsNone);  // 416 x 336
  form->SetWidth(600);           // 600 x 336
  form->SetHeight(400);          // 600 x 400
  std::vector<int> widths;
  form->OnResize = [&](TObject*) { widths.push_back(form->ClientWidth()); };
  // These three reports match, in order, the client sizes the three assignments above produced, so
  // each is taken as an awaited report and dropped.
  ReportClientSize(*form, 416, 336);
  ReportClientSize(*form, 600, 336);
  ReportClientSize(*form, 600, 400);
  EXPECT_TRUE(widths.empty());
  EXPECT_EQ(form->ClientWidth(), 600);
  EXPECT_EQ(form->ClientHeight(), 400);
  // All awaited reports are used up, so 416x336 counts as a real change. OnResize runs once with
  // 416, and the client height follows to 336.
  ReportClientSize(*form, 416, 336);  // no longer awaited: the user made it so
  EXPECT_EQ(widths, std::vector<int>{416});
  EXPECT_EQ(form->ClientHeight(), 336);
}

TEST_F(ShownForm, ASizeChangeByTheWindowSystemRaisesOnResize) {
  Settle();
  std::vector<int> widths;
  form->OnResize = [&](TObject*) { widths.push_back(form->ClientWidth()); };
  // Resizing the native window is asynchronous. ServeUntil pumps events until OnResize has seen
  // it, and fails if it never does.
  form->Handle()->windowHandle()->resize(333, 222);  // as when the user drags the frame
  ASSERT_TRUE(test::ServeUntil([&] { return !widths.empty(); }));
  EXPECT_EQ(widths, std::vector<int>{333});
  EXPECT_EQ(form->ClientHeight(), 222);
  // The form's canvas clip rectangle follows the new client size.
  EXPECT_EQ(form->Canvas()->ClipRect(), (TRect{0, 0, 333, 222}));
}

// Only the first Show reports a size. Hiding and showing again raises nothing more.
TEST(Form, TheFirstShowReportsTheSizeOnce) {
  TForm form(nullptr);
  int resizes = 0;
  form.OnResize = [&](TObject*) { ++resizes; };
  form.Show();
  form.Hide();
  form.Show();
  EXPECT_EQ(resizes, 1);
}

// poScreenCenter overrides the left and top of 5 at the first Show. On a 1920 wide screen, Left
// becomes (1920 - 300) / 2 = 810.
TEST(Form, ScreenCenterPlacesTheWindowInTheMiddleOnFirstShow) {
  TForm form(nullptr);
  form.SetPosition(poScreenCenter);
  form.SetBounds(5, 5, 300, 200);
  form.Show();
  EXPECT_EQ(form.Left(), (Screen->Width() - 300) / 2);
  EXPECT_EQ(form.Top(), (Screen->Height() - 200) / 2);
}

TEST_F(ShownForm, CanvasDrawingShowsInTheWindow) {
  form->SetColor(clBlack);
  form->Canvas()->Brush()->SetColor(clWhite);
  // Fills (10,10) to (20,20). The pixel at (15,15) is inside that area and (25,15) is outside it.
  form->Canvas()->FillRect({10, 10, 20, 20});
  Application->ProcessMessages();
  EXPECT_EQ(ui_test::WindowPixel(form.get(), 15, 15), clWhite);
  EXPECT_EQ(ui_test::WindowPixel(form.get(), 25, 15), clBlack);
}

TEST_F(ShownForm, ARepaintByTheWindowSystemShowsTheFormsColourNotTheDrawing) {
  form->SetColor(clBlack);
  form->Canvas()->Brush()->SetColor(clWhite);
  // Covers the whole 400x300 client area with white, drawn outside any paint.
  form->Canvas()->FillRect({0, 0, 400, 300});
  Application->ProcessMessages();
  // A child shown over part of the window and hidden again: the window system repaints
  // the part it uncovers.
  auto* cover = new TPanel(form.get());
  cover->SetBounds(50, 50, 40, 40);
  cover->SetParent(form.get());
  Application->ProcessMessages();
  // Hiding the cover makes the window system repaint the 40x40 area under it. That repaint uses
  // the form's black colour, because the earlier drawing is not kept.
  cover->Hide();
  Application->ProcessMessages();
  EXPECT_EQ(ui_test::WindowPixel(form.get(), 60, 60), clBlack);
  EXPECT_EQ(ui_test::WindowPixel(form.get(), 10, 10), clWhite) << "the rest keeps the drawing";
  // A full Repaint paints all of the area with the form's colour, so the white drawing at (10,10)
  // is gone too.
  form->Repaint();
  EXPECT_EQ(ui_test::WindowPixel(form.get(), 10, 10), clBlack);
}

TEST(Form, ClosingTheMainFormEndsTheApplication) {
  TForm* form = nullptr;
  // CreateForm creates the form and sets the form pointer to it. As the first form created, it
  // becomes MainForm.
  Application->CreateForm(form);
  ASSERT_EQ(Application->MainForm(), form);
  form->Show();
  EXPECT_FALSE(Application->Terminated());
  form->Close();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(form->Visible());
  // Deleting the main form clears MainForm, so later tests do not see a freed pointer.
  delete form;
  EXPECT_EQ(Application->MainForm(), nullptr);
}

}  // namespace
}  // namespace ondrova::platform
