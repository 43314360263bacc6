// Draws the top left corner of a layout's printed front with the sheet
// geometry's measures written on it, for the documentation:
//   korvel-form-figure LAYOUT.omrf OUT.png

#include "forms/FormPage.h"
#include "forms/FormRenderer.h"
#include "forms/SheetGeometry.h"
#include "layout/LayoutParser.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

using namespace sheet_geometry;

namespace {

// At 400 dots per inch, the scale below is 400 / 25.4 ≈ 15.75 pixels per millimetre, so the 150 ×
// 54 mm corner becomes a 2362 × 850 image.
constexpr int kDpi = 400;
const QColor kInk(0, 90, 200);
// The corner shown, in millimetres.
const QRectF kCorner(0, 0, 150, 54);

// Writes words at a point in millimetres. A 160-pixel font under a 0.01 scale gives text 1.6 mm
// tall. The 200 × 4 mm box starts at the point, ends at it, or is centred on it, depending on the
// alignment, and is always centred vertically.
void text(QPainter& painter, QPointF at, const QString& words, Qt::Alignment align = Qt::AlignLeft) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(160);
  painter.save();
  painter.translate(at);
  painter.scale(0.01, 0.01);
  painter.setFont(font);
  const QRectF box(align & Qt::AlignRight ? -20000 : (align & Qt::AlignHCenter ? -10000 : 0), -200, 20000,
                   400);
  painter.drawText(box, static_cast<int>(align | Qt::AlignVCenter), words);
  painter.restore();
}

// Fills a triangle whose tip is at tip and whose base lies 0.8 mm back along the unit direction,
// 0.6 mm wide.
void arrowHead(QPainter& painter, QPointF tip, QPointF direction) {
  const QPointF side(-direction.y(), direction.x());
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(tip - direction * 0.8 + side * 0.3);
  head.lineTo(tip - direction * 0.8 - side * 0.3);
  head.closeSubpath();
  painter.fillPath(head, kInk);
}

// A measure between two points, with arrow heads at both ends.
void measure(QPainter& painter, QPointF from, QPointF to) {
  painter.drawLine(from, to);
  QPointF direction = to - from;
  // The direction is scaled to unit length, so the arrow heads are the same size on every measure.
  const double length = std::hypot(direction.x(), direction.y());
  direction /= length;
  arrowHead(painter, to, direction);
  arrowHead(painter, from, -direction);
}

}  // namespace

int main(int argc, char* argv[]) {
  // Defaults to the offscreen platform so the tool runs without a display; the GUI application is
  // needed for fonts.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 3) {
    std::fputs("usage: korvel-form-figure LAYOUT.omrf OUT.png\n", stderr);
    // A wrong argument count exits with 2, while a failed write exits with 1.
    return 2;
  }
  const QString layoutPath = QString::fromLocal8Bit(argv[1]);
  const LayoutTable layout = ParseLayoutFile(layoutPath);
  // The front of the layout's form is laid out on A4 paper, titled with the layout's file name.
  const FormPage page(layout, QFileInfo(layoutPath).fileName(), Paper::A4, FormPage::Side::kFront);

  const double scale = kDpi / 25.4;
  QImage image(static_cast<int>(kCorner.width() * scale), static_cast<int>(kCorner.height() * scale),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // From here on, every coordinate is in millimetres.
  painter.scale(scale, scale);
  FormRenderer::paint(page, painter);

  // Measures are drawn in a 0.12 mm pen, on top of the rendered form.
  painter.setPen(QPen(kInk, 0.12));
  // Across: the timing mark's centre, the first column, the column pitch.
  const double top = 2.0;
  painter.drawLine(QPointF(kTimingMarkX, top - 0.5), QPointF(kTimingMarkX, lineY(1)));
  painter.drawLine(QPointF(columnX(1), top + 3.5), QPointF(columnX(1), lineY(1)));
  measure(painter, QPointF(0, top + 1), QPointF(kTimingMarkX, top + 1));
  text(painter, QPointF(kTimingMarkX / 2, top), QString::number(kTimingMarkX) + QStringLiteral(" mm"),
       Qt::AlignHCenter);
  measure(painter, QPointF(0, top + 4), QPointF(columnX(1), top + 4));
  text(painter, QPointF(columnX(1) / 2 + 4, top + 3), QString::number(kFirstColumnX) + QStringLiteral(" mm"),
       Qt::AlignHCenter);
  // The pitch measure sits 4 mm above the first line, between the first two columns.
  const double pitchY = lineY(1) - 4;
  painter.drawLine(QPointF(columnX(2), pitchY), QPointF(columnX(2), lineY(1)));
  painter.drawLine(QPointF(columnX(1), pitchY), QPointF(columnX(1), lineY(1)));
  measure(painter, QPointF(columnX(1), pitchY + 0.5), QPointF(columnX(2), pitchY + 0.5));
  text(painter, QPointF(columnX(2) + 0.8, pitchY + 0.5),
       QStringLiteral("column pitch %1 mm (48 columns)").arg(kColumnPitch));

  // Down: the first line, the line pitch.
  const double left = 1.5;
  // An extension line runs from the left margin to the left edge of the timing mark at the first
  // line.
  painter.drawLine(QPointF(left - 0.5, lineY(1)), QPointF(kTimingMarkX - kTimingMarkWidth / 2, lineY(1)));
  measure(painter, QPointF(left, 0), QPointF(left, lineY(1)));
  text(painter, QPointF(left + 0.6, lineY(1) - 3), QString::number(kFirstLineY) + QStringLiteral(" mm"));
  const double pitchX = 17.0;
  measure(painter, QPointF(pitchX, lineY(6)), QPointF(pitchX, lineY(7)));
  for (int line : {6, 7})
    painter.drawLine(QPointF(pitchX - 0.8, lineY(line)),
                     QPointF(columnX(1) - kBubbleWidth / 2 - 0.3, lineY(line)));
  text(painter, QPointF(pitchX, lineY(8)), QStringLiteral("line pitch"), Qt::AlignHCenter);
  text(painter, QPointF(pitchX, lineY(8) + 2), QStringLiteral("%1 mm").arg(kLinePitch), Qt::AlignHCenter);

  // The sizes of a timing mark and a bubble.
  const QRectF mark = timingMarkRect(2);
  text(painter, QPointF(mark.right() + 0.6, mark.center().y()),
       QStringLiteral("timing mark %1 × %2 mm").arg(kTimingMarkWidth).arg(kTimingMarkHeight));
  const QRectF bubble = bubbleRect(5, 10);
  painter.drawLine(QPointF(bubble.center().x(), bubble.top() - 0.3), QPointF(bubble.center().x(), 22.0));
  text(painter, QPointF(bubble.center().x() + 0.8, 22.0),
       QStringLiteral("bubble %1 × %2 mm, outline %3 mm")
           .arg(kBubbleWidth)
           .arg(kBubbleHeight)
           .arg(kBubbleOutline));
  painter.end();

  // 400 / 0.0254 ≈ 15748 dots per metre, stored so that the picture records its 400 dpi.
  const int dotsPerMetre = static_cast<int>(kDpi / 0.0254);
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  // The image is reduced to 8-bit indexed colour with threshold dithering before saving, and the
  // format is chosen from the output name.
  if (!image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)
           .save(QString::fromLocal8Bit(argv[2]))) {
    std::fputs("korvel-form-figure: cannot write the picture\n", stderr);
    return 1;
  }
  return 0;
}
