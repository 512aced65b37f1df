// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel shown while the frames of a run are computed (or a run is saved): a
// caption, a bar and the keys that work meanwhile, centred on the window's client area.

#include <QProgressBar>
#include <QWidget>

#include "app/PanelLook.h"

namespace ondrova {

class ProgressPanel : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressPanel(QWidget* parent = nullptr);

  // What the panel waits for, which its caption says.
  enum class Work { Computing, Saving };
  void showWork(Work work);
  Work work() const { return work_; }

  // In the middle of the parent's client area, in device pixels as the frames are.
  void centre();
  // Centred, shown over everything and painted at once: the caller holds the UI thread
  // while the work goes on.
  void showCentred();

  PanelLabel* caption() const { return caption_; }
  QProgressBar* bar() const { return bar_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void setTexts();

  Work work_ = Work::Computing;
  PanelLabel* caption_;
  QProgressBar* bar_;
  PanelLabel* keys_;
};

}  // namespace ondrova
