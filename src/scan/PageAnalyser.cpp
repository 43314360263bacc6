#include "scan/PageAnalyser.h"

#include "forms/SheetGeometry.h"

#include <QImage>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

namespace sg = sheet_geometry;

constexpr double kMmPerInch = 25.4;
// The track and the orientation marks are found on a copy brought down to
// about this resolution: their smallest side (1.6 mm) keeps six pixels,
// and a 600 dpi page costs no more than a 100 dpi one.
constexpr double kWorkingDpi = 100;
// A page at 100 dpi, with a little cut off by the scanner.
constexpr double kSmallestShortSide = 0.95 * 210.0 / kMmPerInch * 100;
constexpr double kSmallestLongSide = 0.95 * 279.4 / kMmPerInch * 100;
// Slant searched for the track, either way; a feeder's worst is about 5.
constexpr double kMostSkewDegrees = 6.5;
constexpr double kSkewStepDegrees = 0.25;
// The part of a bubble measured: what lies inside the printed outline with
// a margin for blur, so the outline never counts.
constexpr double kBubbleInterior = 0.62;
constexpr double kPi = 3.14159265358979323846;

PageAnalysis failure(PageFailure kind, const QString& problem) {
  PageAnalysis result;
  result.failure = kind;
  result.problem = problem;
  return result;
}

double dot(cv::Point2d a, cv::Point2d b) {
  return a.x * b.x + a.y * b.y;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

cv::Mat greyOf(const cv::Mat& image) {
  cv::Mat eight;
  if (image.depth() == CV_8U)
    eight = image;
  else if (image.depth() == CV_16U)
    image.convertTo(eight, CV_8U, 1.0 / 257);
  else
    image.convertTo(eight, CV_8U);
  cv::Mat grey;
  switch (eight.channels()) {
    case 1:
      grey = eight;
      break;
    case 3:
      cv::cvtColor(eight, grey, cv::COLOR_BGR2GRAY);
      break;
    case 4:
      cv::cvtColor(eight, grey, cv::COLOR_BGRA2GRAY);
      break;
    default:
      cv::extractChannel(eight, grey, 0);
      break;
  }
  return grey;
}

// The grey level below which the given fraction of the picture lies.
int percentile(const cv::Mat& grey, double fraction) {
  std::array<long, 256> counts{};
  for (int y = 0; y < grey.rows; ++y) {
    const uchar* row = grey.ptr<uchar>(y);
    for (int x = 0; x < grey.cols; ++x) ++counts[row[x]];
  }
  const double wanted = fraction * static_cast<double>(grey.total());
  double seen = 0;
  for (int level = 0; level < 256; ++level) {
    seen += static_cast<double>(counts[static_cast<std::size_t>(level)]);
    if (seen >= wanted) return level;
  }
  return 255;
}

// A dark blob of the working picture, in full-resolution pixels.
struct Blob {
  cv::Point2d centre;
  double width = 0;  // bounding box, full pixels
  double height = 0;
  double area = 0;  // full pixels
};

// Pixel runs, one per row, that cover an ellipse or a rectangle turned to
// the page's axes; summing a bubble then walks rows without any test.
struct Footprint {
  struct Span {
    int dy, x0, x1;
  };
  std::vector<Span> spans;
  long pixels = 0;

  template <typename Inside>
  static Footprint build(double reach, Inside inside) {
    Footprint footprint;
    const int r = static_cast<int>(std::ceil(reach)) + 1;
    for (int dy = -r; dy <= r; ++dy) {
      int x0 = r + 1, x1 = -r - 1;
      for (int dx = -r; dx <= r; ++dx) {
        if (!inside(cv::Point2d(dx, dy))) continue;
        x0 = std::min(x0, dx);
        x1 = std::max(x1, dx);
      }
      if (x0 <= x1) {
        footprint.spans.push_back({dy, x0, x1});
        footprint.pixels += x1 - x0 + 1;
      }
    }
    return footprint;
  }

  // The mean grey under the footprint centred on `at`, or -1 when it lies
  // wholly off the picture.
  double meanGrey(const cv::Mat& grey, cv::Point2d at) const {
    const int cx = static_cast<int>(std::lround(at.x));
    const int cy = static_cast<int>(std::lround(at.y));
    long sum = 0, count = 0;
    for (const Span& span : spans) {
      const int y = cy + span.dy;
      if (y < 0 || y >= grey.rows) continue;
      const int x0 = std::max(0, cx + span.x0), x1 = std::min(grey.cols - 1, cx + span.x1);
      const uchar* row = grey.ptr<uchar>(y);
      for (int x = x0; x <= x1; ++x) sum += row[x];
      count += std::max(0, x1 - x0 + 1);
    }
    return count ? static_cast<double>(sum) / static_cast<double>(count) : -1;
  }
};

// The picture's grey at a point between pixels.
double greyAt(const cv::Mat& grey, cv::Point2d at) {
  const double x = std::clamp(at.x, 0.0, grey.cols - 1.001), y = std::clamp(at.y, 0.0, grey.rows - 1.001);
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const double fx = x - x0, fy = y - y0;
  const uchar* r0 = grey.ptr<uchar>(y0);
  const uchar* r1 = grey.ptr<uchar>(std::min(y0 + 1, grey.rows - 1));
  const int x1 = std::min(x0 + 1, grey.cols - 1);
  return (1 - fy) * ((1 - fx) * r0[x0] + fx * r0[x1]) + fy * ((1 - fx) * r1[x0] + fx * r1[x1]);
}

// The timing track: its marks' centres from line 1 on, and the page's axes
// in the picture (u across the page away from the track, v down the page).
struct Track {
  std::vector<Blob> marks;
  cv::Point2d u, v;
  int quarterTurns = 0;
  double skewDegrees = 0;
  // Set when the track breaks off: the marks read before the gap (0: the
  // gap lies before the longest piece).
  std::optional<int> brokenAfter;
};

// Marks lying along one straight line, slanted by at most kMostSkewDegrees:
// for each slant, the marks' offsets across it are sorted and the widest
// crowd within a band of about half a mark's length wins.
std::vector<Blob> largestAlignedRun(const std::vector<Blob>& blobs, bool acrossIsX, double band,
                                    double& slope) {
  std::vector<Blob> best;
  const int steps = static_cast<int>(kMostSkewDegrees / kSkewStepDegrees);
  std::vector<std::pair<double, std::size_t>> offsets(blobs.size());
  for (int step = -steps; step <= steps; ++step) {
    const double t = std::tan(step * kSkewStepDegrees * kPi / 180);
    for (std::size_t i = 0; i < blobs.size(); ++i) {
      const cv::Point2d c = blobs[i].centre;
      offsets[i] = {acrossIsX ? c.x - t * c.y : c.y - t * c.x, i};
    }
    std::sort(offsets.begin(), offsets.end());
    std::size_t first = 0, bestFirst = 0, bestCount = 0;
    for (std::size_t last = 0; last < offsets.size(); ++last) {
      while (offsets[last].first - offsets[first].first > band) ++first;
      if (last - first + 1 > bestCount) bestCount = last - first + 1, bestFirst = first;
    }
    if (bestCount > best.size()) {
      best.clear();
      for (std::size_t k = bestFirst; k < bestFirst + bestCount; ++k)
        best.push_back(blobs[offsets[k].second]);
      slope = t;
    }
  }
  return best;
}

// Least squares across = slope * along + intercept.
void fitLine(const std::vector<Blob>& marks, bool acrossIsX, double& slope, double& intercept) {
  double sa = 0, sc = 0, saa = 0, sac = 0;
  for (const Blob& mark : marks) {
    const double along = acrossIsX ? mark.centre.y : mark.centre.x;
    const double across = acrossIsX ? mark.centre.x : mark.centre.y;
    sa += along, sc += across, saa += along * along, sac += along * across;
  }
  const double n = static_cast<double>(marks.size());
  const double denominator = n * saa - sa * sa;
  slope = denominator != 0 ? (n * sac - sa * sc) / denominator : 0;
  intercept = (sc - slope * sa) / n;
}

std::optional<Track> findTrack(const std::vector<Blob>& blobs, cv::Size picture, double pxPerMmGuess) {
  // Timing marks are 5 x 1.6 mm: long, thin and solid. The guess of the
  // scale comes from the picture's size, so it is allowed to be well off.
  std::vector<Blob> lying, standing;
  for (const Blob& blob : blobs) {
    const double longSide = std::max(blob.width, blob.height), shortSide = std::min(blob.width, blob.height);
    const double fill = blob.area / (blob.width * blob.height);
    const double elongation = longSide / shortSide;
    const double sizeMm =
        std::sqrt(blob.area / (sg::kTimingMarkWidth * sg::kTimingMarkHeight)) / pxPerMmGuess;
    if (fill < 0.6 || elongation < 2.0 || elongation > 4.5 || sizeMm < 0.6 || sizeMm > 1.6) continue;
    (blob.width > blob.height ? lying : standing).push_back(blob);
  }
  Track track;
  double slope = 0;
  const double band = 0.6 * sg::kTimingMarkWidth * pxPerMmGuess;
  std::vector<Blob> run = largestAlignedRun(lying, true, band, slope);
  bool acrossIsX = true;
  {
    double standingSlope = 0;
    std::vector<Blob> other = largestAlignedRun(standing, false, band, standingSlope);
    if (other.size() > run.size()) run = std::move(other), slope = standingSlope, acrossIsX = false;
  }
  if (run.size() < 3) return std::nullopt;

  // Everything of that shape near the line, then the marks in order along it.
  double intercept = 0;
  fitLine(run, acrossIsX, slope, intercept);
  const std::vector<Blob>& pool = acrossIsX ? lying : standing;
  std::vector<Blob> onLine;
  for (const Blob& blob : pool) {
    const double along = acrossIsX ? blob.centre.y : blob.centre.x;
    const double across = acrossIsX ? blob.centre.x : blob.centre.y;
    if (std::abs(across - (slope * along + intercept)) <= band / 2) onLine.push_back(blob);
  }
  if (onLine.size() < 3) return std::nullopt;
  fitLine(onLine, acrossIsX, slope, intercept);

  const double norm = std::hypot(1.0, slope);
  cv::Point2d direction =
      acrossIsX ? cv::Point2d(slope / norm, 1 / norm) : cv::Point2d(1 / norm, slope / norm);
  double across = 0;
  for (const Blob& blob : onLine) across += acrossIsX ? blob.centre.x : blob.centre.y;
  across /= static_cast<double>(onLine.size());
  // The track runs down the left edge of an upright page; whichever edge it
  // is on says how the picture was turned.
  cv::Point2d upright;
  if (acrossIsX) {
    track.quarterTurns = across < picture.width / 2.0 ? 0 : 2;
    upright = track.quarterTurns == 0 ? cv::Point2d(0, 1) : cv::Point2d(0, -1);
  } else {
    track.quarterTurns = across < picture.height / 2.0 ? 1 : 3;
    upright = track.quarterTurns == 1 ? cv::Point2d(-1, 0) : cv::Point2d(1, 0);
  }
  if (dot(direction, upright) < 0) direction = -direction;
  track.v = direction;
  track.u = cv::Point2d(direction.y, -direction.x);
  track.skewDegrees =
      std::atan2(upright.x * direction.y - upright.y * direction.x, dot(upright, direction)) * 180 / kPi;

  std::sort(onLine.begin(), onLine.end(),
            [&](const Blob& a, const Blob& b) { return dot(a.centre, track.v) < dot(b.centre, track.v); });
  // One mark per line at the line pitch; the longest run of even steps is the
  // track, whatever else of that shape happens to lie in line with it.
  std::vector<double> gaps;
  for (std::size_t i = 1; i < onLine.size(); ++i)
    gaps.push_back(dot(onLine[i].centre - onLine[i - 1].centre, track.v));
  const double pitch = median(gaps);
  const double expected = sg::kLinePitch * pxPerMmGuess;
  if (pitch < 0.6 * expected || pitch > 1.6 * expected) return std::nullopt;
  std::size_t bestFirst = 0, bestCount = 1, first = 0;
  for (std::size_t i = 1; i <= onLine.size(); ++i) {
    const bool even = i < onLine.size() && gaps[i - 1] > 0.7 * pitch && gaps[i - 1] < 1.4 * pitch;
    if (even) continue;
    if (i - first > bestCount) bestFirst = first, bestCount = i - first;
    first = i;
  }
  if (bestCount < 3) return std::nullopt;
  track.marks.assign(onLine.begin() + static_cast<std::ptrdiff_t>(bestFirst),
                     onLine.begin() + static_cast<std::ptrdiff_t>(bestFirst + bestCount));
  // A mark lost to a smudge or a tear leaves the track going on a few
  // pitches further. Reading the longer piece alone would shift every line
  // below the gap, so such a page is refused.
  const auto pitchesAway = [&](std::size_t a, std::size_t b) {
    return dot(onLine[b].centre - onLine[a].centre, track.v) / pitch;
  };
  const std::size_t last = bestFirst + bestCount - 1;
  const bool gapBefore = bestFirst > 0 && pitchesAway(bestFirst - 1, bestFirst) < 4.5;
  const bool gapAfter = last + 1 < onLine.size() && pitchesAway(last, last + 1) < 4.5;
  if (gapBefore || gapAfter) track.brokenAfter = gapBefore ? 0 : static_cast<int>(bestCount);
  return track;
}

// A timing mark's centre to a fraction of a full pixel: its darkness-weighted
// centroid. The blob's centre comes from the coarse working picture, whose
// pixels would otherwise round the line pitch to whole working pixels.
cv::Point2d refinedCentre(const cv::Mat& grey, cv::Point2d centre, const Track& track, double pxPerMm,
                          double paper, double ink) {
  const double alongU = 0.7 * sg::kTimingMarkWidth * pxPerMm;
  const double alongV = 0.5 * (sg::kLinePitch + sg::kTimingMarkHeight) / 2 * pxPerMm;
  const int reach = static_cast<int>(std::ceil(std::hypot(alongU, alongV)));
  const int cx = static_cast<int>(std::lround(centre.x)), cy = static_cast<int>(std::lround(centre.y));
  double sum = 0, sx = 0, sy = 0;
  for (int y = std::max(0, cy - reach); y <= std::min(grey.rows - 1, cy + reach); ++y) {
    const uchar* row = grey.ptr<uchar>(y);
    for (int x = std::max(0, cx - reach); x <= std::min(grey.cols - 1, cx + reach); ++x) {
      const cv::Point2d d(x - cx, y - cy);
      if (std::abs(dot(d, track.u)) > alongU || std::abs(dot(d, track.v)) > alongV) continue;
      // Paper's noise is kept out of the weights, or it would pull the
      // centre towards the middle of the window.
      const double weight = std::clamp(((paper - row[x]) / (paper - ink) - 0.1) / 0.9, 0.0, 1.0);
      sum += weight, sx += weight * x, sy += weight * y;
    }
  }
  return sum > 0 ? cv::Point2d(sx / sum, sy / sum) : centre;
}

// The width of a timing mark across the page, where its edges cross halfway
// between paper and ink.
double markWidth(const cv::Mat& grey, const Blob& mark, const Track& track, double pxPerMm, double paper,
                 double ink) {
  const double half = (paper + ink) / 2;
  const double reach = 0.8 * sg::kTimingMarkWidth * pxPerMm;
  std::vector<double> profile;
  for (double s = -reach; s <= reach; s += 0.5) {
    double sum = 0;
    for (double t : {-0.25, 0.0, 0.25})
      sum += greyAt(grey, mark.centre + track.u * s + track.v * (t * sg::kTimingMarkHeight * pxPerMm));
    profile.push_back(sum / 3);
  }
  const std::size_t middle = profile.size() / 2;
  if (profile[middle] >= half) return 0;
  std::size_t left = middle, right = middle;
  while (left > 0 && profile[left - 1] < half) --left;
  while (right + 1 < profile.size() && profile[right + 1] < half) ++right;
  if (left == 0 || right + 1 == profile.size()) return 0;
  // How far from the sample outside the edge towards the one inside it.
  const auto crossing = [&](std::size_t outside, std::size_t inside) {
    return (profile[outside] - half) / (profile[outside] - profile[inside]);
  };
  const double l = static_cast<double>(left - 1) + crossing(left - 1, left);
  const double r = static_cast<double>(right + 1) - crossing(right + 1, right);
  return (r - l) * 0.5;
}

}  // namespace

PageAnalysis PageAnalyser::analyse(const QImage& image) const {
  if (image.isNull()) return analyse(cv::Mat());
  const QImage grey =
      image.format() == QImage::Format_Grayscale8 ? image : image.convertToFormat(QImage::Format_Grayscale8);
  // A view on the QImage's rows, which QImage pads to four bytes.
  const cv::Mat view(grey.height(), grey.width(), CV_8UC1, const_cast<uchar*>(grey.constBits()),
                     static_cast<std::size_t>(grey.bytesPerLine()));
  return analyse(view);
}

PageAnalysis PageAnalyser::analyse(const cv::Mat& image) const {
  // Refused on its size alone, before any pixel is touched.
  const int shortSide = std::min(image.cols, image.rows), longSide = std::max(image.cols, image.rows);
  if (image.empty() || shortSide < kSmallestShortSide || longSide < kSmallestLongSide)
    return failure(PageFailure::ImageTooSmall,
                   QStringLiteral("the picture is %1 x %2 pixels, smaller than a page scanned at 100 dpi")
                       .arg(image.cols)
                       .arg(image.rows));
  if (longSide > kMostPixelsPerSide)
    return failure(PageFailure::ImageTooLarge, QStringLiteral("the picture is %1 x %2 pixels; more than %3 "
                                                              "on a side is not read")
                                                   .arg(image.cols)
                                                   .arg(image.rows)
                                                   .arg(kMostPixelsPerSide));
  const cv::Mat grey = greyOf(image);

  // The scale guessed from the picture's size, as if it were an A4 page;
  // the track's own pitch replaces it once found.
  const double dpiGuess = longSide / (sg::paperSize(sg::Paper::A4).height() / kMmPerInch);
  // A whole number of pixels per working pixel, over a picture cut to a
  // multiple of it, keeps the shrinking on OpenCV's fast path.
  cv::Mat working = grey;
  const int fullPerWorking =
      dpiGuess < 1.75 * kWorkingDpi ? 1 : static_cast<int>(std::lround(dpiGuess / kWorkingDpi));
  if (fullPerWorking > 1) {
    const cv::Mat even = grey(cv::Rect(0, 0, grey.cols / fullPerWorking * fullPerWorking,
                                       grey.rows / fullPerWorking * fullPerWorking));
    cv::resize(even, working, cv::Size(even.cols / fullPerWorking, even.rows / fullPerWorking), 0, 0,
               cv::INTER_AREA);
  }

  // Most of a form is paper; its ink is the darkest few thousandths.
  const int paperLevel = percentile(working, 0.75), inkLevel = percentile(working, 0.002);
  if (paperLevel - inkLevel < 48)
    return failure(PageFailure::BlankPage, QStringLiteral("nothing is printed on the page"));

  cv::Mat dark;
  cv::threshold(working, dark, (paperLevel + inkLevel) / 2.0, 255, cv::THRESH_BINARY_INV);
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(dark, labels, stats, centroids, 8, CV_32S);
  std::vector<Blob> blobs;
  const double pxMin = 0.8 * sg::kTimingMarkHeight * dpiGuess / kMmPerInch / fullPerWorking;
  for (int i = 1; i < count; ++i) {
    const int w = stats.at<int>(i, cv::CC_STAT_WIDTH), h = stats.at<int>(i, cv::CC_STAT_HEIGHT);
    if (std::min(w, h) < std::max(2.0, 0.5 * pxMin)) continue;  // dust and lines of text
    Blob blob;
    blob.centre = cv::Point2d((centroids.at<double>(i, 0) + 0.5) * fullPerWorking - 0.5,
                              (centroids.at<double>(i, 1) + 0.5) * fullPerWorking - 0.5);
    blob.width = w * fullPerWorking;
    blob.height = h * fullPerWorking;
    blob.area = static_cast<double>(stats.at<int>(i, cv::CC_STAT_AREA)) * fullPerWorking * fullPerWorking;
    blobs.push_back(blob);
  }

  const std::optional<Track> found = findTrack(blobs, grey.size(), dpiGuess / kMmPerInch);
  if (!found)
    return failure(PageFailure::NoTimingTrack, QStringLiteral("no timing track was found on any edge"));
  Track track = *found;
  if (track.brokenAfter)
    return failure(PageFailure::NoTimingTrack,
                   *track.brokenAfter
                       ? QStringLiteral("the timing track breaks off after %1 marks: a mark is "
                                        "missing or smudged")
                             .arg(*track.brokenAfter)
                       : QStringLiteral("the timing track breaks off: a mark is missing or "
                                        "smudged"));
  {
    const double pxPerMmGuess = dpiGuess / kMmPerInch;
    for (Blob& mark : track.marks)
      mark.centre = refinedCentre(grey, mark.centre, track, pxPerMmGuess, paperLevel, inkLevel);
  }
  if (track.marks.size() > static_cast<std::size_t>(omr::kSheetLines))
    return failure(PageFailure::NotAForm, QStringLiteral("%1 timing marks; a sheet has at most %2")
                                              .arg(track.marks.size())
                                              .arg(omr::kSheetLines));

  // Down the page the scale is the track's own pitch.
  std::vector<double> gaps;
  for (std::size_t i = 1; i < track.marks.size(); ++i)
    gaps.push_back(dot(track.marks[i].centre - track.marks[i - 1].centre, track.v));
  const double pxPerMmDown = median(gaps) / sg::kLinePitch;

  // The first orientation mark: a 4 mm square 10 mm above line 1, at the far
  // side of the page; a back side has a second one a pitch nearer.
  const cv::Point2d first = track.marks.front().centre;
  std::vector<double> squares;  // distance across from the track, mm
  for (const Blob& blob : blobs) {
    const double sideMm = std::sqrt(blob.area) / pxPerMmDown;
    const double fill = blob.area / (blob.width * blob.height);
    const double elongation = std::max(blob.width, blob.height) / std::min(blob.width, blob.height);
    if (fill < 0.6 || elongation > 1.5 || sideMm < 0.7 * sg::kOrientationMarkSize ||
        sideMm > 1.35 * sg::kOrientationMarkSize)
      continue;
    const double down = dot(blob.centre - first, track.v) / pxPerMmDown;
    const double across = dot(blob.centre - first, track.u) / pxPerMmDown;
    if (std::abs(down - (sg::kOrientationMarkY - sg::kFirstLineY)) < 3 && across > 150 && across < 230)
      squares.push_back(dot(blob.centre - first, track.u));
  }
  if (squares.empty())
    return failure(PageFailure::NotAForm,
                   QStringLiteral("a timing track, but no orientation mark where a Korvel form has it"));
  std::sort(squares.begin(), squares.end(), std::greater<>());
  const double farthest = squares.front();

  // Paper and ink from the page itself: ink from the inside of the timing
  // marks, which are printed solid black.
  const Footprint markInside = Footprint::build(sg::kTimingMarkWidth * pxPerMmDown, [&](cv::Point2d d) {
    return std::abs(dot(d, track.u)) <= 0.3 * sg::kTimingMarkWidth * pxPerMmDown &&
           std::abs(dot(d, track.v)) <= 0.25 * sg::kTimingMarkHeight * pxPerMmDown;
  });
  double ink = 0;
  for (const Blob& mark : track.marks) ink += markInside.meanGrey(grey, mark.centre);
  ink /= static_cast<double>(track.marks.size());

  // Across the page: the farthest square's distance from the track, with the
  // paper it was printed on told by the timing marks' width where not given.
  const auto squareDistance = [](sg::Paper paper) {
    return sg::paperSize(paper).width() - sg::kOrientationMarkFromRight - sg::kTimingMarkX;
  };
  sg::Paper paper = sg::Paper::A4;
  if (m_options.paper) {
    paper = *m_options.paper;
  } else {
    const double roughPaper = paperLevel;  // refined below, good enough for edges
    std::vector<double> widths;
    for (const Blob& mark : track.marks) {
      const double width = markWidth(grey, mark, track, pxPerMmDown, roughPaper, ink);
      if (width > 0) widths.push_back(width);
    }
    const double pxPerMmMarks = widths.empty() ? pxPerMmDown : median(widths) / sg::kTimingMarkWidth;
    const double asA4 = farthest / squareDistance(sg::Paper::A4);
    const double asLetter = farthest / squareDistance(sg::Paper::Letter);
    paper = std::abs(std::log(asLetter / pxPerMmMarks)) < std::abs(std::log(asA4 / pxPerMmMarks))
                ? sg::Paper::Letter
                : sg::Paper::A4;
  }
  const double pxPerMmAcross = farthest / squareDistance(paper);
  const double pitch = sg::kOrientationMarkPitch * pxPerMmAcross;
  const bool back = std::any_of(squares.begin() + 1, squares.end(),
                                [&](double d) { return std::abs(farthest - pitch - d) < 0.25 * pitch; });

  // Each line lies level with its own timing mark; columns run across from
  // it at the page's scale.
  const auto bubbleCentre = [&](const Blob& mark, double xMm) {
    return mark.centre + track.u * ((xMm - sg::kTimingMarkX) * pxPerMmAcross);
  };
  // Paper: between four bubbles, where neither outline nor pencil reaches.
  const Footprint dot3 =
      Footprint::build(1, [](cv::Point2d d) { return std::abs(d.x) <= 1 && std::abs(d.y) <= 1; });
  std::vector<double> paperSamples;
  for (const Blob& mark : track.marks) {
    for (int column = 1; column < sg::kColumns; column += 2) {
      const cv::Point2d at = bubbleCentre(mark, sg::columnX(column) + sg::kColumnPitch / 2) +
                             track.v * (sg::kLinePitch / 2 * pxPerMmDown);
      const double g = dot3.meanGrey(grey, at);
      if (g >= 0) paperSamples.push_back(g);
    }
  }
  const double paperGrey = paperSamples.empty() ? paperLevel : median(paperSamples);
  if (paperGrey - ink < 32)
    return failure(PageFailure::NotAForm,
                   QStringLiteral("the timing marks are hardly darker than the paper"));

  const double a = kBubbleInterior * sg::kBubbleWidth / 2 * pxPerMmAcross;
  const double b = kBubbleInterior * sg::kBubbleHeight / 2 * pxPerMmDown;
  const Footprint bubble = Footprint::build(std::max(a, b), [&](cv::Point2d d) {
    const double x = dot(d, track.u) / a, y = dot(d, track.v) / b;
    return x * x + y * y <= 1;
  });

  PageAnalysis result;
  result.back = back;
  result.lineCount = static_cast<int>(track.marks.size());
  result.quarterTurns = track.quarterTurns;
  result.skewDegrees = track.skewDegrees;
  result.pixelsPerMm = pxPerMmAcross;
  result.paper = paper;
  result.paperGrey = paperGrey;
  result.inkGrey = ink;
  for (const Blob& mark : track.marks) result.lineOrigins.append(QPointF(mark.centre.x, mark.centre.y));
  result.acrossDirection = QPointF(track.u.x, track.u.y);
  result.downDirection = QPointF(track.v.x, track.v.y);
  result.pixelsPerMmDown = pxPerMmDown;
  const double scale = 15 / (paperGrey - ink);
  for (int line = 1; line <= result.lineCount; ++line) {
    const Blob& mark = track.marks[static_cast<std::size_t>(line - 1)];
    for (int column = 1; column <= sg::kColumns; ++column) {
      const double g = bubble.meanGrey(grey, bubbleCentre(mark, sg::columnX(column)));
      const double level = g < 0 ? 0 : std::clamp(std::round((paperGrey - g) * scale), 0.0, 15.0);
      result.marks[static_cast<std::size_t>((line - 1) * omr::kSheetColumns + column - 1)] =
          static_cast<std::uint8_t>(level);
    }
  }
  return result;
}
