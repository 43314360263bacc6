/*
 * Cuts the rectangle around a field's bubbles out of a sheet's picture and rings each bubble in
 * the marked or the plain colour of sheet_overlay. It then turns the result upright by the page's
 * angle. Every position comes from the page's analysis, so a page that did not read gives a null
 * image.
 */
#include "windows/FieldPiece.h"

#include "windows/SheetOverlay.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace {

// The piece reaches this many bubbles beyond the field's outer bubbles, so
// the operator sees what lies next to it on the sheet.
constexpr double kMarginInBubbles = 1.5;

}  // namespace

QImage fieldPiece(const LastSheetPictures::Sheet& sheet, const FieldInQuestion& field) {
  // A back-side field on a sheet without a back page finds no page and gives a null image.
  const LastSheetPictures::Page* page = field.back ? (sheet.back ? &*sheet.back : nullptr) : &sheet.front;
  if (!page || page->picture.isNull() || !page->analysis.ok() || field.positions.isEmpty()) return {};
  const PageAnalysis& analysis = page->analysis;
  const QSizeF bubble = analysis.bubbleSize();
  // Half a bubble reaches from a centre to the bubble's edge, and the margin is added to that: a
  // bubble 20 pixels wide gives a reach of 20 × 2 = 40 pixels each way.
  const double reach = std::max(bubble.width(), bubble.height()) * (0.5 + kMarginInBubbles);

  QRectF around;
  for (const FieldInQuestion::Position& position : field.positions) {
    const QPointF centre = analysis.positionCentre(position.line, position.column);
    if (centre.isNull()) return {};
    // The union of one square per bubble spans every bubble together with its margin.
    around |= QRectF(centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
  }
  // Clipping to the picture gives a smaller piece for a field near the sheet's edge; a field
  // wholly outside gives none.
  const QRect area = around.toAlignedRect().intersected(page->picture.rect());
  if (area.isEmpty()) return {};

  QImage piece = page->picture.copy(area).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&piece);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  for (const FieldInQuestion::Position& position : field.positions) {
    // Only a darkness strictly above the threshold counts as marked; one equal to the threshold
    // gets the plain ring.
    const bool marked = position.darkness > field.threshold;
    painter.save();
    // The centres are in page coordinates, so the piece's top-left corner is subtracted to place
    // them in the piece.
    painter.translate(analysis.positionCentre(position.line, position.column) - QPointF(area.topLeft()));
    painter.rotate(analysis.acrossAngleDegrees());
    painter.setPen(
        QPen(QColor::fromRgb(marked ? sheet_overlay::kMarkedColour : sheet_overlay::kPositionColour),
             marked ? 2.5 : 1.5));
    // The ring is a quarter larger than the bubble, so it surrounds the printed bubble instead of
    // covering it.
    const QSizeF ring = bubble * 1.25;
    painter.drawEllipse(QRectF(QPointF(-ring.width() / 2, -ring.height() / 2), ring));
    painter.restore();
  }
  painter.end();
  // Turned back by the page's own angle, the field reads as printed.
  return piece.transformed(QTransform().rotate(-analysis.acrossAngleDegrees()), Qt::SmoothTransformation);
}
