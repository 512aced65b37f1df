// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LessonControl.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <algorithm>
#include <iterator>

#include "app/FlatButton.h"
#include "app/InputHold.h"
#include "app/PanelLook.h"
#include "app/ParameterPanel.h"
#include "app/Player.h"
#include "i18n/TranslatedText.h"
#include "lesson/LessonFile.h"

namespace ondrova {

namespace {

// A lesson keeps every size the window offers, and no other.
static_assert(std::equal(std::begin(kLessonLineScales), std::end(kLessonLineScales), std::begin(kLineScales),
                         std::end(kLineScales)));

// Must match the context named in each QT_TRANSLATE_NOOP below, so the strings marked there for
// extraction are the ones text() finds when it translates at run time.
constexpr const char* kContext = "ondrova::LessonControl";
QString text(const char* source) { return QCoreApplication::translate(kContext, source); }

constexpr const char* kOpenText = QT_TRANSLATE_NOOP("ondrova::LessonControl", "Öppna lektion…");
constexpr const char* kSaveText = QT_TRANSLATE_NOOP("ondrova::LessonControl", "Spara lektion…");
constexpr const char* kFilterText = QT_TRANSLATE_NOOP("ondrova::LessonControl", "Ondrova-lektioner (*.ondrova)");

// The free strip above the panel's heading, left of the language's pair.
constexpr QRect kRowPlace{112, 2, 600, 58};
constexpr QSize kArrowSize{26, 18};
constexpr QSize kFileButtonSize{112, 18};

// Asks for a lesson path in a modal dialog; nothing when the dialog is cancelled or returns no
// file.
std::optional<std::string> askForPath(QWidget& parent, bool saving) {
  QFileDialog dialog(&parent, saving ? text(kSaveText) : text(kOpenText));
  // Qt's own file dialog rather than the platform's.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(text(kFilterText));
  // A name typed without a suffix gets ".ondrova" appended.
  dialog.setDefaultSuffix(QStringLiteral("ondrova"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace

// The lesson's row on the panel: the arrows, "2 / 5", the lesson's title, the open and
// save buttons, and under them the run's title and its note.
class LessonRow : public QWidget {
 public:
  // The row fills kRowPlace, 600 by 58: the arrows at x 0 and 30, the counter at 66, the lesson's
  // title at 116, the open button at 600 − 224 − 4 = 372 and the save button at 600 − 112 = 488.
  explicit LessonRow(ParameterPanel& panel) : QWidget(&panel) {
    setGeometry(kRowPlace);
    previous_ = makeButton(QPoint(0, 0), kArrowSize, "◀");
    next_ = makeButton(QPoint(kArrowSize.width() + 4, 0), kArrowSize, "▶");
    open_ = makeButton(QPoint(width() - 2 * kFileButtonSize.width() - 4, 0), kFileButtonSize, "");
    save_ = makeButton(QPoint(width() - kFileButtonSize.width(), 0), kFileButtonSize, "");
    counter_ = makeLabel(this, 2 * kArrowSize.width() + 14, 1, QString(), 13, Qt::white, true);
    lessonTitle_ = makeLabel(this, 2 * kArrowSize.width() + 64, 1, QString(), 13, kReviewGray);
    runTitle_ = makeLabel(this, 0, 22, QString(), 13, Qt::white, true);
    note_ = makeLabel(this, 0, 40, QString(), 13, kReviewGray);
    setTexts();
  }

  // Public so that LessonControl can connect their clicked signals.
  FlatButton* previous_;
  FlatButton* next_;
  FlatButton* open_;
  FlatButton* save_;

  // index must be a valid run of lesson; the arrows are disabled at the ends, so index 0 of 5
  // shows "1 / 5" with only ▶ enabled.
  void show(const Lesson& lesson, size_t index) {
    lesson_ = lesson.title;
    run_ = lesson.runs[index].title;
    note_->setToolTip(QString::fromStdString(lesson.runs[index].note));
    noteText_ = QString::fromStdString(lesson.runs[index].note);
    counter_->setCaption(QStringLiteral("%1 / %2").arg(index + 1).arg(lesson.runs.size()));
    previous_->setEnabled(index > 0);
    next_->setEnabled(index + 1 < lesson.runs.size());
    setTexts();
    // Qualified, because this show(lesson, index) hides QWidget::show().
    QWidget::show();
  }

 protected:
  // A language change re-runs setTexts, so both the translated captions and the elisions, whose
  // widths change with the words, are redone.
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) setTexts();
    QWidget::changeEvent(event);
  }

 private:
  FlatButton* makeButton(QPoint place, QSize size, const char* caption) {
    auto* button = new FlatButton(QString::fromUtf8(caption), this);
    button->setGeometry(QRect(place, size));
    return button;
  }

  // Texts elided to the row, the note on one line (all of it in its tooltip).
  void setTexts() {
    // Elides shown to the row's width left of left, with an ellipsis at the right end.
    const auto fit = [this](PanelLabel* label, const QString& shown, int left) {
      label->setCaption(QFontMetrics(label->font()).elidedText(shown, Qt::ElideRight, width() - left));
    };
    const int titleLeft = lessonTitle_->x();
    // The title stops 8 pixels short of the open button: 372 − 8 − 116 = 248 pixels.
    const int titleWidth = open_->x() - 8 - titleLeft;
    lessonTitle_->setCaption(QFontMetrics(lessonTitle_->font())
                                 .elidedText(text(QT_TRANSLATE_NOOP("ondrova::LessonControl", "Lektion: %1")).arg(QString::fromStdString(lesson_)), Qt::ElideRight,
                                             titleWidth));
    fit(runTitle_, QString::fromStdString(run_), 0);
    QString note = noteText_;
    // Line breaks become " / " so the whole note stays on one line before eliding.
    note.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    fit(note_, note, 0);
    counter_->setAccessibleName(text(QT_TRANSLATE_NOOP("ondrova::LessonControl", "Körning i lektionen")));
    lessonTitle_->setAccessibleName(text(QT_TRANSLATE_NOOP("ondrova::LessonControl", "Lektionens titel")));
    runTitle_->setAccessibleName(text(QT_TRANSLATE_NOOP("ondrova::LessonControl", "Körningens titel")));
    note_->setAccessibleName(text(QT_TRANSLATE_NOOP("ondrova::LessonControl", "Körningens anteckning")));
    note_->setAccessibleDescription(noteText_);
    // A screen reader reads a label's name; what it says, in full, is its description.
    counter_->setAccessibleDescription(counter_->text());
    // The unelided texts, so a screen reader hears all of a title that the row cuts short.
    lessonTitle_->setAccessibleDescription(QString::fromStdString(lesson_));
    runTitle_->setAccessibleDescription(QString::fromStdString(run_));
    previous_->setAccessibleName(text(QT_TRANSLATE_NOOP("ondrova::LessonControl", "Föregående körning")));
    previous_->setToolTip(text(QT_TRANSLATE_NOOP("ondrova::LessonControl", "Föregående körning (Ctrl+PageUp)")));
    next_->setAccessibleName(text(QT_TRANSLATE_NOOP("ondrova::LessonControl", "Nästa körning")));
    next_->setToolTip(text(QT_TRANSLATE_NOOP("ondrova::LessonControl", "Nästa körning (Ctrl+PageDown)")));
    open_->setText(text(kOpenText));
    open_->setToolTip(QStringLiteral("Ctrl+O"));
    save_->setText(text(kSaveText));
    save_->setToolTip(QStringLiteral("Ctrl+Shift+S"));
  }

  PanelLabel* counter_;
  PanelLabel* lessonTitle_;
  PanelLabel* runTitle_;
  PanelLabel* note_;
  // Kept as given, so that setTexts can elide them afresh after a language change.
  std::string lesson_, run_;
  QString noteText_;
};

// The context menu is set up at once, so open and save work before any lesson exists.
LessonControl::LessonControl(Host host) : host_(std::move(host)) { addPanelMenu(); }

LessonControl::~LessonControl() = default;

// Open and save without a lesson: the panel's context menu, which changes nothing that
// the panel shows.
void LessonControl::addPanelMenu() {
  ParameterPanel& panel = host_.panel;
  // The panel's own actions become its right-click menu.
  panel.setContextMenuPolicy(Qt::ActionsContextMenu);
  openAction_ = new QAction(&panel);
  saveAction_ = new QAction(&panel);
  setMenuTexts();
  connect(openAction_, &QAction::triggered, this, [this] { host_.guard([this] { open(); }); });
  connect(saveAction_, &QAction::triggered, this, [this] { host_.guard([this] { save(); }); });
  panel.addAction(openAction_);
  panel.addAction(saveAction_);
  // The filter returns false, so the panel still handles its language change itself.
  panel.installEventFilter(this);  // its language changes
}

void LessonControl::setMenuTexts() {
  // In a menu item, the text after a tab stands in the shortcut column.
  openAction_->setText(text(kOpenText) + QStringLiteral("\tCtrl+O"));
  saveAction_->setText(text(kSaveText));
}

bool LessonControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &host_.panel && event->type() == QEvent::LanguageChange) setMenuTexts();
  return false;
}

void LessonControl::open() {
  std::optional<std::string> path;
  {
    // The scope ends before the file is read, so held input and ticks are replayed once the dialog
    // closes.
    InputHold::Scope holding(host_.hold);  // playback waits behind the dialog
    // A prompt set on the control replaces the dialog.
    path = openPrompt_ ? openPrompt_(host_.window) : askForPath(host_.window, false);
  }
  if (path) open(*path);
}

void LessonControl::open(const std::string& path) {
  std::vector<UserText> warnings;
  // Read into a local first: the members change only once readLessonFile has returned.
  Lesson lesson = readLessonFile(path, &warnings);  // a refusal leaves all as it was
  lesson_ = std::move(lesson);
  path_ = path;
  // A newly opened lesson always starts at its first run.
  index_ = 0;
  showRun();
  // Warnings are reported after the first run is on the panel.
  for (const UserText& warning : warnings) host_.notice(translated(warning));
}

void LessonControl::save() {
  std::optional<std::string> path;
  {
    InputHold::Scope holding(host_.hold);
    path = savePrompt_ ? savePrompt_(host_.window) : askForPath(host_.window, true);
  }
  if (path) save(*path);
}

// The run as the panel and the player have it now, under the open run's title and note.
LessonRun LessonControl::presentRun() const {
  // Without an open lesson, the title and note stay empty.
  LessonRun run;
  if (lesson_) {
    run.title = lesson_->runs[index_].title;
    run.note = lesson_->runs[index_].note;
  }
  const ParameterTexts texts = host_.panel.texts();
  for (size_t i = 0; i < texts.size(); ++i) {
    // A text that is no number is saved as typed: the save then refuses it by name.
    run.texts[i] = dottedNumberText(texts[i], host_.separator).value_or(texts[i]);
  }
  // Quadratic when no relation is checked on the panel.
  run.dispersion = host_.panel.dispersion().value_or(DispersionRelation::Quadratic);
  run.amplitudes = host_.panel.amplitudes();
  run.view = host_.player.view();
  run.markers = host_.player.markers();
  run.axisNumbers = host_.player.axisNumbers();
  run.lineScale = host_.player.lineScale();
  run.frame = host_.player.viewFrame();
  run.comparison = host_.player.comparison();
  run.tools = host_.player.measureTools().choices();
  return run;
}

void LessonControl::save(const std::string& path) {
  Lesson lesson;
  // With a lesson open, only its current run is replaced by what is shown now; the other runs are
  // saved as they were read.
  if (lesson_) {
    lesson = *lesson_;
    lesson.runs[index_] = presentRun();
  } else {
    // Without one, a one-run lesson is titled by the file's name up to its last dot:
    // "waves.ondrova" gives "waves", "a.b.ondrova" gives "a.b".
    const std::string name = QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
    lesson.title = name;
    lesson.runs = {presentRun()};
    lesson.runs[0].title = name;
  }
  // Members change only after saveLessonFile returns.
  saveLessonFile(lesson, path);  // whole or not at all; a refusal changes nothing here
  lesson_ = std::move(lesson);
  path_ = path;
  // While a run is going, the panel and player are left as they stand.
  if (!host_.running()) showRun();
}

// Moves by amount runs without wrapping: at index 0, step(-1) gives −1 and does nothing; a step
// past the last run does nothing too.
void LessonControl::step(int amount) {
  if (!lesson_) return;
  const auto next = static_cast<std::ptrdiff_t>(index_) + amount;
  if (next < 0 || next >= static_cast<std::ptrdiff_t>(lesson_->runs.size())) return;
  index_ = static_cast<size_t>(next);
  showRun();
  // A running run restarts so playback follows the run just shown.
  if (host_.running()) host_.startRun();
}

// Needs lesson_ set; open, save and step only call it once it is.
void LessonControl::showRun() {
  const LessonRun& run = lesson_->runs[index_];
  host_.panel.showRun(run.dispersion, run.texts, run.amplitudes);
  host_.player.setView(run.view);
  host_.player.setMarkers(run.markers);
host_.player.setViewFrame(run.frame);
  host_.player.setComparison(run.comparison);
  // Axis numbers, line scale and measure tools come from the run as well.
  applyPlayerChoices();
  host_.teachingChanged();
  // The row is made on the first run shown and its buttons connected only then, once for the
  // control's life.
  if (!row_) {
    row_ = new LessonRow(host_.panel);
    connect(row_->previous_, &FlatButton::clicked, this, [this] { host_.guard([this] { step(-1); }); });
    connect(row_->next_, &FlatButton::clicked, this, [this] { host_.guard([this] { step(1); }); });
    connect(row_->open_, &FlatButton::clicked, this, [this] { host_.guard([this] { open(); }); });
    connect(row_->save_, &FlatButton::clicked, this, [this] { host_.guard([this] { save(); }); });
  }
  row_->show(*lesson_, index_);
}

// Does nothing while no lesson is open.
void LessonControl::applyPlayerChoices() {
  if (!lesson_) return;
  const LessonRun& run = lesson_->runs[index_];
  host_.player.setAxisNumbers(run.axisNumbers);
  host_.player.setLineScale(run.lineScale);
host_.player.setToolChoices(run.tools);
}

}  // namespace ondrova
