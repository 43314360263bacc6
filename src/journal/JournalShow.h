#pragma once

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

class SqliteDatabase;

/// What `korvel-cli journal show` prints: a journal read back, never
/// written. Every failure is a message: a missing file, one that is no
/// journal, one from a newer program, a run or sheet that is not there.
namespace journal_show {

/// Opens the journal at `path` for reading only and checks it is one;
/// false, with the message, for a missing file (never created), one that is
/// no journal, or one from a newer program.
bool openJournal(const QString& path, SqliteDatabase& db, QString* error);

struct Result {
  std::optional<QJsonObject> json;
  QString error;
};

/// The journal's runs, each with its fields and how many of its sheets had
/// each fate; only run `runId` when given.
Result runs(const QString& journalPath, std::optional<std::int64_t> runId);

/// Sheet `number` of run `runId` (the journal's last run when none is
/// given): its fate and status, each side's darkness grid as the density
/// view writes it, the values decoded and written, the fields whose
/// written value differs from the decoded one, its line written and every
/// box shown about it with its answer.
Result sheet(const QString& journalPath, std::optional<std::int64_t> runId, std::int64_t number);

}  // namespace journal_show
