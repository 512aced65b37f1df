// SPDX-License-Identifier: GPL-3.0-or-later
// How a run looks, as the user chose it last: the size, the numbered axes, the view and
// the markers kept for the next run and after a restart, shown on the panel, and set
// back by it; the theme chosen on the panel colours the whole window and is remembered.

#include <QCoreApplication>
#include <cmath>

#include "WindowFixture.h"
#include "app/ControlBar.h"
#include "app/ViewChoices.h"
#include "render/TeachingOverlay.h"
#include "render/Theme.h"

namespace ondrova {
namespace {

class RunLook : public test::WindowTest {
 protected:
  void TearDown() override {
    render::useTheme(render::Theme::Dark);
    test::WindowTest::TearDown();
  }
  void StartRun() {
    Edit("Längd [s]:")->setText("5");
    Click(Button("Påbörja simulation"));
    Ticks().stop();
    ASSERT_EQ(Frames().size(), 30u);
  }
  // The window closed and opened again, as at the next start.
  void Restart() {
    window.reset();
    QCoreApplication::processEvents();
    SetUp();
  }
  ViewChoices Shown() const { return P().viewChoices(); }
  bool PanelShows(const ViewChoices& c) const {
    const std::string scale = c.lineScale == 1.5 ? "1" + decimalSeparator() + "5" : std::to_string(int(c.lineScale));
    return Button(("Storlek: ×" + scale).c_str())->isChecked() &&
           Button(c.axisNumbers ? "Numrerade axlar: På" : "Numrerade axlar: Av")->isChecked() &&
           Button(c.view == WaveView::RealPart ? "Visa: Realdel" : "Visa: |ψ|²")->isChecked() &&
           Button(c.markers ? "Markörer: På" : "Markörer: Av")->isChecked();
  }
};

TEST_F(RunLook, ChosenLastIsKeptForTheNextRunAndAfterARestart) {
  EXPECT_EQ(Shown(), ViewChoices{});
  EXPECT_TRUE(PanelShows(ViewChoices{}));
  StartRun();
  // The keys of a run: x2, the numbered axes, the real part, the markers.
  Key(Qt::Key_Plus, Qt::ControlModifier);
  Key(Qt::Key_Plus, Qt::ControlModifier);
  Key(Qt::Key_A);
  Key(Qt::Key_R);
  Key(Qt::Key_M);
  const ViewChoices chosen{2.0, true, WaveView::RealPart, true};
  EXPECT_EQ(Shown(), chosen);
  Key(Qt::Key_Escape);
  EXPECT_TRUE(PanelShows(chosen));
  StartRun();
  EXPECT_EQ(Shown(), chosen) << "the next run";
  Key(Qt::Key_Escape);
  Restart();
  EXPECT_EQ(Shown(), chosen) << "after a restart";
  EXPECT_TRUE(PanelShows(chosen));
  // Chosen on the panel: the largest size, no axes.
  Click(Button("Storlek: ×3"));
  Click(Button("Numrerade axlar: Av"));
  const ViewChoices panel{3.0, false, WaveView::RealPart, true};
  EXPECT_EQ(Shown(), panel);
  Restart();
  EXPECT_EQ(Shown(), panel);
  EXPECT_TRUE(PanelShows(panel));
  StartRun();
  EXPECT_EQ(P().frameOptions().view, WaveView::RealPart);
  EXPECT_EQ(P().lineScale(), 3.0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(RunLook, ThePanelSetsThemBack) {
  Click(Button("Storlek: ×2"));
  Click(Button("Numrerade axlar: På"));
  Click(Button("Visa: Realdel"));
  Click(Button("Markörer: På"));
  EXPECT_EQ(Shown(), (ViewChoices{2.0, true, WaveView::RealPart, true}));
  Click(Button("Återställ storlek, axlar, vy och markörer"));
  EXPECT_EQ(Shown(), ViewChoices{});
  EXPECT_TRUE(PanelShows(ViewChoices{}));
  Restart();
  EXPECT_EQ(Shown(), ViewChoices{});
}

// The control bar grows with the size, and keeps above the numbers along x.
TEST_F(RunLook, TheControlBarGrowsAndNeverCoversTheAxisNumbers) {
  StartRun();
  ControlBar* bar = Find<ControlBar>();
  const QRect plain = bar->geometry();
  EXPECT_EQ(plain.bottom() + 1, P().height());
  EXPECT_EQ(plain.height(), ControlBar::kHeight);
  for (const double scale : kLineScales) {
    P().setLineScale(scale);
    for (const bool axes : {false, true}) {
      SCOPED_TRACE(testing::Message() << "x" << scale << (axes ? " with axis numbers" : ""));
      P().setAxisNumbers(axes);
      const QRect placed = bar->geometry();
      EXPECT_EQ(placed.height(), static_cast<int>(std::lround(ControlBar::kHeight * scale)));
      EXPECT_EQ(placed.width(), P().width());
      const double ratio = P().devicePixelRatioF();
      const render::FrameGeometry larger{static_cast<int32_t>(std::lround(P().width() * ratio)),
                                         static_cast<int32_t>(std::lround(P().height() * ratio)), ratio * scale};
      const int numbersTop = static_cast<int>(render::horizontalAxisNumbersTop(larger) / ratio);
      if (axes)
        EXPECT_LE(placed.bottom() + 1, numbersTop);
      else
        EXPECT_EQ(placed.bottom() + 1, P().height());
    }
  }
  P().setLineScale(1.0);
  P().setAxisNumbers(false);
  EXPECT_EQ(bar->geometry(), plain);
}

// The light theme: the panel and the run dark on white at once, remembered; Mörkt is
// black again.
TEST_F(RunLook, TheThemeColoursTheWholeWindowAndIsRemembered) {
  const QPoint corner = Panel()->mapTo(window.get(), QPoint(4, 4));
  const auto background = [&] { return Shot().pixel(corner) & 0xFFFFFFu; };
  EXPECT_EQ(background(), 0x000000u);
  EXPECT_TRUE(Button("Tema: Mörkt")->isChecked());
  Click(Button("Tema: Ljust"));
  EXPECT_EQ(render::currentTheme(), render::Theme::Light);
  EXPECT_TRUE(Button("Tema: Ljust")->isChecked());
  EXPECT_FALSE(Button("Tema: Mörkt")->isChecked());
  EXPECT_EQ(background(), 0xFFFFFFu);
  // A label's text is dark on the white panel.
  const QImage label = Label("Ange simulationens parametrar.")->grab().toImage();
  int dark = 0;
  for (int y = 0; y < label.height(); ++y)
    for (int x = 0; x < label.width(); ++x) dark += qGray(label.pixel(x, y)) < 0x40;
  EXPECT_GT(dark, 50);
  EXPECT_EQ(rememberedTheme(), render::Theme::Light);

  // The run: a white frame, the curve black on it.
  StartRun();
  P().showNextFrame();
  const QImage frame = View()->image();
  EXPECT_EQ(frame.pixel(frame.width() / 2, frame.height() / 4) & 0xFFFFFFu, 0xFFFFFFu);
  const int32_t x = 700, y = Frames()[0][static_cast<size_t>(x)];
  EXPECT_EQ(frame.pixel(x, y) & 0xFFFFFFu, 0x000000u);
  Key(Qt::Key_Escape);

  Click(Button("Tema: Mörkt"));
  EXPECT_EQ(background(), 0x000000u);
  EXPECT_EQ(rememberedTheme(), render::Theme::Dark);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace ondrova
