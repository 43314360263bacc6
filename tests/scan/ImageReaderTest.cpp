#include "CliRunner.h"
#include "SyntheticPage.h"
#include "scan/ImagePages.h"
#include "scan/ImageSheetSource.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include <string>

namespace {

// A form of ten lines whose one question, on line 2, takes columns 1 to 5.
constexpr int kLines = 10;

SyntheticPage answered(int column, bool back = false) {
  SyntheticPage page;
  page.lines = kLines;
  page.back = back;
  if (column > 0) page.marks.push_back({2, column, 0.8});
  return page;
}

SyntheticPage withoutTrack() {
  SyntheticPage page = answered(2);
  page.track = false;
  return page;
}

cv::Mat blankPage() {
  return cv::Mat(2339, 1654, CV_8UC1, cv::Scalar(255));
}

// Pages written into a folder as files named in the order they are read.
class ScannedFolder : public testing::Test {
 protected:
  void add(const cv::Mat& picture) {
    const std::string name =
        m_dir.filePath(QStringLiteral("page%1.png").arg(++m_pages, 3, 10, QChar(u'0'))).toStdString();
    ASSERT_TRUE(cv::imwrite(name, picture));
  }
  void addFile(const char* name, const QByteArray& bytes) {
    QFile file(m_dir.filePath(
        QStringLiteral("page%1%2").arg(++m_pages, 3, 10, QChar(u'0')).arg(QLatin1String(name))));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // The sheets the pages make, as (status, front's first marked column on
  // line 2 or 0, back read).
  std::vector<std::tuple<std::uint32_t, int, bool>> sheets() {
    QString error;
    ImageSheetSource source(ImagePages::open(m_dir.path(), error));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    std::vector<std::tuple<std::uint32_t, int, bool>> made;
    while (std::optional<DeckSheet> sheet = source.next()) {
      int column = 0;
      for (const DeckSheet::Mark& mark : sheet->front)
        if (mark.line == 2 && mark.darkness >= 9 && column == 0) column = mark.column;
      made.emplace_back(sheet->status, column, !sheet->back.isEmpty() || sheet->backLines.has_value());
    }
    return made;
  }

  QTemporaryDir m_dir;
  int m_pages = 0;
};

TEST_F(ScannedFolder, PagesMakeSheetsAndTheirFaultsReaderStatuses) {
  add(answered(3).draw());
  add(answered(4, true).draw());  // the back of the first sheet
  add(answered(1).draw());
  add(blankPage());  // the empty back of a single-sided form
  add(withoutTrack().draw());
  add(answered(0, true).draw());  // a back with no front before it
  addFile(".png", "not a picture");
  add(blankPage());  // alone: no front before it
  add(answered(5).draw());
  using Sheet = std::tuple<std::uint32_t, int, bool>;
  const std::vector<Sheet> expected = {
      {0, 3, true},
      {0, 1, false},
      {ImageSheetSource::kTimingMarkError, 0, false},
      {ImageSheetSource::kConfigurationError, 0, false},
      {ImageSheetSource::kCannotTakeSheet, 0, false},
      {ImageSheetSource::kWhiteLevelError, 0, false},
      {0, 5, false},
  };
  EXPECT_EQ(sheets(), expected);
}

// Each sheet fed leaves its pictures with the window's holder: a front with
// its back, a single front whose blank back is dropped, and a page refused
// for its picture, which the operator is asked about and so sees.
TEST_F(ScannedFolder, EachSheetFedLeavesItsPicturesForTheWindow) {
  add(answered(3).draw());
  add(answered(4, true).draw());
  add(answered(1).draw());
  add(blankPage());
  add(withoutTrack().draw());
  QString error;
  auto lastSheet = std::make_shared<LastSheetPictures>();
  ImageSheetSource source(ImagePages::open(m_dir.path(), error), lastSheet);
  EXPECT_FALSE(lastSheet->latest());

  struct Expected {
    bool frontRead;
    bool back;
  };
  const Expected expected[] = {{true, true}, {true, false}, {false, false}};
  std::uint64_t number = 0;
  for (const Expected& e : expected) {
    ASSERT_TRUE(source.next());
    const std::optional<LastSheetPictures::Sheet> sheet = lastSheet->latest();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->number, ++number);
    EXPECT_EQ(lastSheet->latestNumber(), number);
    EXPECT_FALSE(sheet->front.picture.isNull());
    EXPECT_EQ(sheet->front.analysis.ok(), e.frontRead);
    EXPECT_EQ(sheet->front.analysis.lineOrigins.size(), e.frontRead ? kLines : 0);
    EXPECT_EQ(sheet->back.has_value(), e.back);
    if (e.back) {
      EXPECT_TRUE(sheet->back->analysis.back);
    }
  }
  EXPECT_EQ(lastSheet->latest()->front.analysis.failure, PageFailure::NoTimingTrack);
  EXPECT_FALSE(source.next());
  EXPECT_EQ(lastSheet->latestNumber(), number);
}

// The whole reading run on scanned pages, from the command line: the
// records of the pages that are sheets, and the page without a timing track
// met as a reader's timing-mark error, which the operator lets go by.
TEST_F(ScannedFolder, ReadThroughTheCommandLine) {
  add(answered(3).draw());
  add(withoutTrack().draw());
  add(answered(1).draw());
  QTemporaryDir program;
  QFile layout(program.filePath("form.omrf"));
  ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
  layout.write("10=48=8=N=*= =\r\n02=02=01=05=00=Y=ABCDE=Y=SORU1=Soru 1=\r\n");
  layout.close();
  QFile answers(program.filePath("answers.txt"));
  ASSERT_TRUE(answers.open(QIODevice::WriteOnly));
  answers.write("Evet\nHayır\n");  // go on past the fault; stop at the empty tray
  answers.close();
  const cli_test::Result result =
      cli_test::run({"read", "--folder", program.path(), "--layout", "FORM", "--data",
                     program.filePath("veri"), "--reader", "images:" + m_dir.path(), "--answers",
                     answers.fileName(), "--transcript", program.filePath("t.jsonl")});
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_EQ(cli_test::readFile(program.filePath("veri.txt")), "C\r\nA\r\n");
  EXPECT_TRUE(result.out.contains("saved 2, rejected 0, dropped 0, skipped at a reader fault 1"))
      << result.out.toStdString();
  EXPECT_TRUE(QString::fromUtf8(cli_test::readFile(program.filePath("t.jsonl")))
                  .contains(u"Ön Yüz Okuma Çizgisi Hatası"));
}

QImage pictureOf(const cv::Mat& grey) {
  return QImage(grey.data, grey.cols, grey.rows, static_cast<qsizetype>(grey.step), QImage::Format_Grayscale8)
      .copy();
}

// The pages of one file: a multi-page TIFF as a scanner's feeder writes
// it, and a PDF of scanned pages; the front and back pages of each make
// one sheet.
TEST(ImagesReader, ReadsThePagesOfATiffAndOfAPdf) {
  QTemporaryDir dir;
  const cv::Mat front = answered(2).draw();
  const cv::Mat back = answered(4, true).draw();
  const QString tiff = dir.filePath("feeder.tif");
  ASSERT_TRUE(cv::imwritemulti(tiff.toStdString(), std::vector<cv::Mat>{front, back, front}));
  const QString pdf = dir.filePath("scans.pdf");
  {
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(200);
    QPainter painter(&writer);
    painter.drawImage(QRect(0, 0, writer.width(), writer.height()), pictureOf(front));
    writer.newPage();
    painter.drawImage(QRect(0, 0, writer.width(), writer.height()), pictureOf(back));
  }
  const struct {
    QString path;
    std::vector<bool> backs;  // per sheet: a back page joined it
  } cases[] = {
      {tiff, {true, false}},
      {pdf, {true}},
  };
  for (const auto& c : cases) {
    QString error;
    ImageSheetSource source(ImagePages::open(c.path, error));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    std::vector<bool> backs;
    while (std::optional<DeckSheet> sheet = source.next()) {
      EXPECT_EQ(sheet->status, 0u) << c.path.toStdString();
      EXPECT_EQ(sheet->lines, kLines);
      backs.push_back(sheet->backLines.has_value());
    }
    EXPECT_EQ(backs, c.backs) << c.path.toStdString();
  }
}

// A picture too large for any page is refused from its header, before a
// byte of it is decoded.
TEST(ImagesReader, RefusesAHugePictureBeforeDecodingIt) {
  QTemporaryDir dir;
  const cv::Mat wide(10, 30001, CV_8UC1, cv::Scalar(255));
  ASSERT_TRUE(cv::imwrite(dir.filePath("wide.png").toStdString(), wide));
  QString error;
  std::unique_ptr<ImagePages> pages = ImagePages::open(dir.filePath("wide.png"), error);
  ASSERT_TRUE(pages);
  const std::optional<ImagePages::Page> page = pages->next();
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->image.isNull());
  EXPECT_TRUE(page->problem.contains("30001 x 10")) << page->problem.toStdString();
}

// A sheet's barcode is read from its front page when the reader is asked
// for it, as a barcode unit returns it: at most 16 characters.
TEST(ImagesReader, ReadsTheBarcodeOfTheFrontPage) {
  const struct {
    std::string text;  // empty: no barcode printed
    QByteArray read;
  } cases[] = {
      {"0012345", "0012345"},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"},
      {"", ""},
  };
  QTemporaryDir dir;
  int page = 0;
  for (const auto& c : cases) {
    cv::Mat picture = answered(1).draw();
    if (!c.text.empty()) {
      const ZXing::BitMatrix bars =
          ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code128).encode(c.text, 700, 120);
      const ZXing::Matrix<std::uint8_t> pixels = ZXing::ToMatrix<std::uint8_t>(bars);
      const cv::Mat code(pixels.height(), pixels.width(), CV_8UC1, const_cast<std::uint8_t*>(pixels.data()));
      code.copyTo(picture(cv::Rect(800, 2050, code.cols, code.rows)));
    }
    ASSERT_TRUE(cv::imwrite(dir.filePath(QStringLiteral("p%1.png").arg(++page)).toStdString(), picture));
  }
  QString error;
  ImageSheetSource source(ImagePages::open(dir.path(), error));
  for (const auto& c : cases) {
    const std::optional<DeckSheet> sheet = source.next();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->status, 0u);
    EXPECT_EQ(source.barcodeOf(*sheet), c.read) << c.text;
    EXPECT_EQ(source.barcodeOf(*sheet), c.read) << "asked twice";
  }
}

TEST(ImagesReader, RefusesWhatHoldsNoPages) {
  QTemporaryDir dir;
  QFile text(dir.filePath("notes.txt"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("hello");
  text.close();
  QFile pdf(dir.filePath("empty.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  pdf.write("%PDF-1.4\n%%EOF\n");
  pdf.close();
  const struct {
    QString path;
    const char* message;
  } cases[] = {
      {dir.filePath("missing"), "no such folder or file"},
      {dir.path(), "no image files"},
      {dir.filePath("notes.txt"), "neither a picture nor a PDF"},
      {dir.filePath("empty.pdf"), "empty.pdf"},
  };
  for (const auto& c : cases) {
    const cli_test::Result result = cli_test::run({"connect", "--reader", "images:" + c.path});
    EXPECT_EQ(result.exitCode, 2) << c.path.toStdString();
    EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
  }
}

// Pages from a device that ends a batch and starts another (a scanner's
// feeder): nothing marks a batch's end, and a page may come as a fault.
class BatchPages : public ImagePages {
 public:
  explicit BatchPages(std::vector<std::optional<Page>> pages) : m_pages(std::move(pages)) {}
  std::optional<Page> next() override {
    ++asked;
    if (m_next >= m_pages.size()) return std::nullopt;
    return m_pages[m_next++];
  }
  std::optional<int> remaining() const override { return std::nullopt; }
  int asked = 0;

 private:
  std::vector<std::optional<Page>> m_pages;
  std::size_t m_next = 0;
};

// A batch that ends right after a front page, looked at for the sheet's
// back, is the next feed's empty hopper; the pages are asked again only
// after it, so the next batch's sheets are read in full. A page with a
// reader status of its own after a front is the next sheet, with that
// status, and is not analysed.
TEST(ImagesReader, ABatchEndingAfterAFrontIsTheNextFeedsEmptyHopper) {
  const auto page = [](const SyntheticPage& synthetic) {
    return ImagePages::Page{QStringLiteral("page"), pictureOf(synthetic.draw()), {}, std::nullopt};
  };
  ImagePages::Page jam{QStringLiteral("jam"), {}, QStringLiteral("jammed"), 0x30080001};
  auto owned = std::make_unique<BatchPages>(std::vector<std::optional<ImagePages::Page>>{
      page(answered(3)), std::nullopt, page(answered(1)), jam, page(answered(2)), std::nullopt});
  BatchPages& pages = *owned;
  ImageSheetSource source(std::move(owned));

  using Fed = std::optional<std::pair<std::uint32_t, int>>;  // status, lines; nothing: the empty hopper
  std::vector<Fed> fed;
  for (int feed = 0; feed < 6; ++feed) {
    const std::optional<DeckSheet> sheet = source.next();
    fed.push_back(sheet ? Fed({sheet->status, sheet->lines.value_or(0)}) : Fed());
  }
  const std::vector<Fed> expected = {
      Fed({0, kLines}), Fed(), Fed({0, kLines}), Fed({0x30080001, 0}), Fed({0, kLines}), Fed(),
  };
  EXPECT_EQ(fed, expected);
  EXPECT_EQ(pages.asked, 6)
      << "each page asked for once, and no page after a batch's end before the next feed";
}

}  // namespace
