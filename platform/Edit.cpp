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

QLineEdit* LineEdit(const TEdit* edit) { return static_cast<QLineEdit*>(edit->Handle()); }

}  // namespace

// The edit's window: the one way typing and focus reach the edit.
class TEdit::Widget : public QLineEdit, public ControlLink {
 public:
  explicit Widget(TEdit* edit) : edit_(edit) {
    setFrame(false);
    // Where a single-line edit of this platform family draws its text: at the top,
    // so it lines up with a label of the same Top, not centred in the height.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceBaseline();
    connect(this, &QLineEdit::textChanged, [this] { TextChanged(); });
  }

 protected:
  void changeEvent(QEvent* event) override {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) PlaceBaseline();
  }
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    edit_->FocusMoved(true, event->reason());
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    edit_->FocusMoved(false, event->reason());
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
  void TextChanged() {
    if (Application->BuildingForm()) return;
    TEdit* edit = edit_;
    Application->Dispatch(edit, [edit] { if (edit->OnChange) edit->OnChange(edit); },
                          edit->assigning_ ? TCallTiming::Immediate : TCallTiming::Deferrable);
  }

  // The baseline where a label puts it, the character cell's ascent below the top:
  // QLineEdit keeps its one-pixel margin above Qt's ascent; the top margin makes up
  // the rest.
  void PlaceBaseline() {
    const int top = CellMetricsOf(font()).ascent - fontMetrics().ascent() - 1;
    if (textMargins().top() != top) setTextMargins(0, top, 0, 0);
  }

  TEdit* edit_;
};

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner, new Widget(this)) {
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

}  // namespace ondrova::platform
