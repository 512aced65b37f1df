// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Number texts: parameter texts read with the user's decimal separator, review values
// written in general format with six significant digits. Separators are UTF-8 texts
// of one character.

#include <optional>
#include <string>
#include <string_view>

#include "Extended.h"

namespace ondrova {

// The value of a parameter text, or nothing when the text is not a number.
std::optional<Extended> parseParameter(std::string_view text, std::string_view separator);

// The review text of a value.
std::string formatReview(Extended value, std::string_view separator);

}  // namespace ondrova
