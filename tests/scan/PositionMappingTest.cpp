// Grid positions mapped onto the picture of a page: the centres the page
// analysis gives must lie on the bubbles as the scanner left them, slanted,
// turned or scaled, since a window draws the marks read over the picture
// and a field's piece of the picture is cut out around them.

#include "SyntheticPage.h"
#include "forms/SheetGeometry.h"
#include "scan/PageAnalyser.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include <cmath>
#include <functional>
#include <string>

namespace {

namespace sg = sheet_geometry;
using namespace scan_defects;

// Filled bubbles with no marked neighbour, at the grid's corners and inside.
const std::vector<std::pair<int, int>> kMarked = {{1, 1}, {1, 48}, {62, 1}, {62, 48}, {30, 24}, {15, 40}};

// The centre of the ink within `reach` pixels of `near`: where the filled
// bubble really lies in the picture, found without the analysis. Nothing
// dark there gives a point far off, so a mapping off the bubble fails.
cv::Point2d inkCentre(const cv::Mat& grey, QPointF near, double reach) {
  double sum = 0, sx = 0, sy = 0;
  const int x0 = std::max(0, static_cast<int>(near.x() - reach));
  const int x1 = std::min(grey.cols - 1, static_cast<int>(near.x() + reach));
  const int y0 = std::max(0, static_cast<int>(near.y() - reach));
  const int y1 = std::min(grey.rows - 1, static_cast<int>(near.y() + reach));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (std::hypot(x - near.x(), y - near.y()) > reach) continue;
      const double ink = std::max(0, 110 - grey.at<uchar>(y, x));
      sum += ink, sx += ink * x, sy += ink * y;
    }
  return sum > 0 ? cv::Point2d(sx / sum, sy / sum) : cv::Point2d(-1e6, -1e6);
}

struct MappingCase {
  const char* name;
  std::function<cv::Mat(const cv::Mat&)> defects;
  int quarterTurns = 0;
};

TEST(PositionMapping, CentresLieOnTheBubblesOfSlantedTurnedAndScaledPages) {
  const MappingCase cases[] = {
      {"upright", [](const cv::Mat& page) { return page; }},
      {"slanted 4 degrees", [](const cv::Mat& page) { return rotatedBy(withBorder(page, 0.04), 4); }},
      {"slanted -5 degrees", [](const cv::Mat& page) { return rotatedBy(withBorder(page, 0.04), -5); }},
      {"turned 90 and slanted 2",
       [](const cv::Mat& page) { return rotatedBy(turnedClockwise(withBorder(page, 0.04), 1), 2); }, 1},
      {"upside down", [](const cv::Mat& page) { return turnedClockwise(page, 2); }, 2},
      {"stretched 3 percent", [](const cv::Mat& page) { return stretchedUnevenly(page, 0.03); }},
      {"scaled up 3 percent", [](const cv::Mat& page) { return scaledBy(page, 1.03); }},
  };
  SyntheticPage page;
  page.dpi = 200;
  for (const auto& [line, column] : kMarked) page.marks.push_back({line, column, 1.0});
  const double bubbleWidth = sg::kBubbleWidth * page.dpi / 25.4;

  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const cv::Mat picture = c.defects(page.draw());
    const PageAnalysis analysis = PageAnalyser().analyse(picture);
    ASSERT_TRUE(analysis.ok()) << analysis.problem.toStdString();
    EXPECT_EQ(analysis.quarterTurns, c.quarterTurns);
    // The bubble's size within a few percent of the printed one.
    EXPECT_NEAR(analysis.bubbleSize().width(), bubbleWidth, 0.06 * bubbleWidth);
    EXPECT_NEAR(analysis.bubbleSize().height(), sg::kBubbleHeight / sg::kBubbleWidth * bubbleWidth,
                0.06 * bubbleWidth);
    for (const auto& [line, column] : kMarked) {
      const QPointF mapped = analysis.positionCentre(line, column);
      const cv::Point2d ink = inkCentre(picture, mapped, 1.2 * bubbleWidth);
      EXPECT_LT(std::hypot(ink.x - mapped.x(), ink.y - mapped.y()), 0.15 * bubbleWidth)
          << "line " << line << " column " << column << ": mapped to " << mapped.x() << "," << mapped.y()
          << ", ink at " << ink.x << "," << ink.y;
    }
  }
}

// Across runs from the track towards the orientation marks and down from
// line 1 on: on a page turned upside down both point against the picture's
// axes, and a bubble's outline is drawn turned by the page's slant.
TEST(PositionMapping, DirectionsFollowThePageAsItLies) {
  SyntheticPage page;
  const PageAnalysis upright = PageAnalyser().analyse(page.draw());
  const PageAnalysis upsideDown = PageAnalyser().analyse(turnedClockwise(page.draw(), 2));
  const PageAnalysis slanted = PageAnalyser().analyse(rotatedBy(withBorder(page.draw(), 0.04), 3));
  ASSERT_TRUE(upright.ok() && upsideDown.ok() && slanted.ok());
  EXPECT_NEAR(upright.acrossAngleDegrees(), 0, 0.3);
  EXPECT_NEAR(std::abs(upsideDown.acrossAngleDegrees()), 180, 0.3);
  EXPECT_LT(upsideDown.downDirection.y(), -0.99);
  // OpenCV turns counter-clockwise for a positive angle; y runs down.
  EXPECT_NEAR(slanted.acrossAngleDegrees(), -3, 0.3);
  // A line past the track's last mark goes on at the pitch.
  const QPointF last = upright.positionCentre(upright.lineCount, 1);
  const QPointF beyond = upright.positionCentre(upright.lineCount + 2, 1);
  EXPECT_NEAR(beyond.y() - last.y(), 2 * sg::kLinePitch * upright.pixelsPerMmDown, 0.5);
  EXPECT_TRUE(PageAnalysis().positionCentre(1, 1).isNull());
}

}  // namespace
