#pragma once
// Shared pieces of the widget tests: recording error reports, a shown form, and a
// custom control that records what reaches it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/testing/TestInput.h"

namespace ondrova::platform::test {

// Replaces the error handler for the life of the object; the messages are kept.
class ErrorLog {
 public:
  ErrorLog() {
    Application->SetErrorHandler([this](const std::string& message) { messages.push_back(message); });
  }
  std::vector<std::string> messages;
};

// Serves events until done() holds; a fail-safe bound keeps a broken build from
// hanging the run (it is not a timing requirement).
inline bool ServeUntil(const std::function<bool()>& done, bool busy = false) {
  QElapsedTimer guard;
  guard.start();
  while (!done()) {
    if (guard.elapsed() > 5000) return false;
    if (busy) {
      Application->ServeEventsWhileBusy();
    } else {
      Application->ProcessMessages();
    }
    QThread::msleep(1);
  }
  return true;
}

// Serves events for a while, so that queued window-system reports arrive.
inline void Settle() {
  for (int i = 0; i < 20; ++i) {
    Application->ProcessMessages();
    QThread::msleep(2);
  }
}

// A custom control that logs its events as text.
class ProbeControl : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  std::vector<std::string> log;
  int paints = 0;
  std::function<void(ProbeControl&)> onPaint;

 protected:
  void Paint() override {
    ++paints;
    if (onPaint) onPaint(*this);
  }
  void WndProc(TMessage& message) override {
    TCustomControl::WndProc(message);
    if (message.Msg == WM_SETFOCUS) log.push_back(Name() + ":focus");
    if (message.Msg == WM_KILLFOCUS) log.push_back(Name() + ":unfocus");
  }
  void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override {
    TCustomControl::MouseDown(button, shift, x, y);
    log.push_back(Name() + ":down" + std::to_string(button) + ((shift & ssDouble) ? "d" : ""));
  }
  void KeyDown(uint16_t& key, TShiftState shift) override {
    TCustomControl::KeyDown(key, shift);
    log.push_back(Name() + ":key" + std::to_string(key));
  }
  void Click() override {
    TCustomControl::Click();
    log.push_back(Name() + ":click");
  }
  void DblClick() override { log.push_back(Name() + ":dblclick"); }
};

// A shown, active form of 400 x 300 client pixels.
class ShownForm : public testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetClientWidth(400);
    form->SetClientHeight(300);
    ASSERT_TRUE(ui_test::ShowActive(form.get()));
    Application->ProcessMessages();
  }
  void TearDown() override {
    form.reset();
    Application->ProcessMessages();
  }
  template <class T>
  T* Make(TWinControl* parent, const std::string& name, int left, int top, int width, int height) {
    auto* control = new T(form.get());
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
  }
  std::unique_ptr<TForm> form;
};

}  // namespace ondrova::platform::test
