// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The live controls: a compact strip at the top of the run screen (above the packet's
// crest, clear of its centre) with a slider or a stepper for each value a live change
// may set, each with its value and unit, and a line that says why a change was not
// taken. It shows what it is given and reports the user's changes; what a change does
// is the presenter's (LivePresenter).

#include <QWidget>
#include <string>

#include "i18n/Retranslation.h"
#include "model/LiveChange.h"

class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace ondrova {

class LiveControls : public QWidget {
  Q_OBJECT

 public:
  // separator: the decimal separator of the values shown, the user's.
  explicit LiveControls(std::string separator, QWidget* parent = nullptr);

  // Logical pixels.
  static constexpr int kHeight = 86;
  static constexpr int kMaxWidth = 1500;

  struct Scales {
    LiveScale centre, width, constant, waveCount;
  };
  // The values on their scales; nothing is reported for them.
  void showValues(const LiveValues& values, const Scales& scales);
  // What the controls stand at now, and their scales with the positions they stand at.
  const LiveValues& values() const { return values_; }
  Scales scales() const;
  // The one line under the controls (why a change was refused); empty: none.
  void showMessage(const QString& text);
  QString message() const;
  // At the top of the parent, centred, at most kMaxWidth wide.
  void place();
  // Whether the keyboard focus is on one of the controls.
  bool hasFocusWithin() const;
  // The keyboard focus to the first control.
  void focusFirst();

 signals:
  // The user moved a control; values: all of them as they stand now.
  void changed(LiveControl control, const LiveValues& values);
  void closeRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QSlider* addSlider(int column, const char* caption, const char* name, LiveControl control, QLabel*& valueLabel);
  void showValueTexts();
  void report(LiveControl control);

  std::string separator_;
  LiveValues values_;
  Scales scales_;
  QSlider *centre_, *width_, *constant_;
  QLabel *centreValue_, *widthValue_, *constantValue_;
  QSpinBox* waveCount_;
  QComboBox *relation_, *amplitudes_;
  QLabel* message_;
  Retranslation texts_;
};

}  // namespace ondrova
