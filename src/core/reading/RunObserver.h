#pragma once

#include "app/TranscribingOperator.h"
#include "device/OmrApi.h"
#include "reading/SheetFate.h"

#include <QList>

#include <cstdint>
#include <optional>

struct RunCounters;
struct RunFieldTable;

/// One sheet fed in a run, as it ended. The pointers are valid only during
/// the call that reports it.
struct SheetReport {
  /// The sheet's number among the sheets fed in this run, from 1.
  std::int32_t number = 0;
  SheetFate fate = SheetFate::Dropped;
  /// The reader status after the sheet's feed.
  std::int32_t status = 0;
  /// The front side's marks and the lines the reader reported; null when
  /// the sheet was not read.
  const omr::MarkBuffer* front = nullptr;
  std::int32_t frontLines = 0;
  /// The back side's marks and the lines the reader reported; null when
  /// the back side was not read.
  const omr::MarkBuffer* back = nullptr;
  std::int32_t backLines = 0;
  /// The values as decoded and assembled, before the checks; null when the
  /// sheet was not decoded.
  const RunFieldTable* decoded = nullptr;
  /// The values after the checks and the operator's corrections, as the
  /// record was made from them; null when the sheet did not reach the
  /// output.
  const RunFieldTable* written = nullptr;
  /// The line written for the sheet, without its line end: its record in
  /// the data file when Saved, its line for the error file when Rejected;
  /// null for every other fate.
  const QString* record = nullptr;
  /// Where `record` begins in its file, in bytes; nothing when it reached
  /// no file (a rejected sheet without an error file).
  std::optional<std::int64_t> recordOffset;
  /// Every box the run showed about this sheet, from its feed to its fate,
  /// with the operator's answers, in order; the last one has no answer
  /// when the operator was gone.
  const QList<TranscriptEntry>* questions = nullptr;
};

/// Told about a run's progress. The window repaints and takes the Stop
/// click in processEvents and keeps its views from the sheets; the CLI
/// reports each sheet. Every call is made on the run's thread.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  /// Called once per reading run, before its first sheet is fed, with
  /// every box the run showed from its start on (the data file, the start
  /// values, the reader's connection) and its answers, in order. A run
  /// that ends before its first sheet cycle (the reader not ready, no
  /// answer to a start question, a file that cannot be written) calls it as
  /// it ends, the box that got no answer last and without one.
  virtual void runStarted(const QList<TranscriptEntry>& /*questions*/) {}
  /// Called at the top of every sheet cycle, before the sheet is fed.
  virtual void processEvents() {}
  /// Called once for every sheet fed, when its fate is known, before the
  /// run goes on or ends.
  virtual void sheetEnded(const SheetReport&) {}
  /// Called before a sheet's record or error line is written. A non-empty
  /// answer is why it must not be: the run shows it to the operator, as
  /// when the record itself cannot be written, and ends without writing it.
  virtual QString beforeRecord() { return {}; }
  /// Called after every sheet cycle that counts towards the sheet limit.
  virtual void sheetFinished(const RunCounters&) {}
};
