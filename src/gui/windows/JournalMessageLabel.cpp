/*
 * Creates a hidden, word-wrapped label that can be selected with the mouse, with its own
 * background and text colours, under the given object name.
 */
#include "windows/JournalMessageLabel.h"

#include <QColor>
#include <QLabel>
#include <QPalette>

QLabel* journalMessageLabel(const QString& objectName, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setMargin(6);
  // Auto-fill is needed for the Window colour set below to paint the background at all.
  label->setAutoFillBackground(true);
  QPalette warning = label->palette();
  warning.setColor(QPalette::Window, QColor(255, 228, 220));
  warning.setColor(QPalette::WindowText, QColor(120, 20, 10));
  label->setPalette(warning);
  label->hide();
  return label;
}
