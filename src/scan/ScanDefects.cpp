/*
 * Implements each scanner defect as one OpenCV call or as a remap through hand-built coordinate
 * maps, on 8-bit grey pages. The functions share no state and each returns a new picture, so a
 * caller chains them in whatever order it likes. rotatedBy, stretchedUnevenly and bowed fill
 * pixels that no source pixel covers with paper white.
 */
#include "scan/ScanDefects.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <vector>

namespace scan_defects {

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

cv::Mat withBorder(const cv::Mat& page, double fraction, int grey) {
  // Sizes are truncated to whole pixels: fraction 0.1 on a page 1000 wide and 1400 high adds 100
  // columns on each side and 140 rows above and below.
  const int x = static_cast<int>(page.cols * fraction), y = static_cast<int>(page.rows * fraction);
  cv::Mat out;
  cv::copyMakeBorder(page, out, y, y, x, x, cv::BORDER_CONSTANT, cv::Scalar(grey));
  return out;
}

cv::Mat rotatedBy(const cv::Mat& page, double degrees) {
  const cv::Mat turn = cv::getRotationMatrix2D(
      cv::Point2f(static_cast<float>(page.cols) / 2, static_cast<float>(page.rows) / 2), degrees, 1.0);
  cv::Mat out;
  cv::warpAffine(page, out, turn, page.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(255));
  return out;
}

cv::Mat scaledBy(const cv::Mat& page, double factor) {
  cv::Mat out;
  // Area averaging when shrinking keeps thin marks from aliasing away; linear interpolation when
  // enlarging.
  cv::resize(page, out, cv::Size(), factor, factor, factor < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
  return out;
}

cv::Mat turnedClockwise(const cv::Mat& page, int quarterTurns) {
  cv::Mat out;
  switch (quarterTurns % 4) {
    case 1:
      cv::rotate(page, out, cv::ROTATE_90_CLOCKWISE);
      break;
    case 2:
      cv::rotate(page, out, cv::ROTATE_180);
      break;
    case 3:
      cv::rotate(page, out, cv::ROTATE_90_COUNTERCLOCKWISE);
      break;
    default:
      // A whole number of full turns still returns a copy, so the result never shares pixels with
      // the input.
      out = page.clone();
      break;
  }
  return out;
}

cv::Mat stretchedUnevenly(const cv::Mat& page, double meanStretch) {
  const int height = static_cast<int>(std::lround(page.rows * (1 + meanStretch)));
  // Source row for each row drawn: t - a sin(pi t) bends the rows so the
  // local stretch runs from 2 x meanStretch at the top to 0 at the bottom.
  const double amplitude = meanStretch / (1 + meanStretch) / kPi;
  cv::Mat mapX(height, page.cols, CV_32FC1), mapY(height, page.cols, CV_32FC1);
  for (int y = 0; y < height; ++y) {
    // Example: 1000 rows and meanStretch 0.03 give 1030 rows and amplitude about 0.00927, so the
    // middle row (t = 0.5) reads source row about 490.7.
    const double t = static_cast<double>(y) / height;
    const float source = static_cast<float>(page.rows * (t - amplitude * std::sin(kPi * t)));
    float* xs = mapX.ptr<float>(y);
    float* ys = mapY.ptr<float>(y);
    for (int x = 0; x < page.cols; ++x) xs[x] = static_cast<float>(x), ys[x] = source;
  }
  cv::Mat out;
  cv::remap(page, out, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(255));
  return out;
}

cv::Mat bowed(const cv::Mat& page, double shiftPixels) {
  cv::Mat mapX(page.size(), CV_32FC1), mapY(page.size(), CV_32FC1);
  for (int y = 0; y < page.rows; ++y) {
    // Each output pixel reads from x minus shift, so a row's content moves right by shift: none on
    // the top row, shiftPixels on the middle row, and close to none again at the bottom.
    const double shift = shiftPixels * std::sin(kPi * y / page.rows);
    float* xs = mapX.ptr<float>(y);
    float* ys = mapY.ptr<float>(y);
    for (int x = 0; x < page.cols; ++x) xs[x] = static_cast<float>(x - shift), ys[x] = static_cast<float>(y);
  }
  cv::Mat out;
  cv::remap(page, out, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(255));
  return out;
}

cv::Mat blurredAndNoisy(const cv::Mat& page, double blurSigma, double noiseSigma, std::uint64_t seed) {
  cv::Mat blurred;
  if (blurSigma > 0)
    cv::GaussianBlur(page, blurred, cv::Size(0, 0), blurSigma);
  else
    blurred = page;
  // The clone keeps the result from sharing pixels with page when there is no blur either.
  if (noiseSigma <= 0) return blurred.clone();
  cv::Mat noise(page.size(), CV_16SC1);
  cv::RNG rng(seed);
  rng.fill(noise, cv::RNG::NORMAL, 0, noiseSigma);
  cv::Mat wide;
  // Adding in signed 16 bits lets the noise go negative, and the conversion back saturates: 250
  // plus 12 gives 255, and 5 minus 9 gives 0.
  blurred.convertTo(wide, CV_16SC1);
  cv::Mat out;
  cv::Mat(wide + noise).convertTo(out, CV_8UC1);
  return out;
}

cv::Mat jpegRecoded(const cv::Mat& page, int quality) {
  std::vector<uchar> bytes;
  cv::imencode(".jpg", page, bytes, {cv::IMWRITE_JPEG_QUALITY, quality});
  // The decoded picture is always read back as grey.
  return cv::imdecode(bytes, cv::IMREAD_GRAYSCALE);
}

cv::Mat withLevels(const cv::Mat& page, int paper, int ink) {
  cv::Mat out;
  // Maps each level v to v times (paper minus ink) over 255, plus ink. With paper 230 and ink 40:
  // 255 gives 230, 0 gives 40, and 128 gives about 135.
  page.convertTo(out, CV_8UC1, (paper - ink) / 255.0, ink);
  return out;
}

}  // namespace scan_defects
