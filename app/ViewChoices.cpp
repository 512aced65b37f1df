// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ViewChoices.h"

#include <QCoreApplication>
#include <QSettings>
#include <algorithm>
#include <iterator>

#include "model/UserText.h"

namespace ondrova {

namespace {

constexpr const char* kThemeKey = "theme";
constexpr const char* kLineScaleKey = "run/lineScale";
constexpr const char* kAxisNumbersKey = "run/axisNumbers";
constexpr const char* kViewKey = "run/view";
constexpr const char* kMarkersKey = "run/markers";

// The same file as the language's: ~/.config/ondrova/ondrova.conf on Linux.
QSettings userSettings() {
  return QSettings(QSettings::UserScope, QStringLiteral("ondrova"), QStringLiteral("ondrova"));
}

QString quoted(const QString& text) { return QString::fromStdString(outsideText(text.toStdString()).source); }

// Flushes the pending writes first, so that the status tells whether the file itself could be
// written; true only on NoError, and the reason goes into *problem only when a place for it is
// given.
bool written(QSettings& settings, std::string* problem) {
  settings.sync();
  if (settings.status() == QSettings::NoError) return true;
  if (problem)
    *problem = QCoreApplication::translate("ondrova::Language", "inställningarna i %1 kunde inte skrivas")
                   .arg(quoted(settings.fileName()))
                   .toStdString();
  return false;
}

}  // namespace

render::Theme rememberedTheme(std::string* problem) {
  const QSettings settings = userSettings();
  const QString code = settings.value(kThemeKey).toString();
  // The status is checked after the read: unreadable settings give Dark, with the reason.
  if (settings.status() != QSettings::NoError) {
    if (problem)
      *problem = QCoreApplication::translate("ondrova::Language", "inställningarna i %1 kunde inte läsas")
                     .arg(quoted(settings.fileName()))
                     .toStdString();
    return render::Theme::Dark;
  }
  // A theme never chosen is no problem: Dark, and *problem stays untouched.
  if (code.isEmpty()) return render::Theme::Dark;
  const std::optional<render::Theme> theme = render::themeOfCode(code.toStdString());
  // An unknown code, such as one edited by hand, still gives Dark, but reports itself.
  if (!theme && problem)
    *problem = QCoreApplication::translate("ondrova::ViewChoices", "okänt tema \"%1\" i %2")
                   .arg(quoted(code), quoted(settings.fileName()))
                   .toStdString();
  return theme.value_or(render::Theme::Dark);
}

bool rememberTheme(render::Theme theme, std::string* problem) {
  QSettings settings = userSettings();
  settings.setValue(kThemeKey, QString::fromLatin1(render::codeOf(theme)));
  return written(settings, problem);
}

ViewChoices rememberedViewChoices() {
  const QSettings settings = userSettings();
  ViewChoices choices;
  // Unreadable settings give the defaults silently, unlike the theme.
  if (settings.status() != QSettings::NoError) return choices;
  bool number = false;
  const double scale = settings.value(kLineScaleKey).toDouble(&number);
  // Only an exact member of kLineScales counts: a stored 2.5, or text that is no number, leaves
  // the scale at 1.0.
  if (number && std::find(std::begin(kLineScales), std::end(kLineScales), scale) != std::end(kLineScales))
    choices.lineScale = scale;
  // Only the text "true" turns the numbers on: a missing key or any other text means false.
  choices.axisNumbers = settings.value(kAxisNumbersKey).toString() == QLatin1String("true");
  // "real" gives the real part; anything else, a missing key too, gives the modulus.
  choices.view = settings.value(kViewKey).toString() == QLatin1String("real") ? WaveView::RealPart : WaveView::Modulus;
  choices.markers = settings.value(kMarkersKey).toString() == QLatin1String("true");
  return choices;
}

bool rememberViewChoices(const ViewChoices& choices, std::string* problem) {
  QSettings settings = userSettings();
  settings.setValue(kLineScaleKey, choices.lineScale);
  settings.setValue(kAxisNumbersKey, choices.axisNumbers);
  // Written as the same two words that rememberedViewChoices compares against.
  settings.setValue(kViewKey, QString::fromLatin1(choices.view == WaveView::RealPart ? "real" : "modulus"));
  settings.setValue(kMarkersKey, choices.markers);
  return written(settings, problem);
}

}  // namespace ondrova
