// SPDX-License-Identifier: GPL-3.0-or-later
// The interface in English beside Swedish: the switch on the panel translates every
// text at once and keeps what was typed; nothing is left in Swedish; every text fits its
// place; Swedish comes back exactly; the choice is remembered, and settings that cannot
// be read or written never stop the program. Run on a 1024 x 768 and a 1920 x 1080
// screen.

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "WindowFixture.h"
#include "app/ControlBar.h"
#include "i18n/Language.h"
#include "render/RunCommands.h"
#include "render/TeachingOverlay.h"

namespace ondrova {
namespace {

// What a widget says: its own text, accessible name, description and tooltip.
struct Said {
  QString text, name, description, toolTip;
  bool operator==(const Said&) const = default;
};

QString ownText(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  return {};
}

// Texts that are the same in every language: numbers, symbols, the two headings of the
// review's columns and the languages' own names.
bool languageNeutral(const QString& text) {
  static const std::set<QString> words = {"Min",  "Max", "Svenska", "English", "Pause", "Home", "Esc", "Ctrl",
                                          "Plus", "Minus", "S",     "R",       "M",     "P",    "A",   "F",   "V", "J", "K", "T", "B", "L",
                                          "Ondrova", "m",   "s"};  // the units of c
  static const QRegularExpression parts(QStringLiteral("[^\\p{L}]+"));
  for (const QString& word : text.split(parts, Qt::SkipEmptyParts))
    if (!words.count(word) && word != QStringLiteral("ψ") && word != QStringLiteral("E")) return false;
  return true;
}

class LanguageTest : public test::WindowTest {
 protected:
  void SetUp() override {
    // The remembered choice goes to a folder of the test's own, never the user's.
    ASSERT_TRUE(settingsFolder_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder_.path());
    test::WindowTest::SetUp();
  }
  void TearDown() override {
    test::WindowTest::TearDown();
    useLanguage(*qApp, Language::Swedish);
  }

  // Every widget of the window and what it says, by the widget.
  std::map<const QWidget*, Said> Texts() const {
    std::map<const QWidget*, Said> texts;
    for (const QWidget* widget : window->findChildren<QWidget*>())
      texts[widget] = {ownText(widget), widget->accessibleName(), widget->accessibleDescription(), widget->toolTip()};
    return texts;
  }
  void Choose(const char* name) {
    Click(Button(name));
    QCoreApplication::processEvents();
  }
  QString SettingsFile() const { return settingsFolder_.path() + QStringLiteral("/ondrova/ondrova.conf"); }

  QTemporaryDir settingsFolder_;
};

TEST_F(LanguageTest, EveryTextIsTranslatedAtOnceAndSwedishComesBackExactly) {
  Type(Edit("Antal vågor:"), QStringLiteral("7"));  // "507": typed, and kept
  Type(Edit("Längd [s]:"), QStringLiteral("x"));    // marked, with a tooltip that says why
  const std::map<const QWidget*, Said> swedish = Texts();
  const QString typed = Edit("Antal vågor:")->text();
  const std::vector<std::string> review = [&] {
    std::vector<std::string> r;
    for (QLineEdit* field : ReviewFields()) r.push_back(field->text().toStdString());
    return r;
  }();

  Choose("Språk: English");
  EXPECT_EQ(currentLanguage(), Language::English);
  EXPECT_TRUE(Button("Language: English")->isChecked());
  const std::map<const QWidget*, Said> english = Texts();
  ASSERT_EQ(english.size(), swedish.size());  // the same widgets: nothing rebuilt
  int translated = 0;
  for (const auto& [widget, sv] : swedish) {
    const Said& en = english.at(widget);
    const std::pair<QString, QString> pairs[] = {
        {sv.text, en.text}, {sv.name, en.name}, {sv.description, en.description}, {sv.toolTip, en.toolTip}};
    for (const auto& [s, e] : pairs) {
      if (s.isEmpty() || languageNeutral(s)) continue;
      EXPECT_NE(e, s) << "left in Swedish: " << s.toStdString();
      EXPECT_FALSE(e.contains(QRegularExpression(QStringLiteral("[åäöÅÄÖ]")))) << e.toStdString();
      translated += e != s;
    }
  }
  EXPECT_GT(translated, 0);
  EXPECT_EQ(Edit("Number of waves:")->text(), typed);
  EXPECT_EQ(Edit("Duration [s]:")->toolTip(), QStringLiteral("not a number"));

  Choose("Language: Svenska");
  EXPECT_EQ(currentLanguage(), Language::Swedish);
  for (const auto& [widget, said] : Texts())
    EXPECT_TRUE(said == swedish.at(widget)) << said.text.toStdString() << " / " << said.name.toStdString();
  std::vector<std::string> after;
  for (QLineEdit* field : ReviewFields()) after.push_back(field->text().toStdString());
  EXPECT_EQ(after, review);
  EXPECT_TRUE(errors.empty());
}

// The key box and the lines of a run, which are drawn rather than shown by widgets.
TEST_F(LanguageTest, TheRunsDrawnTextsAreTranslated) {
  const std::vector<render::KeyRow> swedish = render::keyBoxRows();
  const std::string swedishLine = render::timeLine(3, 40, 0.5L, "×1", ",", true);
  Choose("Språk: English");
  const std::vector<render::KeyRow> english = render::keyBoxRows();
  ASSERT_EQ(english.size(), swedish.size());
  for (size_t i = 0; i < english.size(); ++i) {
    EXPECT_NE(english[i].action, swedish[i].action) << swedish[i].action.toStdString();
    if (!languageNeutral(swedish[i].key)) {
      EXPECT_NE(english[i].key, swedish[i].key) << swedish[i].key.toStdString();
    }
  }
  EXPECT_EQ(swedishLine, "Bild 3 / 40  t = 0,500\u00A0s  ×1  paus");
  EXPECT_EQ(render::timeLine(3, 40, 0.5L, "×1", ",", true), "Frame 3 / 40  t = 0,500\u00A0s  ×1  paused");
}

// The control bar's controls, left to right, and the key box's rows, in both languages:
// what each control says, its name and its tooltip. A control out of its place, a
// caption, name or key lost, or a text left untranslated shows here.
TEST_F(LanguageTest, TheControlBarAndTheKeyBoxSayTheirWordsInBothLanguages) {
  const auto barControls = [this] {
    // The row of buttons, with the speed's text between them; the time line under it.
    const auto* bar = window->findChild<ControlBar*>();
    const int row = bar->findChild<QAbstractButton*>()->y();
    std::vector<const QWidget*> controls;
    for (const QWidget* widget : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (widget->y() == row) controls.push_back(widget);
    std::sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    controls.push_back(bar->findChild<QSlider*>());
    std::vector<std::string> said;
    for (const QWidget* widget : controls)
      said.push_back((ownText(widget) + " | " + widget->accessibleName() + " | " + widget->toolTip()).toStdString());
    return said;
  };
  const auto keyBox = [] {
    std::vector<std::string> rows;
    for (const render::KeyRow& row : render::keyBoxRows()) rows.push_back((row.key + " | " + row.action).toStdString());
    return rows;
  };
  const std::vector<std::string> swedishBar = {
      "❚◀◀ | Från början | Från början (Home)",
      "◀❚ | En bild bakåt | En bild bakåt (←)",
      "❚❚ | Paus / fortsätt | Paus / fortsätt (Mellanslag, Pause)",
      "❚▶ | En bild framåt | En bild framåt (→)",
      "− | Långsammare | Långsammare (↓)",
      " | Hastighet | ",
      "+ | Snabbare | Snabbare (↑)",
      "Realdel | Visa: |ψ|² / realdel | Visa: |ψ|² / realdel (R)",
      "Markörer | Markörer av / på | Markörer av / på (M)",
      "Förutsäg | Förutsäg | Förutsäg (P)",
      "Står still | Vy: följer gruppen / står still | Vy: följer gruppen / står still (V)",
      "Jämför | Jämför utan dispersion av / på | Jämför utan dispersion av / på (J)",
      "Spara | Spara som animation | Spara som animation (Ctrl+S)",
      "Panelen | Tillbaka till panelen | Tillbaka till panelen (Esc)",
      "Reglage | Reglage under körningen | Reglage under körningen (K)",
      "Sonder | Sonder av / på | Sonder av / på (S)",
      "Topp | Följ en vågtopp av / på | Följ en vågtopp av / på (T)",
      "Bredd | Paketets bredd mot tiden av / på | Paketets bredd mot tiden av / på (B)",
      "Linjal | Linjal av / på | Linjal av / på (L)",
      " | Tidslinje | Dra till en bild (← →, Skift: tio)",
  };
  const std::vector<std::string> englishBar = {
      "❚◀◀ | From the start | From the start (Home)",
      "◀❚ | One frame back | One frame back (←)",
      "❚❚ | Pause / resume | Pause / resume (Space, Pause)",
      "❚▶ | One frame forward | One frame forward (→)",
      "− | Slower | Slower (↓)",
      " | Speed | ",
      "+ | Faster | Faster (↑)",
      "Real part | Show: |ψ|² / real part | Show: |ψ|² / real part (R)",
      "Markers | Markers off / on | Markers off / on (M)",
      "Predict | Predict | Predict (P)",
      "Stands still | View: follows the group / stands still | View: follows the group / stands still (V)",
      "Compare | Compare without dispersion off / on | Compare without dispersion off / on (J)",
      "Save | Save as animation | Save as animation (Ctrl+S)",
      "Panel | Back to the panel | Back to the panel (Esc)",
      "Controls | Live controls | Live controls (K)",
      "Probes | Probes off / on | Probes off / on (S)",
      "Crest | Follow a crest off / on | Follow a crest off / on (T)",
      "Width | The packet's width against time off / on | The packet's width against time off / on (B)",
      "Ruler | Ruler off / on | Ruler off / on (L)",
      " | Timeline | Drag to a frame (← →, Shift: ten)",
  };
  const std::vector<std::string> swedishBox = {
      "Pause | paus / fortsätt",
      "Mellanslag | paus / fortsätt",
      "Home | från början",
      "Esc | tillbaka till panelen",
      "Ctrl+S | spara som animation",
      "← → | en bild bakåt / framåt (Skift: tio)",
      "↑ ↓ | snabbare / långsammare (×¼ … ×4)",
      "R | visa |ψ|² / realdel",
      "M | markörer av / på",
      "F1 | visa / dölj tangenterna",
      "A | numrerade axlar av / på",
      "Ctrl+Plus / Minus | större / mindre linjer och texter",
      "Ctrl+0 | linjer och texter ×1",
      "P | förutsäg, se sedan (Enter visar)",
      "V J | står still / utan dispersion",
      "K | reglage: ändra paketet medan det spelar",
      "S T B L | sonder / topp / bredd / linjal",
  };
  const std::vector<std::string> englishBox = {
      "Pause | pause / resume",
      "Space | pause / resume",
      "Home | from the start",
      "Esc | back to the panel",
      "Ctrl+S | save as animation",
      "← → | one frame back / forward (Shift: ten)",
      "↑ ↓ | faster / slower (×¼ … ×4)",
      "R | show |ψ|² / real part",
      "M | markers off / on",
      "F1 | show / hide the keys",
      "A | numbered axes off / on",
      "Ctrl+Plus / Minus | larger / smaller lines and text",
      "Ctrl+0 | lines and text ×1",
      "P | predict, then see (Enter shows)",
      "V J | still view / no dispersion",
      "K | controls: change the packet while it plays",
      "S T B L | probes / crest / width / ruler",
  };
  EXPECT_EQ(barControls(), swedishBar);
  EXPECT_EQ(keyBox(), swedishBox);
  Choose("Språk: English");
  EXPECT_EQ(barControls(), englishBar);
  EXPECT_EQ(keyBox(), englishBox);
  Choose("Language: Svenska");
  EXPECT_EQ(barControls(), swedishBar);
}

// The notice, the refusal of a run, the panel's note: the model's texts translated
// where they are shown, and the note again at a switch.
TEST_F(LanguageTest, MessagesComeInTheChosenLanguage) {
  Choose("Språk: English");
  Key(Qt::Key_S, Qt::ControlModifier);  // nothing computed yet
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "There is nothing to save yet: start a simulation first.");

  Edit("Number of waves:")->setText(QStringLiteral("1E9"));
  Click(Button("Start simulation"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "Each sum over the wave numbers would have about 1\u00A0000\u00A0000\u00A0000 terms, one per wave number from Min to Max, "
            "but at most 1\u00A0000\u00A0000 can be computed. Reduce the number of waves");

  Edit("Number of waves:")->setText(QStringLiteral("50"));
  Edit("Wave number: Min")->setText(QStringLiteral("8"));
  PanelLabel* note = Named<PanelLabel>(QStringLiteral("Note"));
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->text().startsWith(QStringLiteral("Wave number: Min is not less than Max."))) << note->text().toStdString();
  Choose("Language: Svenska");
  EXPECT_TRUE(note->text().startsWith(QStringLiteral("Vågtal: Min är inte mindre än Max."))) << note->text().toStdString();
}

// Each text inside its place: a label ends before the next control on its row and
// inside the panel, a caption inside its button. In both languages, at this screen.
TEST_F(LanguageTest, EveryTextFitsItsPlace) {
  for (const char* language : {"Språk: English", "Language: Svenska"}) {
    Choose(language);
    std::vector<std::string> clipped;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
      if (!widget->isVisibleTo(window.get()) || !widget->parentWidget()) continue;
      const QString text = ownText(widget);
      if (text.isEmpty()) continue;
      const int advance = QFontMetrics(widget->font()).horizontalAdvance(text);
      const QString what = widget->metaObject()->className() + QStringLiteral(" ") + text;
      if (qobject_cast<QAbstractButton*>(widget)) {
        if (advance + 4 > widget->width()) clipped.push_back(what.toStdString());
        continue;
      }
      const QRect drawn(widget->pos(), QSize(advance, widget->height()));
      if (!widget->parentWidget()->rect().contains(drawn)) clipped.push_back(what.toStdString() + " (outside)");
      for (const QWidget* other : widget->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != widget && other->isVisibleTo(window.get()) && drawn.intersects(other->geometry()))
          clipped.push_back(what.toStdString() + " (over " + other->metaObject()->className() + " " +
                           ownText(other).toStdString() + ")");
    }
    EXPECT_TRUE(clipped.empty()) << language << ": " << testing::PrintToString(clipped);
  }
}

TEST_F(LanguageTest, TheChoiceIsRememberedAndUnwritableSettingsCostOnlyTheMemory) {
  EXPECT_EQ(rememberedLanguage(), Language::Swedish);  // nothing remembered
  Choose("Språk: English");
  EXPECT_EQ(rememberedLanguage(), Language::English);
  Choose("Language: Svenska");
  EXPECT_EQ(rememberedLanguage(), Language::Swedish);

  // A settings file that cannot be written (a folder stands in its place, which binds
  // root too): the switch happens all the same.
  ASSERT_TRUE(QFile::remove(SettingsFile()));
  ASSERT_TRUE(QDir().mkpath(SettingsFile()));
  Choose("Språk: English");
  EXPECT_EQ(currentLanguage(), Language::English);
  EXPECT_TRUE(Button("Language: English")->isChecked());
  EXPECT_TRUE(errors.empty());
  std::string problem;
  EXPECT_FALSE(rememberLanguage(Language::English, &problem));
  EXPECT_NE(problem.find("could not be written"), std::string::npos) << problem;
}

// What is remembered, read at start: the language, or Swedish with the reason.
TEST_F(LanguageTest, SettingsThatCannotBeReadGiveSwedish) {
  struct Case {
    const char* name;
    std::optional<QByteArray> content;  // none: a folder in the file's place
    Language expected;
    const char* problem;  // a part of the reason; empty for none
  };
  const Case cases[] = {
      {.name = "nothing remembered", .content = QByteArray(), .expected = Language::Swedish, .problem = ""},
      {.name = "english", .content = "[General]\nlanguage=en\n", .expected = Language::English, .problem = ""},
      {.name = "unknown", .content = "[General]\nlanguage=fr\n", .expected = Language::Swedish, .problem = "\"fr\""},
      {.name = "unreadable", .content = std::nullopt, .expected = Language::Swedish, .problem = "ondrova.conf"},
      {.name = "garbled", .content = QByteArray("\xff\xfe[General\nlanguage", 20), .expected = Language::Swedish,
       .problem = "ondrova.conf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder each: Qt keeps what it read of a file as long as its size and time stay.
    const QString folder = settingsFolder_.path() + QStringLiteral("/") + QString::fromUtf8(c.name);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/ondrova")));
    const QString file = folder + QStringLiteral("/ondrova/ondrova.conf");
    if (c.content) {
      QFile settings(file);
      ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
      settings.write(*c.content);
    } else {
      ASSERT_TRUE(QDir().mkpath(file));
    }
    std::string problem;
    EXPECT_EQ(rememberedLanguage(&problem), c.expected);
    if (*c.problem) {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    } else {
      EXPECT_EQ(problem, "");
    }
  }
}

}  // namespace
}  // namespace ondrova
