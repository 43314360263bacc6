#pragma once

#include "forms/SheetGeometry.h"
#include "scan/ScanDefects.h"

#include <opencv2/core/mat.hpp>

#include <vector>

// A page picture drawn straight from the sheet geometry, as a scanner would
// hand it over: the tests' own reference, independent of the form renderer.
// The harm a scanner does to one is scan_defects'.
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
