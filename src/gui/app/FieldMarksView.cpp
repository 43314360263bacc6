/*
 * Builds the view a question box shows for one field: an optional picture of the page, a grid of
 * cells drawn by the nested Cells widget, and a summary line. Cells gathers the field's distinct
 * lines and columns in sorted order and puts each position in the row and column of its index
 * among them, so lines or columns the field does not use take no room. Each cell is shaded by
 * darkness, framed red above the threshold, and shows the position's character and darkness.
 */
#include "app/FieldMarksView.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A cell's side in pixels.
constexpr int kCell = 28;
// A darkness of this or more is drawn black; the reader's scale ends at 15.
constexpr int kBlack = 15;
// A wider picture is scaled down to this.
constexpr int kMostPictureWidth = 440;

}  // namespace

/// The cells, laid out as the positions lie on the sheet: a row for each
/// line the field reads, a column for each of its columns, so they line up
/// with the piece of the page above them.
class FieldMarksView::Cells : public QWidget {
 public:
  Cells(const FieldInQuestion& field, QWidget* parent) : QWidget(parent), m_field(field) {
    for (const FieldInQuestion::Position& position : field.positions) {
      m_lines.append(position.line);
      m_columns.append(position.column);
    }
    // Sorting and dropping duplicates leaves one entry per line or column: columns 5, 7, 5 become
    // 5, 7, two columns of cells.
    for (QList<int>* list : {&m_lines, &m_columns}) {
      std::sort(list->begin(), list->end());
      list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    // The extra pixel keeps the last cells' right and bottom frame edges inside the widget.
    setFixedSize(static_cast<int>(m_columns.size()) * kCell + 1,
                 static_cast<int>(m_lines.size()) * kCell + 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QFont small = font();
    // Cell text uses three quarters of the widget's font size, never under 6 points.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.75));
    painter.setFont(small);
    for (const FieldInQuestion::Position& position : m_field.positions) {
      // lower_bound finds the position's index in the sorted distinct lists, and that index
      // becomes the cell's column and row.
      const int x = static_cast<int>(std::lower_bound(m_columns.begin(), m_columns.end(), position.column) -
                                     m_columns.begin());
      const int y =
          static_cast<int>(std::lower_bound(m_lines.begin(), m_lines.end(), position.line) - m_lines.begin());
      const QRect cell(x * kCell, y * kCell, kCell, kCell);
      const int level = std::clamp(position.darkness, 0, kBlack);
      // Darkness 0 gives white (255), 15 or more black (0), 8 gives 255 − 136 = 119.
      const int grey = 255 - level * 255 / kBlack;
      painter.fillRect(cell, QColor(grey, grey, grey));
      // Only darkness strictly above the threshold is framed; darkness equal to it is not.
      const bool marked = position.darkness > m_field.threshold;
      painter.setPen(marked ? QPen(QColor(200, 0, 0), 2) : QPen(Qt::gray, 1));
      painter.drawRect(cell.adjusted(1, 1, -1, -1));
      // Text turns white on cells darker than mid-grey, so darkness 8 (grey 119) gets white text.
      painter.setPen(grey < 128 ? Qt::white : Qt::black);
      // The cell's upper half holds the character, a middle dot when it has none, and its lower
      // half the darkness number.
      const QRect top = cell.adjusted(0, 1, 0, -kCell / 2);
      const QRect bottom = cell.adjusted(0, kCell / 2 - 1, 0, -1);
      painter.drawText(top, Qt::AlignCenter,
                       position.character.isEmpty() ? QStringLiteral("·") : position.character);
      painter.drawText(bottom, Qt::AlignCenter, QString::number(position.darkness));
    }
  }

 private:
  // The field is held as its own copy inside the widget, for the later paint events.
  const FieldInQuestion m_field;
  QList<int> m_lines;    // the lines the field reads, top first
  QList<int> m_columns;  // its columns, left first
};

FieldMarksView::FieldMarksView(const FieldInQuestion& field, int languageIndex, const QImage& picture,
                               QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("FieldMarksView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 6, 0, 0);
  if (!picture.isNull()) {
    auto* shown = new QLabel(this);
    shown->setObjectName(QStringLiteral("FieldPicture"));
    // A picture wider than 440 pixels is scaled smoothly to that width, keeping its proportions; a
    // narrower one is shown as it is.
    const QImage fitted = picture.width() > kMostPictureWidth
                              ? picture.scaledToWidth(kMostPictureWidth, Qt::SmoothTransformation)
                              : picture;
    shown->setPixmap(QPixmap::fromImage(fitted));
    layout->addWidget(shown);
  }
  layout->addWidget(new Cells(field, this));
  auto* line = new QLabel(summary(field, languageIndex), this);
  line->setObjectName(QStringLiteral("FieldSummary"));
  line->setWordWrap(true);
  layout->addWidget(line);
}

QString FieldMarksView::summary(const FieldInQuestion& field, int languageIndex) {
  // Any index other than 1 gives the Turkish text.
  const bool english = languageIndex == 1;
  QString text = english ? QStringLiteral("Threshold %1").arg(field.threshold)
                         : QStringLiteral("Eşik %1").arg(field.threshold);
  if (field.unitCount() != 1) {
    // Many units make a sentence each too long to read; the frames say it.
    return text + (english ? QStringLiteral(" · the marks above it are framed")
                           : QStringLiteral(" · eşiğin üstündeki işaretler çerçeveli"));
  }
  const QList<FieldInQuestion::Position> ranked = field.darkestFirst(0);
  // With no ranked positions the line is the threshold alone.
  if (ranked.isEmpty()) return text;
  const FieldInQuestion::Position& darkest = ranked[0];
  // The first two ranked entries are taken as darkest and next: C at 13 and B at 12 read "ahead by
  // 1"; with a single entry no "next" part is added.
  const int second = ranked.size() > 1 ? ranked[1].darkness : 0;
  text += english ? QStringLiteral(" · darkest %1 %2").arg(darkest.character).arg(darkest.darkness)
                  : QStringLiteral(" · en koyu %1 %2").arg(darkest.character).arg(darkest.darkness);
  if (ranked.size() > 1) {
    text += english ? QStringLiteral(", next %1 %2: ahead by %3")
                          .arg(ranked[1].character)
                          .arg(second)
                          .arg(darkest.darkness - second)
                    : QStringLiteral(", sonraki %1 %2: fark %3")
                          .arg(ranked[1].character)
                          .arg(second)
                          .arg(darkest.darkness - second);
  }
  return text;
}
