#pragma once

#include "sim/DeckSheet.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

/// One box the run showed, about a sheet or before the first one, as the
/// journal keeps it.
struct RecordedQuestion {
  QString kind;  ///< "ok", "yesno", "yesnocancel" or "input"
  QString title;
  QString text;
  QString defaultText;
  /// The button's caption or the text typed; nothing for a cancelled input
  /// box or a box the operator never answered.
  std::optional<QString> answer;
  /// The number of the field the box was about, when it was about one.
  std::optional<int> field;
};

/// One sheet of a recorded run: what the reader gave for it, and what the
/// run made of it.
struct RecordedSheet {
  std::int64_t number = 0;
  /// What the reader reported, as a simulated reader gives it again.
  DeckSheet sheet;
  QString fate;
  /// The line written for it (data or error file); nothing when none was.
  std::optional<QString> record;
  QList<RecordedQuestion> questions;
};

/// A reading run read back from its journal: enough to run it again.
struct RecordedRun {
  std::int64_t id = 0;
  QString dataFile;
  QString endName;  ///< empty when the run never recorded its end
  /// The reader's model; empty when the run did not record it.
  QString readerModel;
  bool backUnit = false;
  /// The layout file's bytes and the settings file's text at the start.
  QByteArray layout;
  QByteArray settings;
  /// The boxes shown before the first sheet, in order; none for a run of a
  /// first-version journal, which did not keep them.
  QList<RecordedQuestion> startQuestions;
  /// In the order they were fed.
  QList<RecordedSheet> sheets;
};

namespace recorded_run {

struct Loaded {
  std::optional<RecordedRun> run;
  QString error;
};

/// Run `runId` of the journal at `journalPath` (its last run when none is
/// given), opened for reading only. Fails with a message for a file that is
/// no journal of this program, a run that is not there, or a sheet whose
/// mark buffer is damaged (naming the sheet): a run is never given with a
/// sheet it could not read back whole.
Loaded load(const QString& journalPath, std::optional<std::int64_t> runId);

}  // namespace recorded_run
