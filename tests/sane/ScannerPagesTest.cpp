#include "SaneTestBackend.h"
#include "sane/ScannerFaults.h"
#include "sane/ScannerPages.h"
#include "scan/ImageSheetSource.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Options = QList<ScannerSetup::DeviceOption>;

const ScannerDevice kTestDevice{QStringLiteral("test:0"), QStringLiteral("Noname"),
                                QStringLiteral("frontend-tester"), QStringLiteral("virtual device")};

// The test scanner keeps its options from one opening to the next: each
// opening starts from these.
const Options kBaseline{{"read-return-value", "Default"},
                        {"test-picture", "Solid white"},
                        {"depth", "8"},
                        {"hand-scanner", "no"},
                        {"ppl-loss", "0"},
                        {"read-delay", "no"}};

std::unique_ptr<ScannerPages> openScanner(const Options& more = {}) {
  QString error;
  std::unique_ptr<ScannerPages> pages = ScannerPages::open(kTestDevice, error, kBaseline + more);
  EXPECT_TRUE(pages) << error.toStdString();
  return pages;
}

// The pixels of a scanned length at the resolution the form is read at.
int pixelsOf(double mm) {
  return static_cast<int>(mm / 25.4 * ScannerSetup::kDpi);
}

// The feeder's pages come grey, at 200 dpi, over as much of a page as the
// scanner reaches (the test scanner: 200 x 200 mm), until the feeder runs
// empty; the next page asked for starts a new batch.
TEST(ScannerPages, FeederGivesGreyPagesAtTheFormsResolutionUntilItRunsEmpty) {
  std::unique_ptr<ScannerPages> pages = openScanner();
  ASSERT_TRUE(pages);
  EXPECT_TRUE(pages->description().contains(u"Automatic Document Feeder"))
      << pages->description().toStdString();
  EXPECT_TRUE(pages->description().contains(u"200 dpi")) << pages->description().toStdString();
  for (int i = 0; i < sane_test::kFeederPages; ++i) {
    std::optional<ImagePages::Page> page = pages->next();
    ASSERT_TRUE(page) << "page " << i + 1;
    EXPECT_TRUE(page->problem.isEmpty()) << page->problem.toStdString();
    EXPECT_FALSE(page->readerStatus);
    EXPECT_EQ(page->image.format(), QImage::Format_Grayscale8);
    EXPECT_NEAR(page->image.width(), pixelsOf(200), 1);
    EXPECT_NEAR(page->image.height(), pixelsOf(200), 1);
    EXPECT_NEAR(page->image.dotsPerMeterX(), 200 / 0.0254, 1);
    EXPECT_EQ(page->image.pixelColor(10, 10), QColor(255, 255, 255));
  }
  EXPECT_FALSE(pages->next()) << "the feeder ran empty";
  std::optional<ImagePages::Page> again = pages->next();
  ASSERT_TRUE(again) << "going on scans the sheets put in afterwards";
  EXPECT_FALSE(again->image.isNull());
}

// Every way a frame can come gives the same grey page: the Grid picture as
// grey lineart (1 is black), 8 and 16 bits; colour at 1 bit (1 is the
// colour on), 8 and 16 bits; three single-colour frames; lines with unused
// bytes at their end.
TEST(ScannerPages, EveryKindOfFrameGivesTheSameGreyPage) {
  const Options grid{{"test-picture", "Grid"}};
  std::unique_ptr<ScannerPages> reference = openScanner(grid);
  ASSERT_TRUE(reference);
  const QImage expected = reference->next().value_or(ImagePages::Page{}).image;
  ASSERT_FALSE(expected.isNull());
  reference.reset();

  const std::vector<std::pair<const char*, Options>> cases = {
      {"grey, 1 bit", {{"depth", "1"}}},
      {"grey, 16 bits", {{"depth", "16"}}},
      {"colour, 1 bit", {{"mode", "Color"}, {"depth", "1"}}},
      {"colour, 8 bits", {{"mode", "Color"}}},
      {"colour, 16 bits", {{"mode", "Color"}, {"depth", "16"}}},
      {"three passes", {{"mode", "Color"}, {"three-pass", "yes"}}},
      {"unused bytes at the end of each line", {{"ppl-loss", "7"}}},
  };
  for (const auto& [what, options] : cases) {
    SCOPED_TRACE(what);
    std::unique_ptr<ScannerPages> pages = openScanner(Options(grid) + options);
    ASSERT_TRUE(pages);
    const std::optional<ImagePages::Page> page = pages->next();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->problem.isEmpty()) << page->problem.toStdString();
    EXPECT_EQ(page->image.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(page->image, expected.copy(0, 0, page->image.width(), expected.height()));
  }
}

// A scanner that does not know a page's length beforehand (lines -1) gives
// the lines it sent.
TEST(ScannerPages, TakesAPageOfUnknownLength) {
  std::unique_ptr<ScannerPages> pages = openScanner({{"hand-scanner", "yes"}});
  ASSERT_TRUE(pages);
  const std::optional<ImagePages::Page> page = pages->next();
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->problem.isEmpty()) << page->problem.toStdString();
  EXPECT_NEAR(page->image.width(), pixelsOf(110), pixelsOf(2));  // the hand scanner's fixed width
  EXPECT_GT(page->image.height(), 0);
}

// Each fault a scanner reports reaches the run as the reader status that
// fits it; the feeder running empty and a cancel key end the batch. The
// statuses are not injected through the test scanner: its reader thread is
// cancelled asynchronously when a read fails early, which can leave the C
// library's allocator locked and hang the test process at random.
TEST(ScannerFaults, FaultsBecomeReaderStatuses) {
  struct Case {
    SANE_Status status;
    std::optional<std::uint32_t> reader;  ///< nothing: not a fault
    bool endsBatch;
  };
  const Case cases[] = {
      {SANE_STATUS_JAMMED, 0x30080001, false},      {SANE_STATUS_COVER_OPEN, 0x20070000, false},
      {SANE_STATUS_IO_ERROR, 0x01020001, false},    {SANE_STATUS_ACCESS_DENIED, 0x01020001, false},
      {SANE_STATUS_DEVICE_BUSY, 0x6, false},        {SANE_STATUS_NO_MEM, 0x01020002, false},
      {SANE_STATUS_INVAL, 0x40120001, false},       {SANE_STATUS_UNSUPPORTED, 0x40120001, false},
      {SANE_STATUS_NO_DOCS, std::nullopt, true},    {SANE_STATUS_CANCELLED, std::nullopt, true},
      {SANE_STATUS_EOF, std::nullopt, true},        {SANE_STATUS_GOOD, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(sane_strstatus(c.status));
    EXPECT_EQ(scanner_faults::readerStatusOf(c.status), c.reader);
    EXPECT_EQ(scanner_faults::endsBatch(c.status), c.endsBatch);
  }
}

// The test scanner's pictures are no Korvel forms: they reach the run as
// the images reader's faults, one sheet per page, then the empty hopper.
TEST(ScannerPages, TestPicturesAreFaultsOfTheImagesReader) {
  const std::vector<std::pair<const char*, std::uint32_t>> cases = {
      {"Solid white", ImageSheetSource::kWhiteLevelError},
      {"Solid black", ImageSheetSource::kWhiteLevelError},  // all one shade: nothing printed
      {"Grid", ImageSheetSource::kTimingMarkError},
  };
  for (const auto& [picture, status] : cases) {
    SCOPED_TRACE(picture);
    ImageSheetSource sheets(openScanner({{"test-picture", picture}}));
    for (int i = 0; i < sane_test::kFeederPages; ++i) {
      const std::optional<DeckSheet> sheet = sheets.next();
      ASSERT_TRUE(sheet) << "sheet " << i + 1;
      EXPECT_EQ(sheet->status, status);
    }
    EXPECT_FALSE(sheets.next());
  }
}

// Destroying the pages ends the scanning at once, cancelling the page the
// scanner is in the middle of: before any batch, and in the middle of one
// whose pages take seconds each.
TEST(ScannerPages, DestroyingCancelsTheScanWithoutWaiting) {
  // 100 ms after every 64 KiB: about 4 s a page.
  const Options slow{{"read-delay", "yes"}, {"read-delay-duration", "100000"}};
  for (const int asked : {0, 1}) {
    SCOPED_TRACE(asked == 0 ? "before any page was asked for" : "in the middle of the second page");
    std::unique_ptr<ScannerPages> pages = openScanner(slow);
    ASSERT_TRUE(pages);
    if (asked > 0) {
      ASSERT_TRUE(pages->next());
    }
    QElapsedTimer timer;
    timer.start();
    pages.reset();
    EXPECT_LT(timer.elapsed(), 1000);
  }
}

}  // namespace
