/*
 * Checks the parameters a SANE scanner reports, bounds how much of a frame to keep, and turns the
 * frame's bytes into an 8-bit grey image, one byte a pixel. problemWith is to pass before
 * byteLimit or toGrey are used, since both multiply and divide by the reported sizes without
 * checking them again. A three-pass scan gives three planes through toGrey, which fromPlanes folds
 * into one grey page.
 */
#include "sane/SaneFrame.h"

#include "scan/ImagePages.h"

#include <algorithm>
#include <cstring>

namespace sane_frame {

namespace {

bool isPlane(SANE_Frame format) {
  return format == SANE_FRAME_RED || format == SANE_FRAME_GREEN || format == SANE_FRAME_BLUE;
}

int samplesPerPixel(SANE_Frame format) {
  return format == SANE_FRAME_RGB ? 3 : 1;
}

// Colour at 1 bit a sample comes in groups of three bytes, the red, green
// and blue of eight pixels, so each colour's bits line up as grey's do.
bool isBitColour(const SANE_Parameters& params) {
  return params.format == SANE_FRAME_RGB && params.depth == 1;
}

// Bit colour pads each colour group to whole bytes: 100 pixels take 3 * 13 = 39 bytes, while 100
// pixels of 8-bit RGB take (100 * 3 * 8 + 7) / 8 = 300.
qint64 bytesNeeded(const SANE_Parameters& params) {
  if (isBitColour(params)) return 3 * ((qint64(params.pixels_per_line) + 7) / 8);
  return (qint64(params.pixels_per_line) * samplesPerPixel(params.format) * params.depth + 7) / 8;
}

// A sample as 0 (dark) to 255 (light). Samples of 16 bits are in the
// machine's byte order; a 1-bit grey sample is lineart, where 1 is black,
// while a 1-bit colour sample is a colour turned on.
int sampleAt(const uchar* line, qint64 index, int depth, bool oneIsBlack) {
  if (depth == 8) return line[index];
  if (depth == 16) {
    std::uint16_t value = 0;
    std::memcpy(&value, line + 2 * index, sizeof value);
    // Keeping the high byte maps 0 to 65535 onto 0 to 255.
    return value >> 8;
  }
  // Bits run from the most significant down: sample 10 is bit 5 of byte 1.
  const bool set = (line[index >> 3] >> (7 - (index & 7))) & 1;
  return set == oneIsBlack ? 0 : 255;
}

int bitColourAt(const uchar* line, qint64 pixel, int colour) {
  const bool set = (line[3 * (pixel >> 3) + colour] >> (7 - (pixel & 7))) & 1;
  return set ? 255 : 0;
}

// The usual 0.299, 0.587 and 0.114 weights in thousandths, with 500 added to round: pure red at
// 255 gives (76245 + 500) / 1000 = 76.
int luminance(int red, int green, int blue) {
  return (299 * red + 587 * green + 114 * blue + 500) / 1000;
}

}  // namespace

QString problemWith(const SANE_Parameters& params) {
  if (params.format != SANE_FRAME_GRAY && params.format != SANE_FRAME_RGB && !isPlane(params.format))
    return QStringLiteral("the scanner sent a frame of kind %1, which is not read").arg(params.format);
  // Format and depth are checked before the line length because bytesNeeded reads both.
  if (params.depth != 1 && params.depth != 8 && params.depth != 16)
    return QStringLiteral("the scanner sent %1 bits a sample, which is not read").arg(params.depth);
  if (params.pixels_per_line < ImagePages::kSmallestSide || params.pixels_per_line > ImagePages::kLargestSide)
    return QStringLiteral("the scanner sent lines of %1 pixels").arg(params.pixels_per_line);
  // A height of -1 means SANE does not know it yet; the frame is then bounded only by byteLimit.
  if (params.lines != -1 && (params.lines < 1 || params.lines > ImagePages::kLargestSide))
    return QStringLiteral("the scanner announced %1 lines").arg(params.lines);
  if (params.bytes_per_line < bytesNeeded(params))
    return QStringLiteral("the scanner sent lines of %1 bytes for %2 pixels")
        .arg(params.bytes_per_line)
        .arg(params.pixels_per_line);
  if (params.lines > 0 && qint64(params.bytes_per_line) * params.lines > kMostBytes)
    return QStringLiteral("the scanner's page of %1 x %2 pixels is too large")
        .arg(params.pixels_per_line)
        .arg(params.lines);
  return {};
}

qint64 byteLimit(const SANE_Parameters& params) {
  // An unknown height takes the largest page side as its line count, and kMostBytes caps the
  // product either way.
  const qint64 lines = params.lines > 0 ? params.lines : ImagePages::kLargestSide;
  return std::min(qint64(params.bytes_per_line) * lines, kMostBytes);
}

QImage toGrey(const SANE_Parameters& params, const QByteArray& bytes, QString& problem) {
  // Integer division drops a partial last line: 1050 bytes at 300 bytes a line give 3 lines, and
  // lines past the announced height are ignored.
  qint64 lines = bytes.size() / params.bytes_per_line;
  if (params.lines > 0) lines = std::min<qint64>(lines, params.lines);
  if (lines == 0) {
    problem = QStringLiteral("the scanner sent no whole line of the page");
    return {};
  }
  QImage grey(params.pixels_per_line, static_cast<int>(lines), QImage::Format_Grayscale8);
  if (grey.isNull()) {
    problem = QStringLiteral("no memory for a page of %1 x %2 pixels").arg(params.pixels_per_line).arg(lines);
    return {};
  }
  // Only grey frames treat a set bit as black; a 1-bit colour plane sets its bit where the colour
  // is on, so it reads as light.
  const bool oneIsBlack = params.format == SANE_FRAME_GRAY;
  const bool rgb = params.format == SANE_FRAME_RGB;
  const bool bitColour = isBitColour(params);
  for (int y = 0; y < grey.height(); ++y) {
    const auto* line = reinterpret_cast<const uchar*>(bytes.constData()) + qint64(y) * params.bytes_per_line;
    uchar* out = grey.scanLine(y);
    for (qint64 x = 0; x < params.pixels_per_line; ++x) {
      out[x] = static_cast<uchar>(
          bitColour ? luminance(bitColourAt(line, x, 0), bitColourAt(line, x, 1), bitColourAt(line, x, 2))
          : rgb     ? luminance(sampleAt(line, 3 * x, params.depth, false),
                                sampleAt(line, 3 * x + 1, params.depth, false),
                                sampleAt(line, 3 * x + 2, params.depth, false))
                    : sampleAt(line, x, params.depth, oneIsBlack));
    }
  }
  return grey;
}

QImage fromPlanes(const QImage& red, const QImage& green, const QImage& blue, QString& problem) {
  // The planes are read one byte a pixel, as toGrey makes them.
  if (red.isNull() || red.size() != green.size() || red.size() != blue.size()) {
    problem = QStringLiteral("the scanner's three colour frames differ in size");
    return {};
  }
  QImage grey(red.size(), QImage::Format_Grayscale8);
  if (grey.isNull()) {
    problem = QStringLiteral("no memory for a page of %1 x %2 pixels").arg(red.width()).arg(red.height());
    return {};
  }
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* r = red.constScanLine(y);
    const uchar* g = green.constScanLine(y);
    const uchar* b = blue.constScanLine(y);
    uchar* out = grey.scanLine(y);
    for (int x = 0; x < grey.width(); ++x) out[x] = static_cast<uchar>(luminance(r[x], g[x], b[x]));
  }
  return grey;
}

}  // namespace sane_frame
