#pragma once

#include "app/FieldInQuestion.h"
#include "device/OmrApi.h"
#include "layout/LayoutTable.h"
#include "reading/DecodingSettings.h"
#include "reading/FieldDecoding.h"
#include "reading/RunFieldTable.h"
#include "reading/ValueAssembly.h"

#include <QString>
#include <QStringList>

#include <optional>

/// Where a sheet's back-side fields (those from the layout's first back
/// field on) take their values from.
class BackSide {
 public:
  enum class Kind {
    /// The reader has no back unit, or the layout no back-side fields:
    /// every field is decoded from the front side's marks.
    OnFront,
    /// The back side was read: the back-side fields are decoded from its
    /// marks.
    Read,
    /// The reader has a back unit but this sheet's back side was not read
    /// (single-sided sheets): the back-side fields keep their fixed values
    /// and constants, the rest are left blank at their width and out of the
    /// checks.
    Unread,
  };

  static BackSide onFront() { return BackSide(Kind::OnFront, nullptr); }
  static BackSide read(const omr::MarkBuffer& marks) { return BackSide(Kind::Read, &marks); }
  static BackSide unread() { return BackSide(Kind::Unread, nullptr); }

  /// The back side of a sheet of the reading run: `backRead` says whether
  /// the reader read it (`marks` then holds it).
  static BackSide ofRun(int firstBackField, bool backSensorFitted, bool backRead,
                        const omr::MarkBuffer& marks);

  Kind kind() const { return m_kind; }
  /// The back side's marks; only for Kind::Read.
  const omr::MarkBuffer& marks() const { return *m_marks; }

 private:
  BackSide(Kind kind, const omr::MarkBuffer* marks) : m_kind(kind), m_marks(marks) {}
  Kind m_kind;
  const omr::MarkBuffer* m_marks;
};

/// Decoding of one whole sheet, prepared once per layout and settings: the
/// front pass, the back-side fields as the BackSide says, and the assembly.
/// The reading run, `korvel-cli decode` and the benchmarks all decode
/// through it, so each shows what the run writes.
class SheetDecoder {
 public:
  SheetDecoder(const LayoutTable& layout, const DecodingSettings& settings);

  struct Result {
    /// A barcode field read as nothing but zeros: the sheet is dropped.
    bool dropped = false;
    /// The first field of a back side that was not read (0: none); the
    /// checks stop before it.
    int firstUnreadField = 0;
  };

  /// Decodes `front` and the back side into `values`, then assembles them,
  /// appending the display text to `Text6`. `reader` serves the barcode
  /// fields and may be null.
  Result decode(const omr::MarkBuffer& front, const BackSide& back, RunFieldTable& values, QString& Text6,
                OmrApi* reader) const;

  /// Field `fieldIndex` (from 1) as its decoder saw it on this sheet: its
  /// positions with their characters and darkness, from the side it is
  /// read from. Nothing for a field no decoder reads on this sheet (a fixed
  /// value, a constant, the barcode, a field of an unread back side).
  std::optional<FieldInQuestion> describeField(int fieldIndex, const omr::MarkBuffer& front,
                                               const BackSide& back) const;

 private:
  int m_fieldCount = 0;
  int m_firstBackField = 0;
  QStringList m_fieldNames;
  FieldDecoding m_passes;
  ValueAssembly m_assembly;
};
