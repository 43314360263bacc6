// The page analysis of a scanned form alone: a 200 dpi grey A4 page of 62
// lines, already in memory, read over and over on one core. Prints the
// milliseconds per page.

#include "SyntheticPage.h"
#include "scan/PageAnalyser.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPages = 200;

}  // namespace

int main() {
  cv::setNumThreads(1);
  SyntheticPage page;
  page.dpi = 200;
  page.lines = 62;
  for (int line = 1; line <= page.lines; ++line) {
    page.marks.push_back({line, (line * 7) % sheet_geometry::kColumns + 1, 0.8});
    page.marks.push_back({line, (line * 11) % sheet_geometry::kColumns + 1, 0.8});
  }
  const cv::Mat picture = page.draw();

  const PageAnalyser analyser;
  int lines = 0;
  for (int i = 0; i < 5; ++i) lines += analyser.analyse(picture).lineCount;  // warm caches
  std::vector<double> times;
  for (int i = 0; i < kPages; ++i) {
    const auto start = std::chrono::steady_clock::now();
    lines += analyser.analyse(picture).lineCount;
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  double total = 0;
  for (const double t : times) total += t;
  std::printf(
      "page analysis, %dx%d grey (200 dpi A4, 62 lines), one core: %.2f ms per page mean, %.2f median, "
      "%.2f fastest (%d lines read)\n",
      picture.cols, picture.rows, total / kPages, times[times.size() / 2], times.front(),
      lines / (kPages + 5));
  return lines > 0 ? 0 : 1;
}
