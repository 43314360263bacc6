/*
 * Turns a stream of scanned pages into reader sheets. readPage pulls and analyses one page,
 * statusOf maps its fault or analysis to a reader status, and next pairs a front with the page
 * after it. A page that starts the next sheet is held back in m_pending. The front picture waits
 * in m_frontPicture until barcodeOf decodes it once and caches the bytes in m_barcode; next clears
 * both for every sheet, so a barcode always belongs to the sheet fed last.
 */
#include "scan/ImageSheetSource.h"

#include <ZXing/ReadBarcode.h>

namespace {

// Precedence: a device's own status wins, then a read problem, then the analysis. A clean page
// that is a back has no front before it, so it counts as a configuration error.
std::uint32_t statusOf(const ImagePages::Page& page, const PageAnalysis& analysis) {
  if (page.readerStatus) return *page.readerStatus;
  if (!page.problem.isEmpty()) return ImageSheetSource::kCannotTakeSheet;
  switch (analysis.failure) {
    case PageFailure::None:
      return analysis.back ? ImageSheetSource::kConfigurationError : 0;
    case PageFailure::ImageTooSmall:
    case PageFailure::ImageTooLarge:
      return ImageSheetSource::kCannotTakeSheet;
    case PageFailure::BlankPage:
      return ImageSheetSource::kWhiteLevelError;
    case PageFailure::NoTimingTrack:
      return ImageSheetSource::kTimingMarkError;
    case PageFailure::NotAForm:
      return ImageSheetSource::kConfigurationError;
  }
  // Reached only for a failure value the switch does not name.
  return ImageSheetSource::kCannotTakeSheet;
}

}  // namespace

ImageSheetSource::ImageSheetSource(std::unique_ptr<ImagePages> pages,
                                   std::shared_ptr<LastSheetPictures> lastSheet)
    : m_pages(std::move(pages)), m_lastSheet(std::move(lastSheet)) {}

std::optional<ImageSheetSource::ReadPage> ImageSheetSource::readPage() {
  std::optional<ImagePages::Page> page = m_pages->next();
  if (!page) return std::nullopt;
  ReadPage read{std::move(*page), {}};
  // A page with a read problem or a device status is not analysed; its analysis stays as
  // constructed.
  if (read.page.problem.isEmpty() && !read.page.readerStatus) read.analysis = m_analyser.analyse(read.page.image);
  return read;
}

std::optional<DeckSheet> ImageSheetSource::next() {
  // The pages ended while looking for the last sheet's back: that end is
  // this feed's empty hopper, and the pages are asked again only after it
  // (a scanner's feeder then starts a new batch).
  if (m_endedAfterFront) {
    m_endedAfterFront = false;
    m_frontPicture = QImage();
    m_barcode.reset();
    return std::nullopt;
  }
  // A page held back by the previous call is this sheet's front, taken before any new page is
  // read.
  std::optional<ReadPage> front = m_pending ? std::move(m_pending) : readPage();
  m_pending.reset();
  m_frontPicture = QImage();
  m_barcode.reset();
  if (!front) return std::nullopt;

  DeckSheet sheet;
  sheet.status = statusOf(front->page, front->analysis);
  // A refused front gets no back read for it; the page after it starts the next call's sheet.
  if (sheet.status != 0) {
    if (m_lastSheet) m_lastSheet->put({front->page.image, front->analysis}, std::nullopt);
    return sheet;
  }
  sheet.front = DeckSheet::marksFrom(front->analysis.marks);
  sheet.lines = front->analysis.lineCount;
  // Only the front page is kept, for its barcode: at most this page and
  // the one read after it are in memory.
  m_frontPicture = std::move(front->page.image);

  std::optional<ReadPage> after = readPage();
  std::optional<LastSheetPictures::Page> backPage;
  if (!after) {
    // The sheet is still returned; the next call then reports the empty hopper.
    m_endedAfterFront = true;
  } else if (after->page.readerStatus) {
    m_pending = std::move(after);
  } else if (after->analysis.ok() && after->analysis.back) {
    sheet.back = DeckSheet::marksFrom(after->analysis.marks);
    sheet.backLines = after->analysis.lineCount;
    backPage = LastSheetPictures::Page{after->page.image, after->analysis};
  } else if (after->analysis.failure != PageFailure::BlankPage || !after->page.problem.isEmpty()) {
    m_pending = std::move(after);
  }
  if (m_lastSheet) m_lastSheet->put({m_frontPicture, front->analysis}, std::move(backPage));
  return sheet;
}

QByteArray ImageSheetSource::barcodeOf(const DeckSheet&) {
  // Decoded at most once per sheet; an empty result is cached too.
  if (m_barcode) return *m_barcode;
  m_barcode = QByteArray();
  if (m_frontPicture.isNull()) return *m_barcode;
  const QImage grey = m_frontPicture.convertToFormat(QImage::Format_Grayscale8);
  // The colour picture is released once the grey copy exists, since the cache means it is never
  // decoded again.
  m_frontPicture = QImage();
  ZXing::DecodeHints hints;
  hints.setTryHarder(true);
  hints.setTryRotate(true);
  const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                              static_cast<int>(grey.bytesPerLine()));
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  if (!result.isValid()) return *m_barcode;
  const ZXing::ByteArray& bytes = result.bytes();
  m_barcode = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))
                  .left(DeckSheet::kMaxBarcodeLength);
  return *m_barcode;
}
