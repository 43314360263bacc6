#pragma once

#include "scan/ImagePages.h"
#include "scan/LastSheetPictures.h"
#include "scan/PageAnalyser.h"
#include "sim/SheetSource.h"

#include <memory>
#include <optional>

/// Sheets made of scanned pages, for a reader that reads images: each page
/// is analysed as it is fed; a front page and the back page after it make
/// one sheet. A page that cannot be read as a sheet gives the reader status
/// that fits it best, so the operator is asked as with a mark reader:
///
///   a file that cannot be read, or a picture too large or too small
///                                 40120001  the sheet could not be taken
///   a blank page                  41130000  front: white level error
///   no timing track               41120003  front: timing mark error
///   a track but not a Korvel form, or a back page with no front before it
///                                 40120004  front: configuration error
///
/// A blank page right after a front is that sheet's empty back (single-sided
/// forms scanned on both sides); any other page after a front that is not a
/// back starts the next sheet. A page that comes with a reader status of
/// its own (a scanner's fault) gives that status.
class ImageSheetSource : public SheetSource {
 public:
  static constexpr std::uint32_t kCannotTakeSheet = 0x40120001;
  static constexpr std::uint32_t kWhiteLevelError = 0x41130000;
  static constexpr std::uint32_t kTimingMarkError = 0x41120003;
  static constexpr std::uint32_t kConfigurationError = 0x40120004;

  /// `lastSheet`, when given, receives each sheet's pictures and their
  /// analysis as the sheet is fed, a sheet refused for its picture too.
  explicit ImageSheetSource(std::unique_ptr<ImagePages> pages,
                            std::shared_ptr<LastSheetPictures> lastSheet = nullptr);

  std::optional<DeckSheet> next() override;
  /// The barcode on the sheet's front page, read with ZXing when the reader
  /// is asked for it, at most 16 characters as a reader's barcode unit
  /// returns them; nothing when none is found.
  QByteArray barcodeOf(const DeckSheet& sheet) override;

 private:
  struct ReadPage {
    ImagePages::Page page;
    PageAnalysis analysis;
  };
  std::optional<ReadPage> readPage();

  std::unique_ptr<ImagePages> m_pages;
  std::shared_ptr<LastSheetPictures> m_lastSheet;
  PageAnalyser m_analyser;
  /// A page read to see whether it was the back of the sheet before, and
  /// found to start the next one.
  std::optional<ReadPage> m_pending;
  /// The front page of the sheet fed last, for its barcode, until it is read.
  QImage m_frontPicture;
  std::optional<QByteArray> m_barcode;
  /// The pages ended right after the last sheet's front.
  bool m_endedAfterFront = false;
};
