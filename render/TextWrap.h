// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line of text in rows that fit a width, broken after spaces as the frame's lines are:
// "t = 13,3 s" and "→ t" stay on one row, and a no-break space never breaks.

#include <QFontMetrics>
#include <QString>
#include <vector>

namespace ondrova::render {

// The rows of text, each no wider than room in metrics' face (a break's space left off
// its end); a word wider than room alone on its row, as it is.
std::vector<QString> wrapAtSpaces(const QString& text, const QFontMetrics& metrics, int room);

}  // namespace ondrova::render
