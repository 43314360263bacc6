/*
 * Paints the score report's charts with QPainter into a given rectangle: a histogram of a
 * section's scores, a map of questions by difficulty and discrimination, and bars counting how
 * often each choice was marked. It also words why a question was flagged. Each chart first wraps
 * the painter in a ChartPainter, so its clip, pen, brush and font changes are undone on return. It
 * then draws a bold title on the area's top line and lays out a plot rectangle from the font's
 * metrics, returning without a plot when the area leaves no room. Figures go through reportNumber
 * and words through scoreText, both picked by languageIndex.
 */
#include "scorereport/ScoreCharts.h"

#include "scorereport/ReportNumbers.h"
#include "scorereport/ScoreTexts.h"

#include "scoring/ItemAnalysis.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace score_report {
namespace {

// Histogram bars and unflagged question dots share this colour. Key choices are green, other
// choices grey-blue, blank and double-mark bars light grey, and flagged questions red.
const QColor kBarColour(0x5b, 0x8d, 0xb8);
const QColor kKeyColour(0x2e, 0x7d, 0x32);
const QColor kOtherColour(0xb0, 0xbe, 0xc5);
const QColor kAsideColour(0xe0, 0xe0, 0xe0);
const QColor kFlagColour(0xc6, 0x28, 0x28);
const QColor kAxisColour(0x42, 0x42, 0x42);
const QColor kGridColour(0xdd, 0xdd, 0xdd);

/// Saves the painter and clips to the chart's area; restores on leaving.
class ChartPainter {
 public:
  ChartPainter(QPainter& painter, const QRectF& area) : m_painter(painter) {
    m_painter.save();
    // IntersectClip narrows any clip the caller already set instead of replacing it, so nothing
    // the chart draws lands outside the area.
    m_painter.setClipRect(area, Qt::IntersectClip);
    m_painter.setRenderHint(QPainter::Antialiasing);
  }
  ~ChartPainter() { m_painter.restore(); }
  // A copy would run restore a second time for a single save, so copying is forbidden.
  ChartPainter(const ChartPainter&) = delete;
  ChartPainter& operator=(const ChartPainter&) = delete;

 private:
  QPainter& m_painter;
};

/// Draws the title in bold on the area's first line; returns what is left.
QRectF drawTitle(QPainter& painter, const QRectF& area, const QString& title) {
  QFont bold = painter.font();
  bold.setBold(true);
  painter.save();
  painter.setFont(bold);
  // Measuring against the painter's device gives sizes at that device's resolution, such as a
  // printer's.
  const QFontMetricsF metrics(bold, painter.device());
  painter.setPen(Qt::black);
  painter.drawText(QRectF(area.left(), area.top(), area.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(title, Qt::ElideRight, area.width()));
  painter.restore();
  // The rest starts 1.3 line heights down, leaving a small gap under the title.
  return area.adjusted(0, metrics.height() * 1.3, 0, 0);
}

/// Every how many ticks a label fits, given the widest label and the room
/// between two ticks.
int labelStep(double widest, double room) {
  if (room <= 0) return 1;
  // A label is taken to need 1.4 times the widest label's width. With widest 30 and room 20,
  // ceil(42 / 20) gives 3, so every third tick is labelled. With no room, every tick is labelled.
  return std::max(1, static_cast<int>(std::ceil((widest * 1.4) / room)));
}

}  // namespace

void paintScoreHistogram(QPainter& painter, const QRectF& area, const scoring::ScoreHistogram& histogram,
                         int languageIndex) {
  const ChartPainter chart(painter, area);
  const QString section =
      histogram.section == u"total" ? scoreText(ScoreText::Total, languageIndex) : histogram.section;
  QRectF room = drawTitle(painter, area, scoreText(ScoreText::ScoreDistribution, languageIndex).arg(section));

  const QFontMetricsF metrics(painter.font(), painter.device());
  // With no bins the tallest count is 0, and no bar is drawn.
  const int most = histogram.counts.isEmpty() ? 0 : *std::max_element(histogram.counts.begin(), histogram.counts.end());
  // The count axis is sized for at least "1", so it keeps some width even when every count is 0.
  const double countWidth = metrics.horizontalAdvance(QString::number(std::max(most, 1)));
  const int bins = static_cast<int>(histogram.counts.size());
  double widest = 0;
  // There is one more edge than there are bins, and the last edge's label is measured too.
  for (int i = 0; i <= bins; ++i)
    widest = std::max(widest, metrics.horizontalAdvance(
                                  reportNumber(histogram.low + i * histogram.binWidth, languageIndex)));
  // Room on the right for half the last edge's label.
  const QRectF plot(room.left() + countWidth + metrics.averageCharWidth(), room.top() + metrics.height(),
                    room.width() - countWidth - metrics.averageCharWidth() - widest / 2,
                    room.height() - 3.4 * metrics.height());
  // The plot leaves one line on top for the count above the tallest bar, and 3.4 lines below for
  // the edge labels and the axis name.
  if (plot.width() <= 0 || plot.height() <= 0) return;

  // With no bins the slot spans the whole width, so the edge loop below still has a spacing to
  // work with.
  const double slot = bins > 0 ? plot.width() / bins : plot.width();
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBarColour);
  for (int i = 0; i < bins; ++i) {
    const int count = histogram.counts[i];
    // Checking most == 0 also keeps the height below from dividing by zero.
    if (count == 0 || most == 0) continue;
    // Heights are in proportion to the tallest bin: a count of 3 against a most of 12 fills a
    // quarter of the plot.
    const double height = plot.height() * count / most;
    const QRectF bar(plot.left() + i * slot + slot * 0.08, plot.bottom() - height, slot * 0.84, height);
    painter.drawRect(bar);
    const QString label = QString::number(count);
    if (metrics.horizontalAdvance(label) <= slot) {
      painter.setPen(kAxisColour);
      // The text box reaches one slot past the bar on each side and is centred, so a label as wide
      // as a slot is not clipped.
      painter.drawText(QRectF(bar.left() - slot, bar.top() - metrics.height(), bar.width() + 2 * slot, metrics.height()),
                       Qt::AlignHCenter | Qt::AlignBottom, label);
      // Bars are filled without an outline, so the pen goes back to none before the next bar.
      painter.setPen(Qt::NoPen);
    }
  }

  // A pen width of 0 draws a cosmetic line one device pixel wide, whatever the resolution.
  painter.setPen(QPen(kAxisColour, 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  painter.drawLine(plot.bottomLeft(), plot.topLeft());
  // Only the tallest count and 0 are marked on the count axis.
  painter.drawText(QRectF(room.left(), plot.top() - metrics.height() / 2, countWidth, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(most));
  painter.drawText(QRectF(room.left(), plot.bottom() - metrics.height() / 2, countWidth, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));

  // The bin edges along the bottom, as many as fit.
  const int step = labelStep(widest, slot);
  for (int i = 0; i <= bins; i += step) {
    const double x = plot.left() + i * slot;
    const double value = histogram.low + i * histogram.binWidth;
    // The last bin may reach past the highest score; its edge is no score.
    if (value > histogram.high + 1e-9) break;
    painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + metrics.height() * 0.25));
    painter.drawText(QRectF(x - widest, plot.bottom() + metrics.height() * 0.3, 2 * widest, metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, reportNumber(value, languageIndex));
  }
  painter.drawText(QRectF(plot.left(), plot.bottom() + metrics.height() * 1.4, plot.width(), metrics.height()),
                   Qt::AlignHCenter | Qt::AlignTop, scoreText(ScoreText::Score, languageIndex));
}

void paintItemMap(QPainter& painter, const QRectF& area, const QString& booklet,
                  const QList<scoring::ItemResult>& items, int languageIndex) {
  const ChartPainter chart(painter, area);
  QRectF room = drawTitle(painter, area, scoreText(ScoreText::ItemMap, languageIndex).arg(booklet));

  const QFontMetricsF metrics(painter.font(), painter.device());
  // The tick labels' box width is taken from "-0.5" as written in the report's language.
  const double tickWidth = metrics.horizontalAdvance(reportNumber(-0.5, languageIndex, 1));
  // The left margin holds the turned axis name (1.3 line heights), the tick labels and a character
  // of space; the bottom margin holds the difficulty labels and the axis name.
  const QRectF plot(room.left() + metrics.height() * 1.3 + tickWidth + metrics.averageCharWidth(),
                    room.top() + metrics.height() * 0.5,
                    room.width() - metrics.height() * 1.3 - tickWidth - 3 * metrics.averageCharWidth(),
                    room.height() - 3.2 * metrics.height());
  if (plot.width() <= 0 || plot.height() <= 0) return;
  // Difficulty 0 to 1 runs left to right and discrimination -1 to 1 runs bottom to top. Values
  // outside these ranges are clamped onto the frame. Example: difficulty 0.5 and discrimination
  // 0.2 plot at mid-width, 60 percent of the way up.
  const auto at = [&plot](double difficulty, double discrimination) {
    return QPointF(plot.left() + plot.width() * std::clamp(difficulty, 0.0, 1.0),
                   plot.bottom() - plot.height() * (std::clamp(discrimination, -1.0, 1.0) + 1) / 2);
  };

  // Five grid lines each way: difficulty at quarters, and discrimination at -1, -0.5, 0, 0.5 and
  // 1.
  for (int i = 0; i <= 4; ++i) {
    const double x = i / 4.0;
    const double y = -1 + i / 2.0;
    // Only the zero-discrimination line is drawn in the axis colour, so it stands out from the
    // grid.
    painter.setPen(QPen(y == 0 ? kAxisColour : kGridColour, 0));
    painter.drawLine(at(0, y), at(1, y));
    painter.setPen(QPen(kGridColour, 0));
    painter.drawLine(at(x, -1), at(x, 1));
    painter.setPen(kAxisColour);
    const QPointF bottom = at(x, -1);
    painter.drawText(QRectF(bottom.x() - tickWidth, bottom.y() + metrics.height() * 0.2, 2 * tickWidth, metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, reportNumber(x, languageIndex, 2));
    const QPointF left = at(0, y);
    painter.drawText(QRectF(plot.left() - tickWidth - metrics.averageCharWidth() * 1.5,
                            left.y() - metrics.height() / 2, tickWidth, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, reportNumber(y, languageIndex, 1));
  }
  painter.setPen(QPen(kAxisColour, 0));
  // The frame is drawn after the grid, so it lies over the grid's ends.
  painter.drawRect(plot);
  painter.drawText(QRectF(plot.left(), plot.bottom() + metrics.height() * 1.3, plot.width(), metrics.height()),
                   Qt::AlignHCenter | Qt::AlignTop, scoreText(ScoreText::Difficulty, languageIndex));
  painter.save();
  painter.translate(room.left(), plot.center().y());
  // After a quarter turn anticlockwise about a point left of the plot's middle, the text box
  // centred on that point reads bottom to top along the plot's height.
  painter.rotate(-90);
  painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                   scoreText(ScoreText::Discrimination, languageIndex));
  painter.restore();

  // Flagged questions last, so that their dots and names are on top.
  const double radius = std::max(1.5, metrics.height() * 0.22);
  // Flagged questions on one spot share one label: small classes give few
  // distinct difficulties.
  QList<std::pair<QPointF, QStringList>> labels;
  for (const bool flaggedPass : {false, true}) {
    for (const scoring::ItemResult& item : items) {
      // A question without a difficulty has no place on the map and is left out.
      if (item.flagged != flaggedPass || !item.difficulty) continue;
      const QPointF dot = at(*item.difficulty, item.discrimination.value_or(0));
      const QColor colour = item.flagged ? kFlagColour : kBarColour;
      painter.setPen(QPen(colour, radius * 0.5));
      // A question whose discrimination cannot be worked out sits on the
      // zero line, hollow.
      painter.setBrush(item.discrimination ? QBrush(colour) : QBrush(Qt::NoBrush));
      painter.drawEllipse(dot, radius, radius);
      if (!item.flagged) continue;
      // Only flagged questions collect labels. A dot within one radius of an earlier labelled dot
      // adds its field to that label: two flagged questions at the same point get one label, such
      // as "Q3, Q7".
      const auto same = std::find_if(labels.begin(), labels.end(), [&](const auto& label) {
        return QLineF(label.first, dot).length() < radius;
      });
      if (same == labels.end()) labels.append({dot, {item.field}});
      else same->second.append(item.field);
    }
  }
  // Each label goes right of its dot, else left, above or below, wherever
  // it first stays inside the plot and clear of the labels placed before.
  painter.setPen(kFlagColour);
  QList<QRectF> placed;
  for (const auto& [dot, fields] : labels) {
    const QString label = fields.join(QStringLiteral(", "));
    // One extra pixel of width keeps the last glyph from being cut off.
    const QSizeF size(metrics.horizontalAdvance(label) + 1, metrics.height());
    const double gap = radius * 2;
    // Above and below slide sideways to stay in the plot.
    const double centred =
        std::clamp(dot.x() - size.width() / 2, plot.left(), std::max(plot.left(), plot.right() - size.width()));
    QList<QRectF> spots = {
        QRectF(QPointF(dot.x() + gap, dot.y() - size.height() / 2), size),
        QRectF(QPointF(dot.x() - gap - size.width(), dot.y() - size.height() / 2), size),
    };
    // Then ever further above and below, for dots crowded together.
    for (int away = 0; away < 4; ++away) {
      spots.append(QRectF(QPointF(centred, dot.y() - gap / 2 - size.height() * (away + 1)), size));
      spots.append(QRectF(QPointF(centred, dot.y() + gap / 2 + size.height() * away), size));
    }
    QRectF chosen = spots.first();
    for (const QRectF& spot : spots) {
      const bool inside = plot.contains(spot);
      const bool clear = std::none_of(placed.begin(), placed.end(), [&](const QRectF& other) { return other.intersects(spot); });
      if (inside && clear) {
        chosen = spot;
        break;
      }
      // When no spot is both inside and clear, the first spot inside the plot is kept even if it
      // overlaps. When none is inside, the label goes right of the dot.
      if (inside && !plot.contains(chosen)) chosen = spot;
    }
    // A label placed over another is still recorded, so later labels steer clear of it too.
    placed.append(chosen);
    painter.drawText(chosen, Qt::AlignLeft | Qt::AlignVCenter, label);
  }
}

void paintChoiceBars(QPainter& painter, const QRectF& area, const scoring::ItemResult& item, int languageIndex) {
  const ChartPainter chart(painter, area);
  QString title = item.field + QStringLiteral("  ");
  // An empty key marks the question as cancelled: the title shows the cancelled text instead of
  // the key and the p and r figures.
  if (item.key.isEmpty()) {
    title += scoreText(ScoreText::Cancelled, languageIndex);
  } else {
    title += item.key;
    if (item.difficulty) title += QStringLiteral("  p ") + reportNumber(*item.difficulty, languageIndex, 2);
    if (item.discrimination) title += QStringLiteral("  r ") + reportNumber(*item.discrimination, languageIndex, 2);
  }
  QRectF room = drawTitle(painter, area, title);

  struct Bar {
    QString label;
    /// Where the label does not fit: the record's own marks for a blank
    /// and a double mark, which no choice letter can be taken for.
    QString shortLabel;
    int count;
    QColor colour;
  };
  QList<Bar> bars;
  for (const auto& [choice, count] : item.choices)
    bars.append({QString(choice), QString(choice), count, item.key.contains(choice) ? kKeyColour : kOtherColour});
  // Blank and double-mark bars always come after the choices, so there are always at least two
  // bars and the slot width below never divides by zero.
  bars.append({scoreText(ScoreText::Blank, languageIndex), QStringLiteral("–"), item.blank, kAsideColour});
  bars.append({scoreText(ScoreText::Doubled, languageIndex), QStringLiteral("*"), item.doubled, kAsideColour});

  const QFontMetricsF metrics(painter.font(), painter.device());
  // One line above the plot is left for the counts, and 2.2 lines below it for the labels.
  const QRectF plot(room.left(), room.top() + metrics.height(), room.width(), room.height() - 2.2 * metrics.height());
  if (plot.width() <= 0 || plot.height() <= 0) return;
  int most = 0;
  for (const Bar& bar : bars) most = std::max(most, bar.count);
  const double slot = plot.width() / static_cast<double>(bars.size());
  for (qsizetype i = 0; i < bars.size(); ++i) {
    const Bar& bar = bars[i];
    const double left = plot.left() + static_cast<double>(i) * slot;
    // When every count is 0, all bars are flat and only their counts and labels show.
    const double height = most > 0 ? plot.height() * bar.count / most : 0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(bar.colour);
    painter.drawRect(QRectF(left + slot * 0.12, plot.bottom() - height, slot * 0.76, height));
    painter.setPen(kAxisColour);
    const QString count = QString::number(bar.count);
    if (metrics.horizontalAdvance(count) <= slot)
      painter.drawText(QRectF(left, plot.bottom() - height - metrics.height(), slot, metrics.height()),
                       Qt::AlignHCenter | Qt::AlignBottom, count);
    // Long labels such as the blank text fall back to "–" or "*" when they are wider than their
    // slot.
    const QString label = metrics.horizontalAdvance(bar.label) <= slot ? bar.label : bar.shortLabel;
    QFont font = painter.font();
    // The key's labels are picked out in bold by their colour.
    font.setBold(bar.colour == kKeyColour);
    painter.save();
    painter.setFont(font);
    painter.drawText(QRectF(left, plot.bottom() + metrics.height() * 0.15, slot, metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, label);
    painter.restore();
  }
  painter.setPen(QPen(kAxisColour, 0));
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
}

QString flagReason(const scoring::ItemResult& item, int languageIndex) {
  // Unflagged questions get an empty reason.
  if (!item.flagged) return {};
  QStringList reasons;
  if (item.discrimination && *item.discrimination < 0)
    reasons.append(scoreText(ScoreText::NegativeDiscrimination, languageIndex)
                       .arg(reportNumber(*item.discrimination, languageIndex, 2)));
  // When scoring::wrongChoiceAboveKey returns a choice, the text gets that choice's letter, its
  // count and the key's count. A flagged question matching neither test gets an empty string.
  if (const auto wrong = scoring::wrongChoiceAboveKey(item))
    reasons.append(scoreText(ScoreText::WrongBeatsKey, languageIndex)
                       .arg(QString(wrong->choice), QString::number(wrong->count), QString::number(wrong->keyCount)));
  return reasons.join(QStringLiteral("; "));
}

}  // namespace score_report
