// SPDX-License-Identifier: GPL-3.0-or-later
// While input is held (the frames of a run are computed), paints happen but none of
// our handlers run; what arrived runs afterwards, in order. Esc and a close ask the
// work to stop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/InputHold.h"

namespace ondrova {
namespace {

// A window that logs its close and resizes, with an edit and a button that log theirs.
class LoggingWindow : public QWidget {
 public:
  // The log is held by reference, so the vector passed in must outlive the window; the fixture
  // declares log before window, which meets this.
  explicit LoggingWindow(std::vector<std::string>& log) : log_(log) {}

 protected:
  // Logs "resize" followed by the width, such as "resize320"; SetUp clears the log after show, so
  // the first resize is never seen by a test.
  void resizeEvent(QResizeEvent*) override { log_.push_back("resize" + std::to_string(width())); }

 private:
  std::vector<std::string>& log_;
};

// Each test starts with a shown, active window holding two edits and a button, with the edit
// focused and the log empty; the hold covers this window and the timer.
class InputHoldTest : public testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<LoggingWindow>(log);
    window->resize(320, 240);
    edit = new QLineEdit(window.get());
    edit->setGeometry(10, 10, 100, 24);
    second = new QLineEdit(window.get());
    second->setGeometry(10, 100, 100, 24);
    button = new QPushButton("b", window.get());
    button->setGeometry(10, 50, 80, 30);
    // As the panel's buttons: a click does not take the focus (Qt gives the focus on a
    // press before any event filter sees it).
    button->setFocusPolicy(Qt::TabFocus);
    QObject::connect(edit, &QLineEdit::textChanged, [this] { log.push_back("change:" + edit->text().toStdString()); });
    QObject::connect(button, &QPushButton::clicked, [this] { log.push_back("click"); });
    QObject::connect(&timer, &QTimer::timeout, [this] {
      log.push_back("tick");
      timer.stop();
    });
    hold = std::make_unique<InputHold>(window.get(), &timer);
    // The preview logs "key" followed by the key code, and that entry comes before the edit's own
    // "change:" entry. So a log of "key65", "change:a" shows a key and its effect in order.
    hold->setKeyPreview([this](QKeyEvent* e) { log.push_back("key" + std::to_string(e->key())); });
    window->show();
    window->activateWindow();
    // Key and mouse clicks from QTest need an active window; the ASSERT stops the test here if the
    // window never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    edit->setFocus();
    // This flushes the show, focus and resize events so the clear below starts every test from an
    // empty log.
    QCoreApplication::processEvents();
    log.clear();
  }
  void TearDown() override {
    // The hold was given the window's pointer, so it is destroyed first, while the window still
    // exists.
    hold.reset();
    window.reset();
  }

  // The target is the focus widget at the moment the key is sent. During a hold, focus has not
  // moved yet, so keys typed after a Tab still go to the edit that had focus.
  static void KeyToFocus(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
  static void TypeToFocus(const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); }

  std::vector<std::string> log;
  std::unique_ptr<LoggingWindow> window;
  QLineEdit* edit = nullptr;
  QLineEdit* second = nullptr;
  QPushButton* button = nullptr;
  QTimer timer;
  std::unique_ptr<InputHold> hold;
};

TEST_F(InputHoldTest, KeysTypedMeanwhileAreDeliveredAfterwardsInOrder) {
  {
    InputHold::Scope holding(*hold);
    TypeToFocus("ab");
    KeyToFocus(Qt::Key_Home);
    // Serving events inside the hold must not run any handler: both the log and the text stay
    // empty.
    hold->serveEvents();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(edit->text(), "");
  }
  // The held input is replayed only once the event loop runs again, not while the Scope is being
  // destroyed.
  EXPECT_TRUE(log.empty()) << "nothing runs inside the code that ended the hold";
  QCoreApplication::processEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"key" + std::to_string(Qt::Key_A), "change:a",
                                           "key" + std::to_string(Qt::Key_B), "change:ab",
                                           "key" + std::to_string(Qt::Key_Home)}));
  // The cursor ends at 0 only if Home was delivered after "a" and "b", in the order the keys
  // arrived.
  EXPECT_EQ(edit->cursorPosition(), 0);
}

// Esc or a close asks the held work to stop; the key or the close still waits its turn.
TEST_F(InputHoldTest, EscOrACloseMeanwhileAsksToCancel) {
  struct Case {
    const char* name;
    std::function<void()> act;
    bool cancels;
    std::vector<std::string> afterwards;
  };
  const std::string home = "key" + std::to_string(Qt::Key_Home);
  const std::string esc = "key" + std::to_string(Qt::Key_Escape);
  // The close case expects an empty log, because LoggingWindow logs only resizes; the close shows
  // up only as the window becoming hidden.
  const Case cases[] = {
      {"other keys", [] { TypeToFocus("a"); KeyToFocus(Qt::Key_Home); }, false,
       {"key" + std::to_string(Qt::Key_A), "change:a", home}},
      {"Esc after a key", [] { KeyToFocus(Qt::Key_Home); KeyToFocus(Qt::Key_Escape); }, true, {home, esc}},
      {"closing the window", [this] { window->close(); }, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    {
      InputHold::Scope holding(*hold);
      EXPECT_FALSE(hold->cancelRequested());
      c.act();
      hold->serveEvents();
      EXPECT_EQ(hold->cancelRequested(), c.cancels);
      EXPECT_TRUE(log.empty());
      // A close during the hold must not hide the window yet.
      EXPECT_TRUE(window->isVisible());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(log, c.afterwards);
    // This second Scope lives to the end of the iteration and checks that the cancel flag was
    // cleared.
    InputHold::Scope next(*hold);
    EXPECT_FALSE(hold->cancelRequested()) << "a new hold starts afresh";
  }
  EXPECT_FALSE(window->isVisible());  // the close came in the end
}

TEST_F(InputHoldTest, KeysAfterATabGoToTheNextControl) {
  QWidget::setTabOrder(edit, second);
  {
    InputHold::Scope holding(*hold);
    TypeToFocus("1");
    KeyToFocus(Qt::Key_Tab);
    TypeToFocus("2");
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(edit->text(), "1");
  EXPECT_EQ(second->text(), "2");
}

TEST_F(InputHoldTest, KeysTicksAndClicksWaitAndKeepTheirOrder) {
  // With a 1 ms interval, many periods pass during the sleeps below.
  timer.setInterval(1);
  {
    InputHold::Scope holding(*hold);
    KeyToFocus(Qt::Key_A);
    // The wait below ends as soon as the count of waiting items grows past this value, which means
    // the tick was taken in.
    const size_t waiting = hold->waiting();
    timer.start();
    ASSERT_TRUE(QTest::qWaitFor([&] {
      hold->serveEvents();
      return hold->waiting() > waiting;
    }));
    // Ten 2 ms sleeps cover about twenty periods, yet the expected log holds one "tick". The
    // timeout handler also stops the timer when it runs.
    for (int i = 0; i < 10; ++i) {
      QTest::qSleep(2);
      hold->serveEvents();  // more periods pass: still one tick
    }
    // Clicking at (5, 5) lands inside the 80 x 30 button. Because of TabFocus, the edit keeps the
    // focus.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    hold->serveEvents();
    EXPECT_TRUE(log.empty());
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"key" + std::to_string(Qt::Key_A), "change:a", "tick", "click"}));
}

TEST_F(InputHoldTest, APendingPaintIsServed) {
  int paints = 0;
  class Counter : public QObject {
   public:
    explicit Counter(int& n) : n_(n) {}
    // The filter counts paint events and returns false, so the button still paints.
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++n_;
      return false;
    }
    int& n_;
  } counter(paints);
  button->installEventFilter(&counter);
  button->update();
  InputHold::Scope holding(*hold);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    hold->serveEvents();
    return paints > 0;
  }));
  EXPECT_TRUE(log.empty());
}

TEST_F(InputHoldTest, WorkMeanwhileRunsAfterwardsAndAtOnceOtherwise) {
  {
    InputHold::Scope holding(*hold);
    hold->runOrHold([this] { log.push_back("report"); });
    EXPECT_TRUE(log.empty());
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(log, std::vector<std::string>{"report"});
  // Outside a hold, the work runs at once, before runOrHold returns.
  hold->runOrHold([this] { log.push_back("now"); });
  EXPECT_EQ(log, (std::vector<std::string>{"report", "now"}));
}

TEST_F(InputHoldTest, ClosingTheWindowWaitsToo) {
  {
    InputHold::Scope holding(*hold);
    // This closes through the platform window, as the window manager would, rather than through
    // QWidget::close.
    window->windowHandle()->close();  // as from the window's close box
    hold->serveEvents();
    EXPECT_TRUE(window->isVisible());
  }
  QCoreApplication::processEvents();
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace ondrova
