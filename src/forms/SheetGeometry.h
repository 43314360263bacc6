#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QList>
#include <QString>

/// Where everything lies on a printed Korvel form, in millimetres from the
/// paper's top left corner (y downwards). The same for every layout and for
/// both sides of a sheet, so a form printed today reads the same as one
/// printed years ago: a change of any number here is a new version, and
/// forms say on their foot which version drew them.
///
/// The reading grid is the reader's: 48 columns and one line per timing
/// mark. The timing track runs down the left edge, one solid mark per
/// reading line, level with its line's bubbles; the orientation marks sit
/// in the top right corner, one square on the front and two on the back,
/// so a scan turned by any quarter turn tells which edge is the top and
/// which side it shows.
namespace sheet_geometry {

/// The version forms print on their foot.
inline constexpr int kVersion = 1;

enum class Paper { A4, Letter };

/// The paper's size; "a4" and "letter" are its names on the command line.
QSizeF paperSize(Paper paper);
QString paperName(Paper paper);

/// Reading lines: the centre of line 1, and the distance between lines.
inline constexpr double kFirstLineY = 20.0;
inline constexpr double kLinePitch = 4.0;
/// Columns: the centre of column 1, and the distance between columns.
inline constexpr double kFirstColumnX = 24.0;
inline constexpr double kColumnPitch = 3.6;
inline constexpr int kColumns = 48;

/// A mark position's bubble: an ellipse this wide and high, outlined in
/// light grey so that the outline alone reads as unmarked.
inline constexpr double kBubbleWidth = 2.8;
inline constexpr double kBubbleHeight = 2.4;
inline constexpr double kBubbleOutline = 0.2;

/// Timing marks: solid black, centred on this x, level with their line.
inline constexpr double kTimingMarkX = 10.0;
inline constexpr double kTimingMarkWidth = 5.0;
inline constexpr double kTimingMarkHeight = 1.6;

/// Orientation marks: solid black squares centred this far from the top,
/// the first this far from the right edge, a back side's second one a
/// pitch further left.
inline constexpr double kOrientationMarkSize = 4.0;
inline constexpr double kOrientationMarkY = 10.0;
inline constexpr double kOrientationMarkFromRight = 12.0;
inline constexpr double kOrientationMarkPitch = 6.0;

/// Kept free below the last line's centre: the foot and the margin a
/// sheet feeder's scan may cut.
inline constexpr double kBottomMargin = 14.0;

/// Centres of a line (from 1) and a column (from 1).
constexpr double lineY(int line) { return kFirstLineY + (line - 1) * kLinePitch; }
constexpr double columnX(int column) { return kFirstColumnX + (column - 1) * kColumnPitch; }

QPointF bubbleCentre(int line, int column);
QRectF bubbleRect(int line, int column);
QRectF timingMarkRect(int line);
/// The orientation marks of one side: one on the front, two on the back.
QList<QRectF> orientationMarks(Paper paper, bool back);

/// The most reading lines the paper takes.
int mostLines(Paper paper);
/// Why a layout of `lineCount` lines and `columnCount` columns does not fit
/// the paper, or empty text when it fits.
QString fitProblem(Paper paper, int lineCount, int columnCount);

}  // namespace sheet_geometry
