/*
 * Writes Results as CSV text. Each cell goes through csvText or number, and each candidate row
 * mirrors the header: the total's six counts, then six per section.
 */
#include "scoring/ResultsCsv.h"

#include <QLocale>
#include <QStringList>

namespace scoring {

namespace {

QString csvText(const QString& text) {
  // A value with a comma, quote or line break is quoted with inner quotes doubled: He said "hi"
  // becomes "He said ""hi""".
  const bool quote = text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
  if (!quote) return text;
  return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString number(double value) {
  // QString::number always uses a point, and the shortest form reads back as the same double.
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void appendCounts(QStringList& row, const Counts& counts) {
  row << QString::number(counts.right) << QString::number(counts.wrong) << QString::number(counts.blank)
      << QString::number(counts.doubled) << number(counts.net) << number(counts.score);
}

const QStringList& countNames() {
  static const QStringList names = {QStringLiteral("right"), QStringLiteral("wrong"), QStringLiteral("blank"),
                                    QStringLiteral("double"), QStringLiteral("net"),   QStringLiteral("score")};
  return names;
}

}  // namespace

QByteArray resultsCsv(const Results& results) {
  const QString lineEnd = QStringLiteral("\r\n");
  QStringList header = {QStringLiteral("record"), QStringLiteral("id"), QStringLiteral("booklet")};
  header << countNames();
  for (const QString& section : results.sectionNames)
    for (const QString& name : countNames()) header << csvText(section + u' ' + name);

  QString text = header.join(u',') + lineEnd;
  for (const CandidateResult& candidate : results.candidates) {
    QStringList row = {QString::number(candidate.record), csvText(candidate.id), csvText(candidate.booklet)};
    appendCounts(row, candidate.total);
    for (const Counts& counts : candidate.sections) appendCounts(row, counts);
    text += row.join(u',') + lineEnd;
  }
  // The byte-order mark is prepended to the UTF-8 bytes.
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace scoring
