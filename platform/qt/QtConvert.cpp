/*
 * Builds Qt fonts from this layer's TFont and measures their character cells from the face's own
 * tables, with a cache per font. It also registers the extra Tahoma font files once per process.
 */
#include "platform/qt/QtConvert.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QRawFont>

namespace ondrova::platform {

QFont ToQFont(const TFont& font) {
  QFont result(ToQString(font.Name()));
  // Where the face is missing, fontconfig picks a sans-serif one.
  result.setStyleHint(QFont::SansSerif);
  // A zero or negative height becomes 1 px, since Qt takes only positive pixel sizes.
  result.setPixelSize(font.Height() > 0 ? font.Height() : 1);
  result.setBold((font.Style() & fsBold) != 0);
  result.setItalic((font.Style() & fsItalic) != 0);
  result.setUnderline((font.Style() & fsUnderline) != 0);
  result.setStrikeOut((font.Style() & fsStrikeOut) != 0);
  result.setStyleStrategy(QFont::NoSubpixelAntialias);
  return result;
}

CellMetrics CellMetricsOf(const QFont& font) {
  // Filled lazily and never emptied; fonts with equal key() share one entry.
  static QHash<QString, CellMetrics> known;
  const QString key = font.key();
  if (const auto found = known.constFind(key); found != known.constEnd()) return *found;

  CellMetrics metrics;
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
  const qreal unitsPerEm = raw.isValid() ? raw.unitsPerEm() : 0;
  // word(76) reads bytes 76 and 77, so the table needs at least 78 bytes. A font sized in points
  // has no positive pixelSize and also falls back.
  if (os2.size() >= 78 && unitsPerEm > 0 && font.pixelSize() > 0) {
    auto word = [&os2](int at) { return (static_cast<uchar>(os2[at]) << 8) | static_cast<uchar>(os2[at + 1]); };
    // Font units scale to pixels: 2048 units in a 2048-unit em at 16 px gives 16. OpenType stores
    // each value big-endian, high byte first.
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

void RegisterPlatformFonts() {
  static bool done = false;
  if (done) return;
  done = true;
  // fonts-wine ships Tahoma outside fontconfig's directories.
  for (const char* path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
    if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
  }
}

}  // namespace ondrova::platform
