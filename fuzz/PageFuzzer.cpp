// Analyses pages drawn from arbitrary rectangles. Besides not crashing and
// never reading outside the picture, a page read must have a sane result:
// lines within a sheet, every darkness on the 0 to 15 scale, nothing past
// the lines read, and a failure always says why.
//
// Input: one byte of quarter turns, then rectangles of seven bytes each: x
// and y (two bytes each, little-endian, wrapped onto the page), width and
// height (1 to 64 pixels) and grey, filled on a white 100 dpi A4 page.
#include "layout/MarkBuffer.h"
#include "scan/PageAnalyser.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  cv::Mat page(1169, 827, CV_8UC1, cv::Scalar(255));
  for (std::size_t at = 1; at + 7 <= size; at += 7) {
    const int x = (data[at] | data[at + 1] << 8) % page.cols;
    const int y = (data[at + 2] | data[at + 3] << 8) % page.rows;
    const int width = 1 + data[at + 4] % 64, height = 1 + data[at + 5] % 64;
    cv::rectangle(page, cv::Rect(x, y, width, height), cv::Scalar(data[at + 6]), cv::FILLED);
  }
  switch (data[0] % 4) {
    case 1: cv::rotate(page, page, cv::ROTATE_90_CLOCKWISE); break;
    case 2: cv::rotate(page, page, cv::ROTATE_180); break;
    case 3: cv::rotate(page, page, cv::ROTATE_90_COUNTERCLOCKWISE); break;
    default: break;
  }

  const PageAnalysis result = PageAnalyser().analyse(page);
  if (!result.ok()) {
    require(!result.problem.isEmpty());
    return 0;
  }
  require(result.lineCount >= 1 && result.lineCount <= omr::kSheetLines);
  for (std::size_t i = 0; i < result.marks.size(); ++i) {
    require(result.marks[i] <= 15);
    if (i >= static_cast<std::size_t>(result.lineCount) * omr::kSheetColumns) require(result.marks[i] == 0);
  }
  return 0;
}
