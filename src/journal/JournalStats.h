#pragma once

#include "journal/DarknessHistogram.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

/// A run of the journal in figures, for `korvel-cli journal stats` and the
/// journal window: how fast its sheets came, what became of them and why,
/// the fields the operator was asked about or that were corrected, and per
/// field of the run's layout the darkness found at its mark positions with
/// the threshold the run used.
///
/// `journal stats --json` writes it as one object (journalStatsJson):
///   run, sheets, sheets_with_marks, marks_skipped (sheets whose marks are
///   damaged and left out), first_sheet_time, last_sheet_time (UTC),
///   sheets_per_hour (null under two sheets or no time between them);
///   fates: [{fate, count, reasons: [{reason, count}]}], most first;
///   fields_asked, fields_corrected: [{field, name, count}] (the sheets on
///   which a box asked about the field, or whose written value of it
///   differs from the decoded one), most first;
///   fields: [{field, name, side ("front"/"back"), threshold, values,
///   near_threshold, suggested_threshold (or null), histogram: [count per
///   darkness 0 up to the highest found]}], in the layout's order.
struct JournalStats {
  struct Reason {
    QString text;
    std::int64_t count = 0;
  };
  struct Fate {
    QString name;  ///< Saved, Rejected, Dropped, DroppedNextAtOnce, SkippedAtFault, Unwritten
    std::int64_t count = 0;
    /// Why, where the journal tells: the box whose answer decided the
    /// sheet's fate, the reader's status of a sheet skipped at a fault.
    QList<Reason> reasons;
  };
  struct FieldCount {
    int number = 0;  ///< from 1
    QString name;
    std::int64_t count = 0;
  };
  struct FieldDarkness {
    int number = 0;  ///< from 1
    QString name;
    bool back = false;  ///< read from the back side's marks
    DarknessHistogram histogram;
  };

  std::int64_t run = 0;
  std::int64_t sheets = 0;
  /// Sheets whose marks went into the histograms.
  std::int64_t sheetsWithMarks = 0;
  /// Sheets whose front or back marks are damaged in the journal: none of
  /// their marks are counted.
  std::int64_t marksSkipped = 0;

  QString firstSheetTime;
  QString lastSheetTime;
  /// The sheets after the first over the time from the first sheet's to
  /// the last one's (n sheets are n - 1 intervals); nothing with fewer
  /// than two sheets or no time between them.
  std::optional<double> sheetsPerHour;

  QList<Fate> fates;
  /// The sheets on which a box asked about the field, most first.
  QList<FieldCount> fieldsAsked;
  /// The sheets whose written value of the field differs from the one
  /// decoded (the checks' or the operator's change), most first.
  QList<FieldCount> fieldsCorrected;
  QList<FieldDarkness> fields;
};

namespace journal_stats {

struct Result {
  std::optional<JournalStats> stats;
  QString error;
};

/// The figures of run `runId` (the journal's last run when none is given).
/// Every failure is a message: a missing file, one that is no journal or
/// from a newer program, a run that is not there or has no sheets, a run
/// whose layout is damaged.
Result compute(const QString& journalPath, std::optional<std::int64_t> runId);

}  // namespace journal_stats
