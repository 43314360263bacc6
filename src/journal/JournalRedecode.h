#pragma once

#include "journal/ReplayingOperator.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

class Operator;

/// `korvel-cli journal redecode`: a recorded run read again with another
/// layout, without the reader. The very reading run is run again over a
/// simulated reader that gives the journal's sheets as they were read, with
/// the run's own settings and reader, the questions answered as they were
/// (ReplayingOperator), into a new data file. So the file is the one a
/// fresh reading of those sheets with that layout would have written.
///
/// The journal, the run's data and error files and the layout are only
/// read. The new run keeps no journal of its own.
namespace journal_redecode {

struct Request {
  QString journalPath;
  /// The run to read again; the journal's last run when none is given.
  std::optional<std::int64_t> runId;
  QString layoutPath;
  /// The new data file, written where it is given (its error file beside
  /// it, as a run's is); it must not exist yet.
  QString outPath;
  /// Answers the questions the recorded run did not answer; null: none is
  /// asked, each takes its default and is listed.
  Operator* newQuestions = nullptr;
};

/// A sheet whose fate or line the new reading changed.
struct SheetChange {
  std::int64_t number = 0;
  QString oldFate;
  std::optional<QString> oldRecord;
  /// A fate's name as the journal has it, or "NotRead" for a sheet the new
  /// run ended before.
  QString newFate;
  std::optional<QString> newRecord;
};

enum class Status {
  Done,
  Refused,        ///< bad input: nothing was run or written
  AnswersRanOut,  ///< a new question got no answer; nothing was kept
  BadAnswer,      ///< an answer did not fit its box; nothing was kept
  Failed,         ///< a file could not be written; nothing was kept
  ProgramEnds,    ///< the run ended the program; nothing was kept
};

struct Outcome {
  Status status = Status::Refused;
  /// Why the status is not Done.
  QString error;
  std::int64_t runId = 0;
  /// The new data file, absolute.
  QString dataFile;
  /// How the new run ended, as the journal names a run's end.
  QString runEnd;
  qsizetype sheets = 0;
  qsizetype sheetsRead = 0;
  int recordedQuestions = 0;
  int replayed = 0;
  QList<SheetChange> changes;
  QList<NewQuestion> newQuestions;
};

Outcome redecode(const Request& request);

}  // namespace journal_redecode
