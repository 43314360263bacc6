#pragma once

#include "forms/SheetGeometry.h"
#include "scan/PageAnalysis.h"

#include <opencv2/core/mat.hpp>

#include <optional>

class QImage;

/// Reads one page picture of a printed Korvel form the way a mark reader
/// reads a sheet side: finds the timing track on whichever edge it lies (the
/// picture may be turned by quarter turns and slanted by up to about 5
/// degrees), counts its marks as reading lines, tells front from back by
/// the orientation marks, and measures every bubble's darkness on the
/// reader's 0 to 15 scale, calibrated on the page's own paper and ink.
///
/// Holds no state between pages: one analyser may read any number of pages,
/// one after the other or from several threads.
class PageAnalyser {
 public:
  /// Pictures with a side longer than this are refused unread.
  static constexpr int kMostPixelsPerSide = 30000;

  struct Options {
    /// The paper the form was printed on; when unset, told from the page.
    std::optional<sheet_geometry::Paper> paper;
  };

  PageAnalyser() = default;
  explicit PageAnalyser(Options options) : m_options(options) {}

  /// An 8-bit picture, grey (1 channel) or colour (3 or 4 channels, BGR
  /// order as OpenCV loads it); 16-bit pictures are scaled down to 8 bits.
  PageAnalysis analyse(const cv::Mat& image) const;
  PageAnalysis analyse(const QImage& image) const;

 private:
  Options m_options;
};
