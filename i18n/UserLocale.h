// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's decimal separator (LC_ALL, LC_NUMERIC, LANG), with which the panel reads
// and writes numbers: one character, else ".".

#include <string>

namespace ondrova {

std::string decimalSeparator();

}  // namespace ondrova
