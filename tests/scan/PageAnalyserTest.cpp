/*
 * Draws synthetic form pages, applies scanner defects to them and checks what PageAnalyser reads
 * back. pageCases builds one PageCase per condition. The parameterised test draws each page with
 * markPattern's marks and runs the case's defects on it. It then analyses the picture and checks
 * the side, line count, turns, paper and every bubble's darkness against fixed margins. Two
 * further tests check that a padded colour QImage reads like its grey Mat, and that pictures which
 * are not form pages each give the expected failure with a non-empty problem.
 */
#include "SyntheticPage.h"
#include "forms/SheetGeometry.h"
#include "scan/PageAnalyser.h"

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

namespace {

namespace sg = sheet_geometry;
using namespace scan_defects;

// Marks that test the grid's edges and neighbours: the corners, a pair side
// by side, a pair one above the other, and one wandering mark per line.
std::vector<SyntheticPage::Mark> markPattern(int lines, double darkness) {
  // A set, so a wandering mark that lands on one of the fixed positions collapses into it rather
  // than being drawn twice.
  std::set<std::pair<int, int>> positions = {{1, 1},  {1, 48}, {lines, 1}, {lines, 48},
                                             {2, 10}, {2, 11}, {5, 20},    {6, 20}};
  for (int line = 1; line <= lines; ++line) positions.insert({line, (line * 7) % sg::kColumns + 1});
  std::vector<SyntheticPage::Mark> marks;
  for (const auto& [line, column] : positions)
    if (line <= lines) marks.push_back({line, column, darkness});
  return marks;
}

// The defaults describe a clean A4 front page at 200 dpi with 62 lines, and each case in pageCases
// overrides only what it changes. quarterTurns is the turn the analyser must report.
struct PageCase {
  const char* name;
  double dpi = 200;
  sg::Paper paper = sg::Paper::A4;
  int lines = 62;
  bool back = false;
  double markDarkness = 0.8;  // a firm pencil mark
  bool marksCount = true;     // false: the marks are rubbed out and must read as unmarked
  // By default the page is passed on untouched.
  std::function<cv::Mat(const cv::Mat&)> defects = [](const cv::Mat& page) { return page; };
  int quarterTurns = 0;
};

// Lets gtest print a failing parameter by its name instead of its bytes.
void PrintTo(const PageCase& c, std::ostream* out) {
  *out << c.name;
}

std::vector<PageCase> pageCases() {
  std::vector<PageCase> cases;
  const auto add = [&](PageCase c) { cases.push_back(std::move(c)); };
  add({.name = "clean_200dpi"});
  add({.name = "clean_300dpi", .dpi = 300});
  add({.name = "clean_150dpi", .dpi = 150});
  add({.name = "clean_600dpi", .dpi = 600, .lines = 40});
  add({.name = "letter_300dpi", .dpi = 300, .paper = sg::Paper::Letter, .lines = 60});
  add({.name = "back_side", .back = true});
  // So little ink that the page's darkest thousandths are bubble outlines.
  add({.name = "three_lines", .lines = 3});
  // Each slanted page gets a 4 percent border before it is rotated.
  for (const double degrees : {3.0, -3.0, 5.0, -5.0})
    add({.name = degrees == 3.0    ? "rotated_plus3"
                 : degrees == -3.0 ? "rotated_minus3"
                 : degrees == 5.0  ? "rotated_plus5"
                                   : "rotated_minus5",
         .defects = [degrees](const cv::Mat& page) { return rotatedBy(withBorder(page, 0.04), degrees); }});
  // turned_180 also draws the back side, so the upside-down case tests side detection as well as
  // the turn.
  for (const int turns : {1, 2, 3})
    add({.name = turns == 1   ? "turned_90"
                 : turns == 2 ? "turned_180"
                              : "turned_270",
         .back = turns == 2,
         .defects = [turns](const cv::Mat& page) { return turnedClockwise(page, turns); },
         .quarterTurns = turns});
  // Border first, then a quarter turn, then a 2 degree slant; the expected turn is still 1.
  add({.name = "turned_90_and_rotated_2",
       .defects =
           [](const cv::Mat& page) { return rotatedBy(turnedClockwise(withBorder(page, 0.04), 1), 2); },
       .quarterTurns = 1});
  add({.name = "stretched_3pc_unevenly",
       .defects = [](const cv::Mat& page) { return stretchedUnevenly(page, 0.03); }});
  // 2 mm at 200 dpi: a straight track through the marks would miss the
  // middle lines' columns by about half a bubble.
  add({.name = "bowed_2mm", .defects = [](const cv::Mat& page) { return bowed(page, 16); }});
  add({.name = "scaled_down_3pc", .defects = [](const cv::Mat& page) { return scaledBy(page, 0.97); }});
  add({.name = "scaled_up_3pc", .defects = [](const cv::Mat& page) { return scaledBy(page, 1.03); }});
  add({.name = "black_scanner_bed",
       .defects = [](const cv::Mat& page) { return withBorder(page, 0.03, 20); }});
  add({.name = "blur_and_noise",
       .defects = [](const cv::Mat& page) { return blurredAndNoisy(page, 1.0, 12); }});
  add({.name = "jpeg_60", .defects = [](const cv::Mat& page) { return jpegRecoded(page, 60); }});
  add({.name = "dull_scan", .defects = [](const cv::Mat& page) { return withLevels(page, 205, 45); }});
  // At this darkness the marks must still read 9 or more.
  add({.name = "faint_pencil", .markDarkness = 0.63});
  add({.name = "faint_pencil_blur_noise_jpeg", .markDarkness = 0.63, .defects = [](const cv::Mat& page) {
         return jpegRecoded(blurredAndNoisy(page, 1.0, 8), 60);
       }});
  // The marks are drawn but light, and they are tallied apart from true marks: like unmarked
  // bubbles, they must read 6 or less.
  add({.name = "rubbed_out", .markDarkness = 0.28, .marksCount = false});
  return cases;
}

class PageAnalyserCases : public testing::TestWithParam<PageCase> {};

// The side and the lines are right and every bubble reads on the right side
// of the layouts' threshold of 8, with room to spare.
TEST_P(PageAnalyserCases, ReadsSideLinesAndMarks) {
  const PageCase& c = GetParam();
  SyntheticPage page;
  page.dpi = c.dpi;
  page.paper = c.paper;
  page.lines = c.lines;
  page.back = c.back;
  page.marks = markPattern(c.lines, c.markDarkness);
  // The defects are applied to the clean drawn page, so each case differs from the clean one only
  // by its defect.
  const cv::Mat picture = c.defects(page.draw());
  // To look at what the fixture drew: KORVEL_SCAN_PAGES=/some/folder.
  if (const QByteArray folder = qgetenv("KORVEL_SCAN_PAGES"); !folder.isEmpty())
    cv::imwrite(folder.toStdString() + "/" + c.name + ".png", picture);

  const PageAnalysis result = PageAnalyser().analyse(picture);
  ASSERT_TRUE(result.ok()) << result.problem.toStdString();
  EXPECT_EQ(result.back, c.back);
  EXPECT_EQ(result.lineCount, c.lines);
  EXPECT_EQ(result.quarterTurns, c.quarterTurns);
  EXPECT_EQ(result.paper, c.paper);
  // The checks above all report together; this assert then stops the test before the loop reads
  // positions on lines the analysis does not have.
  ASSERT_EQ(result.lineCount, c.lines);

  std::set<std::pair<int, int>> marked;
  for (const SyntheticPage::Mark& mark : page.marks) marked.insert({mark.line, mark.column});
  // lowestMarked starts high and the others at 0, so the first reading of each kind replaces them.
  // When marksCount is false nothing lowers lowestMarked, and the 9-or-more check passes on its
  // own.
  int lowestMarked = 15, highestUnmarked = 0, highestRubbed = 0;
  std::string where;
  for (int line = 1; line <= c.lines; ++line) {
    for (int column = 1; column <= sg::kColumns; ++column) {
      const int value = result.darkness(line, column);
      // Each position falls into exactly one tally: unmarked, counted mark or rubbed-out mark.
      if (!marked.contains({line, column}))
        highestUnmarked = std::max(highestUnmarked, value);
      else if (c.marksCount)
        lowestMarked = std::min(lowestMarked, value);
      else
        highestRubbed = std::max(highestRubbed, value);
    }
  }
  // Brings the margins and the analysis's skew and grey levels together in one line for the
  // failure messages.
  const std::string worst = std::string(c.name) + ": lowest marked " +
                            (c.marksCount ? std::to_string(lowestMarked) : std::string("-")) +
                            ", highest unmarked " + std::to_string(highestUnmarked) +
                            ", highest rubbed out " + std::to_string(highestRubbed) + ", skew " +
                            std::to_string(result.skewDegrees) + ", paper grey " +
                            std::to_string(result.paperGrey) + ", ink grey " + std::to_string(result.inkGrey);
  // Recorded in the test report and printed on every run, so the margins can be watched even while
  // the test passes.
  RecordProperty("worst", worst);
  std::printf("%s\n", worst.c_str());
  // Marked 9 or more and unmarked 6 or less leave a step of room on each side of the threshold of
  // 8.
  EXPECT_GE(lowestMarked, 9) << worst;
  EXPECT_LE(highestUnmarked, 6) << worst;
  EXPECT_LE(highestRubbed, 6) << worst;
}

// The case name becomes the test name, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pages, PageAnalyserCases, testing::ValuesIn(pageCases()),
                         [](const testing::TestParamInfo<PageCase>& param) { return param.param.name; });

// A QImage, colour and padded to four bytes a row, reads as its grey twin.
TEST(PageAnalyser, ReadsAQImageAsItsGreyPicture) {
  // At 150 dpi the page is 1240 pixels wide.
  SyntheticPage page;
  page.dpi = 150;
  page.lines = 30;
  page.marks = markPattern(page.lines, 0.8);
  // One column short of the page's 1240, so QImage pads every row.
  const cv::Mat whole = page.draw();
  // 1239 columns make 3717 bytes a row in RGB888, which QImage pads to 3720. clone gives the Mat
  // its own continuous rows.
  const cv::Mat grey = whole(cv::Rect(0, 0, whole.cols - 1, whole.rows)).clone();
  QImage image(grey.cols, grey.rows, QImage::Format_RGB888);
  for (int y = 0; y < grey.rows; ++y)
    for (int x = 0; x < grey.cols; ++x) {
      const int g = grey.at<uchar>(y, x);
      image.setPixel(x, y, qRgb(g, g, g));
    }
  // The same page goes once through the QImage overload and once through the Mat overload, and the
  // marks of both must match.
  const PageAnalysis fromQImage = PageAnalyser().analyse(image);
  const PageAnalysis fromMat = PageAnalyser().analyse(grey);
  ASSERT_TRUE(fromQImage.ok()) << fromQImage.problem.toStdString();
  EXPECT_EQ(fromQImage.lineCount, 30);
  EXPECT_EQ(fromQImage.marks, fromMat.marks);
}

// What is not a readable form page is told apart, never read and never a crash.
TEST(PageAnalyser, RefusesWhatIsNotAFormPage) {
  // Draws a default page with the timing track or orientation marks left out, or one timing mark
  // skipped; 0 skips none.
  const auto drawn = [](bool track, bool orientationMarks, int missingTimingMark = 0) {
    SyntheticPage page;
    page.track = track;
    page.missingTimingMark = missingTimingMark;
    page.orientationMarks = orientationMarks;
    page.marks = markPattern(page.lines, 0.8);
    return page.draw();
  };
  // Each case pairs a picture maker with the failure the analyser must name for it.
  const struct {
    const char* name;
    std::function<cv::Mat()> picture;
    PageFailure failure;
  } cases[] = {
      {"empty", [] { return cv::Mat(); }, PageFailure::ImageTooSmall},
      {"one pixel", [] { return cv::Mat(1, 1, CV_8UC1, cv::Scalar(0)); }, PageFailure::ImageTooSmall},
      {"a stamp at 300 dpi", [] { return cv::Mat(600, 400, CV_8UC1, cv::Scalar(255)); },
       PageFailure::ImageTooSmall},
      {"too long", [] { return cv::Mat(30001, 900, CV_8UC1, cv::Scalar(255)); }, PageFailure::ImageTooLarge},
      {"blank white page", [] { return cv::Mat(2339, 1654, CV_8UC1, cv::Scalar(255)); },
       PageFailure::BlankPage},
      {"blank grey page", [] { return cv::Mat(2339, 1654, CV_8UC3, cv::Scalar(120, 130, 140)); },
       PageFailure::BlankPage},
      {"no timing track", [&] { return drawn(false, true); }, PageFailure::NoTimingTrack},
      {"no orientation mark", [&] { return drawn(true, false); }, PageFailure::NotAForm},
      // Read from its longer piece, every line past the gap would shift.
      {"timing mark 20 missing", [&] { return drawn(true, true, 20); }, PageFailure::NoTimingTrack},
      {"timing mark 50 missing", [&] { return drawn(true, true, 50); }, PageFailure::NoTimingTrack},
      {"random noise",
       [] {
         cv::Mat noise(2339, 1654, CV_8UC1);
         // Seed 7 makes the noise the same on every run; the upper bound 256 is exclusive, so
         // values span 0 to 255.
         cv::RNG(7).fill(noise, cv::RNG::UNIFORM, 0, 256);
         return noise;
       },
       PageFailure::NoTimingTrack},
  };
  for (const auto& c : cases) {
    const PageAnalysis result = PageAnalyser().analyse(c.picture());
    EXPECT_EQ(result.failure, c.failure) << c.name << ": " << result.problem.toStdString();
    // Every refusal must also say why in words.
    EXPECT_FALSE(result.problem.isEmpty()) << c.name;
  }
  // A null QImage goes through the QImage overload and must fail like the empty Mat.
  EXPECT_EQ(PageAnalyser().analyse(QImage()).failure, PageFailure::ImageTooSmall);
}

}  // namespace
