/*
 * Checks a data file against the last record the journal kept for it. It takes the newest sheet
 * row of any run on the file that wrote to 'data' with an offset, seeks there and requires that
 * line to be the record. Whole lines after it are then counted as records the journal lacks. The
 * result is empty when the two agree or there is nothing to compare.
 */
#include "journal/DataFileCheck.h"

#include "common/AnsiCodec.h"
#include "journal/SqliteDatabase.h"

#include <QFile>
#include <QFileInfo>

namespace data_file_check {

QString notice(SqliteDatabase& journal, const QString& dataFilePath) {
  SqliteStatement last = journal.prepare(
      "SELECT s.record, s.record_offset FROM sheets s JOIN runs r ON s.run_id = r.id "
      "WHERE r.data_file = ? AND s.record_file = 'data' AND s.record_offset IS NOT NULL "
      "ORDER BY s.id DESC LIMIT 1");
  if (!last.isValid()) return {};
  last.bind(1, dataFilePath);
  // A failed prepare or no such row yields no notice, as for a journal that has kept nothing.
  if (!last.next()) return {};
  const QString record = last.text(0);
  const std::int64_t offset = last.integer(1);
  const QString name = QFileInfo(dataFilePath).fileName();

  QFile data(dataFilePath);
  // A data file that is gone is started afresh, as with no journal.
  if (!data.exists()) return {};
  if (!data.open(QIODevice::ReadOnly))
    return QStringLiteral("the journal could not be checked against %1: %2").arg(name, data.errorString());
  // An offset equal to the size seeks fine but leaves no line, so it is caught below as a changed
  // file.
  if (offset < 0 || offset > data.size() || !data.seek(offset))
    return QStringLiteral("%1 is shorter than the journal says: it was changed after the journal kept its last record")
        .arg(name);
  const QByteArray rest = data.readAll();
  const qsizetype lineEnd = rest.indexOf("\r\n");
  const QByteArray line = rest.left(lineEnd);
  // The record went in as the layout said: code page 1254 or UTF-8.
  if (lineEnd < 0 || (line != ansi::encode(record) && line != record.toUtf8()))
    return QStringLiteral("%1 does not hold the journal's last record where the journal says: it was changed after "
                          "the journal kept it")
        .arg(name);
  // Only lines ending in CRLF count: two whole lines after the record give 2, and a trailing
  // partial line adds nothing.
  const qsizetype lacking = rest.mid(lineEnd + 2).count("\r\n");
  if (lacking == 0) return {};
  return QStringLiteral("the journal lacks the last %1 record(s) of %2: the run that wrote them ended before it "
                        "kept them")
      .arg(lacking)
      .arg(name);
}

}  // namespace data_file_check
