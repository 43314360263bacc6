/*
 * Paints one side of a sheet, scaled to fit, at the top of the widget and centred across it. A
 * left click flips between front and back when a back exists. setSheet always returns to the front
 * and sets the cursor to show whether a click does anything. paintEvent reads shownImage, so
 * m_showBack alone decides which side is drawn.
 */
#include "app/SheetImageView.h"

#include <QMouseEvent>
#include <QPainter>

SheetImageView::SheetImageView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SheetView"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void SheetImageView::setSheet(const QImage& front, const QImage& back) {
  m_front = front;
  m_back = back;
  m_showBack = false;
  // A hand cursor only for two-sided sheets, the only case where mousePressEvent flips the side.
  setCursor(m_back.isNull() ? Qt::ArrowCursor : Qt::PointingHandCursor);
  update();
}

void SheetImageView::clear() {
  setSheet({}, {});
}

// A page is about 0.7 as wide as it is high: the room for a readable page
// beside the window's middle part.
QSize SheetImageView::sizeHint() const {
  return {360, 520};
}
QSize SheetImageView::minimumSizeHint() const {
  return {180, 260};
}

void SheetImageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(236, 236, 232));
  const QImage& picture = shownImage();
  if (picture.isNull()) return;
  // Example: a 1000x1400 page in a 360x520 widget scales to 360x504, limited by the width. The x
  // offset is then (360-360)/2 = 0, and 16 pixels stay empty below the page.
  const QSize scaled = picture.size().scaled(size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - scaled.width()) / 2, 0), scaled);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, picture);
  if (m_back.isNull()) return;
  // Which side is shown, where the eye finds it.
  const QString side = m_showBack ? QStringLiteral("2/2") : QStringLiteral("1/2");
  // The badge wraps the text with 5 pixels of padding across and 3 up and down. It sits 4 pixels
  // inside the picture's bottom-right corner, so it follows the picture, not the widget.
  QRect badge = painter.fontMetrics().boundingRect(side).adjusted(-5, -3, 5, 3);
  badge.moveBottomRight(target.bottomRight() - QPoint(4, 4));
  painter.fillRect(badge, QColor(16, 28, 60, 200));
  painter.setPen(Qt::white);
  painter.drawText(badge, Qt::AlignCenter, side);
}

void SheetImageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && !m_back.isNull()) {
    m_showBack = !m_showBack;
    update();
  }
  // Passed on in every case, so the base class still handles the press.
  QWidget::mousePressEvent(event);
}
