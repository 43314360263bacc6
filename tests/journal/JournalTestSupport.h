#pragma once

// Reads a run journal back for the tests: straight from its tables, beside
// what journal show prints.

#include "journal/SqliteDatabase.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace journal_test {

struct SheetRow {
  std::int64_t run = 0;
  std::int64_t number = 0;
  QString fate;
  QString record;  ///< empty when none
  QString recordFile;
  std::int64_t recordOffset = -1;  ///< -1 when none
};

/// Every sheet of the journal, in the order written.
inline QList<SheetRow> sheets(const QString& path) {
  SqliteDatabase db;
  QList<SheetRow> rows;
  if (!db.open(path, SqliteDatabase::Mode::ReadOnly)) return rows;
  SqliteStatement row =
      db.prepare("SELECT run_id, number, fate, record, record_file, ifnull(record_offset, -1) FROM sheets ORDER BY id");
  while (row.next())
    rows.append({row.integer(0), row.integer(1), row.text(2), row.text(3), row.text(4), row.integer(5)});
  return rows;
}

/// The records of the journal's saved sheets, in order, each with its line
/// end, as the data file holds them.
inline QString savedRecords(const QList<SheetRow>& rows) {
  QString text;
  for (const SheetRow& row : rows) {
    if (row.fate == QStringLiteral("Saved")) text += row.record + QStringLiteral("\r\n");
  }
  return text;
}

}  // namespace journal_test
