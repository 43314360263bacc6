/*
 * Turns the fixed constants of the sheet layout into paper sizes, bubble, timing-mark and
 * orientation-mark rectangles, the line capacity of a paper, and a message saying why a layout
 * does not fit.
 */
#include "forms/SheetGeometry.h"

#include <QList>

#include <cmath>

namespace sheet_geometry {

QSizeF paperSize(Paper paper) {
  return paper == Paper::Letter ? QSizeF(215.9, 279.4) : QSizeF(210.0, 297.0);
}

QString paperName(Paper paper) {
  return paper == Paper::Letter ? QStringLiteral("letter") : QStringLiteral("a4");
}

QPointF bubbleCentre(int line, int column) {
  return {columnX(column), lineY(line)};
}

QRectF bubbleRect(int line, int column) {
  const QPointF centre = bubbleCentre(line, column);
  return {centre.x() - kBubbleWidth / 2, centre.y() - kBubbleHeight / 2, kBubbleWidth, kBubbleHeight};
}

QRectF timingMarkRect(int line) {
  return {kTimingMarkX - kTimingMarkWidth / 2, lineY(line) - kTimingMarkHeight / 2, kTimingMarkWidth,
          kTimingMarkHeight};
}

QList<QRectF> orientationMarks(Paper paper, bool back) {
  // A4's front mark is centred at x 198; a back side adds a second one at 192.
  const double right = paperSize(paper).width() - kOrientationMarkFromRight;
  QList<QRectF> marks;
  for (int k = 0; k < (back ? 2 : 1); ++k) {
    const double x = right - k * kOrientationMarkPitch;
    marks.append({x - kOrientationMarkSize / 2, kOrientationMarkY - kOrientationMarkSize / 2,
                  kOrientationMarkSize, kOrientationMarkSize});
  }
  return marks;
}

int mostLines(Paper paper) {
  const double lastCentre = paperSize(paper).height() - kBottomMargin;
  return static_cast<int>(std::floor((lastCentre - kFirstLineY) / kLinePitch)) + 1;
}

QString fitProblem(Paper paper, int lineCount, int columnCount) {
  // Columns are checked first, so a layout both too wide and too long reports only its columns.
  if (columnCount > kColumns)
    return QStringLiteral("the layout has %1 columns; a form has %2").arg(columnCount).arg(kColumns);
  if (lineCount > mostLines(paper))
    return QStringLiteral("the layout has %1 reading lines; %2 paper takes at most %3")
        .arg(lineCount)
        .arg(paperName(paper) == u"a4" ? QStringLiteral("A4") : QStringLiteral("Letter"))
        .arg(mostLines(paper));
  return {};
}

}  // namespace sheet_geometry
