/*
 * Turns one sheet's mark buffers into field values: a front pass up to the last front field, then
 * a pass over the read back or a pass for a back that was not read, then assembly, which may drop
 * the sheet. `BackSide` picks which of those three cases applies. `decode` and `describeField`
 * both use `sideKind`, so a box describing a field reads the same side its value came from.
 */
#include "reading/SheetDecoder.h"

BackSide BackSide::ofRun(int firstBackField, bool backSensorFitted, bool backRead,
                         const omr::MarkBuffer& marks) {
  // Example: a layout with `firstBackField` 0 is read from the front whatever the reader did. If a
  // sensor is fitted but the back was not read, the result is `unread`.
  if (firstBackField <= 0 || !backSensorFitted) return onFront();
  return backRead ? read(marks) : unread();
}

SheetDecoder::SheetDecoder(const LayoutTable& layout, const DecodingSettings& settings)
    : m_fieldCount(static_cast<int>(layout.fields.size())),
      m_firstBackField(layout.FirstBackField),
      m_passes(layout, settings),
      m_assembly(layout) {
  // Names are kept in layout order. Field numbers start at 1, so field n's name sits at n - 1.
  for (const FieldDefinition& field : layout.fields) m_fieldNames.append(field.FieldName);
}

namespace {

BackSide::Kind sideKind(int firstBackField, const BackSide& back) {
  // A layout without back-side fields reads everything from the front,
  // whatever side the reader gave.
  return firstBackField > 0 ? back.kind() : BackSide::Kind::OnFront;
}

}  // namespace

SheetDecoder::Result SheetDecoder::decode(const omr::MarkBuffer& front, const BackSide& back,
                                          RunFieldTable& values, QString& Text6, OmrApi* reader) const {
  const BackSide::Kind kind = sideKind(m_firstBackField, back);
  // Example: 40 fields with back fields from 31 give a front pass over fields up to 30 when the
  // back is read or unread, and up to 40 when everything is on the front.
  const int lastFrontField = kind == BackSide::Kind::OnFront ? m_fieldCount : m_firstBackField - 1;
  m_passes.frontPass(front, values, lastFrontField, reader);
  if (kind == BackSide::Kind::Read) m_passes.backPass(back.marks(), values, m_firstBackField);
  if (kind == BackSide::Kind::Unread) m_passes.unreadBackPass(values, m_firstBackField);

  Result result;
  result.dropped = m_assembly.assemble(values, Text6);
  // The unread back fields are blanked only after assembly. `firstUnreadField` then tells the
  // checks to skip them.
  if (kind == BackSide::Kind::Unread) {
    m_passes.blankUnreadBackFields(values, m_firstBackField);
    result.firstUnreadField = m_firstBackField;
  }
  return result;
}

std::optional<FieldInQuestion> SheetDecoder::describeField(int fieldIndex, const omr::MarkBuffer& front,
                                                           const BackSide& back) const {
  const BackSide::Kind kind = sideKind(m_firstBackField, back);
  const bool onBack = kind != BackSide::Kind::OnFront && fieldIndex >= m_firstBackField;
  // An unread back field has no marks to show, so no description is given.
  if (onBack && kind == BackSide::Kind::Unread) return std::nullopt;
  const BoxDecoder* decoder = m_passes.decoderOf(fieldIndex, onBack);
  if (!decoder) return std::nullopt;
  const omr::MarkBuffer& marks = onBack ? back.marks() : front;

  FieldInQuestion field;
  field.number = fieldIndex;
  field.name = m_fieldNames.value(fieldIndex - 1);
  field.back = onBack;
  field.threshold = decoder->threshold();
  const BoxDecoderPlan& plan = decoder->plan();
  for (std::size_t unit = 0; unit < plan.unitCount(); ++unit) {
    for (const BoxDecoderPlan::Position& at : plan.unit(unit)) {
      FieldInQuestion::Position position;
      position.line = at.line();
      position.column = at.column();
      position.unit = static_cast<int>(unit);
      // A position gets a character only when it has one and is not excluded. Its darkness is read
      // from the side's buffer at the position's offset.
      if (at.hasCharacter && !at.excluded) position.character = QString(QChar(at.character));
      position.darkness = marks[at.offset];
      field.positions.append(position);
    }
  }
  return field;
}
