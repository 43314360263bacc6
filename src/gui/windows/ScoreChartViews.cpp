/*
 * Three chart views, each of which keeps the last thing it was given and a language index, then
 * asks for a repaint. Each paintEvent whitens the view, turns on antialiasing and passes a
 * rectangle inset by 6 pixels to the report's matching painter. A view holding nothing paints only
 * the white ground.
 */
#include "windows/ScoreChartViews.h"

#include "scorereport/ScoreCharts.h"

#include <QPainter>

namespace {

// Every chart view gets the same floor of 240 by 180 and grows with its layout in both directions.
void prepare(QWidget& view) {
  view.setMinimumSize(240, 180);
  view.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The charts are drawn for paper: on a white ground whatever the window's
// colours, a little in from the view's edges.
QRectF paperArea(QPainter& painter, const QWidget& view) {
  painter.fillRect(view.rect(), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  // For a 400 by 300 view the chart gets the 388 by 288 rectangle that starts at (6, 6).
  return QRectF(view.rect()).adjusted(6, 6, -6, -6);
}

}  // namespace

ScoreHistogramView::ScoreHistogramView(QWidget* parent) : QWidget(parent) { prepare(*this); }

void ScoreHistogramView::showHistogram(const std::optional<scoring::ScoreHistogram>& histogram,
                                       int languageIndex) {
  m_histogram = histogram;
  m_language = languageIndex;
  update();
}

void ScoreHistogramView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF area = paperArea(painter, *this);
  // With no histogram only the white ground is painted, which is how showHistogram(std::nullopt,
  // …) clears the view.
  if (m_histogram) score_report::paintScoreHistogram(painter, area, *m_histogram, m_language);
}

ItemMapView::ItemMapView(QWidget* parent) : QWidget(parent) { prepare(*this); }

void ItemMapView::showItems(const QString& booklet, const QList<scoring::ItemResult>& items, int languageIndex) {
  m_booklet = booklet;
  m_items = items;
  m_language = languageIndex;
  update();
}

void ItemMapView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF area = paperArea(painter, *this);
  // An empty item list draws nothing, so showItems with no items clears the map whatever booklet
  // name it carries.
  if (!m_items.isEmpty()) score_report::paintItemMap(painter, area, m_booklet, m_items, m_language);
}

ChoiceBarsView::ChoiceBarsView(QWidget* parent) : QWidget(parent) { prepare(*this); }

void ChoiceBarsView::showItem(const std::optional<scoring::ItemResult>& item, int languageIndex) {
  m_item = item;
  m_language = languageIndex;
  update();
}

void ChoiceBarsView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF area = paperArea(painter, *this);
  if (m_item) score_report::paintChoiceBars(painter, area, *m_item, m_language);
}
