// TEdit's OnChange: every change, typed or assigned; never for the same text or for
// the text a form is built with.

#include <gtest/gtest.h>

#include <QLineEdit>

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

}  // namespace
}  // namespace ondrova::platform
