#include "reading/SheetDecoder.h"

BackSide BackSide::ofRun(int firstBackField, bool backSensorFitted, bool backRead,
                         const omr::MarkBuffer& marks) {
  if (firstBackField <= 0 || !backSensorFitted) return onFront();
  return backRead ? read(marks) : unread();
}

SheetDecoder::SheetDecoder(const LayoutTable& layout, const DecodingSettings& settings)
    : m_fieldCount(static_cast<int>(layout.fields.size())),
      m_firstBackField(layout.FirstBackField),
      m_passes(layout, settings),
      m_assembly(layout) {}

SheetDecoder::Result SheetDecoder::decode(const omr::MarkBuffer& front, const BackSide& back,
                                          RunFieldTable& values, QString& Text6, OmrApi* reader) const {
  // A layout without back-side fields reads everything from the front,
  // whatever side the reader gave.
  const BackSide::Kind kind = m_firstBackField > 0 ? back.kind() : BackSide::Kind::OnFront;
  const int lastFrontField = kind == BackSide::Kind::OnFront ? m_fieldCount : m_firstBackField - 1;
  m_passes.frontPass(front, values, lastFrontField, reader);
  if (kind == BackSide::Kind::Read) m_passes.backPass(back.marks(), values, m_firstBackField);
  if (kind == BackSide::Kind::Unread) m_passes.unreadBackPass(values, m_firstBackField);

  Result result;
  result.dropped = m_assembly.assemble(values, Text6);
  if (kind == BackSide::Kind::Unread) {
    m_passes.blankUnreadBackFields(values, m_firstBackField);
    result.firstUnreadField = m_firstBackField;
  }
  return result;
}
