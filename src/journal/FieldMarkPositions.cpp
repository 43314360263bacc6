/*
 * Builds, for each of the three kinds of back side, the list of fields a SheetDecoder reads and
 * the mark-buffer offsets it reads them at. The decoder describes each field number from 1 to the
 * layout's count against an unmarked buffer. fieldsOf turns each description into a Field with
 * deduplicated offsets. fields(kind) then hands back the list built for that kind, and names()
 * holds every layout field's bare name.
 */
#include "journal/FieldMarkPositions.h"

#include <algorithm>

namespace {

// "OGRNO    : " as the layout pads it -> "OGRNO".
QString bareName(QString name) {
  name = name.trimmed();
  if (name.endsWith(u':')) name.chop(1);
  return name.trimmed();
}

QList<FieldMarkPositions::Field> fieldsOf(const SheetDecoder& decoder, int fieldCount, const BackSide& back,
                                          const omr::MarkBuffer& paper) {
  QList<FieldMarkPositions::Field> fields;
  for (int number = 1; number <= fieldCount; ++number) {
    // describeField gives nothing for a field not read with this back side; skipping it keeps the
    // list in layout order without gaps filled.
    const std::optional<FieldInQuestion> seen = decoder.describeField(number, paper, back);
    if (!seen) continue;
    FieldMarkPositions::Field field;
    field.number = number;
    field.name = bareName(seen->name);
    field.threshold = seen->threshold;
    field.back = seen->back;
    for (const FieldInQuestion::Position& position : seen->positions) {
      const int offset = (position.line - 1) * omr::kSheetColumns + position.column - 1;
      if (offset < 0 || offset >= omr::kMarkBufferSize) continue;  // a decoder never reads there
      // A position some units share (a box read twice) counts once.
      if (std::find(field.offsets.begin(), field.offsets.end(), offset) == field.offsets.end())
        field.offsets.push_back(static_cast<std::uint16_t>(offset));
    }
    fields.append(field);
  }
  return fields;
}

}  // namespace

FieldMarkPositions::FieldMarkPositions(const LayoutTable& layout, const DecodingSettings& settings) {
  const SheetDecoder decoder(layout, settings);
  const int fieldCount = static_cast<int>(layout.fields.size());
  // One unmarked buffer serves as the front side and, for the read case, as the back side as well.
  const omr::MarkBuffer paper{};
  m_onFront = fieldsOf(decoder, fieldCount, BackSide::onFront(), paper);
  m_backRead = fieldsOf(decoder, fieldCount, BackSide::read(paper), paper);
  m_backUnread = fieldsOf(decoder, fieldCount, BackSide::unread(), paper);
  // Names come from every layout field, even those in no list, so a field's name is names()[number
  // - 1].
  for (const FieldDefinition& field : layout.fields) m_names.append(bareName(field.FieldName));
}

const QList<FieldMarkPositions::Field>& FieldMarkPositions::fields(BackSide::Kind kind) const {
  switch (kind) {
    case BackSide::Kind::OnFront:
      return m_onFront;
    case BackSide::Kind::Read:
      return m_backRead;
    case BackSide::Kind::Unread:
      return m_backUnread;
  }
  // Reached only for a kind outside the three named, which then gets the front list.
  return m_onFront;
}
