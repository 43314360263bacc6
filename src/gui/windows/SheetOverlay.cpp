#include "windows/SheetOverlay.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>

QImage sheetOverlay(const QImage& picture, const PageAnalysis& analysis, const QList<QPoint>& positions,
                    int threshold, int longestSide) {
  if (picture.isNull()) return {};
  // Drawn at the size shown, not at the scan's: a 600 dpi page would cost
  // far more than the window can show of it.
  const double scale =
      std::min(1.0, static_cast<double>(longestSide) / std::max(picture.width(), picture.height()));
  QImage shown = picture
                     .scaled(std::max(1, static_cast<int>(picture.width() * scale)),
                             std::max(1, static_cast<int>(picture.height() * scale)), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGB32);
  if (analysis.ok()) {
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(static_cast<double>(shown.width()) / picture.width(),
                  static_cast<double>(shown.height()) / picture.height());
    const QSizeF bubble = analysis.bubbleSize();
    const QRectF outline(-bubble.width() / 2, -bubble.height() / 2, bubble.width(), bubble.height());
    const QColor marked = QColor::fromRgb(sheet_overlay::kMarkedColour);
    QColor markedFill = marked;
    markedFill.setAlpha(110);
    const QPen positionPen(QColor::fromRgb(sheet_overlay::kPositionColour),
                           std::max(1.0, bubble.height() * 0.08));
    const QPen markedPen(marked, std::max(2.0, bubble.height() * 0.22));
    for (const QPoint& position : positions) {
      const int line = position.y(), column = position.x();
      if (line < 1 || line > analysis.lineCount || column < 1 || column > omr::kSheetColumns) continue;
      const bool read = analysis.darkness(line, column) > threshold;
      painter.save();
      // Pixel (x, y)'s centre lies at (x, y) in the analysis, at
      // (x + 0.5, y + 0.5) for the painter.
      painter.translate(analysis.positionCentre(line, column) + QPointF(0.5, 0.5));
      painter.rotate(analysis.acrossAngleDegrees());
      painter.setPen(read ? markedPen : positionPen);
      painter.setBrush(read ? QBrush(markedFill) : Qt::NoBrush);
      painter.drawEllipse(read ? outline.adjusted(-1.5, -1.5, 1.5, 1.5) : outline);
      painter.restore();
    }
  }
  // Scanned turned a quarter clockwise: turned back the other way.
  const int turns = analysis.ok() ? analysis.quarterTurns % 4 : 0;
  if (turns == 0) return shown;
  return shown.transformed(QTransform().rotate(-90.0 * turns));
}
