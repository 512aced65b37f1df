// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QRawFont>

namespace ondrova::render {

// Sets up the panel's font. It registers the Tahoma files once, builds the panel font at a pixel
// size, converts point sizes to pixels and measures character cells with a cache keyed by font.
void registerFonts() {
  static bool done = false;
  if (done) return;
  // Set before the loop, so files that are missing are not looked for again on later calls.
  done = true;
  for (const char* path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
    if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
  }
}

QFont panelFont(int pixelSize, bool bold) {
  QFont font(QStringLiteral("Tahoma"));
  // Where the face is missing, fontconfig picks a sans-serif one.
  font.setStyleHint(QFont::SansSerif);
  // Sizes of zero or below become 1 px.
  font.setPixelSize(pixelSize > 0 ? pixelSize : 1);
  font.setBold(bold);
  font.setStyleStrategy(QFont::NoSubpixelAntialias);
  return font;
}

int pointsToPixels(int points) {
  const int product = points * 96;
  // Adding or subtracting half the divisor before C++'s truncating division rounds away from zero:
  // 11 pt gives (1056 + 36) / 72 = 15, and -11 pt gives -15.
  return product >= 0 ? (product + 36) / 72 : (product - 36) / 72;
}

CellMetrics cellMetricsOf(const QFont& font) {
  static QHash<QString, CellMetrics> known;
  const QString key = font.key();
  if (const auto found = known.constFind(key); found != known.constEnd()) return *found;

  CellMetrics metrics;
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
  const qreal unitsPerEm = raw.isValid() ? raw.unitsPerEm() : 0;
  // Faces without a complete OS/2 table, and fonts sized in points, use Qt's metrics instead.
  if (os2.size() >= 78 && unitsPerEm > 0 && font.pixelSize() > 0) {
    auto word = [&os2](int at) { return (static_cast<uchar>(os2[at]) << 8) | static_cast<uchar>(os2[at + 1]); };
    metrics.ascent = qRound(word(74) * font.pixelSize() / unitsPerEm);   // usWinAscent
    metrics.descent = qRound(word(76) * font.pixelSize() / unitsPerEm);  // usWinDescent
  } else {
    const QFontMetrics qtMetrics(font);
    metrics.ascent = qtMetrics.ascent();
    metrics.descent = qtMetrics.descent();
  }
  known.insert(key, metrics);
  return metrics;
}

}  // namespace ondrova::render
