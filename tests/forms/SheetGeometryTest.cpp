/*
 * Checks the sheet geometry on both papers: every bubble, timing mark and orientation mark lies on
 * the paper without overlapping its neighbours, and fitProblem names the limit a layout breaks,
 * giving an empty string when it fits.
 */
#include "forms/SheetGeometry.h"

#include <gtest/gtest.h>

namespace {

using namespace sheet_geometry;

// Everything printed lies on the paper, clear of its neighbours: bubbles
// of neighbouring lines and columns, the timing track and the bubbles, the
// orientation marks and the first line.
TEST(SheetGeometry, EveryMarkLiesOnThePaperApartFromTheOthers) {
  for (const Paper paper : {Paper::A4, Paper::Letter}) {
    const QRectF page(QPointF(0, 0), paperSize(paper));
    // mostLines is the paper's line limit, so the last bubble checked is the farthest one any
    // layout can place.
    const int lines = mostLines(paper);
    const QRectF first = bubbleRect(1, 1);
    const QRectF last = bubbleRect(lines, kColumns);
    EXPECT_TRUE(page.contains(first) && page.contains(last)) << paperName(paper).toStdString();
    // The last bubble may reach into the bottom margin by at most half a bubble height, that is,
    // no further than its centre.
    EXPECT_LE(last.bottom(), page.height() - kBottomMargin + kBubbleHeight / 2);
    EXPECT_FALSE(bubbleRect(1, 1).intersects(bubbleRect(1, 2)));
    EXPECT_FALSE(bubbleRect(1, 1).intersects(bubbleRect(2, 1)));
    // The timing track must end left of column 1, checked at the bottom line.
    EXPECT_LT(timingMarkRect(lines).right(), first.left());
    EXPECT_TRUE(page.contains(timingMarkRect(1)) && page.contains(timingMarkRect(lines)));
    for (bool back : {false, true}) {
      for (const QRectF& mark : orientationMarks(paper, back)) {
        EXPECT_TRUE(page.contains(mark));
        // Both the front's and the back's orientation marks must lie above the top of the first
        // line's bubbles.
        EXPECT_LT(mark.bottom(), first.top());
      }
    }
  }
}

TEST(SheetGeometry, TellsWhatDoesNotFit) {
  const struct {
    Paper paper;
    int lines;
    int columns;
    const char* problem;  // empty: fits
  } cases[] = {
      {Paper::A4, 62, 48, ""},  // the sample layouts
      {Paper::Letter, 62, 48, ""},
      {Paper::A4, 66, 48, ""},
      {Paper::A4, 67, 48, "the layout has 67 reading lines; A4 paper takes at most 66"},
      {Paper::Letter, 63, 48, "the layout has 63 reading lines; Letter paper takes at most 62"},
      {Paper::A4, 62, 49, "the layout has 49 columns; a form has 48"},
  };
  // 66 lines on A4 and 62 on Letter are the largest that fit; one more line, or a 49th column,
  // gives the message.
  for (const auto& c : cases)
    EXPECT_EQ(fitProblem(c.paper, c.lines, c.columns), QString::fromUtf8(c.problem)) << c.lines << " " << c.columns;
}

}  // namespace
