#include "scan/SimulatedScanner.h"

#include "scan/ScanDefects.h"

#include <opencv2/imgcodecs.hpp>

#include <cmath>
#include <vector>

namespace {

cv::Mat greyMat(const QImage& image) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  return cv::Mat(grey.height(), grey.width(), CV_8UC1, const_cast<uchar*>(grey.constBits()),
                 static_cast<std::size_t>(grey.bytesPerLine()))
      .clone();
}

}  // namespace

QString SimulatedScanner::suffix() const {
  return m_options.jpegQuality > 0 ? QStringLiteral("jpg") : QStringLiteral("png");
}

QByteArray SimulatedScanner::scan(const QImage& page, int pageNumber, bool turned) const {
  cv::Mat picture = greyMat(page);
  if (m_options.stretchPercent > 0)
    picture = scan_defects::stretchedUnevenly(picture, m_options.stretchPercent / 100);
  if (m_options.rotateDegrees != 0) {
    // The glass is larger than the sheet: a slanted sheet keeps its corners,
    // and with them the ends of the timing track.
    constexpr double kPi = 3.14159265358979323846;
    const double slant = std::abs(std::sin(m_options.rotateDegrees * kPi / 180));
    picture = scan_defects::withBorder(picture, 0.75 * slant + 0.01);
    picture = scan_defects::rotatedBy(picture, -m_options.rotateDegrees);
  }
  if (turned) picture = scan_defects::turnedClockwise(picture, 2);
  if (m_options.blurRadius > 0 || m_options.noiseSigma > 0) {
    // Each page its own grain: a noise pattern repeated on every page would
    // hit the same bubbles the same way on every sheet.
    const std::uint64_t seed = (std::uint64_t{m_options.seed} << 32) ^ static_cast<std::uint32_t>(pageNumber);
    picture = scan_defects::blurredAndNoisy(picture, m_options.blurRadius, m_options.noiseSigma, seed);
  }
  std::vector<uchar> bytes;
  const bool jpeg = m_options.jpegQuality > 0;
  const std::vector<int> parameters =
      jpeg ? std::vector<int>{cv::IMWRITE_JPEG_QUALITY, m_options.jpegQuality} : std::vector<int>{};
  if (!cv::imencode(jpeg ? ".jpg" : ".png", picture, bytes, parameters)) return {};
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}
