/*
 * Shows a grid of text lines in two stacked lists, or a note label in their place. One list has a
 * single row for the column numbers and the other holds the rows, drawn by DensityCells. setLines
 * and setNote each empty both lists and switch what is visible, so they can be called in any
 * order. A signal link makes the header follow the rows' horizontal scrolling.
 */
#include "windows/JournalGridView.h"

#include "windows/DensityCells.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QListWidget* gridList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  // A fixed-width font keeps each character in its column, so the header's digits stay over the
  // row values.
  list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  list->setUniformItemSizes(true);
  list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  return list;
}

}  // namespace

JournalGridView::JournalGridView(QWidget* parent) : QWidget(parent) {
  m_note = new QLabel(this);
  m_note->setObjectName(QStringLiteral("GridNote"));
  m_note->setWordWrap(true);
  m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_note->setMargin(8);
  // The note stays hidden until setNote shows it.
  m_note->hide();
  m_header = gridList(this);
  m_header->setObjectName(QStringLiteral("GridHeader"));
  m_header->setFocusPolicy(Qt::NoFocus);
  // The header has no scroll bars of its own; the rows' horizontal bar moves it.
  m_header->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_header->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_header->setTextElideMode(Qt::ElideNone);
  m_rows = gridList(this);
  m_rows->setObjectName(QStringLiteral("GridRows"));
  m_cells = new DensityCells(m_rows);
  m_rows->setItemDelegate(m_cells);
  // The column numbers stay over their columns as the lines scroll
  // sideways; the rows' bar leaves room for them on the right.
  connect(m_rows->horizontalScrollBar(), &QScrollBar::valueChanged, m_header->horizontalScrollBar(),
          &QScrollBar::setValue);
  // The rows' vertical bar is always shown, so its width stays constant and the spacing beside the
  // header below can match it.
  m_rows->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* headerRow = new QHBoxLayout;
  headerRow->setSpacing(0);
  headerRow->addWidget(m_header, 1);
  // The spacing matches the width of the rows' vertical bar, so the header's columns end where the
  // rows' columns do.
  headerRow->addSpacing(m_rows->verticalScrollBar()->sizeHint().width());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_note);
  layout->addLayout(headerRow);
  layout->addWidget(m_rows, 1);
}

void JournalGridView::setLines(const QStringList& lines, std::optional<int> threshold) {
  m_note->hide();
  m_header->clear();
  m_rows->clear();
  // For an empty list, value(0) gives an empty header row and mid(1) gives no rows.
  m_header->addItem(lines.value(0));
  m_rows->addItems(lines.mid(1));
  m_cells->setThreshold(threshold);
  // The header is fixed to exactly one row plus its frame, top and bottom.
  m_header->setFixedHeight(m_header->sizeHintForRow(0) + 2 * m_header->frameWidth());
  m_header->show();
  m_rows->show();
}

void JournalGridView::setNote(const QString& text) {
  m_header->clear();
  m_rows->clear();
  m_header->hide();
  m_rows->hide();
  m_note->setText(text);
  m_note->show();
}
