#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class SqliteDatabase;

/// Opening a journal to read it back (journal show, journal stats, the
/// journal window): never created, never written.
namespace journal_reading {

/// Opens the journal at `path` for reading only and checks it is one this
/// program reads; false, with the message in `error`, for a missing file,
/// one that is no journal or one from a newer program.
bool open(const QString& path, SqliteDatabase& db, QString* error);

/// The journal's last run, 0 when it has none; nothing when it cannot be
/// read.
std::optional<std::int64_t> lastRun(SqliteDatabase& db);

}  // namespace journal_reading
