#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>

/// Makes the file a sheet-fed scanner would save for a page picture (a
/// FilledSheet): the sheet pulled in unevenly, lying slanted on the glass,
/// turned round, blurred and grainy, saved as PNG or as JPEG. The harm is
/// done in the order a scanner does it, and everything random comes from
/// the seed and the page's number, so the same options give the same files.
class SimulatedScanner {
 public:
  struct Options {
    /// The sheet's slant in degrees, positive clockwise.
    double rotateDegrees = 0;
    /// How much taller the feeder makes the page, in percent; twice that
    /// at the top, hardly any at the bottom.
    double stretchPercent = 0;
    /// Gaussian noise, in grey levels.
    double noiseSigma = 0;
    /// Gaussian blur, in pixels.
    double blurRadius = 0;
    /// JPEG quality 1-100; 0 saves PNG.
    int jpegQuality = 0;
    std::uint32_t seed = 1;
  };

  /// The slant this command takes; past about 5 degrees pages no longer read.
  static constexpr double kMostRotateDegrees = 10;
  static constexpr double kMostStretchPercent = 20;
  static constexpr double kMostNoiseSigma = 100;
  static constexpr double kMostBlurRadius = 20;

  explicit SimulatedScanner(const Options& options) : m_options(options) {}

  /// "png" or "jpg", the files' suffix.
  QString suffix() const;

  /// The file's bytes for `page` (8-bit grey) as the `pageNumber`-th page
  /// scanned, turned half round when `turned`; empty when it could not be
  /// encoded.
  QByteArray scan(const QImage& page, int pageNumber, bool turned) const;

 private:
  Options m_options;
};
