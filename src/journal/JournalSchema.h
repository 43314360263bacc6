#pragma once

#include <QString>

class SqliteDatabase;

/// The tables of the run journal and their version, kept as the
/// database's `PRAGMA user_version`.
///
/// runs: one row per reading run (start and end, how it ended, program
/// version, reader, settings text and layout file bytes).
/// sheets: one row per sheet fed (fate, status, line counts, mark buffers
/// compressed, the barcode read, values decoded and written as JSON
/// arrays, the line written, its file and where it begins there).
/// questions: one row per box shown about a sheet, in order.
/// run_questions: one row per box a run showed before its first sheet (the
/// data file, the start values, the reader's connection), in order.
namespace journal_schema {

/// The version this program writes. A journal with a larger one comes
/// from a newer program and is refused: its rows may mean other things.
/// Version 2 added the back side's line count, the barcode and the runs'
/// start questions; a version 1 journal is brought up to it when a run is
/// added.
inline constexpr int kVersion = 2;

/// The journal file kept beside `dataFilePath`: its name with ".journal"
/// appended ("exam.dat" -> "exam.dat.journal").
QString pathFor(const QString& dataFilePath);

/// Creates the tables in an empty database, or checks the version of one
/// already made and brings an older one up to this version. False, with the reason in `error`, for a file that is no
/// SQLite database, one whose tables are not a journal's, or a journal
/// from a newer program.
bool prepare(SqliteDatabase& db, QString* error);

/// Checks a journal opened for reading only: false, with the reason, as
/// prepare() refuses; an empty database is no journal. An older journal is
/// read as it is, its missing columns reading as NULL.
bool check(SqliteDatabase& db, QString* error);

/// Whether the file's structure is whole, by SQLite's own check of it in
/// one pass; false, with the damage found, otherwise. A damaged file can
/// hold pages that point back at each other, and reading its tables then
/// never ends: a journal is checked before it is read or added to.
bool isWhole(SqliteDatabase& db, QString* error);

}  // namespace journal_schema
