/*
 * Draws a form side at a given dpi and darkens each marked bubble with a multiplied grey ellipse,
 * so printing under the pencil stays visible.
 */
#include "scan/FilledSheet.h"

#include "forms/FormRenderer.h"
#include "forms/SheetGeometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sg = sheet_geometry;

QImage FilledSheet::draw(const FormPage& page, const QList<DeckSheet::Mark>& marks, int dpi) {
  // Drawn in colour and made grey again at the end: QPainter cannot
  // multiply onto an 8-bit grey picture.
  QImage image = FormRenderer::render(page, dpi).convertToFormat(QImage::Format_RGB32);
  const int lines = static_cast<int>(page.timingMarks().size());
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // One unit becomes one millimetre: at 200 dpi, 1 mm is about 7.87 pixels.
    painter.scale(dpi / 25.4, dpi / 25.4);
    painter.setPen(Qt::NoPen);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    for (const DeckSheet::Mark& mark : marks) {
      // A mark of darkness 0 leaves no pencil, so it is skipped with the out-of-range ones.
      if (mark.darkness == 0 || mark.line < 1 || mark.line > lines || mark.column < 1 ||
          mark.column > sg::kColumns)
        continue;
      const int grey = pencilGrey(mark.darkness);
      painter.setBrush(QColor(grey, grey, grey));
      painter.drawEllipse(sg::bubbleRect(mark.line, mark.column));
    }
  }
  return image.convertToFormat(QImage::Format_Grayscale8);
}

int FilledSheet::pencilGrey(int darkness) {
  const int d = std::clamp(darkness, 0, 15);
  // Darkness 0 gives 255, 15 gives 0, and 8 gives 255 - 136 = 119.
  return static_cast<int>(std::lround(255.0 - d / 15.0 * 255.0));
}
