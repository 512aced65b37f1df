// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The interface's language, the user's choice: Swedish, the texts as the program writes
// them, or a translation of them (translations/ondrova_<code>.ts). The choice is
// remembered in the user's settings; --language chooses for one start. Numbers keep
// the locale's decimal separator whatever the language.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

class QCoreApplication;

namespace ondrova {

enum class Language { Swedish, English };

struct LanguageChoice {
  Language language;
  const char* code;  // the command line's and the settings' name, and the .qm file's suffix
  const char* name;  // in its own language, as the panel's pair shows it
};
inline constexpr LanguageChoice kLanguages[] = {
    {Language::Swedish, "sv", "Svenska"},
    {Language::English, "en", "English"},
};

std::optional<Language> languageOfCode(std::string_view code);
const char* codeOf(Language language);

// The language remembered in the user's settings: Swedish when none is. Settings that
// cannot be read, or a language the program does not know, give Swedish too, with the
// reason in *problem (one line), so the program starts in any case.
Language rememberedLanguage(std::string* problem = nullptr);
// Remembers the language for the next start; false, with the reason in *problem, when
// the settings cannot be written.
bool rememberLanguage(Language language, std::string* problem = nullptr);

// Installs the program's translation and Qt's own texts (the save dialog's buttons) for
// the language, in place of those installed before; Qt then sends every widget a
// LanguageChange, upon which it sets its texts again. The translation is looked for
// where it is installed beside the program (../share/ondrova/translations), then in the
// copy built into the program.
// True when every translation the language needs was found: Qt's own for Swedish,
// the program's for the others.
bool useLanguage(QCoreApplication& application, Language language);
Language currentLanguage();

// A text in the language, whether or not an application object exists to install the
// translation: from the translation loaded for this one text.
QString translatedBeforeStart(Language language, const char* context, const char* source);

}  // namespace ondrova
