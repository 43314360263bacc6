/*
 * Works out where the analysed grid lies in the original picture (bubble centres, bubble size and
 * slant) and names page failures for messages. Positions follow the line's own timing mark, then
 * the across direction.
 */
#include "scan/PageAnalysis.h"

#include <algorithm>
#include <cmath>

namespace sg = sheet_geometry;

QPointF PageAnalysis::positionCentre(int line, int column) const {
  if (lineOrigins.isEmpty()) return {};
  const qsizetype last = lineOrigins.size();
  const qsizetype index = std::clamp<qsizetype>(line, 1, last) - 1;
  QPointF origin = lineOrigins[index];
  // Outside the track the line's place follows on from its nearest mark.
  const auto linesBeyond = static_cast<double>(line - 1 - index);
  origin += downDirection * (linesBeyond * sg::kLinePitch * pixelsPerMmDown);
  return origin + acrossDirection * ((sg::columnX(column) - sg::kTimingMarkX) * pixelsPerMm);
}

QSizeF PageAnalysis::bubbleSize() const {
  // Width and height use separate scales, since a page stretched by the feeder is scaled
  // differently down the page than across.
  return {sg::kBubbleWidth * pixelsPerMm, sg::kBubbleHeight * pixelsPerMmDown};
}

double PageAnalysis::acrossAngleDegrees() const {
  constexpr double kDegreesPerRadian = 180 / 3.14159265358979323846;
  // With y pointing down, atan2 comes out positive for clockwise turns.
  return std::atan2(acrossDirection.y(), acrossDirection.x()) * kDegreesPerRadian;
}

QString pageFailureName(PageFailure failure) {
  switch (failure) {
    case PageFailure::None:
      return QStringLiteral("none");
    case PageFailure::ImageTooSmall:
      return QStringLiteral("image-too-small");
    case PageFailure::ImageTooLarge:
      return QStringLiteral("image-too-large");
    case PageFailure::BlankPage:
      return QStringLiteral("blank-page");
    case PageFailure::NoTimingTrack:
      return QStringLiteral("no-timing-track");
    case PageFailure::NotAForm:
      return QStringLiteral("not-a-form");
  }
  // Reached only for a value outside the listed enumerators.
  return QStringLiteral("unknown");
}
