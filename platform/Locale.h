#pragma once
// The user's number format: only the decimal separator is used.

#include <string>

namespace ondrova::platform {

// The decimal separator of the user's locale (LC_ALL, LC_NUMERIC, LANG) as UTF-8 when
// it is a single character, "." otherwise.
std::string DecimalSeparator();

}  // namespace ondrova::platform
