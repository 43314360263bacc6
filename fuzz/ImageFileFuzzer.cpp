// Arbitrary bytes as a scanned page's picture file, read as the images
// reader reads a file: the size checked from its header, decoded page by
// page, each page analysed.

#include "scan/ImagePages.h"
#include "scan/PageAnalyser.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto bytes = std::make_unique<QBuffer>();
  bytes->setData(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  bytes->open(QIODevice::ReadOnly);
  std::unique_ptr<ImagePages> pages = ImagePages::fromDevice(std::move(bytes), QStringLiteral("fuzz"));
  const PageAnalyser analyser;
  // A few pages are enough; a file claiming thousands would only repeat.
  for (int page = 0; page < 4; ++page) {
    std::optional<ImagePages::Page> next = pages->next();
    if (!next) break;
    if (!next->image.isNull()) analyser.analyse(next->image);
  }
  return 0;
}
