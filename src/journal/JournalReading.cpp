/*
 * Opens a journal read-only for inspection: the file must exist, then pass the schema check and
 * the integrity check. On any failure the message goes to error.
 */
#include "journal/JournalReading.h"

#include "journal/JournalSchema.h"
#include "journal/SqliteDatabase.h"

#include <QFileInfo>

namespace journal_reading {

bool open(const QString& path, SqliteDatabase& db, QString* error) {
  // SQLite would open a missing file as an empty database and say nothing.
  if (!QFileInfo(path).isFile()) {
    *error = QStringLiteral("no journal at %1").arg(path);
    return false;
  }
  QString reason;
  // isWhole runs only after check passes; a failing check closes the database, and an empty reason
  // is what marks success with db left open.
  if (!db.open(path, SqliteDatabase::Mode::ReadOnly))
    reason = db.error();
  else if (!journal_schema::check(db, &reason) || !journal_schema::isWhole(db, &reason))
    db.close();
  if (reason.isEmpty()) return true;
  *error = QStringLiteral("cannot read the journal %1: %2").arg(path, reason);
  return false;
}

std::optional<std::int64_t> lastRun(SqliteDatabase& db) {
  // coalesce turns an empty runs table into 0; nothing comes back only when the query itself
  // fails.
  return db.integer("SELECT coalesce(max(id), 0) FROM runs");
}

}  // namespace journal_reading
