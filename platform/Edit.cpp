#include "platform/Edit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/Application.h"
#include "platform/qt/Bridge.h"
#include "platform/qt/QtConvert.h"

namespace ondrova::platform {

namespace {

class EditWidget : public QLineEdit, public ControlLink {
 public:
  explicit EditWidget(TEdit* edit) : edit_(edit) {
    setFrame(false);
    // Where a single-line edit of this platform family draws its text: at the top,
    // so it lines up with a label of the same Top, not centred in the height.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceBaseline();
    connect(this, &QLineEdit::textChanged, [edit] { detail::Bridge::EditTextChanged(edit); });
  }

 protected:
  void changeEvent(QEvent* event) override {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) PlaceBaseline();
  }
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    detail::Bridge::FocusChanged(edit_, true, event->reason());
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    detail::Bridge::FocusChanged(edit_, false, event->reason());
  }
  // A key belongs to the focused control; it never goes on to the parent or the form.
  void keyPressEvent(QKeyEvent* event) override {
    QLineEdit::keyPressEvent(event);
    event->accept();
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    QLineEdit::keyReleaseEvent(event);
    event->accept();
  }

 private:
  // The baseline where a label puts it, the character cell's ascent below the top:
  // QLineEdit keeps its one-pixel margin above Qt's ascent; the top margin makes up
  // the rest.
  void PlaceBaseline() {
    const int top = CellMetricsOf(font()).ascent - fontMetrics().ascent() - 1;
    if (textMargins().top() != top) setTextMargins(0, top, 0, 0);
  }

  TEdit* edit_;
};

QLineEdit* LineEdit(const TEdit* edit) { return static_cast<QLineEdit*>(edit->Handle()); }

}  // namespace

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner, new EditWidget(this)) {
  SetTabStop(true);
  InheritColor(clWindow);
  SetBounds(0, 0, 121, 21);
}

std::string TEdit::Text() const { return FromQString(LineEdit(this)->text()); }

void TEdit::SetText(const std::string& text) {
  const QString value = ToQString(text);
  if (value == LineEdit(this)->text()) return;
  assigning_ = true;
  LineEdit(this)->setText(value);
  assigning_ = false;
}

bool TEdit::ReadOnly() const { return LineEdit(this)->isReadOnly(); }

void TEdit::SetReadOnly(bool value) { LineEdit(this)->setReadOnly(value); }

void detail::Bridge::EditTextChanged(TEdit* edit) {
  if (Application->BuildingForm()) return;
  Application->Dispatch(edit, [edit] { if (edit->OnChange) edit->OnChange(edit); },
                        edit->assigning_ ? TCallTiming::Immediate : TCallTiming::Deferrable);
}

}  // namespace ondrova::platform
