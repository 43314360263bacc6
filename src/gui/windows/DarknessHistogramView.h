#pragma once

#include "journal/JournalStats.h"

#include <QList>
#include <QRectF>
#include <QWidget>

#include <optional>

/// One field's darkness histogram from a run's journal, painted: a bar per
/// darkness value on the scale in use (the reader's 0 to 15, or 0 to 255),
/// the counts on a logarithmic scale so that a few marks still show beside
/// thousands of blank positions, the threshold the run used as a solid
/// line and the suggested one as a dashed line, with the field's name and
/// the axes labelled. A field with no values says so.
class DarknessHistogramView : public QWidget {
  Q_OBJECT
 public:
  explicit DarknessHistogramView(QWidget* parent = nullptr);

  void setField(const JournalStats::FieldDarkness& field);
  void clear();
  const std::optional<JournalStats::FieldDarkness>& field() const { return m_field; }

  /// The bars of `histogram` in `plot`: one per darkness value found, each
  /// standing on the plot's bottom, its height the count's logarithm over
  /// the largest count's. None when there are no values.
  static QList<QRectF> bars(const DarknessHistogram& histogram, const QRectF& plot);
  /// Where the line between darkness `value` and the next one stands in
  /// `plot`; nothing when it lies beyond the scale shown.
  static std::optional<qreal> lineAfter(int value, int levels, const QRectF& plot);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<JournalStats::FieldDarkness> m_field;
};
