// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/TranslatedText.h"

#include <QCoreApplication>
#include <new>

#include "model/ModelError.h"

namespace ondrova {

std::string translated(const UserText& text) {
  if (!text.context) return text.source;
  std::vector<std::string> arguments;
  for (const UserText& argument : text.arguments) arguments.push_back(translated(argument));
  return translated(text.context, text.source.c_str(), arguments);
}

std::string translated(const char* context, const char* pattern, const std::vector<std::string>& arguments) {
  // One pass: an argument's own "%1" (a path, a typed text) stays as it is.
  return substituteArguments(QCoreApplication::translate(context, pattern).toStdString(), arguments);
}

std::string warningLine(const std::string& text) {
  return translated("ondrova::TranslatedText", QT_TRANSLATE_NOOP("ondrova::TranslatedText", "ondrova: varning: %1"),
                    {text});
}

UserText textOf(const std::exception& error) {
  if (const auto* said = dynamic_cast<const UserTextError*>(&error)) return said->text();
  if (dynamic_cast<const std::bad_alloc*>(&error)) return userText(kOutOfMemoryText);
  // Another library's message may quote what it was given: a name, a value.
  return outsideText(error.what());
}

}  // namespace ondrova
