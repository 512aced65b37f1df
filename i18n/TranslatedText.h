// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the model and the export form in Swedish, and the window's and the command
// line's own messages, in the language of the interface: the pattern translated by the
// translations installed (app/Language.h), its arguments filled in afterwards. With
// none installed, the Swedish source.

#include <exception>
#include <string>
#include <vector>

#include "model/UserText.h"

namespace ondrova {

std::string translated(const UserText& text);

// pattern: a literal marked with QT_TRANSLATE_NOOP(context, ...) where it stands.
std::string translated(const char* context, const char* pattern, const std::vector<std::string>& arguments = {});

// "ondrova: varning: text": a warning, one line on standard error.
std::string warningLine(const std::string& text);

// What an error says to the user: the model's and the export's texts, memory that ran
// out, or what() of any other.
UserText textOf(const std::exception& error);

}  // namespace ondrova
