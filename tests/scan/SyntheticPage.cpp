/*
 * Draws a form page with QPainter in millimetres straight from sheet_geometry: the timing track,
 * the orientation marks, grey bubble outlines with a stroked character in each, and the pencil
 * marks. The result comes back as an 8-bit grey cv::Mat.
 */
#include "SyntheticPage.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace sg = sheet_geometry;

namespace {

// The small light-grey character printed in a bubble, drawn as strokes so
// the fixture needs no font: a 0, a 1 or a 7 by column.
QPainterPath bubbleCharacter(int line, int column) {
  const QPointF c = sg::bubbleCentre(line, column);
  QPainterPath path;
  // column % 3 picks the shape: 0 an ellipse, 1 a one-like stroke, 2 a seven-like stroke, all in
  // millimetres around the bubble's centre.
  switch (column % 3) {
    case 0:
      path.addEllipse(c, 0.4, 0.65);
      break;
    case 1:
      path.moveTo(c + QPointF(-0.25, -0.4));
      path.lineTo(c + QPointF(0.05, -0.65));
      path.lineTo(c + QPointF(0.05, 0.65));
      break;
    default:
      path.moveTo(c + QPointF(-0.4, -0.65));
      path.lineTo(c + QPointF(0.4, -0.65));
      path.lineTo(c + QPointF(-0.1, 0.65));
      break;
  }
  return path;
}

}  // namespace

cv::Mat SyntheticPage::draw() const {
  const QSizeF size = sg::paperSize(paper);
  const double pxPerMm = dpi / 25.4;
  // The paper's millimetres times dpi / 25.4, rounded to whole pixels.
  QImage image(static_cast<int>(std::lround(size.width() * pxPerMm)),
               static_cast<int>(std::lround(size.height() * pxPerMm)), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The painter lives in this block, so painting is finished before the image is converted.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // After scaling, every rectangle from sheet_geometry is drawn in millimetres.
    painter.scale(pxPerMm, pxPerMm);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    if (track)
      for (int line = 1; line <= lines; ++line)
        if (line != missingTimingMark) painter.drawRect(sg::timingMarkRect(line));
    if (orientationMarks)
      for (const QRectF& square : sg::orientationMarks(paper, back)) painter.drawRect(square);

    const QColor lightGrey(170, 170, 170);
    for (int line = 1; line <= lines; ++line) {
      for (int column = 1; column <= sg::kColumns; ++column) {
        // The brush is cleared for each bubble, since the track left it black, so the bubble is
        // drawn as an outline only.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(lightGrey, sg::kBubbleOutline));
        painter.drawEllipse(sg::bubbleRect(line, column));
        painter.setPen(QPen(lightGrey, 0.15, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(bubbleCharacter(line, column));
      }
    }
    // Pencil darkens what lies under it, the character included.
    painter.setPen(Qt::NoPen);
    for (const Mark& mark : marks) {
      // Darkness becomes the alpha of black, for example 0.8 gives 204, so a light mark lets the
      // outline and character show through.
      painter.setBrush(QColor(0, 0, 0, static_cast<int>(std::lround(mark.darkness * 255))));
      painter.drawEllipse(sg::bubbleRect(mark.line, mark.column));
    }
  }
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  // The Mat borrows the grey image's rows with its bytesPerLine stride, and clone copies them
  // before that image goes out of scope.
  return cv::Mat(grey.height(), grey.width(), CV_8UC1, const_cast<uchar*>(grey.constBits()),
                 static_cast<std::size_t>(grey.bytesPerLine()))
      .clone();
}
