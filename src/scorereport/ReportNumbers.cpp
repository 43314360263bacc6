/*
 * Formats figures with English rules for language index 1 and Turkish rules otherwise, without
 * group separators.
 */
#include "scorereport/ReportNumbers.h"

#include <QLocale>

namespace score_report {

QString reportNumber(double value, int languageIndex, int decimals) {
  QLocale locale(languageIndex == 1 ? QLocale::English : QLocale::Turkish);
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  QString text = locale.toString(value, 'f', decimals);
  const QChar point = locale.decimalPoint().at(0);
  // Zeros are trimmed only after a decimal sign, so 100 keeps its zeros.
  if (text.contains(point)) {
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(point)) text.chop(1);
  }
  // -0 reads oddly under a chart.
  if (text == u"-0") text = QStringLiteral("0");
  return text;
}

}  // namespace score_report
