// SPDX-License-Identifier: GPL-3.0-or-later
// The flat button: its looks pixel by pixel at scales 1 and 2, the caption's place and
// sharpness, repaints only on real changes, the click and focus rules through real mouse
// and key events, and what assistive technology sees.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/FlatButton.h"
#include "render/Fonts.h"

namespace ondrova {
namespace {

constexpr int kW = 129;  // the panel's button size
constexpr int kH = 33;
constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;
constexpr QRgb kUnpainted = 0xFFFF00FF;  // what no look paints
constexpr QPoint kInside(60, 16);

// A button that counts its paints.
class CountingButton : public FlatButton {
 public:
  using FlatButton::FlatButton;
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent* event) override {
    ++paints;
    FlatButton::paintEvent(event);
  }
};

void SetBackground(QWidget& widget, const QColor& color) {
  QPalette palette = widget.palette();
  palette.setColor(widget.backgroundRole(), color);
  widget.setPalette(palette);
}

// The widget as it paints itself into an image of the given device pixel ratio; what it
// leaves unpainted stays kUnpainted.
QImage Shot(QWidget& widget, int scale) {
  QImage image(widget.size() * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(kUnpainted);
  widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  return image;
}

std::string Hex(QRgb rgb) {
  char text[16];
  std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFF);
  return text;
}

// Lets what is waiting run, with what it posts in turn: a window's activation sends
// focus events, and these post the updates.
void Settle() {
  for (int pass = 0; pass < 3; ++pass) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
  }
}

class FlatButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(400, 200);
    window->setFont(render::panelFont(13));
    SetBackground(*window, Qt::black);
    edit = new QLineEdit(window.get());
    edit->setGeometry(10, 150, 100, 24);
    button = new CountingButton(window.get());
    button->setGeometry(10, 10, kW, kH);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    edit->setFocus();
    Settle();
  }

  // Keys go where the keyboard sends them: to the focused widget.
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }

  std::unique_ptr<QWidget> window;
  QLineEdit* edit = nullptr;
  CountingButton* button = nullptr;
};

TEST_F(FlatButtonTest, StartsUpAsAPlainButtonOnItsParentsBackground) {
  FlatButton fresh;
  EXPECT_EQ(fresh.text(), QString());
  EXPECT_FALSE(fresh.isCheckable());
  EXPECT_FALSE(fresh.isChecked());
  EXPECT_EQ(fresh.focusPolicy(), Qt::TabFocus);
  // On the black window it is black.
  EXPECT_EQ(Hex(Shot(*button, 1).pixel(kW / 2, kH / 2)), Hex(kBlack));
}

// ---- Looks ---------------------------------------------------------------------------

struct Look {
  const char* name;
  QRgb background;  // the button's palette
  bool checked;
  bool focused;
  bool pressed;  // QAbstractButton's own down state
  QRgb fill;     // as painted
  QRgb ink;      // outline and text
};

const Look kLooks[] = {
    // The mean of red, green and blue decides: 127 is dark, 128 is light.
    {"Grey127", qRgb(127, 127, 127), false, false, false, qRgb(127, 127, 127), kWhite},
    {"Grey128", qRgb(128, 128, 128), false, false, false, qRgb(128, 128, 128), kBlack},
    {"UnevenMean128", qRgb(255, 129, 0), false, false, false, qRgb(255, 129, 0), kBlack},
    // 383 / 3 is 127 and some: the remainder is dropped.
    {"UnevenSum383", qRgb(255, 128, 0), false, false, false, qRgb(255, 128, 0), kWhite},
    {"Black", kBlack, false, false, false, kBlack, kWhite},
    {"White", kWhite, false, false, false, kWhite, kBlack},
    {"Focused", qRgb(192, 192, 192), false, true, false, qRgb(0x66, 0x66, 0x66), kWhite},
    {"Checked", kBlack, true, false, false, qRgb(0xFF, 0xD3, 0x89), kBlack},
    {"CheckedAndFocused", kBlack, true, true, false, qRgb(0xFF, 0xD3, 0x89), kBlack},
    // Held down by the mouse or by setDown: no look of its own.
    {"Pressed", kBlack, false, false, true, kBlack, kWhite},
};

struct LookAtScale {
  Look look;
  int scale;
};
void PrintTo(const LookAtScale& c, std::ostream* os) { *os << c.look.name << " at scale " << c.scale; }

std::vector<LookAtScale> EveryLookAtScales1And2() {
  std::vector<LookAtScale> cases;
  for (int scale : {1, 2})
    for (const Look& look : kLooks) cases.push_back({look, scale});
  return cases;
}

class Looks : public FlatButtonTest, public testing::WithParamInterface<LookAtScale> {
 protected:
  void Arrange() {
    const Look& look = GetParam().look;
    SetBackground(*button, QColor::fromRgb(look.background));
    button->setCheckable(true);
    button->setChecked(look.checked);
    button->setDown(look.pressed);
    if (look.focused) button->setFocus();
    Settle();
    ASSERT_EQ(button->hasFocus(), look.focused);
  }
};

// With no caption every pixel is known: outline, fill and the dotted focus outline, each
// logical pixel a square of scale x scale device pixels.
TEST_P(Looks, PaintEveryPixelOfAnEmptyButton) {
  Arrange();
  const Look& look = GetParam().look;
  const int scale = GetParam().scale;
  const QImage shot = Shot(*button, scale);
  ASSERT_EQ(shot.size(), QSize(kW * scale, kH * scale));
  int wrong = 0;
  for (int row = 0; row < shot.height(); ++row) {
    for (int column = 0; column < shot.width(); ++column) {
      const int x = column / scale, y = row / scale;
      const bool outline = x == 0 || y == 0 || x == kW - 1 || y == kH - 1;
      const bool onFocusOutline = (x == 4 || x == kW - 6)   ? (y >= 4 && y <= kH - 6)
                                  : (y == 4 || y == kH - 6) ? (x >= 4 && x <= kW - 6)
                                                            : false;
      QRgb expected = outline ? look.ink : look.fill;
      if (look.focused && onFocusOutline && (x + y) % 2 == 0) expected = look.fill ^ 0xFFFFFF;
      if (shot.pixel(column, row) != expected && ++wrong <= 5) {
        ADD_FAILURE() << "device pixel (" << column << ", " << row << ") is " << Hex(shot.pixel(column, row))
                      << ", expected " << Hex(expected);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The caption is written in the outline's colour. Its edges are smoothed, so every
// pixel of the text lies between the fill and the ink, channel by channel, and the
// strokes come at least halfway to the ink.
TEST_P(Looks, WriteTheCaptionInTheOutlineColour) {
  Arrange();
  const Look& look = GetParam().look;
  const int scale = GetParam().scale;
  button->setText("HHHH");
  const QImage shot = Shot(*button, scale);
  auto between = [](int channel, int a, int b) { return channel >= std::min(a, b) && channel <= std::max(a, b); };
  auto channels = [](QRgb c) { return std::array<int, 3>{qRed(c), qGreen(c), qBlue(c)}; };
  const auto fill = channels(look.fill);
  const auto ink = channels(look.ink);
  int outside = 0, strong = 0;
  for (int row = 6 * scale; row < (kH - 6) * scale; ++row) {
    for (int column = 6 * scale; column < (kW - 6) * scale; ++column) {
      const auto p = channels(shot.pixel(column, row));
      bool near = true;
      for (int i = 0; i < 3; ++i) {
        outside += !between(p[i], fill[i], ink[i]);
        near = near && std::abs(p[i] - ink[i]) <= std::abs(p[i] - fill[i]);
      }
      strong += near;
    }
  }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(strong, 10 * scale * scale);
}

INSTANTIATE_TEST_SUITE_P(Table, Looks, testing::ValuesIn(EveryLookAtScales1And2()), [](const auto& info) {
  return std::string(info.param.look.name) + "AtScale" + std::to_string(info.param.scale);
});

// ---- The caption's place and sharpness -----------------------------------------------

struct Placement {
  const char* name;
  int width, height;
  const char* caption;
  int pixelSize;  // of the panel's face
};
void PrintTo(const Placement& c, std::ostream* os) { *os << c.name; }

class Captions : public FlatButtonTest, public testing::WithParamInterface<Placement> {
 protected:
  void Arrange() {
    const Placement& p = GetParam();
    button->resize(p.width, p.height);
    button->setFont(render::panelFont(p.pixelSize));
    button->setText(QString::fromUtf8(p.caption));
    Settle();
  }

  // The smallest rectangle around the device pixels inside the outline that are not
  // the (black) fill.
  static QRect InkBounds(const QImage& shot, int scale) {
    QRect bounds;
    for (int row = scale; row < shot.height() - scale; ++row)
      for (int column = scale; column < shot.width() - scale; ++column)
        if (shot.pixel(column, row) != kBlack) bounds |= QRect(column, row, 1, 1);
    return bounds;
  }
};

// The inside of the button equals the caption written alone on the fill at
// (W / 2 - textWidth / 2, H / 2 - cellHeight / 2), its baseline the cell's ascent below.
TEST_P(Captions, AreCentredWithIntegerHalves) {
  Arrange();
  const Placement& p = GetParam();
  const QString caption = QString::fromUtf8(p.caption);
  const QFont font = render::panelFont(p.pixelSize);

  QImage expected(p.width, p.height, QImage::Format_RGB32);
  expected.fill(Qt::black);
  {
    QPainter painter(&expected);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const render::CellMetrics cell = render::cellMetricsOf(font);
    const int x = p.width / 2 - QFontMetrics(font).horizontalAdvance(caption) / 2;
    const int y = p.height / 2 - cell.height() / 2;
    painter.drawText(x, y + cell.ascent, caption);
  }

  const QImage shot = Shot(*button, 1);
  int differing = 0, lit = 0;
  for (int row = 1; row < p.height - 1; ++row) {
    for (int column = 1; column < p.width - 1; ++column) {
      differing += shot.pixel(column, row) != expected.pixel(column, row);
      lit += shot.pixel(column, row) != kBlack;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(lit, 0);
}

// At scale 2 the caption is drawn anew at the device's resolution, not as the scale-1
// bitmap doubled: its ink has detail finer than a logical pixel and differs from the
// doubled one, in the same place.
TEST_P(Captions, AtScale2AreSharpAndInTheSamePlace) {
  Arrange();
  const QImage single = Shot(*button, 1);
  const QImage twice = Shot(*button, 2);
  const QImage doubled = single.scaled(single.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  ASSERT_EQ(twice.size(), doubled.size());

  int finer = 0;  // 2 x 2 squares of one logical pixel that are not of one colour
  int differing = 0;
  for (int row = 0; row + 1 < twice.height(); row += 2) {
    for (int column = 0; column + 1 < twice.width(); column += 2) {
      const QRgb first = twice.pixel(column, row);
      finer += twice.pixel(column + 1, row) != first || twice.pixel(column, row + 1) != first ||
               twice.pixel(column + 1, row + 1) != first;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
          differing += twice.pixel(column + dx, row + dy) != doubled.pixel(column + dx, row + dy);
    }
  }
  EXPECT_GT(finer, 20);
  EXPECT_GT(differing, 100);

  // The ink stays within a logical pixel of where the scale-1 ink lies, doubled.
  const QRect atOne = InkBounds(single, 1);
  const QRect atTwo = InkBounds(twice, 2);
  ASSERT_FALSE(atOne.isEmpty());
  ASSERT_FALSE(atTwo.isEmpty());
  const QRect doubledBounds(atOne.topLeft() * 2, atOne.size() * 2);
  EXPECT_LE(std::abs(atTwo.left() - doubledBounds.left()), 2);
  EXPECT_LE(std::abs(atTwo.right() - doubledBounds.right()), 2);
  EXPECT_LE(std::abs(atTwo.top() - doubledBounds.top()), 2);
  EXPECT_LE(std::abs(atTwo.bottom() - doubledBounds.bottom()), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, Captions,
                         testing::Values(Placement{"PanelButton", kW, kH, "Påbörja simulation", 13},
                                         Placement{"EvenSize", 128, 32, "Avsluta", 13},
                                         Placement{"OddText", 101, 27, "Linjär", 13},
                                         // Tahoma 16 px has a 19 px cell: half of it is not
                                         // half of the height left over.
                                         Placement{"OddCellOnAnEvenHeight", 128, 32, "Kvadratisk", 16},
                                         // Wider than the button: still centred, cut at both sides.
                                         Placement{"WiderThanTheButton", 40, 20, "Påbörja simulation", 13}),
                         [](const auto& info) { return std::string(info.param.name); });

// Text stands on its own cell of the fill, as everywhere on the panel: a caption wider
// than the button covers the outline's sides over the cell's rows. A caption of spaces
// has no ink of its own, so every pixel is known.
TEST_F(FlatButtonTest, ACaptionWiderThanTheButtonCoversTheOutlineWithItsCell) {
  constexpr int kNarrowW = 40, kNarrowH = 20;
  const QString spaces(40, QLatin1Char(' '));
  const QFont font = render::panelFont(13);
  ASSERT_GT(QFontMetrics(font).horizontalAdvance(spaces), kNarrowW);
  button->resize(kNarrowW, kNarrowH);
  button->setFont(font);
  button->setText(spaces);
  const render::CellMetrics cell = render::cellMetricsOf(font);
  const int cellTop = kNarrowH / 2 - cell.height() / 2;
  ASSERT_GT(cellTop, 0);

  const QImage shot = Shot(*button, 1);
  int wrong = 0;
  for (int y = 0; y < kNarrowH; ++y) {
    for (int x = 0; x < kNarrowW; ++x) {
      const bool outline = x == 0 || y == 0 || x == kNarrowW - 1 || y == kNarrowH - 1;
      const bool inCell = y >= cellTop && y < cellTop + cell.height();
      const QRgb expected = outline && !inCell ? kWhite : kBlack;
      if (shot.pixel(x, y) != expected && ++wrong <= 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << Hex(shot.pixel(x, y)) << ", expected "
                      << Hex(expected);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// ---- Repaints --------------------------------------------------------------------------

TEST_F(FlatButtonTest, RepaintsOnlyWhenTheLookChanges) {
  struct Step {
    const char* what;
    std::function<void()> act;
    int paints;
  };
  auto leftClick = [&] { QTest::mouseClick(button, Qt::LeftButton, {}, kInside); };
  const std::vector<Step> steps = {
      {"new caption", [&] { button->setText("Linjär"); }, 1},
      {"same caption", [&] { button->setText("Linjär"); }, 0},
      {"left click", leftClick, 0},
      {"right click", [&] { QTest::mouseClick(button, Qt::RightButton, {}, kInside); }, 0},
      {"focus in", [&] { button->setFocus(); }, 1},
      {"focus again", [&] { button->setFocus(); }, 0},
      {"Space", [&] { Key(Qt::Key_Space); }, 0},
      {"another window active",
       [&] {
         auto* other = new QWidget(window.get(), Qt::Window);
         other->setAttribute(Qt::WA_DeleteOnClose);
         other->show();
         other->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(other));
       },
       1},
      {"back to the window",
       [&] {
         window->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
       },
       1},
      {"focus out", [&] { edit->setFocus(); }, 1},
      {"made checkable", [&] { button->setCheckable(true); }, 0},
      {"checked", [&] { button->setChecked(true); }, 1},
      {"checked again", [&] { button->setChecked(true); }, 0},
      {"unchecked", [&] { button->setChecked(false); }, 1},
      {"left click checks", leftClick, 1},
  };
  for (const Step& step : steps) {
    Settle();
    const int before = button->paints;
    step.act();
    Settle();
    EXPECT_EQ(button->paints - before, step.paints) << step.what;
  }
}

// Also when the application itself loses the focus to another window and gets it back.
TEST_F(FlatButtonTest, TheFocusedLookComesAndGoesWithTheFocus) {
  constexpr QRgb kSilver = 0xFFC0C0C0;
  constexpr QRgb kFocused = 0xFF666666;
  SetBackground(*button, QColor::fromRgb(kSilver));
  auto* other = new QWidget(window.get(), Qt::Window);
  struct Step {
    const char* what;
    std::function<void()> act;
    QRgb fill;
  };
  const std::vector<Step> steps = {
      {"focus in", [&] { button->setFocus(); }, kFocused},
      {"another window active",
       [&] {
         other->show();
         other->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(other));
       },
       kSilver},
      {"back to the window",
       [&] {
         window->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
       },
       kFocused},
      {"focus out", [&] { edit->setFocus(); }, kSilver},
  };
  for (const Step& step : steps) {
    step.act();
    Settle();
    EXPECT_EQ(Hex(Shot(*button, 1).pixel(2, 2)), Hex(step.fill)) << step.what;
  }
}

// ---- Assistive technology --------------------------------------------------------------

struct Accessible {
  const char* name;
  bool checkable;
};
void PrintTo(const Accessible& c, std::ostream* os) { *os << c.name; }

class AccessibleButtons : public FlatButtonTest, public testing::WithParamInterface<Accessible> {};

TEST_P(AccessibleButtons, AreAPushButtonNamedByItsCaptionThatPressClicks) {
  button->setCheckable(GetParam().checkable);
  button->setText("Kvadratisk");
  int clicks = 0;
  QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });

  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Button);
  EXPECT_EQ(accessible->text(QAccessible::Name), QString("Kvadratisk"));
  button->setText("Linjär");
  EXPECT_EQ(accessible->text(QAccessible::Name), QString("Linjär"));

  QAccessibleActionInterface* actions = accessible->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks, 1);
  // A checkable one says whether it is checked.
  EXPECT_EQ(accessible->state().checkable, GetParam().checkable);
  EXPECT_EQ(accessible->state().checked, GetParam().checkable);
}

INSTANTIATE_TEST_SUITE_P(Table, AccessibleButtons,
                         testing::Values(Accessible{"Plain", false}, Accessible{"Checkable", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Clicks ------------------------------------------------------------------------------

// A key held down: the press, two repeats, the release.
void Hold(Qt::Key key, const QString& text) {
  QWidget* focused = QApplication::focusWidget();
  QTest::keyPress(focused, key);
  for (int repeat = 0; repeat < 2; ++repeat) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text, true);
    QApplication::sendEvent(focused, &event);
  }
  QTest::keyRelease(focused, key);
}

struct Gesture {
  const char* name;
  bool buttonFocusedFirst;  // otherwise the edit has the focus
  std::function<void(QWidget* button)> perform;
  int clicks;
};
void PrintTo(const Gesture& c, std::ostream* os) { *os << c.name; }

class Gestures : public FlatButtonTest, public testing::WithParamInterface<Gesture> {};

TEST_P(Gestures, ClickAsTheRulesSayAndNeverMoveTheFocus) {
  const Gesture& g = GetParam();
  int clicks = 0;
  QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
  if (g.buttonFocusedFirst) button->setFocus();
  Settle();
  g.perform(button);
  Settle();
  EXPECT_EQ(clicks, g.clicks);
  EXPECT_EQ(button->hasFocus(), g.buttonFocusedFirst);
  EXPECT_EQ(edit->hasFocus(), !g.buttonFocusedFirst);
}

using Perform = std::function<void(QWidget* button)>;

Perform MouseClick(Qt::MouseButton mouseButton) {
  return [mouseButton](QWidget* button) { QTest::mouseClick(button, mouseButton, {}, kInside); };
}

Perform KeyClick(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return [=](QWidget*) { QTest::keyClick(QApplication::focusWidget(), key, modifiers); };
}

INSTANTIATE_TEST_SUITE_P(
    Table, Gestures,
    testing::Values(Gesture{"Click", false, MouseClick(Qt::LeftButton), 1},
                    Gesture{"ClickOnTheFocusedButton", true, MouseClick(Qt::LeftButton), 1},
                    // As the window system delivers it: press, release, double click, release.
                    Gesture{"DoubleClickClicksOnce", false,
                            [](QWidget* button) {
                              QTest::mousePress(button, Qt::LeftButton, {}, kInside);
                              QTest::mouseRelease(button, Qt::LeftButton, {}, kInside);
                              QTest::mouseDClick(button, Qt::LeftButton, {}, kInside);
                              QTest::mouseRelease(button, Qt::LeftButton, {}, kInside);
                            },
                            1},
                    Gesture{"RightButton", false, MouseClick(Qt::RightButton), 0},
                    Gesture{"MiddleButton", false, MouseClick(Qt::MiddleButton), 0},
                    Gesture{"ReleasedOutside", false,
                            [](QWidget* button) {
                              QTest::mousePress(button, Qt::LeftButton, {}, kInside);
                              QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(kW + 20, 16));
                            },
                            0},
                    Gesture{"Space", true, KeyClick(Qt::Key_Space), 1},
                    Gesture{"Return", true, KeyClick(Qt::Key_Return), 1},
                    Gesture{"KeypadEnter", true, KeyClick(Qt::Key_Enter, Qt::KeypadModifier), 1},
                    Gesture{"ShiftReturn", true, KeyClick(Qt::Key_Return, Qt::ShiftModifier), 1},
                    // Clicked on the press, before the release comes.
                    Gesture{"SpacePressedOnly", true,
                            [](QWidget*) { QTest::keyPress(QApplication::focusWidget(), Qt::Key_Space); }, 1},
                    Gesture{"SpaceHeldDown", true, [](QWidget*) { Hold(Qt::Key_Space, " "); }, 3},
                    Gesture{"ReturnHeldDown", true, [](QWidget*) { Hold(Qt::Key_Return, "\r"); }, 3},
                    Gesture{"OtherKey", true, KeyClick(Qt::Key_A), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's key handler sees a key first; one it takes does not click.
TEST_F(FlatButtonTest, AKeyTakenBeforeTheButtonDoesNotClick) {
  struct TakeSpace : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    }
  } takeSpace;
  button->installEventFilter(&takeSpace);
  int clicks = 0;
  QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
  button->setFocus();
  Key(Qt::Key_Space);
  EXPECT_EQ(clicks, 0);
  Key(Qt::Key_Return);
  EXPECT_EQ(clicks, 1);
}

// The window's dispersion pair: two checkable buttons in an exclusive group, one always
// checked; clicking the checked one leaves it checked.
TEST_F(FlatButtonTest, ClicksCheckOneOfAnExclusivePair) {
  auto* other = new FlatButton("other", window.get());
  other->setGeometry(10, 60, kW, kH);
  other->show();
  QButtonGroup pair;
  for (FlatButton* b : std::initializer_list<FlatButton*>{button, other}) {
    b->setCheckable(true);
    pair.addButton(b);
  }
  other->setChecked(true);
  struct Step {
    const char* what;
    QWidget* clicked;
    bool buttonChecked;
  };
  const Step steps[] = {
      {"the unchecked one", button, true},
      {"the checked one again", button, true},
      {"the other", other, false},
  };
  for (const Step& step : steps) {
    QTest::mouseClick(step.clicked, Qt::LeftButton, {}, kInside);
    EXPECT_EQ(button->isChecked(), step.buttonChecked) << step.what;
    EXPECT_EQ(other->isChecked(), !step.buttonChecked) << step.what;
  }
  // The keyboard goes the same way.
  button->setFocus();
  Key(Qt::Key_Space);
  Key(Qt::Key_Space);
  EXPECT_TRUE(button->isChecked());
  EXPECT_FALSE(other->isChecked());
}

// ---- Arrow keys ------------------------------------------------------------------------

class Arrows : public FlatButtonTest {
 protected:
  void SetUp() override {
    FlatButtonTest::SetUp();
    first = new FlatButton("first", window.get());
    review = new QLineEdit("review", window.get());
    last = new FlatButton("last", window.get());
    review->setReadOnly(true);
    review->setFocusPolicy(Qt::ClickFocus);
    for (QWidget* widget : std::initializer_list<QWidget*>{first, review, last}) widget->show();
    for (FlatButton* b : std::initializer_list<FlatButton*>{button, first, last})
      QObject::connect(b, &QAbstractButton::clicked, [this] { ++clicks; });
  }

  // Sets the focus chain; creation order differs from it on purpose.
  static void Chain(const std::vector<QWidget*>& order) {
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  }

  void Press(QWidget* from, Qt::Key key) {
    from->setFocus();
    Settle();
    ASSERT_TRUE(from->hasFocus());
    Key(key);
    Settle();
  }

  FlatButton* first = nullptr;
  QLineEdit* review = nullptr;  // read-only, no tab stop, yet it takes the focus
  FlatButton* last = nullptr;
  int clicks = 0;
};

struct Arrow {
  const char* name;
  int from;  // index into the focus chain below
  Qt::Key key;
  int to;
};
void PrintTo(const Arrow& c, std::ostream* os) { *os << c.name; }

class ArrowsInTheChain : public Arrows, public testing::WithParamInterface<Arrow> {};

// Focus chain: first, review, last, edit, button.
TEST_P(ArrowsInTheChain, MoveTheFocusAlongIt) {
  const std::vector<QWidget*> order = {first, review, last, edit, button};
  Chain(order);
  Press(order[GetParam().from], GetParam().key);
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(order[i]->hasFocus(), static_cast<int>(i) == GetParam().to) << "widget " << i << " of the chain";
  }
  EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ArrowsInTheChain,
                         testing::Values(Arrow{"RightToANonTabStop", 0, Qt::Key_Right, 1},
                                         Arrow{"LeftToANonTabStop", 2, Qt::Key_Left, 1},
                                         Arrow{"DownIntoTheEdit", 2, Qt::Key_Down, 3},
                                         Arrow{"LeftIntoTheEdit", 4, Qt::Key_Left, 3},
                                         Arrow{"DownWrapsPastTheEnd", 4, Qt::Key_Down, 0},
                                         Arrow{"UpWrapsPastTheStart", 0, Qt::Key_Up, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// QAbstractButton would move among the buttons of a group and check the next one, and
// leave only the focused one a Tab stop, as for radio buttons. The dispersion pair is
// such a group: an arrow only moves the focus, and Tab still reaches both.
TEST_F(Arrows, InAnExclusiveGroupMoveTheFocusWithoutChecking) {
  Chain({first, last, review, edit, button});
  QButtonGroup pair;
  for (FlatButton* b : std::initializer_list<FlatButton*>{first, last}) {
    b->setCheckable(true);
    pair.addButton(b);
  }
  first->setChecked(true);
  Press(first, Qt::Key_Right);
  EXPECT_TRUE(last->hasFocus());
  Press(last, Qt::Key_Down);
  EXPECT_TRUE(review->hasFocus());
  Press(first, Qt::Key_Tab);
  EXPECT_TRUE(last->hasFocus());
  Press(last, Qt::Key_Backtab);
  EXPECT_TRUE(first->hasFocus());
  EXPECT_TRUE(first->isChecked());
  EXPECT_FALSE(last->isChecked());
  EXPECT_EQ(clicks, 0);
}

struct Obstacle {
  const char* name;
  // Makes a widget between first and last in the focus chain that the arrows pass over.
  std::function<QWidget*(QWidget* window)> make;
};
void PrintTo(const Obstacle& c, std::ostream* os) { *os << c.name; }

class ArrowsPassOver : public Arrows, public testing::WithParamInterface<Obstacle> {};

TEST_P(ArrowsPassOver, WhatCannotTakeTheFocus) {
  QWidget* obstacle = GetParam().make(window.get());
  Chain({first, obstacle, last, review, edit, button});
  Press(first, Qt::Key_Right);
  EXPECT_TRUE(last->hasFocus());
  Press(last, Qt::Key_Left);
  EXPECT_TRUE(first->hasFocus());
  EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArrowsPassOver,
    testing::Values(Obstacle{"Hidden",
                             [](QWidget* window) {
                               auto* hidden = new FlatButton("hidden", window);
                               hidden->hide();
                               return hidden;
                             }},
                    Obstacle{"Disabled",
                             [](QWidget* window) {
                               auto* disabled = new FlatButton("disabled", window);
                               disabled->setEnabled(false);
                               disabled->show();
                               return disabled;
                             }},
                    Obstacle{"NoFocus",
                             [](QWidget* window) {
                               auto* unfocusable = new FlatButton("no focus", window);
                               unfocusable->setFocusPolicy(Qt::NoFocus);
                               unfocusable->show();
                               return unfocusable;
                             }},
                    // Siblings only: an edit on another panel is not among them.
                    Obstacle{"OnAnotherPanel",
                             [](QWidget* window) -> QWidget* {
                               auto* panel = new QWidget(window);
                               auto* elsewhere = new QLineEdit(panel);
                               panel->show();
                               return elsewhere;
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ondrova
