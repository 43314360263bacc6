/*
 * Builds, once per layout, each field's source and box decoders for the front and back sides, then
 * runs passes that fill a RunFieldTable's values from marks, the run table or the barcode reader.
 * The constructor settles everything layout-dependent; frontPass, backPass, unreadBackPass and
 * blankUnreadBackFields only read that prepared state and write entry values. Fields are numbered
 * from 1 in every pass, and each pass stops at whichever is shorter, the layout's fields or the
 * table's entries. For a back side that was not read, unreadBackPass runs before the assembly and
 * blankUnreadBackFields after it.
 */
#include "reading/FieldDecoding.h"

#include "common/NumericText.h"
#include "layout/FieldDecoderKind.h"

#include <algorithm>
#include <optional>

namespace {

// Gives the digit's value, or -1 for any character that is not 0-9, A-F or a-f, which ends
// thresholdFromHex's scan.
int hexDigit(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  return -1;
}

// Cut to `width` characters, or filled up to it on the right with blanks.
void fitWithBlanks(const QString& text, int width, QString& result) {
  // "AB" at width 4 becomes "AB  "; "ABCDE" at width 3 becomes "ABC"; a negative width is not
  // possible here, as charCount is clamped to 0 or more.
  result = text.left(width);
  if (result.size() < width) result.resize(width, u' ');
}

}  // namespace

std::int16_t thresholdFromHex(const QString& ThresholdHex) {
  constexpr int kLargest = 32767;
  int value = 0;
  for (QChar c : ThresholdHex) {
    // Blanks are skipped anywhere, even between digits: "1 F" reads as 31, while "1G" stops at G
    // and gives 1.
    if (c == u' ' || c == u'\t' || c == u'\n') continue;
    const int digit = hexDigit(c);
    if (digit < 0) break;
    // Capping at 32768 after each digit keeps value small, so value * 16 + 15 can never overflow
    // an int however long the text; "8000" caps to 32768 and the final min gives 32767, as "7FFF"
    // does.
    value = std::min(value * 16 + digit, kLargest + 1);
  }
  return static_cast<std::int16_t>(std::min(value, kLargest));
}

FieldDecoding::FieldDecoding(const LayoutTable& layout, const DecodingSettings& settings)
    : m_barcodeEnabled(settings.BarcodeEnabled) {
  const std::int16_t threshold = thresholdFromHex(layout.ThresholdHex);
  BoxDecoderContext context;
  context.LayoutTurn = layout.LayoutTurn;
  context.MultiMarkText = layout.MultiMarkText;
  context.BlankText = layout.BlankText;
  context.UseDarknessLimit = settings.UseDarknessLimit;
  context.DarknessUpperLimit = settings.DarknessUpperLimit;
  context.DuplexSheet = settings.DuplexSheet;

  const omr::MarkBuffer unmarkedSide{};
  m_fields.resize(static_cast<std::size_t>(layout.fields.size()));
  for (qsizetype i = 0; i < layout.fields.size(); ++i) {
    const FieldDefinition& definition = layout.fields[i];
    Field& field = m_fields[static_cast<std::size_t>(i)];
    // A negative count in the layout is taken as 0, so fitWithBlanks and the barcode length never
    // see a negative width.
    field.charCount = std::max(definition.FieldCharCount, 0);

    // Each field is decoded with its own kind letter, on either side.
    context.kindLetter = definition.FieldKind.left(1);
    BoxDecoderInput input;
    input.x1 = definition.FieldLineFrom;
    input.x2 = definition.FieldLineTo;
    input.y1 = definition.FieldColFrom;
    input.y2 = definition.FieldColTo;
    input.t = threshold;
    input.Cozx = definition.FieldAlphabet;
    input.YonuX = definition.FieldKind.mid(1, 1);
    input.Araligi = definition.FieldStep;
    input.Uzunluklar = static_cast<std::int16_t>(
        numeric::clampedInt(numeric::leadingValue(definition.FieldSubLength), 0, 32767));

    const std::optional<BoxDecoderKind> frontKind = fieldDecoderKind(definition, true);
    const std::optional<BoxDecoderKind> backKind = fieldDecoderKind(definition, false);
    if (frontKind) {
      input.kind = *frontKind;
      field.frontDecoder = BoxDecoder(input, context);
    }
    // Equal kinds (both present or both absent) share one decoder, built once; with no kind on
    // either side both decoders stay default and are never used, since the Source is then not
    // Decoder.
    if (backKind == frontKind) {
      field.backDecoder = field.frontDecoder;
    } else if (backKind) {
      input.kind = *backKind;
      field.backDecoder = BoxDecoder(input, context);
    }
    const Source decoded = frontKind ? Source::Decoder : Source::Nothing;

    const QString kind = definition.FieldKind.left(1).toUpper();
    field.front = kind == u"D"   ? Source::FixedValue
                  : kind == u"R" ? Source::RunningNumber
                  : kind == u"H" ? Source::Constant
                  : kind == u"A" ? Source::Barcode
                                 : decoded;
    // On the back, "R" and "A" fall through to the decoded source, so they are read by the back
    // decoder when one exists.
    field.back = kind == u"D" ? Source::FixedValue : kind == u"H" ? Source::Constant : decoded;

    // The assembly maps every character of a word-list field to a word of
    // the list's width; a barcode field's value is the barcode's.
    if (field.back == Source::Decoder && kind != u"A") {
      // The width an unread back side must keep is the length the back decoder gives for a
      // value-initialised mark buffer; for example 3 characters with '~' in the alphabet and a
      // word width of 4 give 12 blanks.
      const int unmarked = static_cast<int>(field.backDecoder.decode(unmarkedSide).size());
      const int wordWidth =
          definition.FieldAlphabet.contains(u'~')
              ? numeric::clampedInt(numeric::leadingValue(definition.FieldWordWidth), 0, 32767)
              : 1;
      field.unreadWidth = unmarked * wordWidth;
    }
  }
}

const BoxDecoder* FieldDecoding::decoderOf(int fieldIndex, bool backPass) const {
  // Indexes outside 1 to fieldCount give null rather than reading past m_fields.
  if (fieldIndex < 1 || fieldIndex > fieldCount()) return nullptr;
  const Field& field = m_fields[static_cast<std::size_t>(fieldIndex - 1)];
  if (backPass) return field.back == Source::Decoder ? &field.backDecoder : nullptr;
  return field.front == Source::Decoder ? &field.frontDecoder : nullptr;
}

void FieldDecoding::frontPass(const omr::MarkBuffer& marks, RunFieldTable& values, int lastField,
                              OmrApi* reader) const {
  // lastField larger than the layout or the table is cut to the smaller of the two, so a caller
  // can pass any upper bound.
  const int last = std::min({lastField, fieldCount(), static_cast<int>(values.entries.size())});
  for (int i = 1; i <= last; ++i) {
    const Field& field = m_fields[static_cast<std::size_t>(i - 1)];
    RunFieldTable::Entry& entry = values.field(i);
    switch (field.front) {
      case Source::FixedValue:
        fitWithBlanks(entry.FieldFixedText, field.charCount, entry.FieldValue);
        break;
      case Source::RunningNumber:
        entry.FieldValue = entry.takeRunningNumber(field.charCount);
        break;
      case Source::Constant:
        entry.FieldValue = entry.FieldFixedText;
        break;
      case Source::Barcode:
        // The barcode is written into values.barcode, not into this entry, so the field's own
        // value is left as it was.
        readBarcode(field, values, reader);
        break;
      case Source::Decoder:
        field.frontDecoder.decode(marks, entry.FieldValue);
        break;
      case Source::Nothing:
        break;
    }
  }
}

void FieldDecoding::backPass(const omr::MarkBuffer& marks, RunFieldTable& values, int firstField) const {
  const int last = std::min(fieldCount(), static_cast<int>(values.entries.size()));
  // A firstField below 1 starts at field 1.
  for (int i = std::max(firstField, 1); i <= last; ++i) {
    const Field& field = m_fields[static_cast<std::size_t>(i - 1)];
    RunFieldTable::Entry& entry = values.field(i);
    switch (field.back) {
      case Source::FixedValue:
        fitWithBlanks(entry.FieldFixedText, field.charCount, entry.FieldValue);
        break;
      case Source::Constant:
        entry.FieldValue = entry.FieldFixedText;
        break;
      case Source::Decoder:
        field.backDecoder.decode(marks, entry.FieldValue);
        break;
      case Source::RunningNumber:
      case Source::Barcode:
      case Source::Nothing:
        break;
    }
  }
}

void FieldDecoding::unreadBackPass(RunFieldTable& values, int firstField) const {
  const int last = std::min(fieldCount(), static_cast<int>(values.entries.size()));
  for (int i = std::max(firstField, 1); i <= last; ++i) {
    const Field& field = m_fields[static_cast<std::size_t>(i - 1)];
    RunFieldTable::Entry& entry = values.field(i);
    // Everything that is neither fixed nor constant is cleared, running numbers and barcode fields
    // included, so no value from the previous sheet survives.
    if (field.back == Source::FixedValue)
      fitWithBlanks(entry.FieldFixedText, field.charCount, entry.FieldValue);
    else if (field.back == Source::Constant)
      entry.FieldValue = entry.FieldFixedText;
    else
      entry.FieldValue.clear();
  }
}

void FieldDecoding::blankUnreadBackFields(RunFieldTable& values, int firstField) const {
  const int last = std::min(fieldCount(), static_cast<int>(values.entries.size()));
  for (int i = std::max(firstField, 1); i <= last; ++i) {
    const int width = m_fields[static_cast<std::size_t>(i - 1)].unreadWidth;
    // Fields marked -1 at construction, those not decoded on the back or barcode fields, keep
    // whatever the assembly put there.
    if (width >= 0) values.field(i).FieldValue = QString(width, u' ');
  }
}

void FieldDecoding::readBarcode(const Field& field, RunFieldTable& values, OmrApi* reader) const {
  // With barcodes off the barcode record is left untouched, including its length from earlier
  // sheets.
  if (!m_barcodeEnabled) return;
  RunFieldTable::Barcode& barcode = values.barcode;
  if (reader == nullptr) {
    barcode.length = 0;  // no reader, nothing read
    return;
  }
  std::int16_t first = 1;
  std::int16_t second = 1;
  reader->OMR_GetBarcodeInfo(first, second);
  // The requested length is the field's character count, and only that many bytes of data (at most
  // its size) are zeroed before the reader fills them.
  barcode.length = static_cast<std::int16_t>(std::min(field.charCount, 32767));
  std::fill_n(barcode.data.begin(), std::min<std::size_t>(barcode.length, barcode.data.size()), 0);
  omr::BarcodeRecord record;
  record.kind[0] = 'e';
  std::int16_t secondLength = 0;
  reader->OMR_GetBarcodeData(1, record, barcode.length, secondLength, barcode.data);
}
