#include "journal/JournalSchema.h"

#include "journal/SqliteDatabase.h"

namespace journal_schema {

namespace {

const char kTables[] = R"(
CREATE TABLE runs (
  id INTEGER PRIMARY KEY,
  started TEXT NOT NULL,
  ended TEXT,
  end_name TEXT,
  program_version TEXT NOT NULL,
  reader TEXT NOT NULL,
  reader_model TEXT,
  back_unit INTEGER,
  data_file TEXT NOT NULL,
  layout_file TEXT NOT NULL,
  layout BLOB NOT NULL,
  settings BLOB NOT NULL
);
CREATE TABLE sheets (
  id INTEGER PRIMARY KEY,
  run_id INTEGER NOT NULL REFERENCES runs(id),
  number INTEGER NOT NULL,
  time TEXT NOT NULL,
  fate TEXT NOT NULL,
  status INTEGER NOT NULL,
  front_lines INTEGER NOT NULL,
  front BLOB,
  back BLOB,
  decoded TEXT,
  written TEXT,
  record TEXT,
  record_file TEXT,
  record_offset INTEGER,
  back_lines INTEGER,
  barcode BLOB,
  UNIQUE (run_id, number)
);
CREATE TABLE questions (
  id INTEGER PRIMARY KEY,
  sheet_id INTEGER NOT NULL REFERENCES sheets(id),
  position INTEGER NOT NULL,
  kind TEXT NOT NULL,
  title TEXT NOT NULL,
  text TEXT NOT NULL,
  default_text TEXT NOT NULL,
  answer TEXT,
  field INTEGER
);
CREATE INDEX questions_of_sheet ON questions(sheet_id);
)";

// The boxes a run showed before its first sheet, in order; version 2 added
// them, so a version 1 journal gets the table as it is brought up to date.
const char kRunQuestions[] = R"(
CREATE TABLE run_questions (
  id INTEGER PRIMARY KEY,
  run_id INTEGER NOT NULL REFERENCES runs(id),
  position INTEGER NOT NULL,
  kind TEXT NOT NULL,
  title TEXT NOT NULL,
  text TEXT NOT NULL,
  default_text TEXT NOT NULL,
  answer TEXT,
  field INTEGER
);
CREATE INDEX run_questions_of_run ON run_questions(run_id);
)";

// The version, or nothing (with the reason) when the file is no database.
std::optional<std::int64_t> versionOf(SqliteDatabase& db, QString* error) {
  const std::optional<std::int64_t> version = db.integer("PRAGMA user_version");
  if (!version) *error = QStringLiteral("not a journal: %1").arg(db.error());
  return version;
}

bool checkVersion(std::int64_t version, QString* error) {
  if (version <= kVersion) return true;
  *error =
      QStringLiteral("the journal was written by a newer program (journal version %1, this program reads %2)")
          .arg(version)
          .arg(kVersion);
  return false;
}

// What version 2 added to version 1, besides the run's start questions.
const char kFromVersion1[] = R"(
ALTER TABLE sheets ADD COLUMN back_lines INTEGER;
ALTER TABLE sheets ADD COLUMN barcode BLOB;
)";

// The tables a journal of `version` has (a version 1 journal had no
// run_questions).
bool hasTables(SqliteDatabase& db, std::int64_t version, QString* error) {
  const std::optional<std::int64_t> tables = db.integer(
      "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN ('runs', 'sheets', 'questions')");
  const std::optional<std::int64_t> startTables =
      db.integer("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'run_questions'");
  if (tables == 3 && (version == 1 || startTables == 1)) return true;
  *error = QStringLiteral("not a journal: its tables are missing");
  return false;
}

}  // namespace

bool isWhole(SqliteDatabase& db, QString* error) {
  SqliteStatement check = db.prepare("PRAGMA quick_check(1)");
  // A file SQLite cannot check at all is no database.
  if (!check.isValid() || !check.next()) {
    *error = QStringLiteral("not a journal: %1").arg(check.isValid() ? db.message() : db.error());
    return false;
  }
  if (check.text(0) == QStringLiteral("ok")) return true;
  *error = QStringLiteral("the file is damaged: %1").arg(check.text(0));
  return false;
}

QString pathFor(const QString& dataFilePath) {
  return dataFilePath + QStringLiteral(".journal");
}

bool prepare(SqliteDatabase& db, QString* error) {
  const std::optional<std::int64_t> version = versionOf(db, error);
  if (!version || !checkVersion(*version, error)) return false;
  if (*version == kVersion) return hasTables(db, *version, error);
  if (*version == 1) {
    if (!hasTables(db, *version, error)) return false;
    const QByteArray upgrade = QByteArray("BEGIN IMMEDIATE;") + kFromVersion1 + kRunQuestions +
                               "PRAGMA user_version = " + QByteArray::number(kVersion) + "; COMMIT;";
    if (db.exec(upgrade.constData())) return true;
    *error = QStringLiteral("cannot bring the journal up to version %1: %2").arg(kVersion).arg(db.error());
    db.exec("ROLLBACK");
    return false;
  }
  if (*version != 0 || db.integer("SELECT count(*) FROM sqlite_schema") != std::optional<std::int64_t>(0)) {
    *error = QStringLiteral("not a journal: the database holds other tables");
    return false;
  }
  const QByteArray create = QByteArray("BEGIN IMMEDIATE;") + kTables + kRunQuestions +
                            "PRAGMA user_version = " + QByteArray::number(kVersion) + "; COMMIT;";
  if (db.exec(create.constData())) return true;
  *error = QStringLiteral("cannot create the journal's tables: %1").arg(db.error());
  db.exec("ROLLBACK");
  return false;
}

bool check(SqliteDatabase& db, QString* error) {
  const std::optional<std::int64_t> version = versionOf(db, error);
  if (!version || !checkVersion(*version, error)) return false;
  if (*version < 1) {
    *error = QStringLiteral("not a journal: no journal version");
    return false;
  }
  if (!hasTables(db, *version, error)) return false;
  // A version 1 journal opened for reading stays as it is; views in the
  // connection's own temporary schema, which names find first, give its
  // sheets the columns version 2 added and its runs no start questions.
  if (*version == 1 &&
      !db.exec("CREATE TEMP VIEW sheets AS SELECT *, NULL AS back_lines, NULL AS barcode FROM main.sheets; "
               "CREATE TEMP VIEW run_questions AS SELECT NULL AS id, NULL AS run_id, NULL AS position, "
               "NULL AS kind, NULL AS title, NULL AS text, NULL AS default_text, NULL AS answer, "
               "NULL AS field WHERE 0")) {
    *error = QStringLiteral("cannot read the journal: %1").arg(db.error());
    return false;
  }
  return true;
}

}  // namespace journal_schema
