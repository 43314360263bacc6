#pragma once

#include "forms/SheetGeometry.h"

#include <opencv2/core/mat.hpp>

#include <vector>

// A page picture drawn straight from the sheet geometry, as a scanner would
// hand it over, and the harm a scanner does to one.
struct SyntheticPage {
  struct Mark {
    int line;
    int column;
    double darkness;  // 0 paper to 1 black, laid over the bubble like pencil
  };

  sheet_geometry::Paper paper = sheet_geometry::Paper::A4;
  double dpi = 200;
  int lines = 62;
  bool back = false;
  bool track = true;
  int missingTimingMark = 0;  // a line whose timing mark is not printed
  bool orientationMarks = true;
  std::vector<Mark> marks;

  // 8-bit grey, the page alone.
  cv::Mat draw() const;
};

// Defects, each on an 8-bit grey picture.
// A scanner bed around the page, `fraction` of its size on every side.
cv::Mat withBorder(const cv::Mat& page, double fraction, int grey = 255);
cv::Mat rotatedBy(const cv::Mat& page, double degrees);  // about the centre, same canvas
cv::Mat scaledBy(const cv::Mat& page, double factor);
cv::Mat turnedClockwise(const cv::Mat& page, int quarterTurns);
// Taller by `meanStretch` overall, stretched twice as much at the top as
// on average and hardly at all at the bottom.
cv::Mat stretchedUnevenly(const cv::Mat& page, double meanStretch);
// Rows shifted sideways along a bow, the middle of the page by
// `shiftPixels`: a sheet that did not lie flat.
cv::Mat bowed(const cv::Mat& page, double shiftPixels);
cv::Mat blurredAndNoisy(const cv::Mat& page, double blurSigma, double noiseSigma);
cv::Mat jpegRecoded(const cv::Mat& page, int quality);
// Paper and ink as a dull scan shows them: paper at `paper`, black at `ink`.
cv::Mat withLevels(const cv::Mat& page, int paper, int ink);
