#include "journal/JournalStats.h"

#include "app/AppSettings.h"
#include "app/SettingsFile.h"
#include "app/SettingsPanel.h"
#include "device/DeviceErrorTable.h"
#include "journal/FieldMarkPositions.h"
#include "journal/JournalReading.h"
#include "journal/MarkBlob.h"
#include "journal/SqliteDatabase.h"
#include "layout/LayoutParser.h"
#include "reading/RunOptions.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

#include <algorithm>

namespace journal_stats {

namespace {

constexpr int kEnglish = 1;

// A JSON array of values as the journal keeps them; anything else, as if
// there were none.
QJsonArray valuesOf(const SqliteStatement& row, int column) {
  if (row.isNull(column)) return {};
  const QJsonDocument document = QJsonDocument::fromJson(row.text(column).toUtf8());
  return document.isArray() ? document.array() : QJsonArray();
}

QString statusText(std::int64_t status) {
  const auto code = static_cast<std::uint32_t>(status);
  return QStringLiteral("reader status %1: %2")
      .arg(device_errors::codeText(code), device_errors::message(code, kEnglish));
}

// The last box shown about a sheet (`box` holds its text, answer and
// field): the one whose answer decided its fate, its lines on one.
QString boxText(const SqliteStatement& box, const QStringList& fieldNames) {
  QString text = QStringLiteral("\"%1\"").arg(box.text(0).simplified());
  if (!box.isNull(2)) {
    const std::int64_t field = box.integer(2);
    const QString name = fieldNames.value(static_cast<qsizetype>(field - 1));
    text = QStringLiteral("field %1%2: %3")
               .arg(QString::number(field), name.isEmpty() ? QString() : QStringLiteral(" ") + name, text);
  }
  return text + (box.isNull(1) ? QStringLiteral(" left unanswered")
                               : QStringLiteral(" answered \"%1\"").arg(box.text(1)));
}

// Why a sheet (id, time, fate, status, ...) had its fate, as far as the
// journal tells: the reader's status of a sheet skipped at a fault, else
// the last box shown about it, else a status other than 0; empty when
// none of them is there (a barcode of zeros drops a sheet unasked).
QString reasonOf(const SqliteStatement& sheet, SqliteStatement& lastBox, const QStringList& fieldNames) {
  const std::int64_t status = sheet.integer(3);
  if (sheet.text(2) == QStringLiteral("SkippedAtFault")) return statusText(status);
  lastBox.bind(1, sheet.integer(0));
  QString reason;
  if (lastBox.next())
    reason = boxText(lastBox, fieldNames);
  else if (status != 0)
    reason = statusText(status);
  lastBox.reset();
  return reason;
}

QList<JournalStats::FieldCount> mostFirst(const QMap<int, std::int64_t>& counts, const QStringList& names) {
  QList<JournalStats::FieldCount> list;
  for (auto it = counts.begin(); it != counts.end(); ++it)
    list.append({it.key(), names.value(it.key() - 1), it.value()});
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.count > b.count; });
  return list;
}

QList<JournalStats::Fate> fatesMostFirst(const QMap<QString, QMap<QString, std::int64_t>>& reasons,
                                         const QMap<QString, std::int64_t>& counts) {
  QList<JournalStats::Fate> fates;
  for (auto it = counts.begin(); it != counts.end(); ++it) {
    JournalStats::Fate fate{it.key(), it.value(), {}};
    const QMap<QString, std::int64_t> why = reasons.value(it.key());
    for (auto r = why.begin(); r != why.end(); ++r) fate.reasons.append({r.key(), r.value()});
    std::stable_sort(fate.reasons.begin(), fate.reasons.end(),
                     [](const auto& a, const auto& b) { return a.count > b.count; });
    fates.append(fate);
  }
  std::stable_sort(fates.begin(), fates.end(),
                   [](const auto& a, const auto& b) { return a.count > b.count; });
  return fates;
}

std::optional<double> sheetsPerHour(std::int64_t sheets, const QString& first, const QString& last) {
  const QDateTime from = QDateTime::fromString(first, Qt::ISODateWithMs);
  const QDateTime to = QDateTime::fromString(last, Qt::ISODateWithMs);
  if (sheets < 2 || !from.isValid() || !to.isValid()) return std::nullopt;
  const qint64 ms = from.msecsTo(to);
  if (ms <= 0) return std::nullopt;
  return static_cast<double>(sheets - 1) * 3'600'000.0 / static_cast<double>(ms);
}

// Whether the run's reader has a back unit, as its end noted it.
struct RunBackUnit {
  bool noted = false;
  bool fitted = false;
};

// Adds one sheet's darkness at every position of the fields read on it,
// on the side each is read from. False when a side's marks are damaged:
// none of the sheet's are counted.
bool addMarks(const SqliteStatement& sheet, int frontColumn, int backColumn,
              const FieldMarkPositions& positions, int firstBackField, const RunBackUnit& backUnit,
              QMap<int, JournalStats::FieldDarkness>& fields) {
  const std::optional<omr::MarkBuffer> front = mark_blob::unpack(sheet.blob(frontColumn));
  const bool backRead = !sheet.isNull(backColumn);
  const std::optional<omr::MarkBuffer> back = backRead ? mark_blob::unpack(sheet.blob(backColumn))
                                                       : std::optional<omr::MarkBuffer>(omr::MarkBuffer{});
  if (!front || !back) return false;
  // A run killed before its end has no back unit noted: a back side kept
  // says the reader has one.
  const BackSide side =
      BackSide::ofRun(firstBackField, backUnit.noted ? backUnit.fitted : backRead, backRead, *back);
  for (const FieldMarkPositions::Field& field : positions.fields(side.kind())) {
    JournalStats::FieldDarkness& entry = fields[field.number];
    entry.back = field.back;
    const omr::MarkBuffer& marks = field.back ? *back : *front;
    for (const std::uint16_t offset : field.offsets) entry.histogram.add(marks[offset]);
  }
  return true;
}

// Every field a decoder reads, whether or not a sheet reaches it, with the
// threshold it reads with; on the front until a sheet reads it from the
// back.
QMap<int, JournalStats::FieldDarkness> fieldsRead(const FieldMarkPositions& positions) {
  QMap<int, JournalStats::FieldDarkness> fields;
  for (const BackSide::Kind kind : {BackSide::Kind::OnFront, BackSide::Kind::Read}) {
    for (const FieldMarkPositions::Field& field : positions.fields(kind)) {
      if (fields.contains(field.number)) continue;
      JournalStats::FieldDarkness& entry = fields[field.number];
      entry.number = field.number;
      entry.name = field.name;
      entry.histogram.threshold = field.threshold;
    }
  }
  return fields;
}

}  // namespace

Result compute(const QString& journalPath, std::optional<std::int64_t> runId) {
  SqliteDatabase db;
  Result result;
  const auto fail = [&](const QString& message) {
    result.error = message;
    return result;
  };
  if (!journal_reading::open(journalPath, db, &result.error)) return result;
  if (!runId) {
    runId = journal_reading::lastRun(db);
    if (runId == std::optional<std::int64_t>(0))
      return fail(QStringLiteral("the journal %1 has no run").arg(journalPath));
  }
  SqliteStatement run = db.prepare("SELECT layout, settings, back_unit FROM runs WHERE id = ?");
  SqliteStatement sheets = db.prepare(
      "SELECT id, time, fate, status, front, back, decoded, written FROM sheets WHERE run_id = ? ORDER BY "
      "number");
  SqliteStatement lastBox = db.prepare(
      "SELECT text, answer, field FROM questions WHERE sheet_id = ? ORDER BY position DESC LIMIT 1");
  SqliteStatement asked = db.prepare(
      "SELECT q.field, count(DISTINCT q.sheet_id) FROM questions q JOIN sheets s ON q.sheet_id = s.id "
      "WHERE s.run_id = ? AND q.field IS NOT NULL GROUP BY q.field");
  if (!runId || !run.isValid() || !sheets.isValid() || !lastBox.isValid() || !asked.isValid())
    return fail(QStringLiteral("cannot read the journal %1: %2").arg(journalPath, db.error()));
  const auto readFailure = [&] {
    return fail(QStringLiteral("cannot read the journal %1: %2").arg(journalPath, db.message()));
  };

  run.bind(1, *runId);
  if (!run.next()) {
    if (!run.succeeded()) return readFailure();
    return fail(QStringLiteral("the journal %1 has no run %2").arg(journalPath, QString::number(*runId)));
  }
  const LayoutTable layout = ParseLayoutBytes(run.blob(0));
  if (layout.fields.isEmpty())
    return fail(QStringLiteral("the layout kept for run %1 in the journal %2 is damaged: it holds no field")
                    .arg(QString::number(*runId), journalPath));
  AppSettings settings;
  SettingsPanel panel;
  LoadSettingsFromBytes(run.blob(1), settings, panel);
  const RunBackUnit backUnit{!run.isNull(2), run.integer(2) != 0};
  const FieldMarkPositions positions(layout, RunOptions::from(settings, panel).decoding);

  JournalStats stats;
  stats.run = *runId;
  QMap<QString, std::int64_t> fateCounts;
  QMap<QString, QMap<QString, std::int64_t>> reasons;
  QMap<int, std::int64_t> corrected;
  QMap<int, JournalStats::FieldDarkness> fields = fieldsRead(positions);
  sheets.bind(1, *runId);
  while (sheets.next()) {
    ++stats.sheets;
    const QString time = sheets.text(1);
    if (stats.firstSheetTime.isEmpty()) stats.firstSheetTime = time;
    stats.lastSheetTime = time;

    const QString fate = sheets.text(2);
    ++fateCounts[fate];
    if (fate != QStringLiteral("Saved")) {
      const QString reason = reasonOf(sheets, lastBox, positions.names());
      if (!reason.isEmpty()) ++reasons[fate][reason];
    }

    if (!sheets.isNull(7)) {
      const QJsonArray decoded = valuesOf(sheets, 6);
      const QJsonArray written = valuesOf(sheets, 7);
      for (qsizetype i = 0; i < std::min(decoded.size(), written.size()); ++i)
        if (decoded.at(i) != written.at(i)) ++corrected[static_cast<int>(i + 1)];
    }

    if (sheets.isNull(4)) continue;  // not read: no marks
    if (addMarks(sheets, 4, 5, positions, layout.FirstBackField, backUnit, fields))
      ++stats.sheetsWithMarks;
    else
      ++stats.marksSkipped;
  }
  if (!sheets.succeeded()) return readFailure();
  if (stats.sheets == 0)
    return fail(
        QStringLiteral("run %1 of the journal %2 has no sheets").arg(QString::number(*runId), journalPath));

  QMap<int, std::int64_t> askedCounts;
  asked.bind(1, *runId);
  while (asked.next()) askedCounts[static_cast<int>(asked.integer(0))] = asked.integer(1);
  if (!asked.succeeded()) return readFailure();

  stats.sheetsPerHour = sheetsPerHour(stats.sheets, stats.firstSheetTime, stats.lastSheetTime);
  stats.fates = fatesMostFirst(reasons, fateCounts);
  stats.fieldsAsked = mostFirst(askedCounts, positions.names());
  stats.fieldsCorrected = mostFirst(corrected, positions.names());

  stats.fields = fields.values();
  result.stats = stats;
  return result;
}

}  // namespace journal_stats
