/*
 * FormRenderer::paint draws a FormPage's ready-placed rectangles and texts on a painter whose
 * units are millimetres, in a fixed order: solid timing and orientation marks, bubble outlines and
 * dashed barcode boxes, the captions centred in the bubbles, then the labels and the foot.
 * writePdf and render only set up a device and a painter scaled from millimetres to its dots, then
 * call paint for each page. writePdf goes through a QSaveFile, so the file at the path is replaced
 * only when the whole PDF was written and committed.
 */
#include "forms/FormRenderer.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>

using namespace sheet_geometry;

namespace {

// Light enough that an unmarked bubble, its character included, reads as
// blank, dark enough to find on the paper.
const QColor kBubbleColour(170, 170, 170);
// Captions are a shade lighter than the outlines around them.
const QColor kCaptionColour(160, 160, 160);
const QColor kLabelColour(40, 40, 40);
// A barcode box only shows where the label goes; it must not read as marks.
const QColor kBarcodeBoxColour(120, 120, 120);

// Text in millimetres: the fonts are sized in hundredths of a millimetre,
// so the painter is scaled down for the text alone.
void drawText(QPainter& painter, const QFont& font, const QPointF& baseline, const QString& text) {
  // save and restore keep the text scale from leaking into the shapes drawn after it; the text's
  // baseline starts at the translated origin.
  painter.save();
  painter.translate(baseline);
  // A font pixel is a hundredth of a millimetre, so a 250-pixel font comes out 2.5 mm tall on the
  // page.
  painter.scale(FormPage::kFontUnit, FormPage::kFontUnit);
  painter.setFont(font);
  painter.drawText(QPointF(0, 0), text);
  painter.restore();
}

QPageSize pageSizeOf(Paper paper) {
  return QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
}

}  // namespace

void FormRenderer::paint(const FormPage& page, QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (const QRectF& mark : page.timingMarks()) painter.drawRect(mark);
  for (const QRectF& mark : page.orientationMarks()) painter.drawRect(mark);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kBubbleColour, kBubbleOutline));
  for (const FormPage::Bubble& bubble : page.bubbles()) painter.drawEllipse(bubble.rect);
  painter.setPen(QPen(kBarcodeBoxColour, kBubbleOutline, Qt::DashLine));
  for (const FormPage::BarcodeBox& box : page.barcodeBoxes()) painter.drawRect(box.rect);

  const QFont captionFont = FormPage::captionFont();
  const QFontMetricsF captionMetrics(captionFont);
  painter.setPen(kCaptionColour);
  for (const FormPage::Bubble& bubble : page.bubbles()) {
    // Caption width and cap height are measured in font pixels and turned into millimetres. The
    // baseline sits half a cap height below the bubble's centre, so capitals stand vertically
    // centred. For example, a 150-pixel advance in a bubble centred at x 24 starts at 24 − 0.75 =
    // 23.25.
    const double width = captionMetrics.horizontalAdvance(bubble.caption) * FormPage::kFontUnit;
    const double capHeight = captionMetrics.capHeight() * FormPage::kFontUnit;
    const QPointF centre = bubble.rect.center();
    drawText(painter, captionFont, QPointF(centre.x() - width / 2, centre.y() + capHeight / 2),
             bubble.caption);
  }

  const QFont labelFont = FormPage::labelFont();
  // A label's rect top plus the font's ascent gives the baseline, so the text's top meets the top
  // of the rect FormPage placed.
  const double ascent = QFontMetricsF(labelFont).ascent() * FormPage::kFontUnit;
  painter.setPen(kLabelColour);
  for (const FormPage::Label& label : page.labels())
    drawText(painter, labelFont, QPointF(label.rect.left(), label.rect.top() + ascent), label.text);
  drawText(painter, labelFont, QPointF(page.footRect().left(), page.footRect().top() + ascent), page.foot());
  painter.restore();
}

QString FormRenderer::writePdf(const QList<FormPage>& pages, const QString& path) {
  // An empty list fails before any file is opened or touched.
  if (pages.isEmpty()) return QStringLiteral("nothing to print");
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
  {
    // The writer and painter live in this block, so both are finished and destroyed before the
    // file is committed.
    QPdfWriter writer(&file);
    constexpr int kResolution = 1200;
    writer.setResolution(kResolution);
    writer.setCreator(QStringLiteral("Korvel"));
    writer.setPageLayout(QPageLayout(pageSizeOf(pages.first().paper()), QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    // Returning here skips commit, and the uncommitted QSaveFile drops the partial file.
    if (!painter.begin(&writer)) return QStringLiteral("cannot start the PDF %1").arg(path);
    for (qsizetype k = 0; k < pages.size(); ++k) {
      if (k > 0) {
        // Each later page gets its own paper size set before newPage, so sides on different papers
        // each print at their right size.
        writer.setPageLayout(QPageLayout(pageSizeOf(pages[k].paper()), QPageLayout::Portrait, QMarginsF()));
        writer.newPage();
      }
      painter.save();
      // 1200 dots per inch is about 47.24 dots per millimetre.
      painter.scale(kResolution / 25.4, kResolution / 25.4);
      paint(pages[k], painter);
      painter.restore();
    }
    painter.end();
  }
  if (!file.commit()) return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
  return {};
}

QImage FormRenderer::render(const FormPage& page, int dpi) {
  const QSizeF paper = paperSize(page.paper());
  const double scale = dpi / 25.4;
  // For example, A4 at 300 dpi gives 210 × 300 / 25.4 ≈ 2480.3 → 2480 pixels wide and 297 × 300 /
  // 25.4 ≈ 3507.9 → 3508 high.
  QImage image(static_cast<int>(std::lround(paper.width() * scale)),
               static_cast<int>(std::lround(paper.height() * scale)), QImage::Format_RGB32);
  // 300 dpi stores 300 / 0.0254 ≈ 11811 dots per metre.
  const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(Qt::white);
  {
    // The painter is ended when its block closes, before the image is converted.
    QPainter painter(&image);
    painter.scale(scale, scale);
    paint(page, painter);
  }
  return image.convertToFormat(QImage::Format_Grayscale8);
}
