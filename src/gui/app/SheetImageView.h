#pragma once

#include <QImage>
#include <QWidget>

/// The picture of the sheet read last, in the room of the layout preview:
/// its front, and its back after a click when the sheet has one (a click
/// again goes back to the front). The picture keeps its proportions.
class SheetImageView : public QWidget {
  Q_OBJECT
 public:
  explicit SheetImageView(QWidget* parent = nullptr);

  /// The sheet's sides; a null back for a single page. The front is shown.
  void setSheet(const QImage& front, const QImage& back);
  void clear();

  bool hasSheet() const { return !m_front.isNull(); }
  bool showingBack() const { return m_showBack; }
  /// The side shown now.
  const QImage& shownImage() const { return m_showBack ? m_back : m_front; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage m_front;
  QImage m_back;
  bool m_showBack = false;
};
