// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text on exported frames (the information line and the markers' labels) needs Qt's
// fonts, and they need a QGuiApplication. The export runs without one; when its frames
// carry text and none exists, this makes one on the offscreen platform, with the panel's
// face registered, for as long as it lives. No display is needed.

#include <QtGlobal>
#include <memory>

class QGuiApplication;

namespace ondrova {

class OffscreenText {
 public:
  explicit OffscreenText(bool needed);
  ~OffscreenText();
  OffscreenText(const OffscreenText&) = delete;
  OffscreenText& operator=(const OffscreenText&) = delete;

 private:
  std::unique_ptr<QGuiApplication> application_;
  QtMessageHandler previousHandler_ = nullptr;
  bool quieted_ = false;
};

}  // namespace ondrova
