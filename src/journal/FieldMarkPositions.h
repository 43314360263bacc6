#pragma once

#include "layout/LayoutTable.h"
#include "reading/DecodingSettings.h"
#include "reading/SheetDecoder.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

/// Where a run's decoder reads each field of its layout, found once for
/// each way a sheet's back side can be (on the front, read, not read)
/// through the decoder itself, so that the darkness at a field's positions
/// can be gathered from many sheets' marks without decoding them.
class FieldMarkPositions {
 public:
  struct Field {
    int number = 0;  ///< from 1
    QString name;    ///< without the layout's padding
    int threshold = 0;
    bool back = false;  ///< read from the back side's marks
    /// Offsets into the side's mark buffer, each position once.
    std::vector<std::uint16_t> offsets;
  };

  FieldMarkPositions(const LayoutTable& layout, const DecodingSettings& settings);

  /// The fields a decoder reads on a sheet whose back side is `kind`, in
  /// the layout's order: a fixed value, a constant, the barcode and the
  /// fields of a back side not read are not among them.
  const QList<Field>& fields(BackSide::Kind kind) const;

  /// The layout's field names without their padding, field 1 first.
  const QStringList& names() const { return m_names; }

 private:
  QList<Field> m_onFront;
  QList<Field> m_backRead;
  QList<Field> m_backUnread;
  QStringList m_names;
};
