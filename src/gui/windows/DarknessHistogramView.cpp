/*
 * Paints one field's darkness histogram from an optional copy of that field. setField stores the
 * field and clear drops it, and each asks for a repaint; paintEvent then draws only from that
 * copy. The static bars and lineAfter turn counts and darkness values into rectangles and x
 * positions inside a plot rectangle, so the painting and any other caller share one geometry.
 * paintEvent draws the title, legend, bars, axes with their labels, and the two threshold lines in
 * that order, and spaces them all by the font's line height.
 */
#include "windows/DarknessHistogramView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kBarColour(70, 100, 150);
const QColor kThresholdColour(200, 40, 40);
const QColor kSuggestedColour(20, 130, 60);

// Builds the one-line title from the field's name, number, side, total count and the count near
// the threshold; paintEvent elides it to the width it has.
QString titleOf(const JournalStats::FieldDarkness& field) {
  const DarknessHistogram& histogram = field.histogram;
  return QStringLiteral("%1 (alan %2, %3 yüz): %4 değer, %5 tanesi eşiğe yakın")
      .arg(field.name, QString::number(field.number),
           field.back ? QStringLiteral("arka") : QStringLiteral("ön"), QString::number(histogram.total()),
           QString::number(histogram.nearThreshold()));
}

}  // namespace

DarknessHistogramView::DarknessHistogramView(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

// The field is copied into the optional, so the view does not rely on the caller's statistics
// staying alive; update() schedules a repaint instead of painting now.
void DarknessHistogramView::setField(const JournalStats::FieldDarkness& field) {
  m_field = field;
  update();
}

void DarknessHistogramView::clear() {
  m_field.reset();
  update();
}

QSize DarknessHistogramView::sizeHint() const {
  return {360, 200};
}

// Three seven-digit widths across and six text lines down: the title, legend, labels and axis name
// take four and a half lines, which leaves the plot about one and a half.
QSize DarknessHistogramView::minimumSizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(QStringLiteral("0000000")) * 3, metrics.height() * 6};
}

QList<QRectF> DarknessHistogramView::bars(const DarknessHistogram& histogram, const QRectF& plot) {
  QList<QRectF> result;
  // Dereferencing max_element needs counts to hold at least one entry.
  const std::int64_t largest = *std::max_element(histogram.counts.begin(), histogram.counts.end());
  // An all-zero histogram gives no bars, which also keeps the division by log1p(largest) below
  // from dividing by log1p(0) = 0.
  if (largest <= 0 || plot.width() <= 0 || plot.height() <= 0) return result;
  const int levels = histogram.levels();
  // Each darkness value gets an equal slot: 16 levels over a 320-pixel plot give slots 20 pixels
  // wide.
  const qreal width = plot.width() / levels;
  // log(1 + count): a count of one still shows, the largest fills the plot.
  const qreal top = std::log1p(static_cast<qreal>(largest));
  for (int value = 0; value < levels; ++value) {
    const std::int64_t count = histogram.counts[value];
    if (count <= 0) continue;
    // Example: with a largest count of 1000, a count of 1 gets log1p(1) / log1p(1000) ≈ 0.693 /
    // 6.909 ≈ 0.10 of the plot's height, where a linear scale would give it 0.001.
    const qreal height = plot.height() * std::log1p(static_cast<qreal>(count)) / top;
    // A gap between neighbours while the bars are wide enough to keep one.
    const qreal gap = width >= 4 ? 1 : 0;
    // The bar stands on the plot's bottom edge and is moved in by half the gap, so the gap is
    // split evenly between neighbours; a value with a zero count leaves its slot empty.
    result.append(QRectF(plot.left() + value * width + gap / 2, plot.bottom() - height, width - gap, height));
  }
  return result;
}

// No line is given after the last level, which would lie on the plot's right edge, nor for a
// negative value or an empty scale. Example: value 7 with 16 levels in a 320-wide plot starting at
// x = 40 gives 40 + 8 × 20 = 200, the border between the slots of 7 and 8.
std::optional<qreal> DarknessHistogramView::lineAfter(int value, int levels, const QRectF& plot) {
  if (levels <= 0 || value < 0 || value >= levels - 1) return std::nullopt;
  return plot.left() + (value + 1) * plot.width() / levels;
}

void DarknessHistogramView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // With antialiasing off, the fractional bar edges and the one-pixel gaps snap to whole pixels.
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QFontMetrics metrics(font());
  const int line = metrics.height();
  const QRect area = rect().adjusted(4, 2, -6, -2);
  painter.setPen(palette().color(QPalette::Text));

  // Without a field only the centred placeholder text is drawn.
  if (!m_field) {
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("Alan seçilmedi."));
    return;
  }
  const DarknessHistogram& histogram = m_field->histogram;
  painter.drawText(QRect(area.left(), area.top(), area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(titleOf(*m_field), Qt::ElideRight, area.width()));

  const std::int64_t largest = *std::max_element(histogram.counts.begin(), histogram.counts.end());
  const QString largestText = QString::number(largest);
  // The plot starts to the right of the widest count label, which is the largest count written at
  // the top of the vertical axis. One more line width is left for the rotated axis name, plus four
  // pixels.
  const int left = area.left() + metrics.horizontalAdvance(largestText) + line + 4;
  // The title and the legend above, the darkness labels and the axis name
  // below.
  const QRectF plot(left, area.top() + 2 * line + line / 2, area.right() - left,
                    area.height() - 4 * line - line / 2 - 4);
  // A plot under 8 pixels in either direction leaves only the title; the legend, bars, axes and
  // lines are skipped.
  if (plot.width() < 8 || plot.height() < 8) return;

  // When there is no suggestion, neither its legend entry nor its dashed line is drawn.
  const std::optional<int> suggested = histogram.suggestedThreshold();
  // The legend, on the line below the title.
  {
    // The legend's line sample sits halfway down the second text line, level with the text that
    // entry draws in the row starting at area.top() + line.
    const int y = area.top() + line + line / 2;
    int x = area.left();
    const auto entry = [&](const QColor& colour, Qt::PenStyle style, const QString& text) {
      painter.setPen(QPen(colour, 2, style));
      painter.drawLine(x, y, x + line, y);
      painter.setPen(palette().color(QPalette::Text));
      painter.drawText(x + line + 3, area.top() + line, metrics.horizontalAdvance(text) + 2, line,
                       Qt::AlignLeft | Qt::AlignVCenter, text);
      // Each entry moves x past its sample, a 3-pixel gap, its text and one line width of space
      // before the next entry.
      x += line + 3 + metrics.horizontalAdvance(text) + line;
    };
    entry(kThresholdColour, Qt::SolidLine, QStringLiteral("eşik %1").arg(histogram.threshold));
    if (suggested) entry(kSuggestedColour, Qt::DashLine, QStringLiteral("önerilen %1").arg(*suggested));
  }

  // The bars come before the axes, so the axis lines are drawn over the bars' feet.
  const QList<QRectF> barList = bars(histogram, plot);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBarColour);
  for (const QRectF& bar : barList) painter.drawRect(bar);

  // Axes.
  const QColor text = palette().color(QPalette::Text);
  painter.setPen(text);
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  painter.drawLine(plot.bottomLeft(), plot.topLeft());
  const int levels = histogram.levels();
  // The value labels start two pixels below the plot's bottom; the axis name goes one line lower.
  const int below = static_cast<int>(plot.bottom()) + 2;
  painter.drawText(QRectF(plot.left() - line, below, 2 * line, line), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("0"));
  painter.drawText(QRectF(plot.right() - 2 * line, below, 2 * line, line), Qt::AlignRight | Qt::AlignTop,
                   QString::number(levels - 1));
  painter.drawText(QRectF(plot.left(), below + line, plot.width(), line), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("koyuluk 0-%1").arg(levels - 1));
  // The largest count labels the top of the axis only when there is one; the 0 at the bottom is
  // drawn in either case.
  if (largest > 0) {
    painter.drawText(QRectF(area.left(), plot.top() - line / 2, left - area.left() - 3, line),
                     Qt::AlignRight | Qt::AlignVCenter, largestText);
  }
  painter.drawText(QRectF(area.left(), plot.bottom() - line / 2, left - area.left() - 3, line),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
  painter.save();
  // The axis name is turned a quarter turn anticlockwise so it reads from bottom to top, centred
  // on the plot's height. save and restore keep the rotation away from the lines drawn after it.
  painter.translate(area.left() + line / 2, plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-plot.height() / 2, -line / 2, plot.height(), line), Qt::AlignCenter,
                   largest > 0 ? QStringLiteral("sayı (log)") : QStringLiteral("sayı"));
  painter.restore();

  if (barList.isEmpty()) {
    painter.drawText(plot, Qt::AlignCenter, QStringLiteral("değer yok"));
  }

  // The threshold between its value and the next: a mark is above it.
  if (const std::optional<qreal> x = lineAfter(histogram.threshold, levels, plot)) {
    painter.setPen(QPen(kThresholdColour, 2, Qt::SolidLine));
    painter.drawLine(QPointF(*x, plot.top()), QPointF(*x, plot.bottom()));
  }
  if (suggested) {
    // lineAfter drops a suggestion at or beyond the last level. The solid threshold line is drawn
    // first, so a dashed line in the same place lies on top of it.
    if (const std::optional<qreal> x = lineAfter(*suggested, levels, plot)) {
      painter.setPen(QPen(kSuggestedColour, 2, Qt::DashLine));
      painter.drawLine(QPointF(*x, plot.top()), QPointF(*x, plot.bottom()));
    }
  }
}
