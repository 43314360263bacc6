#pragma once

#include "journal/MarkBlob.h"
#include "journal/SqliteDatabase.h"
#include "reading/RunObserver.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

/// What a journal keeps about a run as it starts.
struct JournalRunStart {
  QDateTime started = QDateTime::currentDateTimeUtc();
  QString programVersion;
  /// The reader as it was chosen (`sim:DECK`, `vendor`, ...).
  QString reader;
  QString dataFile;
  QString layoutFile;
  /// The layout file's bytes and the settings file's text, as they were
  /// when the run started, so that its sheets can be decoded again.
  QByteArray layout;
  QByteArray settings;
};

/// The run journal: a SQLite file beside the data file keeping every sheet
/// of every reading run, so that a run can be audited and decoded again.
///
/// It hears the run as one of its observers. A sheet's record is written
/// and flushed first; the sheet goes into the journal, with its questions,
/// in one transaction committed in sheetEnded, which the run calls right
/// after. The records are the operator's work, so they go first: a run
/// killed at any moment leaves a journal whose every sheet has its record
/// in the data file, lacking at most the last record written, and never
/// claiming one the data file does not have. The journal is in WAL mode
/// with synchronous=NORMAL: a commit survives the program being killed, as
/// the flushed records do (neither is synced to the disk for every sheet).
///
/// It writes on the run's thread. A thread of its own was tried: on two
/// cores, waking it and waiting for it at every sheet cost more than the
/// commit it took over, and letting it fall behind by many sheets would
/// let a kill take many sheets' entries with it.
///
/// A journal that cannot be written refuses the next record: the run tells
/// the operator as it does when the data file cannot be written, and ends.
class RunJournal : public RunObserver {
 public:
  RunJournal();
  ~RunJournal() override;
  RunJournal(const RunJournal&) = delete;
  RunJournal& operator=(const RunJournal&) = delete;

  /// Opens the journal at `path`, creating it when missing; false, with the
  /// reason in failure(), when it cannot be created or is no journal of
  /// this program (a newer one's included).
  bool open(const QString& path);
  /// Whether the journal and the data file at `dataFilePath` still agree:
  /// what the operator should hear before the run goes on, or nothing.
  QString dataFileNotice(const QString& dataFilePath);
  /// The run's row; false, with failure(), when it cannot be written.
  bool beginRun(const JournalRunStart& start);
  /// Ends the run's row: the end
  /// time, how it ended (a RunEnd name or one of the ends outside the
  /// run), and the reader's model and back unit as the connection found
  /// them.
  void endRun(const QString& endName, const QString& readerModel, bool backUnit);

  /// Syncs every sheet's commit to the disk, for measuring what that costs.
  void setSynchronousFull();

  /// Keeps the run's start questions, before its first sheet.
  void runStarted(const QList<TranscriptEntry>& questions) override;
  void sheetEnded(const SheetReport& sheet) override;
  QString beforeRecord() override;

  std::int64_t runId() const { return m_runId; }
  const QString& path() const { return m_path; }
  /// Empty while every write succeeded.
  const QString& failure() const { return m_failure; }
  /// The failure was handed to the run in beforeRecord, which showed it to
  /// the operator: the window need not tell it again.
  bool failureTold() const { return m_failureTold; }

 private:
  bool writable() const;
  /// Runs `write` in a transaction of its own; empty when it was committed,
  /// else SQLite's reason (and nothing of it is kept).
  QString inOneTransaction(const std::function<bool()>& write);
  bool writeSheet(const SheetReport& sheet);
  /// The boxes, in order, each with `ownerId` (the run's or the sheet's).
  bool writeQuestions(SqliteStatement& insert, std::int64_t ownerId, const QList<TranscriptEntry>& boxes);
  void fail(const QString& what);

  QString m_path;
  SqliteDatabase m_db;
  SqliteStatement m_begin;
  SqliteStatement m_commit;
  SqliteStatement m_rollback;
  SqliteStatement m_insertSheet;
  SqliteStatement m_insertQuestion;
  SqliteStatement m_insertStartQuestion;
  mark_blob::Packer m_packer;
  std::int64_t m_runId = 0;
  QString m_failure;
  bool m_failureTold = false;
};

enum class RunEnd;

/// The name a run's end has in the journal ("Stopped", "SheetLimit", ...).
QString journalEndName(RunEnd end);

/// The name a sheet's fate has in the journal ("Saved", "Rejected", ...).
QString journalFateName(SheetFate fate);
