#pragma once
// Conversions between this layer's values and Qt's, used only inside platform/.

#include <QColor>
#include <QFont>
#include <QRgb>
#include <QString>
#include <string>

#include "platform/Colors.h"
#include "platform/Font.h"

namespace ondrova::platform {

inline QRgb ToQRgb(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}
inline QColor ToQColor(TColor color) { return QColor(ToQRgb(color)); }
inline TColor FromQRgb(QRgb rgb) {
  return RGB(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
             static_cast<uint8_t>(qBlue(rgb)));
}

inline QString ToQString(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQString(const QString& text) { return text.toStdString(); }

QFont ToQFont(const TFont& font);

// The character cell of a font as the desktop measures it: ascent and descent from the
// font's Windows metrics (OS/2 usWinAscent / usWinDescent) where it has them, so Tahoma
// 16 px is 19 px high; from Qt's metrics otherwise.
struct CellMetrics {
  int ascent = 0;
  int descent = 0;
  int Height() const { return ascent + descent; }
};
CellMetrics CellMetricsOf(const QFont& font);

// Makes the Tahoma face of the fonts-wine package known; idempotent.
void RegisterPlatformFonts();

}  // namespace ondrova::platform
