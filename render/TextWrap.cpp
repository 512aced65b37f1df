// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/TextWrap.h"

namespace ondrova::render {

std::vector<QString> wrapAtSpaces(const QString& text, const QFontMetrics& metrics, int room) {
  // The words, each up to and with its space.
  std::vector<QString> words;
  for (qsizetype from = 0; from < text.size();) {
    const qsizetype space = text.indexOf(u' ', from);
    const qsizetype end = space < 0 ? text.size() : space + 1;
    words.push_back(text.mid(from, end - from));
    from = end;
  }
  const auto breaksAfter = [&](size_t w) {
    const QString word = words[w].trimmed();
    return !(word.endsWith(u'=') || word == QStringLiteral("→") ||
             (w + 1 < words.size() && words[w + 1].startsWith(u'=')));
  };
  // Runs of words that stay together, then as many runs on a row as fit.
  std::vector<QString> rows;
  QString row;
  for (size_t w = 0; w < words.size();) {
    QString run;
    do run += words[w]; while (!breaksAfter(w++) && w < words.size());
    const QString wider = row + run;
    if (!row.isEmpty() && metrics.horizontalAdvance(wider.trimmed()) > room) {
      rows.push_back(row.trimmed());
      row = run;
    } else {
      row = wider;
    }
  }
  if (!row.isEmpty()) rows.push_back(row.trimmed());
  return rows;
}

}  // namespace ondrova::render
