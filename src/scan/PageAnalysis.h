#pragma once

#include "forms/SheetGeometry.h"
#include "layout/MarkBuffer.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

/// Why a page picture gave no reading.
enum class PageFailure {
  None,
  /// Fewer pixels than a page scanned at 100 dpi.
  ImageTooSmall,
  /// More than PageAnalyser::kMostPixelsPerSide on a side.
  ImageTooLarge,
  /// Nothing printed on it: an empty sheet or an empty scanner bed.
  BlankPage,
  /// No run of timing marks on any edge.
  NoTimingTrack,
  /// A timing track, but not the rest of a Korvel form around it (no
  /// orientation mark where it belongs, too many lines).
  NotAForm,
};

/// What the analysis of one page picture found: on success, what a mark
/// reader hands over for one side of a sheet, and how the picture lay.
struct PageAnalysis {
  PageFailure failure = PageFailure::None;
  /// Why it failed, in words for the operator; empty on success.
  QString problem;

  /// Two orientation marks: the back of the sheet.
  bool back = false;
  /// Timing marks found, one per reading line.
  int lineCount = 0;
  /// Darkness per position on the reader's scale, 0 paper to 15 black; the
  /// first lineCount lines hold the page's values, the rest are 0.
  omr::MarkBuffer marks{};

  /// Quarter turns clockwise the picture was scanned with (0 to 3).
  int quarterTurns = 0;
  /// The slant left after the quarter turns, in degrees, positive when the
  /// page lies turned clockwise.
  double skewDegrees = 0;
  /// Pixels per millimetre across the page.
  double pixelsPerMm = 0;
  sheet_geometry::Paper paper = sheet_geometry::Paper::A4;
  /// The grey levels taken as paper and as ink for the darkness scale.
  double paperGrey = 0;
  double inkGrey = 0;

  /// Where the grid lies in the picture as it was given (before any turn),
  /// in its pixels, pixel (x, y)'s centre at (x, y): each reading line's timing-mark centre, line 1 first;
  /// the unit direction across the page from the track (columns grow that
  /// way) and down the page (lines grow that way); and the scale down the
  /// page, taken from the track's pitch. Empty when the analysis failed.
  QList<QPointF> lineOrigins;
  QPointF acrossDirection;
  QPointF downDirection;
  double pixelsPerMmDown = 0;

  bool ok() const { return failure == PageFailure::None; }

  /// The centre of the bubble at `line` and `column` (both from 1) in the
  /// picture's pixels, as the darkness was measured there: level with the
  /// line's own timing mark, so a slanted, stretched or turned page maps
  /// onto its bubbles. Lines past the last timing mark go on at the track's
  /// pitch. A null point when the analysis found no track.
  QPointF positionCentre(int line, int column) const;
  /// A bubble's printed size in the picture's pixels: its width across the
  /// page and its height down the page (along acrossDirection and
  /// downDirection, which are turned by quarterTurns and skewDegrees).
  QSizeF bubbleSize() const;
  /// The angle of acrossDirection from the picture's x axis, in degrees
  /// clockwise (y downwards), for drawing a bubble turned as on the page.
  double acrossAngleDegrees() const;

  /// Line (from 1) and column (from 1) of the grid.
  int darkness(int line, int column) const {
    return marks[static_cast<std::size_t>((line - 1) * omr::kSheetColumns + column - 1)];
  }
};

/// The failure's name in messages and logs ("timing-track-missing", ...).
QString pageFailureName(PageFailure failure);
