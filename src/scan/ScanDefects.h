#pragma once

#include <opencv2/core/mat.hpp>

#include <cstdint>

/// The harm a scanner does to a page picture, one defect at a time, each on
/// an 8-bit grey picture and returning a new one. The `scan` command makes
/// its filled sheets look scanned with these, and the page analysis is
/// tested against them; anything random comes from the seed given, so the
/// same arguments always give the same picture.
namespace scan_defects {

/// The seed blurredAndNoisy uses when given none.
inline constexpr std::uint64_t kDefaultNoiseSeed = 20261211;

/// A scanner bed of grey level `grey` around the page, `fraction` of the
/// page's width and height on every side.
cv::Mat withBorder(const cv::Mat& page, double fraction, int grey = 255);

/// Turned by `degrees` (positive counter-clockwise, as OpenCV counts) about
/// the centre, on a canvas of the same size filled with paper white: the
/// corners that turn out are cut off.
cv::Mat rotatedBy(const cv::Mat& page, double degrees);

/// Scaled by `factor` in both directions: a scan at another resolution.
cv::Mat scaledBy(const cv::Mat& page, double factor);

/// Turned by whole quarter turns clockwise (any count; taken modulo 4).
cv::Mat turnedClockwise(const cv::Mat& page, int quarterTurns);

/// Taller by `meanStretch` (0.03 for 3 percent) overall, stretched twice as
/// much at the top as on average and hardly at all at the bottom: a sheet
/// feeder that slips as the sheet goes in.
cv::Mat stretchedUnevenly(const cv::Mat& page, double meanStretch);

/// Rows shifted sideways along a bow, the middle of the page by
/// `shiftPixels`: a sheet that did not lie flat.
cv::Mat bowed(const cv::Mat& page, double shiftPixels);

/// A Gaussian blur of `blurSigma` pixels (none when 0), then Gaussian noise
/// of `noiseSigma` grey levels (none when 0) drawn from `seed`.
cv::Mat blurredAndNoisy(const cv::Mat& page, double blurSigma, double noiseSigma,
                        std::uint64_t seed = kDefaultNoiseSeed);

/// Encoded as JPEG at `quality` (1-100) and decoded again.
cv::Mat jpegRecoded(const cv::Mat& page, int quality);

/// Paper and ink as a dull scan shows them: white at `paper`, black at
/// `ink`, the greys between them in proportion.
cv::Mat withLevels(const cv::Mat& page, int paper, int ink);

}  // namespace scan_defects
