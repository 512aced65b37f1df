// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LiveControls.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>
#include <initializer_list>

#include "app/FlatButton.h"
#include "app/PanelLook.h"
#include "i18n/TranslatedText.h"
#include "model/Quantity.h"
#include "render/Fonts.h"

namespace ondrova {

namespace {

// The strip's own colours: the control bar's dark fill, a lighter edge, and the refusal
// line in amber (its words say what it is; the colour only draws the eye).
const QColor kStripFill{0x20, 0x20, 0x20};
const QColor kStripEdge{0x80, 0x80, 0x80};
const QColor kRefusalText{0xFF, 0xC8, 0x50};

// kPad is both the grid's side margin and the gap that place() leaves between the strip and its
// parent's top and sides; kTop is the grid's top and bottom margin.
constexpr int kPad = 6, kTop = 4;
constexpr int kCaptionPixels = 13;

// The order matters: the combo's index 0 stands for Amplitudes::Equal and index 1 for
// Amplitudes::Gauss, both in the activated handler and in showValues.
constexpr const char* kAmplitudeNames[] = {QT_TRANSLATE_NOOP("ondrova::LiveControls", "Lika"),
                                           QT_TRANSLATE_NOOP("ondrova::LiveControls", "Gauss")};

}  // namespace

// The grid has captions in row 0, controls in row 1 and the refusal line in row 2, which spans all
// seven columns. Columns 0 to 2 hold the sliders, 3 the wave count, 4 the relation, 5 the
// amplitudes and 6 the close button.
LiveControls::LiveControls(std::string separator, QWidget* parent)
    : QWidget(parent), separator_(std::move(separator)) {
  // paintEvent fills the whole rectangle itself, so Qt need not clear the background before each
  // paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setPanelColors(*this, Qt::white);
  setFont(render::panelFont(kCaptionPixels));
  // The child controls share this dark palette: a slightly lighter base and button colour behind
  // white text, so the strip reads as one dark bar.
  QPalette fill = palette();
  fill.setColor(QPalette::Window, kStripFill);
  fill.setColor(QPalette::Base, QColor(0x30, 0x30, 0x30));
  fill.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
  fill.setColor(QPalette::ButtonText, Qt::white);
  fill.setColor(QPalette::Text, Qt::white);
  setPalette(fill);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(kPad, kTop, kPad, kTop);
  grid->setHorizontalSpacing(14);
  grid->setVerticalSpacing(2);

  // The grid must already be this widget's layout, because addSlider finds it through layout().
  centre_ = addSlider(0, QT_TR_NOOP("Bandets mitt k₀"), QT_TR_NOOP("Bandets mitt k₀"), LiveControl::Centre,
                      centreValue_);
  width_ = addSlider(1, QT_TR_NOOP("Bandets bredd"), QT_TR_NOOP("Bandets bredd Max − Min"), LiveControl::Width,
                     widthValue_);
  constant_ = addSlider(2, QT_TR_NOOP("Konstanten c (log)"), QT_TR_NOOP("Konstanten c, logaritmisk"),
                        LiveControl::Constant, constantValue_);

  // Each caption sits in row 0 above its control in row 1; its text is set through texts_, so a
  // language change sets it again.
  const auto caption = [this, grid](int column, const char* text) {
    auto* label = new QLabel(this);
    texts_.add([label, text] { label->setText(tr(text)); });
    grid->addWidget(label, 0, column);
    return label;
  };
  QLabel* waveCaption = caption(3, QT_TR_NOOP("Antal vågor"));
  waveCount_ = new QSpinBox(this);
  waveCount_->setFocusPolicy(Qt::StrongFocus);
  waveCount_->setKeyboardTracking(false);  // a typed number counts once it is whole
  waveCaption->setBuddy(waveCount_);
  grid->addWidget(waveCount_, 1, 3);
  // With keyboard tracking off, this fires for each arrow step and once when typing is finished,
  // not for each digit typed.
  connect(waveCount_, &QSpinBox::valueChanged, this, [this](int n) {
    values_.waveCount = n;
    report(LiveControl::WaveCount);
  });

  QLabel* relationCaption = caption(4, QT_TR_NOOP("Dispersionsrelation"));
  relation_ = new QComboBox(this);
  relationCaption->setBuddy(relation_);
  grid->addWidget(relation_, 1, 4);
  // The activated signal comes only from the user's choices. The retranslation's refill and
  // showValues set the index in code, so they report nothing. The index matches kDispersions
  // because the items are added in that order.
  connect(relation_, &QComboBox::activated, this, [this](int index) {
    values_.relation = kDispersions[static_cast<size_t>(index)].relation;
    showValueTexts();  // the constant's unit follows the relation
    report(LiveControl::Relation);
  });

  QLabel* amplitudesCaption = caption(5, QT_TR_NOOP("Amplituder"));
  amplitudes_ = new QComboBox(this);
  amplitudesCaption->setBuddy(amplitudes_);
  grid->addWidget(amplitudes_, 1, 5);
  connect(amplitudes_, &QComboBox::activated, this, [this](int index) {
    values_.amplitudes = index == 0 ? Amplitudes::Equal : Amplitudes::Gauss;
    report(LiveControl::Amplitudes);
  });

  auto* close = new FlatButton(QStringLiteral("×"), this);
  close->setFixedSize(28, 24);
  close->setFocusPolicy(Qt::NoFocus);  // K closes from the keyboard
  close->setPalette(fill);
  grid->addWidget(close, 1, 6);
  connect(close, &FlatButton::clicked, this, &LiveControls::closeRequested);

  message_ = new QLabel(this);
  // The refusal palette is a copy of the strip's palette; only the text colour changes, to amber.
  QPalette refusal = fill;
  refusal.setColor(QPalette::WindowText, kRefusalText);
  message_->setPalette(refusal);
  grid->addWidget(message_, 2, 0, 1, 7);

  // Refilling the combos empties them first, so their indices are saved and then restored.
  // std::max turns the -1 of a still-empty combo into 0, so the first fill selects the first
  // entry.
  texts_.add([this, waveCaption, close] {
    setAccessibleName(tr("Reglage under körningen"));
    waveCount_->setAccessibleName(tr("Antal vågor"));
    relation_->setAccessibleName(tr("Dispersionsrelation"));
    amplitudes_->setAccessibleName(tr("Amplituder"));
    close->setAccessibleName(tr("Stäng reglagen"));
    close->setToolTip(tr("Stäng reglagen (K)"));
    message_->setAccessibleName(tr("Reglagens meddelande"));
    const int relationIndex = relation_->currentIndex(), amplitudesIndex = amplitudes_->currentIndex();
    relation_->clear();
    for (const Dispersion& d : kDispersions)
      relation_->addItem(QString::fromStdString(translated(userText(d.title))) + QStringLiteral("  ") +
                         QString::fromUtf8(d.formula.data(), static_cast<qsizetype>(d.formula.size())));
    amplitudes_->clear();
    for (const char* name : kAmplitudeNames) amplitudes_->addItem(tr(name));
    relation_->setCurrentIndex(std::max(relationIndex, 0));
    amplitudes_->setCurrentIndex(std::max(amplitudesIndex, 0));
    showValueTexts();
  });
  setTabOrder(centre_, width_);
  setTabOrder(width_, constant_);
  setTabOrder(constant_, waveCount_);
  setTabOrder(waveCount_, relation_);
  setTabOrder(relation_, amplitudes_);
  resize(kMaxWidth, kHeight);
  hide();
  if (parent) parent->installEventFilter(this);  // placed again when the run screen's size changes
  // Each control is filtered so that eventFilter can swallow Home before the control acts on it.
  for (QWidget* control : std::initializer_list<QWidget*>{centre_, width_, constant_, waveCount_, relation_, amplitudes_})
    control->installEventFilter(this);
}

bool LiveControls::eventFilter(QObject* watched, QEvent* event) {
  // A resize of the parent moves the strip back to the top centre.
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  // Home has replayed the run already (the window sees every key first); a control
  // taking it too would jump to its least value and change the packet.
  if (watched != parentWidget() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Home)
    return true;
  return QWidget::eventFilter(watched, event);
}

// A key no control took has had the window's look already (K, Esc, Space...): it stops
// here rather than reach the window a second time, after the focus may have moved there.
void LiveControls::keyPressEvent(QKeyEvent* event) { event->accept(); }

LiveControls::Scales LiveControls::scales() const {
  // The ranges come from the last showValues. The positions are read from the controls, since the
  // user may have moved them since then.
  Scales now = scales_;
  now.centre.position = centre_->value();
  now.width.position = width_->value();
  now.constant.position = constant_->value();
  now.waveCount.position = waveCount_->value();
  return now;
}

QSlider* LiveControls::addSlider(int column, const char* caption, const char* name, LiveControl control,
                                 QLabel*& valueLabel) {
  // The cast relies on the constructor having installed a QGridLayout before any call here.
  auto* grid = static_cast<QGridLayout*>(layout());
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(this);
  auto* value = new QLabel(this);
  valueLabel = value;
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(label);
  row->addStretch(1);
  row->addWidget(value);
  grid->addLayout(row, 0, column);
  auto* slider = new QSlider(Qt::Horizontal, this);
  slider->setFocusPolicy(Qt::StrongFocus);
  slider->setMinimumWidth(150);
  label->setBuddy(slider);
  grid->addWidget(slider, 1, column);
  grid->setColumnStretch(column, 1);
  texts_.add([this, label, slider, value, caption, name] {
    label->setText(tr(caption));
    slider->setAccessibleName(tr(name));
    value->setAccessibleName(tr("%1, värde").arg(tr(name)));
  });
  // A position is turned into a value on the scale from the last showValues. The other LiveControl
  // cases come from the stepper and the combos, not from sliders.
  connect(slider, &QSlider::valueChanged, this, [this, control](int position) {
    switch (control) {
      case LiveControl::Centre:
        values_.centre = scales_.centre.valueAt(position);
        break;
      case LiveControl::Width:
        values_.width = scales_.width.valueAt(position);
        break;
      case LiveControl::Constant:
        values_.constant = scales_.constant.valueAt(position);
        break;
      default:
        break;
    }
    showValueTexts();
    report(control);
  });
  return slider;
}

// Every value is sent, not only the one that moved, so a receiver always gets one complete set.
void LiveControls::report(LiveControl control) { emit changed(control, values_); }

void LiveControls::showValues(const LiveValues& values, const Scales& scales) {
  values_ = values;
  scales_ = scales;
  // Blocking the slider's signals keeps these settings from reaching the valueChanged handler, so
  // nothing is reported. The page step is a tenth of the range but at least 1: a range of 0 to 100
  // gives 10, and 0 to 5 gives 0, which becomes 1.
  const auto set = [](QAbstractSlider& slider, const LiveScale& scale) {
    const QSignalBlocker quiet(&slider);
    slider.setRange(scale.minimum, scale.maximum);
    slider.setValue(scale.position);
    slider.setPageStep(std::max(1, (scale.maximum - scale.minimum) / 10));
  };
  set(*centre_, scales.centre);
  set(*width_, scales.width);
  set(*constant_, scales.constant);
  {
    const QSignalBlocker quiet(waveCount_);
    waveCount_->setRange(scales.waveCount.minimum, scales.waveCount.maximum);
    waveCount_->setValue(scales.waveCount.position);
  }
  {
    const QSignalBlocker quiet(relation_);
    // A relation with no entry in kDispersions leaves the combo at its earlier index.
    for (size_t i = 0; i < kDispersions.size(); ++i)
      if (kDispersions[i].relation == values.relation) relation_->setCurrentIndex(static_cast<int>(i));
  }
  {
    const QSignalBlocker quiet(amplitudes_);
    amplitudes_->setCurrentIndex(values.amplitudes == Amplitudes::Equal ? 0 : 1);
  }
  showValueTexts();
}

// Three significant digits and the unit, as the run's own lines write numbers.
void LiveControls::showValueTexts() {
  // The same text goes to the value label and to the slider's accessible description, so a screen
  // reader hears what the eye sees.
  const auto show = [this](QLabel* label, QSlider* slider, Extended value, Unit unit) {
    const QString text = QString::fromStdString(quantityText(value, unit, separator_));
    label->setText(text);
    slider->setAccessibleDescription(text);
  };
  show(centreValue_, centre_, values_.centre, Unit::PerMetre);
  show(widthValue_, width_, values_.width, Unit::PerMetre);
  // The constant's unit depends on the relation, so a new relation changes this label even when
  // the constant itself is unchanged.
  show(constantValue_, constant_, values_.constant, constantUnitOf(values_.relation));
}

void LiveControls::showMessage(const QString& text) {
  message_->setText(text);
  // The strip's own accessible description carries the refusal as well; an empty text clears both.
  setAccessibleDescription(text);
}

QString LiveControls::message() const { return message_->text(); }

void LiveControls::place() {
  const QWidget* parent = parentWidget();
  if (!parent) return;
  // The width is the parent's width less a kPad on each side, at most kMaxWidth. A parent 800 wide
  // gives 788 at x = 6; a parent 2000 wide gives 1500 at x = (2000 − 1500) / 2 = 250. raise()
  // keeps the strip above its siblings.
  const int width = std::min(parent->width() - 2 * kPad, kMaxWidth);
  setGeometry((parent->width() - width) / 2, kPad, width, kHeight);
  raise();
}

bool LiveControls::hasFocusWithin() const {
  // The focus widget counts when it lies inside the strip, so a focused slider or combo makes this
  // true.
  const QWidget* focus = QApplication::focusWidget();
  return focus && isAncestorOf(focus);
}

// The centre slider is the first control in the tab order set in the constructor.
void LiveControls::focusFirst() { centre_->setFocus(Qt::OtherFocusReason); }

void LiveControls::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The edge rectangle is shrunk by one pixel on its right and bottom, so the one-pixel pen stays
  // inside the widget.
  painter.fillRect(rect(), kStripFill);
  painter.setPen(kStripEdge);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LiveControls::changeEvent(QEvent* event) {
  // A language change sets every text registered with texts_ again, including the refilled combo
  // entries.
  if (event->type() == QEvent::LanguageChange) texts_.apply();
  QWidget::changeEvent(event);
}

}  // namespace ondrova
