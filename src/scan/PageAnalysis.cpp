#include "scan/PageAnalysis.h"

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
  return QStringLiteral("unknown");
}
