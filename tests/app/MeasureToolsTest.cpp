// SPDX-License-Identifier: GPL-3.0-or-later
// The measuring tools in the window: off until their keys or buttons turn them on, read
// by the run view's description, placed by a click and moved by Ctrl with the arrows,
// B left to a prediction while one is asked, every new run without them; Ctrl+S offers
// their figures as CSV while one is on.

#include <QAccessible>
#include <fstream>
#include <iterator>

#include "app/SaveAnimation.h"
#include "tests/app/WindowFixture.h"
#include "tests/export/ExportSupport.h"

namespace ondrova {
namespace {

using exporting::test::ScratchFolder;

class MeasureToolsTest : public test::WindowTest {
 protected:
  void StartRun(const char* length = "4") {
    Edit("Längd [s]:")->setText(length);
    Click(Button("Påbörja simulation"));
    ASSERT_TRUE(Until([&] { return P().completeRun() != nullptr; }));
    SetPaused(true);
  }
  std::string Described() const { return View()->accessibleDescription().toStdString(); }
  const MeasureTools& Tools() const { return P().measureTools(); }
  // The world x of a column of the frame on the screen.
  Extended WorldAt(int column) const {
    FrameClockCursor cursor;
    const FrameClock c = cursor.at(Run().clock, P().nextFrame() - 1);
    return c.xMin + column * (c.xMax - c.xMin) / Run().clientWidth;
  }
};

TEST_F(MeasureToolsTest, KeysTurnEachToolOnAndTheDescriptionReadsIt) {
  StartRun();
  Key(Qt::Key_Right);  // a frame on the screen, held
  EXPECT_FALSE(Tools().anyOn());
  const std::string before = Described();
  struct Case {
    Qt::Key key;
    const char* button;
    const char* said;
  };
  const Case cases[] = {
      {Qt::Key_S, "Sonder av / på", "Sonder"},
      {Qt::Key_T, "Följ en vågtopp av / på", "Topp:"},
      {Qt::Key_B, "Paketets bredd mot tiden av / på", "Bredd (FWHM av |ψ|²)"},
      {Qt::Key_L, "Linjal av / på", "Linjal: Δx = "},
  };
  int move = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    Key(c.key);
    EXPECT_NE(Described().find(c.said), std::string::npos) << Described();
    // The bar, shown by a move of the mouse, has the tool's button checked.
    QTest::mouseMove(View(), QPoint(100 + ++move, 100));
    ASSERT_TRUE(Until([&] { return P().controlBarShown(); }));
    EXPECT_TRUE(Button(c.button)->isChecked());
  }
  // The panel's run at 6 frames a second: its crests are stroboscopic, and the line says
  // from which frame rate they could be followed.
  EXPECT_NE(Described().find("stroboskopbild"), std::string::npos) << Described();
  EXPECT_NE(Described().find("Upplösning 13"), std::string::npos) << Described();
  // Off again, one by one, by key and by button: the description as it was.
  Key(Qt::Key_S);
  EXPECT_EQ(Described().find("Sonder"), std::string::npos);
  Key(Qt::Key_T);
  Click(Button("Paketets bredd mot tiden av / på"));
  Key(Qt::Key_L);
  EXPECT_FALSE(Tools().anyOn());
  EXPECT_EQ(Described(), before);
  EXPECT_TRUE(errors.empty());
}

TEST_F(MeasureToolsTest, AClickPlacesAProbeAndCtrlArrowsMoveIt) {
  StartRun();
  Key(Qt::Key_Right);
  Key(Qt::Key_S);
  // Two probes ahead of the packet at once; a click far from both moves the nearer.
  ASSERT_EQ(Tools().probes().size(), 2u);
  const int column = Run().clientWidth / 10;
  const qreal ratio = View()->devicePixelRatioF();
  QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(qRound(column / ratio), View()->height() / 2));
  const Extended placed = WorldAt(column);
  const auto has = [&](Extended x) {
    for (const Extended p : Tools().probes())
      if (std::fabs(static_cast<double>(p - x)) < 1e-9 * std::fabs(static_cast<double>(x) + 1)) return true;
    return false;
  };
  EXPECT_TRUE(has(placed));
  // The probe clicked is the chosen one: Ctrl+Right moves it a hundredth of the view,
  // Ctrl+Shift+Left ten back.
  const Extended step = (Run().clock.xMax - Run().clock.xMin) / MeasureTools::kStepsPerView;
  Key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_TRUE(has(placed + step));
  Key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(has(placed + step - 10 * step));
  // The frame stays where it was: Ctrl with an arrow steps no frame.
  EXPECT_TRUE(P().paused());
  EXPECT_TRUE(errors.empty());
}

TEST_F(MeasureToolsTest, BIsThePredictionsWhileOneIsAskedAndEveryRunStartsWithoutTools) {
  StartRun("8");
  Key(Qt::Key_Right);
  Key(Qt::Key_P);
  ASSERT_TRUE(P().prediction().active());
  Key(Qt::Key_B);
  EXPECT_FALSE(Tools().picture().widthChart);
  Key(Qt::Key_Escape);  // leaves the prediction
  Key(Qt::Key_B);
  EXPECT_TRUE(Tools().picture().widthChart);
  Key(Qt::Key_Escape);  // back to the panel
  StartRun();
  EXPECT_FALSE(Tools().anyOn());
}

TEST_F(MeasureToolsTest, CtrlSOffersTheFiguresAsCsvWhileAToolIsOn) {
  ScratchFolder folder;
  int prompts = 0;
  std::string answer;
  window->setSavePrompt([&](QWidget&) -> std::optional<std::string> {
    ++prompts;
    return answer;
  });
  StartRun();
  for (int i = 0; i < 5; ++i) Key(Qt::Key_Right);  // frame 4 on the screen
  Key(Qt::Key_B);
  answer = folder.File("m.csv");
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(prompts, 1);
  std::ifstream in(answer);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const char field = decimalSeparator() == "," ? ';' : ',';
  std::string header = "frame";
  for (const char* name : {"t", "centre_x", "fwhm", "fwhm_theory", "crest_x"}) (header += field) += name;
  EXPECT_TRUE(text.starts_with(header + "\n0" + field + "0" + field)) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 5);  // frames 0 .. 4, the ones shown
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace ondrova
