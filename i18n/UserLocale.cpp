// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/UserLocale.h"

#include <QLocale>

namespace ondrova {

// Counted in code points, not UTF-16 units; anything but exactly one code point gives "." instead.
std::string decimalSeparator() {
  const QString separator = QLocale::system().decimalPoint();
  if (separator.toUcs4().size() != 1) return ".";
  return separator.toStdString();
}

}  // namespace ondrova
