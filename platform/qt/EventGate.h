#pragma once
// The Qt application object of this layer. Every event passes its notify(), which is
// where input to our controls is held back in busy mode (and replayed afterwards, in
// order) and where key presses meet key preview and focus navigation.

#include <QApplication>

namespace ondrova::platform {

class EventGate : public QApplication {
 public:
  EventGate(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ondrova::platform
