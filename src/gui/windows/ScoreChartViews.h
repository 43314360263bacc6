#pragma once

#include "scoring/ScoreHistogram.h"
#include "scoring/ScoreResults.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

// The scoring window's charts: each is drawn by the report's painter for
// it, so the window shows what the report prints. Empty until given
// something to draw.

class ScoreHistogramView : public QWidget {
  Q_OBJECT
 public:
  explicit ScoreHistogramView(QWidget* parent = nullptr);
  void showHistogram(const std::optional<scoring::ScoreHistogram>& histogram, int languageIndex);
  const std::optional<scoring::ScoreHistogram>& histogram() const { return m_histogram; }
  QSize sizeHint() const override { return {420, 320}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<scoring::ScoreHistogram> m_histogram;
  int m_language = 0;
};

class ItemMapView : public QWidget {
  Q_OBJECT
 public:
  explicit ItemMapView(QWidget* parent = nullptr);
  /// One booklet's questions; an empty booklet clears the view.
  void showItems(const QString& booklet, const QList<scoring::ItemResult>& items, int languageIndex);
  const QString& booklet() const { return m_booklet; }
  QSize sizeHint() const override { return {420, 320}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_booklet;
  QList<scoring::ItemResult> m_items;
  int m_language = 0;
};

class ChoiceBarsView : public QWidget {
  Q_OBJECT
 public:
  explicit ChoiceBarsView(QWidget* parent = nullptr);
  void showItem(const std::optional<scoring::ItemResult>& item, int languageIndex);
  const std::optional<scoring::ItemResult>& item() const { return m_item; }
  QSize sizeHint() const override { return {320, 260}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<scoring::ItemResult> m_item;
  int m_language = 0;
};
