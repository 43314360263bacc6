#pragma once

#include "forms/SheetGeometry.h"
#include "layout/LayoutTable.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

/// Everything printed on one side of a layout's blank form, placed in
/// millimetres on the sheet geometry: the timing track, the orientation
/// marks, a bubble for every position a mark can be read at, the fields'
/// labels and barcode boxes, and the foot line. Drawing it is
/// FormRenderer's; this is where things go, so tests and the positions
/// listing see exactly what is printed.
///
/// Labels: a field's label goes left of its block, right-aligned and level
/// with the block's first line; where that would touch a bubble, another
/// label, the timing track or the paper's edge, it goes just above the
/// block's first line, left-aligned with the block. Where neither fits, the
/// label is shortened (ending in "…") until one does, tried in the same
/// order, and left out only when not even its first letter fits.
class FormPage {
 public:
  enum class Side { kFront, kBack };

  struct Bubble {
    int field = 0;  ///< from 1
    int line = 0;
    int column = 0;
    QRectF rect;
    /// The characters printed inside: the position's character, or a
    /// word's first one or two letters.
    QString caption;
  };

  struct Label {
    int field = 0;
    QString text;
    QRectF rect;
  };

  struct BarcodeBox {
    int field = 0;
    QRectF rect;
  };

  /// Side `side` of `layout`, the file `layoutName` (printed on the foot).
  FormPage(const LayoutTable& layout, const QString& layoutName, sheet_geometry::Paper paper, Side side);

  /// The sides a layout prints: its back only when it has back-side fields.
  static QList<Side> sidesOf(const LayoutTable& layout);
  static QString sideName(Side side);

  sheet_geometry::Paper paper() const { return m_paper; }
  Side side() const { return m_side; }
  const QList<QRectF>& timingMarks() const { return m_timingMarks; }
  const QList<QRectF>& orientationMarks() const { return m_orientationMarks; }
  const QList<Bubble>& bubbles() const { return m_bubbles; }
  const QList<Label>& labels() const { return m_labels; }
  const QList<BarcodeBox>& barcodeBoxes() const { return m_barcodeBoxes; }
  QString foot() const { return m_foot; }
  QRectF footRect() const { return m_footRect; }

  /// The type of labels and foot, and of the characters in bubbles, sized
  /// in hundredths of a millimetre (pixel sizes) so they measure the same
  /// on every device.
  static QFont labelFont();
  static QFont captionFont();
  /// Hundredths of a millimetre per font pixel.
  static constexpr double kFontUnit = 0.01;

 private:
  void placeBubbles(const LayoutTable& layout);
  void placeLabels(const LayoutTable& layout);
  bool isClear(const QRectF& rect) const;

  sheet_geometry::Paper m_paper;
  Side m_side;
  QList<QRectF> m_timingMarks;
  QList<QRectF> m_orientationMarks;
  QList<Bubble> m_bubbles;
  QList<Label> m_labels;
  QList<BarcodeBox> m_barcodeBoxes;
  QString m_foot;
  QRectF m_footRect;
  /// Per field (index from 0): the block its bubbles or barcode box cover.
  QList<QRectF> m_blocks;
};
