// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <vector>

#include "model/UserText.h"

namespace ondrova {

namespace {

constexpr const char* kLanguageKey = "language";

Language current = Language::Swedish;
std::vector<QTranslator*> installed;  // ours and Qt's, removed at the next switch

// The user's configuration folder, ~/.config/ondrova/ondrova.conf on Linux.
QSettings userSettings() {
  return QSettings(QSettings::UserScope, QStringLiteral("ondrova"), QStringLiteral("ondrova"));
}

// Text from the settings file, or its name (which the environment chooses), as a
// message quotes it.
QString quoted(const QString& text) { return QString::fromStdString(outsideText(text.toStdString()).source); }

QString settingsProblem(const QSettings& settings, bool reading) {
  return reading ? QCoreApplication::translate("ondrova::Language", "inställningarna i %1 kunde inte läsas")
                       .arg(quoted(settings.fileName()))
                 : QCoreApplication::translate("ondrova::Language", "inställningarna i %1 kunde inte skrivas")
                       .arg(quoted(settings.fileName()));
}

// Qt 6 takes the texts of the standard buttons ("&Yes", "Cancel") from the context
// QPlatformTheme; a catalogue made for an older Qt, like Debian 12's Swedish one, has
// the same texts under QDialogButtonBox. Asked after the catalogue itself, this gives
// Qt's own translation from there.
class StandardButtonTexts : public QTranslator {
 public:
  explicit StandardButtonTexts(QTranslator* catalogue) : catalogue_(catalogue) {}
  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    if (qstrcmp(context, "QPlatformTheme") != 0) return {};
    return catalogue_->translate("QDialogButtonBox", source, disambiguation, n);
  }
  bool isEmpty() const override { return false; }

 private:
  QTranslator* catalogue_;
};

void install(QCoreApplication& application, QTranslator* translator) {
  translator->setParent(&application);
  QCoreApplication::installTranslator(translator);
  installed.push_back(translator);
}

// Qt's own texts in the language: "qt" is the whole of them where the distribution ships
// one catalogue, "qtbase" the base module's where it ships them by module. Qt writes
// English itself.
bool installQtTexts(QCoreApplication& application, const QLocale& locale) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const char* name : {"qt", "qtbase"}) {
    auto* catalogue = new QTranslator;
    if (!catalogue->load(locale, QString::fromLatin1(name), QStringLiteral("_"), folder)) {
      delete catalogue;
      continue;
    }
    // The last installed is asked first: the catalogue before the fallback.
    install(application, new StandardButtonTexts(catalogue));
    install(application, catalogue);
    return true;
  }
  return false;
}

// The program's translation into the language: the file installed beside the program
// where there is one (and an application object to say where the program is), else the
// copy built into it.
bool loadTranslation(QTranslator& translation, Language language) {
  const QString file = QStringLiteral("ondrova_") + QString::fromLatin1(codeOf(language));
  if (QCoreApplication::instance() &&
      translation.load(file, QCoreApplication::applicationDirPath() + QStringLiteral("/../share/ondrova/translations")))
    return true;
  return translation.load(file, QStringLiteral(":/i18n"));
}

}  // namespace

std::optional<Language> languageOfCode(std::string_view code) {
  for (const LanguageChoice& choice : kLanguages)
    if (code == choice.code) return choice.language;
  return std::nullopt;
}

const char* codeOf(Language language) {
  for (const LanguageChoice& choice : kLanguages)
    if (choice.language == language) return choice.code;
  return kLanguages[0].code;
}

Language rememberedLanguage(std::string* problem) {
  const QSettings settings = userSettings();
  const QString code = settings.value(kLanguageKey).toString();
  if (settings.status() != QSettings::NoError) {
    if (problem) *problem = settingsProblem(settings, true).toStdString();
    return Language::Swedish;
  }
  if (code.isEmpty()) return Language::Swedish;
  const std::optional<Language> language = languageOfCode(code.toStdString());
  if (!language && problem)
    *problem = QCoreApplication::translate("ondrova::Language", "okänt språk \"%1\" i %2")
                   .arg(quoted(code), quoted(settings.fileName()))
                   .toStdString();
  return language.value_or(Language::Swedish);
}

bool rememberLanguage(Language language, std::string* problem) {
  QSettings settings = userSettings();
  settings.setValue(kLanguageKey, QString::fromLatin1(codeOf(language)));
  settings.sync();
  if (settings.status() == QSettings::NoError) return true;
  if (problem) *problem = settingsProblem(settings, false).toStdString();
  return false;
}

bool useLanguage(QCoreApplication& application, Language language) {
  // Each removal and installation sends the widgets a LanguageChange.
  for (QTranslator* translator : installed) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  installed.clear();
  current = language;
  if (language == Language::Swedish) return installQtTexts(application, QLocale(QLocale::Swedish, QLocale::Sweden));
  // Qt's texts before ours, so that ours are asked first.
  installQtTexts(application, QLocale(QString::fromLatin1(codeOf(language))));
  auto* translation = new QTranslator;
  if (!loadTranslation(*translation, language)) {
    delete translation;
    return false;
  }
  install(application, translation);
  return true;
}

Language currentLanguage() { return current; }

QString translatedBeforeStart(Language language, const char* context, const char* source) {
  QTranslator translation;
  if (language != Language::Swedish && loadTranslation(translation, language)) {
    const QString text = translation.translate(context, source);
    if (!text.isEmpty()) return text;
  }
  return QString::fromUtf8(source);
}

}  // namespace ondrova
