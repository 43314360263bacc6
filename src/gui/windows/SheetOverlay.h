#pragma once

#include "scan/PageAnalysis.h"

#include <QImage>
#include <QList>
#include <QPoint>

/// A scanned sheet side as the window shows it: the picture turned upright,
/// every mark position the layout reads outlined where the page analysis
/// found its bubble, and the positions read as marks (darker than the
/// layout's threshold) filled and outlined in a strong colour.
///
/// `positions` are the layout's positions on this side, x the column and y
/// the line (both from 1). The result is at most `longestSide` pixels on
/// its longer side. A picture whose analysis failed comes back turned as
/// given, without marks.
QImage sheetOverlay(const QImage& picture, const PageAnalysis& analysis, const QList<QPoint>& positions,
                    int threshold, int longestSide = 1400);

/// The colours the overlay draws in, for tests and the legend.
namespace sheet_overlay {
inline constexpr QRgb kMarkedColour = 0xffe0102a;    ///< a position read as a mark
inline constexpr QRgb kPositionColour = 0xff1f6fd0;  ///< a position the layout reads
}  // namespace sheet_overlay
