// TEdit's OnChange: every change, typed or assigned; never for the same text or for
// the text a form is built with.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <vector>

#include "WidgetSupport.h"

namespace ondrova::platform {
namespace {

using test::ShownForm;

class EditChanges : public ShownForm {
 protected:
  void SetUp() override {
    ShownForm::SetUp();
    edit = Make<TEdit>(form.get(), "edit", 10, 10, 120, 24);
    edit->OnChange = [this](TObject* sender) {
      EXPECT_EQ(sender, edit);
      texts.push_back(edit->Text());
    };
  }
  TEdit* edit = nullptr;
  std::vector<std::string> texts;  // the text each OnChange saw
};

TEST_F(EditChanges, EveryTypedCharacterIsAChange) {
  edit->SetFocus();
  ui_test::TypeText(edit, "4å");
  EXPECT_EQ(texts, (std::vector<std::string>{"4", "4å"}));
  ui_test::KeyClick(edit, VK_BACK);
  EXPECT_EQ(texts.back(), "4");
  EXPECT_EQ(texts.size(), 3u);
}

TEST_F(EditChanges, AnAssignedTextIsAChangeOnlyWhenItDiffers) {
  edit->SetText("299792458");
  EXPECT_EQ(texts, std::vector<std::string>{"299792458"}) << "raised before the assignment returns";
  edit->SetText("299792458");
  EXPECT_EQ(texts.size(), 1u);
  edit->SetText("");
  EXPECT_EQ(texts.size(), 2u);
}

TEST_F(EditChanges, AReadOnlyEditTakesNoTyping) {
  edit->SetReadOnly(true);
  edit->SetFocus();
  ui_test::TypeText(edit, "12");
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(edit->Text(), "");
}

// A form whose constructor fills its edit and wires OnChange first.
class FormWithEdit : public TForm {
 public:
  explicit FormWithEdit(TComponent* owner) : TForm(owner) {
    edit = new TEdit(this);
    edit->SetParent(this);
    edit->OnChange = [this](TObject*) { ++changes; };
    edit->SetText("6");
    SetClientWidth(300);  // no resize event while being built either
    OnResize = [this](TObject*) { ++resizes; };
    OnCreate = [this](TObject*) { createdWithText = edit->Text(); };
  }
  TEdit* edit;
  int changes = 0;
  int resizes = 0;
  std::string createdWithText;
};

TEST(EditBuiltWithAForm, TheInitialTextRaisesNoChangeButLaterOnesDo) {
  FormWithEdit* form = nullptr;
  Application->CreateForm(form);
  EXPECT_EQ(form->createdWithText, "6");
  EXPECT_EQ(form->changes, 0);
  form->edit->SetText("7");
  EXPECT_EQ(form->changes, 1);
  delete form;
}

TEST_F(ShownForm, EditsKeepTheirTextAndColours) {
  auto* edit = Make<TEdit>(form.get(), "edit", 10, 10, 120, 24);
  edit->SetColor(clBlack);
  edit->Font()->SetColor(clWhite);
  edit->SetText("Vågtal");
  EXPECT_EQ(edit->Text(), "Vågtal");
  Application->ProcessMessages();
  const QImage shown = edit->Handle()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(shown.width() - 2, shown.height() - 2), QColor(Qt::black));
  EXPECT_FALSE(static_cast<QLineEdit*>(edit->Handle())->hasFrame());
}

// The rows of a control's area that hold ink (not black), in form coordinates.
std::vector<int> InkRows(TCustomForm* form, TControl* control) {
  std::vector<int> rows;
  for (int y = control->Top(); y < control->Top() + control->Height(); ++y)
    for (int x = control->Left(); x < control->Left() + control->Width(); ++x)
      if (ui_test::WindowPixel(form, x, y) != clBlack) {
        rows.push_back(y);
        break;
      }
  return rows;
}

// An edit's text stands where a label of the same Top, font and text puts it, not
// centred in the edit's height.
TEST_F(ShownForm, EditTextStandsAtTheHeightOfALabel) {
  for (const int height : {13, 16}) {
    SCOPED_TRACE("font height " + std::to_string(height));
    auto* label = Make<TLabel>(form.get(), "label", 10, 10, 180, 24);
    auto* edit = Make<TEdit>(form.get(), "edit", 200, 10, 180, 24);
    for (TControl* control : {static_cast<TControl*>(label), static_cast<TControl*>(edit)}) {
      control->SetColor(clBlack);
      control->Font()->SetName("Tahoma");
      control->Font()->SetHeight(height);
      control->Font()->SetColor(clWhite);
    }
    label->SetCaption("Periodtid 0,174533");
    edit->SetText("Periodtid 0,174533");
    Application->ProcessMessages();
    const std::vector<int> rows = InkRows(form.get(), label);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(InkRows(form.get(), edit), rows);
    delete label;
    delete edit;
  }
}

}  // namespace
}  // namespace ondrova::platform
