#pragma once

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

/// What `korvel-cli journal show` prints and the journal window shows: a
/// journal read back, never written. Every failure is a message: a missing
/// file, one that is no journal, one from a newer program, a run or sheet
/// that is not there.
namespace journal_show {

struct Result {
  std::optional<QJsonObject> json;
  QString error;
};

/// The journal's runs, each with its fields, how many of its sheets had
/// each fate and the boxes it showed before its first sheet with their
/// answers; only run `runId` when given.
Result runs(const QString& journalPath, std::optional<std::int64_t> runId);

/// Sheet `number` of run `runId` (the journal's last run when none is
/// given): its fate and status, each side's darkness grid as the density
/// view writes it, the values decoded and written, the fields whose
/// written value differs from the decoded one, its line written and every
/// box shown about it with its answer.
Result sheet(const QString& journalPath, std::optional<std::int64_t> runId, std::int64_t number);

/// The sheets of run `runId` (the journal's last run when none is given;
/// run 0 and no sheets when it has none), in the order fed: each one's
/// number, time, fate, status and line written, how many boxes were shown
/// about it and whether any field was written other than decoded. With
/// them the run's layout's darkness threshold and its fields' names (each
/// one's label, or its name when it has none), read from the layout kept
/// with the run, for showing a sheet's grid and values (null and empty
/// when the layout kept holds no fields).
Result sheets(const QString& journalPath, std::optional<std::int64_t> runId);

}  // namespace journal_show
