#pragma once

#include "journal/SqliteDatabase.h"
#include "reading/RunObserver.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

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
/// It hears the run as one of its observers. Each sheet goes in with its
/// questions in one transaction, committed in sheetEnded, which the run
/// calls after the sheet's record has been written and flushed to the
/// system. So a run killed at any moment leaves a journal whose every sheet
/// has its record in the data file; the journal may lack the last sheet
/// whose record was written, never the other way round. The journal is in
/// WAL mode with synchronous=NORMAL: a commit survives the program being
/// killed, as the flushed records do (neither is synced to the disk for
/// every sheet).
///
/// A sheet that cannot be written does not stop the run (its sheets are in
/// the trays and the data file already): the journal stops writing, and
/// failure() tells why, for the caller to report.
class RunJournal : public RunObserver {
 public:
  /// Opens the journal at `path`, creating it when missing; false, with the
  /// reason in failure(), when it cannot be created or is no journal of
  /// this program (a newer one's included).
  bool open(const QString& path);
  /// The run's row; false, with failure(), when it cannot be written.
  bool beginRun(const JournalRunStart& start);
  /// Ends the run's row: the end time, how it ended (a RunEnd name or one
  /// of the ends outside the run), and the reader's model and back unit as
  /// the connection found them.
  void endRun(const QString& endName, const QString& readerModel, bool backUnit);

  /// Syncs every sheet's commit to the disk, for measuring what that costs.
  void setSynchronousFull();

  void sheetEnded(const SheetReport& sheet) override;

  std::int64_t runId() const { return m_runId; }
  /// Empty while every write succeeded.
  const QString& failure() const { return m_failure; }

 private:
  bool writeSheet(const SheetReport& sheet);
  void fail(const QString& what);

  SqliteDatabase m_db;
  SqliteStatement m_insertSheet;
  SqliteStatement m_insertQuestion;
  std::int64_t m_runId = 0;
  QString m_failure;
};

enum class RunEnd;

/// The name a run's end has in the journal ("Stopped", "SheetLimit", ...).
QString journalEndName(RunEnd end);

/// The name a sheet's fate has in the journal ("Saved", "Rejected", ...).
QString journalFateName(SheetFate fate);
