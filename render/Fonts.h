// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The face of the panel and the end message, and the character cell the layout is made
// for. Tahoma where it exists: Debian's fonts-wine ships it in Wine's own font folder,
// which fontconfig does not list, so it is registered at start-up; else a sans-serif face.

#include <QFont>

namespace ondrova::render {

// Makes the Tahoma faces of fonts-wine known to Qt; idempotent. Needs a QGuiApplication.
void registerFonts();

// Tahoma (or the sans-serif fallback) at a pixel size, as the panel draws it.
QFont panelFont(int pixelSize, bool bold = false);

// Pixels for a size in points at 96 pixels per inch, rounded half away from zero.
int pointsToPixels(int points);

// The character cell as the desktop measures it: ascent and descent from the face's
// Windows metrics (OS/2 usWinAscent / usWinDescent) where it has them, so Tahoma 16 px
// is 19 px high; from Qt's metrics otherwise. A label's text stands at the cell's
// ascent below its top, and an edit's text on the same baseline.
struct CellMetrics {
  int ascent = 0;
  int descent = 0;
  int height() const { return ascent + descent; }
};
CellMetrics cellMetricsOf(const QFont& font);

}  // namespace ondrova::render
