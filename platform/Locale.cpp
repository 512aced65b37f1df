/*
 * Reads the system locale's decimal point, and falls back to "." unless it is exactly one code
 * point.
 */
#include "platform/Locale.h"

#include <QLocale>

namespace ondrova::platform {

std::string DecimalSeparator() {
  const QString separator = QLocale::system().decimalPoint();
  if (separator.toUcs4().size() != 1) return ".";
  return separator.toStdString();
}

}  // namespace ondrova::platform
