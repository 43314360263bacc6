/*
 * Turns one checked sheet's field values into output. write picks the saved or the rejected path,
 * and m_lastFate is reset for the new sheet. Each path builds its line from the fields whose kind
 * does not start with "Q" and appends it through DataFiles. Counters and labels change only after
 * the append succeeds. A failed append is shown in one OK box after the fate is recorded.
 */
#include "reading/RecordOutput.h"

#include "app/Operator.h"
#include "app/ProgramFolder.h"
#include "device/OmrApi.h"
#include "reading/DataFiles.h"
#include "reading/ExemptAnswerFields.h"
#include "reading/RunFieldTable.h"
#include "reading/RunViews.h"

#include <algorithm>
#include <utility>

// The side file's path is fixed at construction from the program folder, so every saved record of
// the run goes to the same geciciUTF8.txt.
RecordOutput::RecordOutput(const LayoutTable& layout, DataFiles& files, RunViews& views,
                           RunCounters& counters, Operator& op, RecordOutputSettings settings,
                           const QString& programFolder, OmrApi* reader)
    : m_layout(layout),
      m_files(files),
      m_views(views),
      m_counters(counters),
      m_operator(op),
      m_settings(std::move(settings)),
      m_reader(reader),
      m_sideFile(inProgramFolder(programFolder, QStringLiteral("geciciUTF8.txt"))) {}

// Shows a digit at every tenth column. Under it, rulerUnits counts the columns one by one, so a
// character under the tens "3" and the units "5" sits at column 35.
const QString& RecordOutput::rulerTens() {
  static const QString ruler =
      QStringLiteral("         1         2         3         4         5         6         7         8");
  return ruler;
}

const QString& RecordOutput::rulerUnits() {
  static const QString ruler =
      QStringLiteral("12345678901234567890123456789012345678901234567890123456789012345678901234567890");
  return ruler;
}

// Resetting first means a fate left over from the previous sheet is never reported for this one,
// even while this sheet's path is still running.
SheetFate RecordOutput::write(RunFieldTable& fields, bool SheetAccepted, const QString& ErrorWindowList) {
  m_lastFate.reset();
  if (SheetAccepted) return writeSaved(fields) ? SheetFate::Saved : SheetFate::Unwritten;
  return writeRejected(fields, ErrorWindowList) ? SheetFate::Rejected : SheetFate::Unwritten;
}

// Only the first letter decides, in either case: "q" and "QA" are both left out. An empty kind
// yields an empty left(1), which is not "Q", so that field is written.
bool RecordOutput::isWritten(int fieldIndex) const {
  return m_layout.field(fieldIndex).FieldKind.left(1).toUpper() != u"Q";
}

std::optional<qint64> RecordOutput::lastLineOffset() const {
  return m_files.lastLineOffset();
}

void RecordOutput::reportFailure(const QString& failure) {
  m_operator.messageBox({MessageButtons::Ok, failure});
}

bool RecordOutput::writeSaved(RunFieldTable& fields) {
  // Fields are numbered from 1, and the smaller of the two tables bounds them, so field(i) exists
  // in both.
  const int fieldCount = static_cast<int>(std::min(m_layout.fields.size(), fields.entries.size()));
  const QString newline = QStringLiteral("\r\n");

  QString padding;
  // The ruler lines are shifted right by the longest name's length. With names of at most 8
  // characters, each ruler line starts with 8 blanks.
  if (m_settings.showFieldNames) {
    qsizetype longest = 0;
    for (const FieldDefinition& field : m_layout.fields) longest = std::max(longest, field.FieldName.size());
    padding = QString(longest, u' ');
  }
  QString text6 = padding + rulerTens() + newline + padding + rulerUnits() + newline;

  // A column of the answer grid that its marker exempts holds the sheet's
  // separators or markers, not answers: whatever was read there must not pass
  // for an answer in the record (ExemptAnswerFields.h).
  for (int column = 0; column < exempt_answers::kMarkerCount; ++column) {
    const int marker = exempt_answers::kFirstMarkerField + column;
    // A marker past the fields in hand is skipped, as is one not reading the exempt mark. Either
    // way its column keeps its values.
    if (marker > fieldCount || fields.field(marker).FieldValue != exempt_answers::kExemptMark) continue;
    // The blanking is done in the caller's table, before the record is built. The blanks therefore
    // appear in the record, in Text6 and in whatever later reads these values.
    for (int i = exempt_answers::kFirstGridField + column;
         i <= exempt_answers::kLastRowStart + column && i <= fieldCount; i += exempt_answers::kRowLength)
      fields.field(i).FieldValue = QStringLiteral(" ");
  }

  QString record;
  for (int i = 1; i <= fieldCount; ++i) {
    if (!isWritten(i)) continue;
    const QString& value = fields.field(i).FieldValue;
    record += value;
    // This compares with the layout's FieldCount, not with fieldCount. When fewer values than
    // layout fields are in hand, every written value is followed by the separator.
    if (m_settings.separatorEnabled && i != m_layout.FieldCount) record += m_settings.separatorText;
    if (m_settings.showFieldNames) text6 += m_layout.field(i).FieldName;
    text6 += value + newline;
  }
  m_views.Text8 = record;
  m_views.Text6 = text6;

  QString failure;
  // On failure, Text7, Text14, Label8 and SheetCount keep their values from the last saved sheet.
  if (!m_files.appendRecord(record, failure)) {
    m_lastFate = SheetFate::Unwritten;
    reportFailure(failure);
    return false;
  }
  // The side file is a copy of what the data file holds, so it follows the
  // data file and never runs ahead of it. Its own failures do not touch the
  // record, which is already safe.
  if (m_settings.writeUtf8) m_sideFile.write(record, m_counters.SheetCount);

  m_views.Text7 = QString(text6).replace(u' ', u'_');
  m_views.Text14 = m_views.Text6;
  m_views.Label8 = m_views.Text7;
  // The count is raised only here, after the data file has taken the record.
  ++m_counters.SheetCount;
  // Label2 index 0 is the sheet-count label (RunViews).
  m_views.Label2[0] = QString::number(m_counters.SheetCount);
  m_lastFate = SheetFate::Saved;
  return true;
}

bool RecordOutput::writeRejected(const RunFieldTable& fields, const QString& ErrorWindowList) {
  const int fieldCount = static_cast<int>(std::min(m_layout.fields.size(), fields.entries.size()));
  QString line;
  for (int i = 1; i <= fieldCount; ++i) {
    // Unlike a saved record, this line has no separators and its exempt columns are not blanked.
    if (isWritten(i)) line += fields.field(i).FieldValue;
  }
  m_views.Text8 = line;

  QString failure;
  const bool written = m_files.appendErrorLine(line, failure);
  // The fate is set before the eject and before any box, so it is known even if the run ends at
  // one of them.
  m_lastFate = written ? SheetFate::Rejected : SheetFate::Unwritten;
  if (written) {
    ++m_counters.ErrorCount;
    m_views.Label2[3] = QString::number(m_counters.ErrorCount);
  }
  // The sheet is rejected whatever the error file did: it belongs in the
  // second tray, apart from the saved sheets.
  if (m_settings.usbSelected && m_reader) m_reader->OMR_EjectSheet(2);
  if (!written) {
    reportFailure(failure);
    return false;
  }
  // The failed-windows box comes only after the line is written. An empty list names no window, so
  // no box is shown.
  if (m_settings.stopOnError && !ErrorWindowList.isEmpty())
    m_operator.messageBox(
        {MessageButtons::Ok, ErrorWindowList + QStringLiteral(" nolu pencere(ler)de hata var!")});
  return true;
}
