// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter panel as it is designed: every control with its place, text, tab order
// and accessible name. Places are for 96 pixels per inch.

#include "app/ParameterPanel.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <initializer_list>

#include "app/FlatButton.h"
#include "app/LatchedGroup.h"
#include "app/PanelLook.h"
#include "i18n/TranslatedText.h"
#include "model/NumberText.h"

namespace ondrova {

namespace {

// The right-hand column: the review's title, its labels and those of the rows above and
// under it, and the graph, from kLabelColumnLeft; a field of the review and a button of
// a latched pair, kFieldSize, in the Min or the Max column.
enum ReviewColumn { kMin, kMax };
constexpr int kLabelColumnLeft = 728, kMinColumnLeft = 880, kMaxColumnLeft = 1000;
constexpr int columnLeft(ReviewColumn column) { return column == kMin ? kMinColumnLeft : kMaxColumnLeft; }
constexpr QSize kFieldSize{105, 24};

// The review: six rows, each a gray label with a Min field and a Max field.
struct ReviewRow {
  const char* label;  // also part of its fields' accessible names; translated where shown
  int top;
};
constexpr std::array<ReviewRow, 6> kReviewRows = {{
    {QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Periodtid:"), 128},
    {QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Frekvens:"), 160},
    {QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Vinkelfrekvens:"), 192},
    {QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Våglängd:"), 224},
    {QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Inverterad våglängd:"), 256},
    {QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Vågtal:"), 288},
}};

struct ReviewField {
  size_t row;  // in kReviewRows
  ReviewColumn column;
  size_t reviewIndex() const { return 2 * row + column; }  // its place in the update's review
};
// In tab order, after the controls of the left column.
constexpr std::array<ReviewField, 12> kReviewTabOrder = {{
    {0, kMin}, {0, kMax}, {1, kMax}, {1, kMin}, {2, kMax}, {2, kMin},
    {3, kMin}, {3, kMax}, {4, kMax}, {4, kMin}, {5, kMax}, {5, kMin},
}};

// The six inputs: white 16 on black.
struct Input {
  ParameterIndex text;
  QRect bounds;
  const char* name;
};
constexpr std::array<Input, kParameterCount> kInputs = {{
    {kMinText, {264, 168, 121, 24}, QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Vågtal: Min")},
    {kMaxText, {392, 168, 121, 24}, QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Vågtal: Max")},
    {proportionalityText, {328, 328, 161, 24},
     QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Proportionalitetskonstant:")},
    {waveCountText, {328, 440, 161, 24}, QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Antal vågor:")},
    {durationText, {328, 472, 161, 24}, QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Längd [s]:")},
    {frameRateText, {328, 504, 161, 24}, QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Upplösning [1/s]:")},
}};

// The dispersion relations, one latched button each in a row under their label.
// The last two narrower, to keep clear of the review column.
// Each gives the constant c its unit, shown beside its edit: ω in 1/s, k in 1/m.
struct DispersionChoice {
  DispersionRelation relation;
  int left;
  const char* caption;
  const char* constantUnit;  // the same in every language
  int width = 129;
};
constexpr DispersionChoice kDispersionChoices[] = {
    {DispersionRelation::Linear, 160, QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Linjär"), "m/s"},
    {DispersionRelation::Quadratic, 304, QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Kvadratisk"), "m²/s"},
    {DispersionRelation::DeepWater, 448, QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Djupt vatten"), "m/s²", 113},
    {DispersionRelation::Capillary, 576, QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Kapillär"), "m³/s²", 113},
};
// The unit stands right of the constant's edit, on its baseline.
constexpr int kUnitGap = 8;
// The relations that follow the others in the Tab order, after every other control.
constexpr bool comesLastInTabOrder(DispersionRelation relation) {
  return relation == DispersionRelation::DeepWater || relation == DispersionRelation::Capillary;
}
constexpr DispersionRelation kInitialDispersion = DispersionRelation::Quadratic;

// The presets of the proportionality constant, written with a decimal comma; an edit
// gets them with the user's separator, which is what it reads.
struct Preset {
  int left;
  const char* caption;
  const char* value;
};
constexpr Preset kPresets[] = {
    {160, "1", "1"},
    {304, "3E8", "299792458"},
    {448, "5,788E-5", "5,78838175239E-5"},
};

// Worked examples: every text and the relation of a run that shows its physics on a
// 1920 x 1080 screen (the README gives the reasons). Texts with a decimal comma, put
// to the user's separator when set.
struct Example {
  int left;
  const char* caption;
  DispersionRelation relation;
  ParameterTexts texts;
};
const Example kExamples[] = {
    {184, QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Ljus i vakuum"), DispersionRelation::Linear,
     {"1,1E7", "1,25E7", "299792458", "50", "8E-14", "3E15"}},
    {304, QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Elektron"), DispersionRelation::Quadratic,
     {"1E9", "1,5E9", "5,78838175239E-5", "80", "3E-12", "1E14"}},
    {424, QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Havsvågor"), DispersionRelation::DeepWater,
     {"0,09", "0,13", "9,81", "80", "640", "0,5"}},
    {544, QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Kapillärvågor"), DispersionRelation::Capillary,
     {"3000", "3600", "7,29E-5", "50", "0,24", "1000"}},
};

constexpr const char* kCreditText =
    QT_TRANSLATE_NOOP("ondrova::ParameterPanel", "Ondrova 1.0: vågpaket i rörelse");
// Where the credit line stands at the design size; it keeps its distance to the corner.
constexpr QPoint kCreditPlace{904, 576};

// --- marks of bad input
// Named by their dark theme's values (render/Theme.h), shown in the theme's own.
const QColor kMarkRed = QColor::fromRgb(render::kDarkColours.markRed);
const QColor kStaleReview = QColor::fromRgb(render::kDarkColours.staleReview);  // dimmer than kReviewGray
constexpr int kNoteTop = 592;  // under the start button

// A red frame around an edit whose text is not taken, drawn around it, never over it.
class TextMark : public QWidget {
 public:
  explicit TextMark(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QColor red = themedInk(kMarkRed);
    painter.fillRect(QRect(0, 0, width(), 2), red);
    painter.fillRect(QRect(0, height() - 2, width(), 2), red);
    painter.fillRect(QRect(0, 0, 2, height()), red);
    painter.fillRect(QRect(width() - 2, 0, 2, height()), red);
  }
};

// The texts a run refuses unless above zero.
bool mustBePositive(ParameterIndex index) {
  return index == waveCountText || index == durationText || index == frameRateText;
}
// ---

// One list of controls from its parts, in order.
std::vector<QWidget*> joined(std::initializer_list<std::vector<QWidget*>> parts) {
  std::vector<QWidget*> list;
  for (const std::vector<QWidget*>& part : parts) list.insert(list.end(), part.begin(), part.end());
  return list;
}

}  // namespace

// A button whose caption is translated, unless it is a number.
FlatButton* ParameterPanel::makeButton(int left, int top, const char* caption, bool translated) {
  auto* button = new FlatButton(QString::fromUtf8(caption), this);
  button->setGeometry(left, top, 129, 33);
  if (translated) texts_.add([button, caption] { button->setText(tr(caption)); });
  return button;
}

// A button of a latched pair, the size of a review field.
FlatButton* ParameterPanel::makePairButton(int left, int top, const char* caption, bool translated) {
  FlatButton* button = makeButton(left, top, caption, translated);
  button->resize(kFieldSize);
  return button;
}

// A label whose text is translated; gray ones are the review's size.
PanelLabel* ParameterPanel::addLabel(int left, int top, const char* text, int pixelSize, const QColor& color,
                                     bool bold) {
  PanelLabel* label = makeLabel(this, left, top, QString(), pixelSize, color, bold);
  texts_.add([label, text] { label->setCaption(tr(text)); });
  return label;
}

ParameterPanel::ParameterPanel(std::string separator, QWidget* parent)
    : QWidget(parent), separator_(std::move(separator)) {
  setMinimumSize(kDesignSize);
  setAutoFillBackground(true);
  QWidget* p = this;
  addLabel(112, 64, QT_TR_NOOP("Ange simulationens parametrar."), 16, Qt::white, true);
  addLabel(264, 128, QT_TR_NOOP("Min"), 16, Qt::white);
  addLabel(392, 128, QT_TR_NOOP("Max"), 16, Qt::white);
  addLabel(112, 168, QT_TR_NOOP("Vågtal:"), 16, Qt::white);
  addLabel(112, 224, QT_TR_NOOP("Dispersionsrelation:"), 16, Qt::white);
  addLabel(112, 328, QT_TR_NOOP("Proportionalitetskonstant:"), 16, Qt::white);
  addLabel(112, 440, QT_TR_NOOP("Antal vågor:"), 16, Qt::white);
  addLabel(112, 472, QT_TR_NOOP("Längd [s]:"), 16, Qt::white);
  addLabel(112, 504, QT_TR_NOOP("Upplösning [1/s]:"), 16, Qt::white);
  addLabel(kLabelColumnLeft, 64, QT_TR_NOOP("Parametergranskning:"), 16, Qt::white);
  addLabel(kMinColumnLeft, 104, QT_TR_NOOP("Min"), 13, kReviewGray);
  addLabel(kMaxColumnLeft, 104, QT_TR_NOOP("Max"), 13, kReviewGray);
  for (const ReviewRow& row : kReviewRows) addLabel(kLabelColumnLeft, row.top, row.label, 13, kReviewGray);
  creditLabel_ = addLabel(kCreditPlace.x(), kCreditPlace.y(), kCreditText, 13, kReviewGray);

  edits_.resize(kParameterCount);
  for (const Input& input : kInputs) {
    QLineEdit* edit =
        makeEdit(p, input.bounds, QString::fromStdString(kInitialParameterTexts[input.text]), 16, Qt::white);
    texts_.add([edit, &input] { edit->setAccessibleName(tr(input.name)); });
    edits_[input.text] = edit;
  }

  // The review: gray 13 on black, read-only; a click gives it the focus, Tab passes it by.
  review_.resize(kReviewTabOrder.size());
  std::vector<QWidget*> reviewInTabOrder;
  for (const ReviewField field : kReviewTabOrder) {
    const ReviewRow& row = kReviewRows[field.row];
    QLineEdit* edit = makeEdit(p, {QPoint(columnLeft(field.column), row.top), kFieldSize}, "0", 13, kReviewGray);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    texts_.add([edit, &row, min = field.column == kMin] {
      edit->setAccessibleName(tr("Parametergranskning, %1 %2").arg(tr(row.label), min ? tr("Min") : tr("Max")));
    });
    review_[field.reviewIndex()] = edit;
    reviewInTabOrder.push_back(edit);
  }

  std::vector<QWidget*> firstRelations, lastRelations;
  for (const DispersionChoice& choice : kDispersionChoices) {
    FlatButton* button = makeButton(choice.left, 256, choice.caption);
    button->resize(choice.width, button->height());
    dispersionGroup_.add(button, choice.relation);
    connect(button, &FlatButton::clicked, this, [this, relation = choice.relation] {
      dispersionGroup_.check(relation);
      checkText(proportionalityText);  // a constant may have a meaning under one relation only
      showConstantUnit();
      showChosenExample();
      emit parametersEdited();
    });
    (comesLastInTabOrder(choice.relation) ? lastRelations : firstRelations).push_back(button);
  }
  dispersionGroup_.check(kInitialDispersion);
  const QRect constantBounds = kInputs[proportionalityText].bounds;
  constantUnit_ = makeLabel(p, constantBounds.right() + 1 + kUnitGap, constantBounds.top(), "", 16, Qt::white);
  showConstantUnit();
  std::vector<QWidget*> presets;
  for (const Preset& preset : kPresets) {
    FlatButton* button = makeButton(preset.left, 368, preset.caption, false);
    connect(button, &FlatButton::clicked, this,
            [this, value = preset.value] {
              edits_[proportionalityText]->setText(
                  QString::fromUtf8(value).replace(QLatin1Char(','), QString::fromStdString(separator_)));
            });
    presets.push_back(button);
  }
  FlatButton* startButton = makeButton(112, 552, QT_TR_NOOP("Påbörja simulation"));
  FlatButton* exitButton = makeButton(256, 552, QT_TR_NOOP("Avsluta"));
  connect(startButton, &FlatButton::clicked, this, &ParameterPanel::startRequested);
  connect(exitButton, &FlatButton::clicked, this, &ParameterPanel::exitRequested);

  const std::vector<QWidget*> teachingChoices = buildTeachingChoices();
  const std::vector<QWidget*> runChoices = buildRunChoices();
  const std::vector<QWidget*> spectrumRows = buildSpectrumRows();
  const std::vector<QWidget*> examples = buildExamples();
  const std::vector<QWidget*> languages = buildLanguageChoice();
  const std::vector<QWidget*> runLook = buildRunLookChoices();

  // The Tab order, in one list: the left column from the top, then the review (which
  // Tab passes by, but the arrow keys on a button reach), the pairs under it, and last
  // the two relations that keep clear of the review, the examples and the language.
  const std::vector<QWidget*> order =
      joined({{edits_[kMinText], edits_[kMaxText]}, firstRelations, {edits_[proportionalityText]}, presets,
              {edits_[waveCountText], edits_[durationText], edits_[frameRateText], startButton, exitButton},
              reviewInTabOrder, teachingChoices, runChoices, spectrumRows, lastRelations, examples, languages, runLook});
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  // --- marks of bad input
  textMarks_.resize(kParameterCount);
  for (const Input& input : kInputs) {
    auto* mark = new TextMark(this);
    mark->setGeometry(input.bounds.adjusted(-3, -3, 3, 3));
    mark->hide();
    textMarks_[input.text] = mark;
  }
  reviewCurrent_.assign(review_.size(), true);
  runNote_ = makeLabel(p, 112, kNoteTop, "", 13, kMarkRed);
  texts_.add([this] { runNote_->setAccessibleName(tr("Anmärkning")); });
  runNote_->hide();
  // ---

  // Typed or set, never while the panel is built; an example's texts count as one edit.
  for (const Input& input : kInputs) {
    connect(edits_[input.text], &QLineEdit::textChanged, this, [this, index = input.text] {
      checkText(index);
      if (settingExample_) return;
      showChosenExample();
      emit parametersEdited();
    });
  }
}

// The worked examples, a row of buttons under the presets; returns them in Tab order.
std::vector<QWidget*> ParameterPanel::buildExamples() {
  addLabel(112, 408, QT_TR_NOOP("Exempel:"), 13, kReviewGray);
  std::vector<QWidget*> buttons;
  for (const Example& example : kExamples) {
    FlatButton* button = makeButton(example.left, 408, example.caption);
    button->resize(113, 24);
    texts_.add([button] { button->setAccessibleName(tr("Exempel: %1").arg(button->text())); });
    examplesGroup_.add(button, static_cast<int>(&example - kExamples));
    connect(button, &FlatButton::clicked, this, [this, &example] { applyExample(example.relation, example.texts); });
    buttons.push_back(button);
  }
  showChosenExample();
  return buttons;
}

void ParameterPanel::showConstantUnit() {
  const std::optional<DispersionRelation> relation = dispersion();
  QString unit;
  for (const DispersionChoice& choice : kDispersionChoices)
    if (relation == choice.relation) unit = QString::fromUtf8(choice.constantUnit);
  constantUnit_->setCaption(unit);
  constantUnit_->setVisible(!unit.isEmpty());
  showComparisonNote();
}

// An example stays latched while every text and the relation are its own; a change
// away from it unlatches it.
void ParameterPanel::showChosenExample() {
  const ParameterTexts typed = texts();
  const std::optional<DispersionRelation> relation = dispersion();
  int chosen = -1;  // none
  for (const Example& example : kExamples) {
    bool same = relation == example.relation;
    for (size_t i = 0; same && i < typed.size(); ++i)
      same = typed[i] == QString::fromUtf8(example.texts[i])
                             .replace(QLatin1Char(','), QString::fromStdString(separator_))
                             .toStdString();
    if (same) chosen = static_cast<int>(&example - kExamples);
  }
  examplesGroup_.check(chosen);
}

// As if the texts were typed and the relation's button pressed, with one update at the
// end rather than one for every text on the way, whose mixtures of old and new texts
// could raise errors of their own.
void ParameterPanel::applyExample(DispersionRelation relation, const ParameterTexts& texts) {
  settingExample_ = true;
  for (size_t i = 0; i < texts.size(); ++i) {
    QString text = QString::fromUtf8(texts[i]);
    text.replace(QLatin1Char(','), QString::fromStdString(separator_));
    edits_[i]->setText(text);
  }
  settingExample_ = false;
  dispersionGroup_.check(relation);
  checkText(proportionalityText);
  showConstantUnit();
  showChosenExample();
  emit parametersEdited();
}

void ParameterPanel::showRun(DispersionRelation relation, const ParameterTexts& texts, Amplitudes amplitudes) {
  amplitudesGroup_.check(amplitudes);
  // applyExample puts a ',' to the user's separator.
  ParameterTexts commaTexts = texts;
  for (std::string& text : commaTexts) std::replace(text.begin(), text.end(), '.', ',');
  applyExample(relation, commaTexts);
}

// --- marks of bad input
// What keeps a text from being taken, as its tooltip says it.
QString ParameterPanel::textProblem(ParameterIndex index) const {
  const std::string text = edits_[index]->text().toStdString();
  const std::optional<Extended> value = parseParameter(text, separator_);
  if (value && index == proportionalityText) {
    // As the start refuses it; with a middle wave number that is not 0, only the
    // constant is asked.
    if (const std::optional<DispersionRelation> relation = dispersion())
      if (const std::optional<UserText> reason = undefinedRelationText(dispersionOf(*relation), *value, 1, 1))
        return QString::fromStdString(translated(*reason));
  }
  if (value) return mustBePositive(index) && !(*value > 0) ? tr("måste vara större än 0") : QString();
  if (isSkippedText(text)) return tr("inte ett tal");
  const std::string other = separator_ == "," ? "." : ",";
  if (parseParameter(text, other)) return tr("decimaltecknet är '%1'").arg(QString::fromStdString(separator_));
  return tr("inte ett tal");
}

void ParameterPanel::checkText(ParameterIndex index) {
  const QString problem = textProblem(index);
  textMarks_[index]->setVisible(!problem.isEmpty());
  edits_[index]->setToolTip(problem);
  writeRunNotes();  // the reason stands under the start button too
}

// An edit's name as a message begins with it: without the label's colon.
QString ParameterPanel::editName(ParameterIndex index) const {
  QString name = edits_[index]->accessibleName();
  if (name.endsWith(QLatin1Char(':'))) name.chop(1);
  return name;
}

// A text in a red frame that a run would not take: the update could not read it, or
// it skips the whole update, so the run would take what stood there before. The red
// texts that are read (a count below 1, a negative constant) go to the start, whose
// own refusals and errors name them.
QString ParameterPanel::startRefusal() const {
  for (const Input& input : kInputs) {
    const QString problem = textProblem(input.text);
    const std::string text = edits_[input.text]->text().toStdString();
    if (problem.isEmpty() || (parseParameter(text, separator_) && !isSkippedText(text))) continue;
    return tr("%1: %2. Körningen startar först när texten i den röda ramen är ett tal")
        .arg(editName(input.text), problem);
  }
  return {};
}

bool ParameterPanel::reviewCurrent(size_t i) const { return i < reviewCurrent_.size() && reviewCurrent_[i]; }

void ParameterPanel::showRunNotes(std::vector<UserText> notes) {
  runNotes_ = std::move(notes);
  writeRunNotes();
}

void ParameterPanel::writeRunNotes() {
  QString text;
  const auto add = [&text](const QString& line) { text += (text.isEmpty() ? "" : "  ") + line; };
  // What keeps a text in a red frame from being taken, then the notes on the run.
  for (const Input& input : kInputs)
    if (textMarks_[input.text]->isVisibleTo(this))
      add(tr("%1: %2").arg(editName(input.text), edits_[input.text]->toolTip()));
  for (const UserText& note : runNotes_) add(QString::fromStdString(translated(note)));
  // One line on the panel, cut short where it would leave it; a screen reader reads
  // all of it as the description of the label whose name says what it is.
  const int room = kDesignSize.width() - 2 * runNote_->x();
  runNote_->setCaption(QFontMetrics(runNote_->font()).elidedText(text, Qt::ElideRight, room));
  runNote_->setAccessibleDescription(text);
  runNote_->setVisible(!text.isEmpty());
}
// ---

// The teaching views' choices in the empty area under the review, each row a gray
// label with a latched pair in the review's Min and Max columns; after the review in
// the Tab order, so Tab from "Avsluta" reaches them. The window checks what is chosen.
std::vector<QWidget*> ParameterPanel::buildTeachingChoices() {
  addLabel(kLabelColumnLeft, 328, QT_TR_NOOP("Visa:"), 13, kReviewGray);
  addLabel(kLabelColumnLeft, 356, QT_TR_NOOP("Markörer:"), 13, kReviewGray);
  // Named with their row: a caption alone does not say what it chooses.
  const auto makeChoice = [this](ReviewColumn column, int top, const char* caption, const char* name) {
    FlatButton* button = makePairButton(columnLeft(column), top, caption);
    texts_.add([button, name] { button->setAccessibleName(tr(name)); });
    return button;
  };
  FlatButton* modulus = makeChoice(kMin, 328, "|ψ|²", QT_TR_NOOP("Visa: |ψ|²"));
  FlatButton* real = makeChoice(kMax, 328, QT_TR_NOOP("Realdel"), QT_TR_NOOP("Visa: Realdel"));
  FlatButton* off = makeChoice(kMin, 356, QT_TR_NOOP("Av"), QT_TR_NOOP("Markörer: Av"));
  FlatButton* on = makeChoice(kMax, 356, QT_TR_NOOP("På"), QT_TR_NOOP("Markörer: På"));
  viewGroup_.add(modulus, WaveView::Modulus);
  viewGroup_.add(real, WaveView::RealPart);
  markersGroup_.add(off, false);
  markersGroup_.add(on, true);
  connect(modulus, &FlatButton::clicked, this, [this] { emit viewChosen(WaveView::Modulus); });
  connect(real, &FlatButton::clicked, this, [this] { emit viewChosen(WaveView::RealPart); });
  connect(off, &FlatButton::clicked, this, [this] { emit markersChosen(false); });
  connect(on, &FlatButton::clicked, this, [this] { emit markersChosen(true); });
  showTeachingChoices(WaveView::Modulus, false);
  return {modulus, real, off, on};
}

// Under the review: the choice of amplitudes, a latched pair in the review's Min and
// Max columns, and the dispersion graph. Tab reaches the pair after the teaching pairs.
std::vector<QWidget*> ParameterPanel::buildSpectrumRows() {
  addLabel(kLabelColumnLeft, 384, QT_TR_NOOP("Amplituder:"), 13, kReviewGray);
  FlatButton* equal = makePairButton(kMinColumnLeft, 384, QT_TR_NOOP("Lika"));
  FlatButton* gauss = makePairButton(kMaxColumnLeft, 384, QT_TR_NOOP("Gauss"));
  amplitudesGroup_.add(equal, Amplitudes::Equal);
  amplitudesGroup_.add(gauss, Amplitudes::Gauss);
  for (FlatButton* button : {equal, gauss})
    texts_.add([button] { button->setAccessibleName(tr("Amplituder: %1").arg(button->text())); });
  const auto choose = [this](Amplitudes amplitudes) {
    amplitudesGroup_.check(amplitudes);
    drawGraph();  // the bars; the review does not depend on the amplitudes
  };
  connect(equal, &FlatButton::clicked, this, [choose] { choose(Amplitudes::Equal); });
  connect(gauss, &FlatButton::clicked, this, [choose] { choose(Amplitudes::Gauss); });
  amplitudesGroup_.check(Amplitudes::Equal);
  dispersionGraph_ = new DispersionGraph(this);
  dispersionGraph_->move(kLabelColumnLeft, 414);
  return {equal, gauss};
}

ParameterTexts ParameterPanel::texts() const {
  ParameterTexts texts;
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = edits_[i]->text().toStdString();
  return texts;
}

std::optional<DispersionRelation> ParameterPanel::dispersion() const { return dispersionGroup_.checked(); }

Amplitudes ParameterPanel::amplitudes() const { return amplitudesGroup_.checked().value_or(Amplitudes::Equal); }

void ParameterPanel::showReview(const std::vector<std::string>& review) {
  for (size_t row = 0; row < review.size() && row < review_.size(); ++row)
    review_[row]->setText(QString::fromStdString(review[row]));
  // The fields the update did not write no longer match the texts: dimmed.
  for (size_t row = 0; row < review_.size(); ++row) {
    const bool current = row < review.size();
    if (current == reviewCurrent_[row]) continue;
    reviewCurrent_[row] = current;
    setPanelColors(*review_[row], current ? kReviewGray : kStaleReview);
  }
}

void ParameterPanel::showGraph(std::optional<render::GraphParameters> parameters) {
  graphParameters_ = parameters;
  drawGraph();
}

void ParameterPanel::drawGraph() {
  if (!graphParameters_) return dispersionGraph_->showEmpty(whyNoGraph());
  render::GraphParameters p = *graphParameters_;
  p.amplitudes = amplitudes();
  dispersionGraph_->showParameters(p, separator_);
}

// Why the texts give no graph, in one line: the first text in a red frame, a relation
// without meaning at Min and Max, else the review that could not be completed.
QString ParameterPanel::whyNoGraph() const {
  for (const Input& input : kInputs)
    if (!edits_[input.text]->toolTip().isEmpty()) return tr("%1: %2").arg(editName(input.text), edits_[input.text]->toolTip());
  const std::optional<Extended> kMin = parseParameter(edits_[kMinText]->text().toStdString(), separator_);
  const std::optional<Extended> kMax = parseParameter(edits_[kMaxText]->text().toStdString(), separator_);
  const std::optional<Extended> prop = parseParameter(edits_[proportionalityText]->text().toStdString(), separator_);
  const std::optional<DispersionRelation> relation = dispersion();
  if (kMin && kMax && prop && relation)
    if (const std::optional<UserText> reason = undefinedRelationText(dispersionOf(*relation), *prop, *kMin, *kMax))
      return QString::fromStdString(translated(*reason));
  return tr("granskningen kan inte göras färdig med dessa texter");
}

// The views of a run beside the teaching views: right of the edits of the run's length,
// each a gray label over a latched pair; after the teaching pairs in the Tab order.
std::vector<QWidget*> ParameterPanel::buildRunChoices() {
  // One row under the start button, the only room left in the panel's design size.
  constexpr int kTop = 592, kViewLeft = 112, kComparisonLeft = 380, kLabelRoom = 38, kComparisonLabelRoom = 70;
  constexpr int kStep = kFieldSize.width() + 4;
  addLabel(kViewLeft, kTop, QT_TR_NOOP("Vy:"), 13, kReviewGray);
  addLabel(kComparisonLeft, kTop, QT_TR_NOOP("Jämför:"), 13, kReviewGray);
  const auto makeChoice = [this](int left, int top, const char* caption, const char* name) {
    FlatButton* button = makePairButton(left, top, caption);
    texts_.add([button, name] { button->setAccessibleName(tr(name)); });
    return button;
  };
  FlatButton* travelling =
      makeChoice(kViewLeft + kLabelRoom, kTop, QT_TR_NOOP("Följer gruppen"), QT_TR_NOOP("Vy: Följer gruppen"));
  FlatButton* still =
      makeChoice(kViewLeft + kLabelRoom + kStep, kTop, QT_TR_NOOP("Står still"), QT_TR_NOOP("Vy: Står still"));
  FlatButton* off = makeChoice(kComparisonLeft + kComparisonLabelRoom, kTop, QT_TR_NOOP("Av"), QT_TR_NOOP("Jämför: Av"));
  nondispersiveButton_ = makeChoice(kComparisonLeft + kComparisonLabelRoom + kStep, kTop, QT_TR_NOOP("Utan dispersion"),
                                    QT_TR_NOOP("Jämför: Utan dispersion"));
  frameGroup_.add(travelling, ViewFrame::Comoving);
  frameGroup_.add(still, ViewFrame::Lab);
  comparisonGroup_.add(off, Comparison::None);
  comparisonGroup_.add(nondispersiveButton_, Comparison::Nondispersive);
  connect(travelling, &FlatButton::clicked, this, [this] { emit frameChosen(ViewFrame::Comoving); });
  connect(still, &FlatButton::clicked, this, [this] { emit frameChosen(ViewFrame::Lab); });
  connect(off, &FlatButton::clicked, this, [this] { emit comparisonChosen(Comparison::None); });
  connect(nondispersiveButton_, &FlatButton::clicked, this,
          [this] { emit comparisonChosen(Comparison::Nondispersive); });
  texts_.add([this] { showComparisonNote(); });
  showRunChoices(ViewFrame::Comoving, Comparison::None);
  return {travelling, still, off, nondispersiveButton_};
}

// Under the linear relation the run is its own twin: the button says so.
void ParameterPanel::showComparisonNote() {
  if (!nondispersiveButton_) return;
  const bool linear = dispersion() == DispersionRelation::Linear;
  const QString note = linear ? tr("Linjär relation: körningen är redan utan dispersion och visas ensam")
                              : tr("Körningen överst, under den samma paket med ω = v_g·k");
  nondispersiveButton_->setToolTip(note);
  nondispersiveButton_->setAccessibleDescription(note);
}

void ParameterPanel::showRunChoices(ViewFrame frame, Comparison comparison) {
  frameGroup_.check(frame);
  comparisonGroup_.check(comparison);
}

void ParameterPanel::showTeachingChoices(WaveView view, bool markers) {
  viewGroup_.check(view);
  markersGroup_.check(markers);
}

// The language of the interface: a latched group in the review's columns above the
// review, each in its own language, a column apart; returns its buttons in Tab order.
std::vector<QWidget*> ParameterPanel::buildLanguageChoice() {
  addLabel(kLabelColumnLeft, 24, QT_TR_NOOP("Språk:"), 13, kReviewGray);
  std::vector<QWidget*> buttons;
  int left = kMinColumnLeft;
  for (const LanguageChoice& choice : kLanguages) {
    FlatButton* button = makePairButton(left, 24, choice.name, false);
    languageGroup_.add(button, choice.language);
    texts_.add([button] { button->setAccessibleName(tr("Språk: %1").arg(button->text())); });
    connect(button, &FlatButton::clicked, this, [this, language = choice.language] {
      showLanguage(language);
      emit languageChosen(language);
    });
    buttons.push_back(button);
    left += kMaxColumnLeft - kMinColumnLeft;
  }
  showLanguage(Language::Swedish);
  return buttons;
}

void ParameterPanel::showLanguage(Language language) { languageGroup_.check(language); }

void ParameterPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    texts_.apply();
    for (const Input& input : kInputs) checkText(input.text);
    writeRunNotes();
    drawGraph();  // an empty frame's reason
    placeCreditLine();
  }
  QWidget::changeEvent(event);
}

void ParameterPanel::resizeEvent(QResizeEvent*) { placeCreditLine(); }

// The credit line keeps its distance to the bottom-right corner; it ends where the
// Swedish one ends, whatever the language.
void ParameterPanel::placeCreditLine() {
  const int end =
      kCreditPlace.x() + QFontMetrics(creditLabel_->font()).horizontalAdvance(QString::fromUtf8(kCreditText));
  creditLabel_->move(width() - (kDesignSize.width() - end) - creditLabel_->width(),
                     height() - (kDesignSize.height() - kCreditPlace.y()));
}

void ParameterPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  // The panel's own background only, not a control on it.
  if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) emit fullScreenRequested();
}

}  // namespace ondrova
