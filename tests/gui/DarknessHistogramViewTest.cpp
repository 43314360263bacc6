// The histogram of a field's darkness values from the journal: its bars
// stay inside the plot whatever the counts (none, one bin, thousands
// beside a few), and the widget paints at any size without a field, with
// an empty one or with a threshold beyond its scale.

#include "windows/DarknessHistogramView.h"

#include <QImage>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(DarknessHistogram)

namespace {

DarknessHistogram histogramOf(int threshold, const QList<QPair<int, qint64>>& bins) {
  DarknessHistogram histogram;
  histogram.threshold = threshold;
  for (const auto& [value, count] : bins) histogram.counts[value] = count;
  return histogram;
}

bool finite(const QRectF& r) {
  return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
         std::isfinite(r.height());
}

}  // namespace

class DarknessHistogramViewTest : public QObject {
  Q_OBJECT

 private slots:
  void barsStayInsideThePlot_data() {
    QTest::addColumn<DarknessHistogram>("histogram");
    QTest::addColumn<QRectF>("plot");
    QTest::addColumn<int>("bars");
    const QRectF plot(30, 20, 160, 90);
    QTest::newRow("no values") << histogramOf(8, {}) << plot << 0;
    QTest::newRow("one value") << histogramOf(8, {{12, 1}}) << plot << 1;
    QTest::newRow("every value in one bin") << histogramOf(8, {{0, 4000}}) << plot << 1;
    QTest::newRow("paper and a few marks") << histogramOf(8, {{0, 22320}, {12, 1}, {15, 420}}) << plot << 3;
    QTest::newRow("the whole byte scale")
        << histogramOf(128, {{0, 7}, {128, 1}, {255, 1'000'000'000}}) << plot << 3;
    QTest::newRow("a plot with no room") << histogramOf(8, {{0, 4}, {12, 1}}) << QRectF(30, 20, 0, 0) << 0;
  }

  void barsStayInsideThePlot() {
    QFETCH(DarknessHistogram, histogram);
    QFETCH(QRectF, plot);
    QFETCH(int, bars);
    const QList<QRectF> drawn = DarknessHistogramView::bars(histogram, plot);
    QCOMPARE(drawn.size(), bars);
    qreal tallest = 0;
    for (const QRectF& bar : drawn) {
      QVERIFY(finite(bar));
      QVERIFY(bar.height() > 0);
      QVERIFY2(plot.adjusted(-0.01, -0.01, 0.01, 0.01).contains(bar), "a bar outside the plot");
      QCOMPARE(bar.bottom(), plot.bottom());
      tallest = std::max(tallest, bar.height());
    }
    // The largest count fills the plot's height.
    if (!drawn.isEmpty()) QCOMPARE(tallest, plot.height());
  }

  void thresholdLinesLieBetweenTwoValues() {
    const QRectF plot(0, 0, 160, 100);
    QCOMPARE(DarknessHistogramView::lineAfter(8, 16, plot).value_or(-1), 90.0);
    QCOMPARE(DarknessHistogramView::lineAfter(0, 16, plot).value_or(-1), 10.0);
    // Beyond the scale shown, or nothing marked at all: no line.
    QVERIFY(!DarknessHistogramView::lineAfter(15, 16, plot));
    QVERIFY(!DarknessHistogramView::lineAfter(300, 256, plot));
    QVERIFY(!DarknessHistogramView::lineAfter(-1, 16, plot));
  }

  void paintsAtAnySize() {
    JournalStats::FieldDarkness empty;
    empty.number = 1;
    empty.name = QStringLiteral("OGRNO");
    empty.histogram.threshold = 8;
    JournalStats::FieldDarkness oneBin = empty;
    oneBin.histogram.counts[0] = 2000;
    JournalStats::FieldDarkness beyond = empty;
    beyond.histogram = histogramOf(40000, {{0, 10}, {255, 3}});
    DarknessHistogramView view;
    for (const QSize size : {QSize(1, 1), QSize(40, 30), view.minimumSizeHint(), QSize(600, 300)}) {
      view.resize(size);
      view.clear();
      QVERIFY(!view.grab().toImage().isNull());
      for (const JournalStats::FieldDarkness& field : {empty, oneBin, beyond}) {
        view.setField(field);
        QVERIFY(!view.grab().toImage().isNull());
      }
    }
  }
};

QTEST_MAIN(DarknessHistogramViewTest)
#include "DarknessHistogramViewTest.moc"
