/*
 * Reads a data file's lines into AnswerSheets. It picks out the question, booklet and id fields,
 * either by fixed character offsets worked out from the layout or by splitting on the rules'
 * separator. Before any line is read it checks that every needed field is written, and, for fixed
 * widths, that each has a known start. Each non-empty line becomes one sheet. The first line that
 * does not fit ends the read with nothing.
 */
#include "scoring/DataRecords.h"

#include "common/AnsiCodec.h"

#include <QStringView>

#include <algorithm>

namespace scoring {

namespace {

// A kind starting with Q, in either case, marks a field that never reaches the record; an empty
// kind counts as written.
bool isWritten(const FieldDefinition& field) {
  return field.FieldKind.left(1).toUpper() != u"Q";
}

// The width of the field's values in a record, or -1 where it depends on
// the sheet or the run (word lists, lists of marks, typed texts, barcodes).
int fixedWidth(const FieldDefinition& field) {
  // An unwritten field takes no room, so it does not shift the offsets of later fields.
  if (!isWritten(field)) return 0;
  static const QString variableKinds = QStringLiteral("CNIJMİFADRH");
  const QString kind = field.FieldKind.left(1);
  const bool plainDecoder = field.FieldDecoder == u"T" || field.FieldDecoder == u"H";
  // A field is variable when its decoder is neither T nor H, when it has a word width, or when its
  // kind's first letter is in the list.
  if (!plainDecoder || !field.FieldWordWidth.isEmpty() || (!kind.isEmpty() && variableKinds.contains(kind)))
    return -1;
  return field.FieldCharCount;
}

// Any data file that is not UTF-8 goes through ansi::decode.
QString decodeText(const QByteArray& bytes, bool utf8) {
  if (!utf8) return ansi::decode(bytes);
  const QByteArray bom("\xEF\xBB\xBF");
  // A leading byte-order mark is dropped so that it never becomes part of the first record's first
  // field.
  return QString::fromUtf8(bytes.startsWith(bom) ? bytes.mid(bom.size()) : bytes);
}

// Where each field's value lies in a record of fixed widths; -1 for fields
// after the first of unknown width.
struct FixedPlan {
  QList<qsizetype> start;  // per field, from index 1
  qsizetype width = -1;    // the whole record's, -1 when not fixed
};

// The plan stops at the first variable field, so later starts stay -1 and width stays -1. Example:
// widths 2, 0, 5 give starts 0, 2, 2 and width 7.
FixedPlan fixedPlan(const LayoutTable& layout) {
  FixedPlan plan;
  plan.start.fill(-1, layout.fields.size() + 1);
  qsizetype offset = 0;
  for (int i = 1; i <= layout.fields.size(); ++i) {
    const int width = fixedWidth(layout.field(i));
    if (width < 0) return plan;
    plan.start[i] = offset;
    offset += width;
  }
  plan.width = offset;
  return plan;
}

}  // namespace

std::optional<QList<AnswerSheet>> readAnswerSheets(const QByteArray& bytes, const LayoutTable& layout,
                                                   const Rules& rules, const QString& fileLabel, QString* error) {
  const auto fail = [error](const QString& message) {
    if (error) *error = message;
    return std::nullopt;
  };
  // Index 0 in bookletField or idField means that field is not used, so it is not checked.
  QList<int> needed = rules.questionFields;
  if (rules.bookletField > 0) needed.append(rules.bookletField);
  if (rules.idField > 0) needed.append(rules.idField);
  for (const int index : needed)
    if (index < 1 || index > layout.fields.size() || !isWritten(layout.field(index)))
      return fail(QStringLiteral("field %1 is not written in the layout's records").arg(index));

  const bool separated = !rules.separator.isEmpty();
  const FixedPlan plan = separated ? FixedPlan{} : fixedPlan(layout);
  qsizetype neededEnd = 0;
  if (!separated) {
    for (const int index : needed) {
      // Only the fields scoring reads need a fixed start; variable fields after them do no harm.
      if (plan.start[index] < 0)
        return fail(QStringLiteral("the layout's field %1 comes after a field whose values have no fixed width; "
                                   "set the reading's separator in the scoring file")
                        .arg(fieldName(layout, index)));
      // Example: a needed field at start 10 with width 3 makes neededEnd at least 13.
      neededEnd = std::max(neededEnd, plan.start[index] + fixedWidth(layout.field(index)));
    }
  }
  // Looked up once: the layout's texts are not to be read again per record.
  QList<int> widths(layout.fields.size() + 1, 0);
  for (int i = 1; i <= layout.fields.size(); ++i) widths[i] = fixedWidth(layout.field(i));
  // writtenOrder[i] is the field that the i-th value of a separated record belongs to.
  QList<int> writtenOrder;  // field index per value of a separated record
  for (int i = 1; i <= layout.fields.size(); ++i)
    if (isWritten(layout.field(i))) writtenOrder.append(i);

  const QString text = decodeText(bytes, layout.Utf8DataFile);
  const QStringView blankText = layout.BlankText;
  const QStringView doubleText = layout.MultiMarkText;
  QList<AnswerSheet> sheets;
  QList<QStringView> separatedValues(layout.fields.size() + 1);
  qsizetype lineStart = 0;
  int lineNumber = 0;
  while (lineStart < text.size()) {
    qsizetype lineEnd = text.indexOf(u'\n', lineStart);
    if (lineEnd < 0) lineEnd = text.size();
    QStringView line = QStringView(text).sliced(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    ++lineNumber;
    // A CR LF line end is handled like LF.
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.isEmpty()) continue;
    // Record numbers count only non-empty lines, while lineNumber counts every line. A blank
    // second line makes the third line record 2.
    const int record = static_cast<int>(sheets.size()) + 1;
    // The message is built only when a record fails.
    const auto where = [&] { return QStringLiteral("%1, record %2 (line %3)").arg(fileLabel).arg(record).arg(lineNumber); };

    auto value = [&](int index) -> QStringView {
      if (separated) return separatedValues[index];
      return line.sliced(plan.start[index], widths[index]);
    };
    if (separated) {
      const QList<QStringView> parts = line.split(rules.separator);
      const qsizetype count = parts.size();
      // One extra empty value is allowed for a trailing separator: with 3 written fields, "a;b;c;"
      // splits into 4 parts and is accepted.
      const bool trailing = count == writtenOrder.size() + 1 && parts.last().isEmpty();
      if (count != writtenOrder.size() && !trailing)
        return fail(QStringLiteral("%1: %2 values where the layout writes %3")
                        .arg(where())
                        .arg(count)
                        .arg(writtenOrder.size()));
      for (qsizetype i = 0; i < writtenOrder.size(); ++i) separatedValues[writtenOrder[i]] = parts[i];
    } else if (plan.width >= 0 ? line.size() != plan.width : line.size() < neededEnd) {
      return fail(QStringLiteral("%1: %2 characters where the layout's records have %3")
                      .arg(where())
                      .arg(line.size())
                      .arg(plan.width >= 0 ? plan.width : neededEnd));
    }

    AnswerSheet sheet;
    sheet.record = record;
    // Id and booklet are trimmed. Responses are compared untrimmed except in the whitespace test.
    if (rules.idField > 0) sheet.id = value(rules.idField).trimmed().toString();
    if (rules.bookletField > 0) sheet.booklet = value(rules.bookletField).trimmed().toString();
    sheet.responses.resize(rules.questionFields.size());
    for (qsizetype q = 0; q < rules.questionFields.size(); ++q) {
      const QStringView response = value(rules.questionFields[q]);
      // The double-mark text is checked first, then the blank text or whitespace. Only after those
      // must a response be exactly one character.
      if (response == doubleText) sheet.responses[q] = QChar(kDoubleResponse);
      else if (response == blankText || response.trimmed().isEmpty()) sheet.responses[q] = QChar(kBlankResponse);
      else if (response.size() != 1)
        return fail(QStringLiteral("%1: question %2 holds \"%3\", not one character")
                        .arg(where(), fieldName(layout, rules.questionFields[q]), response.toString()));
      else sheet.responses[q] = response.front();
    }
    sheets.append(std::move(sheet));
  }
  return sheets;
}

}  // namespace scoring
