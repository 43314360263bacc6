// The scoring report of the hand-worked table (HandWorkedTableTest.cpp),
// read back from the PDF with Poppler: its texts in both languages, the
// flagged questions named with their reasons, and the charts' bars drawn to
// scale with the key's bars marked.

#include "HandWorkedFiles.h"
#include "SmallLayout.h"

#include "scorereport/ScoreCharts.h"
#include "scorereport/ScoreReport.h"
#include "scoring/ScoringJob.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using namespace score_report;

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class HandWorkedReport : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath(QStringLiteral("small.omrf")), scoring_test::kSmallLayout);
    writeFile(dir.filePath(QStringLiteral("rules.json")), scoring_test::kRules);
    writeFile(dir.filePath(QStringLiteral("key.dat")), scoring_test::kKey);
    writeFile(dir.filePath(QStringLiteral("data.dat")), scoring_test::kData);
    QString problem;
    scored = scoring::scoreFiles({dir.filePath(QStringLiteral("small.omrf")), dir.filePath(QStringLiteral("data.dat")),
                                  dir.filePath(QStringLiteral("key.dat")), dir.filePath(QStringLiteral("rules.json")),
                                  std::nullopt},
                                 &problem);
    ASSERT_TRUE(scored) << problem.toStdString();
  }

  /// The report's text, page by page, or nothing when it is not a PDF.
  std::optional<QStringList> reportText(int language) {
    const QString path = dir.filePath(QStringLiteral("report-%1.pdf").arg(language));
    const QString failure =
        writeScoreReport(*scored, {dir.filePath(QStringLiteral("data.dat")), dir.filePath(QStringLiteral("key.dat")),
                                   dir.filePath(QStringLiteral("small.omrf")), QDateTime::currentDateTime()},
                         language, path);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked()) return std::nullopt;
    QStringList pages;
    for (int p = 0; p < document->numPages(); ++p) {
      const std::unique_ptr<Poppler::Page> page(document->page(p));
      // The fonts' ligatures ("ff", "fi") come back as one character each.
      pages.append(page->text(QRectF()).normalized(QString::NormalizationForm_KC).simplified());
    }
    return pages;
  }

  QTemporaryDir dir;
  std::optional<scoring::ScoredFiles> scored;
};

// A's Q1 has a discrimination of -.522233 and B's Q4 was answered A twice
// against one E (its key): both flagged, named, with their reasons. A's Q4
// is cancelled (blank on the key).
TEST_F(HandWorkedReport, NamesTheFlaggedQuestionsAndFiguresInTheLanguageChosen) {
  struct Case {
    int language;
    QStringList expected;
  };
  const Case cases[] = {
      {0,
       {QStringLiteral("Puanlama raporu"), QStringLiteral("Aday: 7"), QStringLiteral("Yanlış başına düşülen: 0,25"),
        QStringLiteral("Puan dağılımı: S1"), QStringLiteral("Puan dağılımı: Toplam"),
        QStringLiteral("Güçlük ve ayırt edicilik: kitapçık A"),
        QStringLiteral("Q1 (Anahtar A): ayırt edicilik eksi (-0,52)"),
        QStringLiteral("Q4 (Anahtar E): A şıkkı anahtardan çok işaretlenmiş (2 / 1)"),
        QStringLiteral("Gözden geçirilmesi gereken soru yok."), QStringLiteral("Q4 iptal"),
        // B total: mean 8/3, sd 1.247219, KR-20 .761905
        QStringLiteral("B Toplam 3 2,67 1,25 0,76")}},
      {1,
       {QStringLiteral("Scoring report"), QStringLiteral("Candidates: 7"),
        QStringLiteral("Taken off per wrong answer: 0.25"), QStringLiteral("Scores: Total"),
        QStringLiteral("Q1 (Key A): negative discrimination (-0.52)"),
        QStringLiteral("Q4 (Key E): choice A marked more often than the key (2 / 1)"),
        QStringLiteral("Q4 cancelled"), QStringLiteral("B Total 3 2.67 1.25 0.76")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const std::optional<QStringList> pages = reportText(c.language);
    ASSERT_TRUE(pages);
    const QString all = pages->join(u' ');
    for (const QString& text : c.expected) EXPECT_TRUE(all.contains(text)) << text.toStdString();
    // Every page says which of how many it is.
    for (qsizetype p = 0; p < pages->size(); ++p) {
      const QString foot = c.language == 1 ? QStringLiteral("Page %1 of %2") : QStringLiteral("Sayfa %1 / %2");
      EXPECT_TRUE(pages->at(p).contains(foot.arg(p + 1).arg(pages->size()))) << "page " << p + 1;
    }
  }
}

TEST_F(HandWorkedReport, ReportThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  const QString path = dir.filePath(QStringLiteral("missing/report.pdf"));
  const QString failure = writeScoreReport(*scored, {}, 0, path);
  EXPECT_TRUE(failure.contains(path)) << failure.toStdString();
  EXPECT_FALSE(QFile::exists(path));
}

/// The columns of `image` along row `y` in `colour`, as runs [first, last].
QList<QPair<int, int>> runsOf(const QImage& image, int y, QRgb colour) {
  QList<QPair<int, int>> runs;
  for (int x = 0; x < image.width(); ++x) {
    if (image.pixel(x, y) != colour) continue;
    if (!runs.isEmpty() && runs.last().second == x - 1) runs.last().second = x;
    else runs.append({x, x});
  }
  return runs;
}

int heightAt(const QImage& image, int x, int bottom, QRgb colour) {
  int top = bottom;
  while (top > 0 && image.pixel(x, top - 1) == colour) --top;
  return bottom - top + 1;
}

// S2's histogram: counts 2, 2, 3 in its three bins; the bars' heights keep
// those proportions.
TEST_F(HandWorkedReport, HistogramBarsAreToScale) {
  const QList<scoring::ScoreHistogram> histograms =
      scoring::scoreHistograms(scored->results, scored->rules, scored->key);
  QImage image(600, 400, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    paintScoreHistogram(painter, QRectF(0, 0, 600, 400), histograms[1], 0);
  }
  const QRgb bar = qRgb(0x5b, 0x8d, 0xb8);
  // The lowest row with bar colour is the bars' common foot.
  int foot = image.height() - 1;
  while (foot > 0 && runsOf(image, foot, bar).isEmpty()) --foot;
  const QList<QPair<int, int>> bars = runsOf(image, foot, bar);
  ASSERT_EQ(bars.size(), 3);
  QList<int> heights;
  for (const auto& [first, last] : bars) heights.append(heightAt(image, (first + last) / 2, foot, bar));
  EXPECT_NEAR(heights[0], heights[1], 1.0);
  EXPECT_NEAR(heights[0] * 3.0, heights[2] * 2.0, 3.0);
}

// B's Q2 accepts A or C: those two bars are the key's colour, the others
// not; C (chosen twice) stands twice as high as A (once).
TEST_F(HandWorkedReport, ChoiceBarsFillTheKeysChoices) {
  const scoring::ItemResult* q2 = nullptr;
  for (const scoring::ItemResult& item : scored->results.items)
    if (item.booklet == u"B" && item.field == u"Q2") q2 = &item;
  ASSERT_NE(q2, nullptr);
  QImage image(420, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    paintChoiceBars(painter, QRectF(0, 0, 420, 200), *q2, 0);
  }
  const QRgb key = qRgb(0x2e, 0x7d, 0x32);
  int foot = image.height() - 1;
  while (foot > 0 && runsOf(image, foot, key).isEmpty()) --foot;
  const QList<QPair<int, int>> keyBars = runsOf(image, foot, key);
  ASSERT_EQ(keyBars.size(), 2);
  // Seven slots of 60: A, B, C, D, E, blank, double.
  EXPECT_EQ((keyBars[0].first + keyBars[0].second) / 2 / 60, 0);
  EXPECT_EQ((keyBars[1].first + keyBars[1].second) / 2 / 60, 2);
  const int a = heightAt(image, (keyBars[0].first + keyBars[0].second) / 2, foot, key);
  const int c = heightAt(image, (keyBars[1].first + keyBars[1].second) / 2, foot, key);
  EXPECT_NEAR(a * 2.0, c, 2.0);
}

TEST(FlagReason, SaysWhyAQuestionIsFlagged) {
  struct Case {
    const char* name;
    std::optional<double> discrimination;
    QString key;
    QList<QPair<QChar, int>> choices;
    bool flagged;
    QString reason;
  };
  const Case cases[] = {
      {"not flagged", 0.4, QStringLiteral("A"), {{u'A', 5}, {u'B', 1}}, false, {}},
      {"negative", -0.25, QStringLiteral("A"), {{u'A', 5}, {u'B', 1}}, true,
       QStringLiteral("negative discrimination (-0.25)")},
      // Two accepted choices count together against the strongest wrong one.
      {"wrong beats two keys", 0.1, QStringLiteral("AC"), {{u'A', 2}, {u'B', 5}, {u'C', 2}}, true,
       QStringLiteral("choice B marked more often than the key (5 / 4)")},
      {"both", -0.5, QStringLiteral("A"), {{u'A', 1}, {u'D', 3}}, true,
       QStringLiteral("negative discrimination (-0.5); choice D marked more often than the key (3 / 1)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scoring::ItemResult item;
    item.discrimination = c.discrimination;
    item.key = c.key;
    item.choices = c.choices;
    item.flagged = c.flagged;
    EXPECT_EQ(flagReason(item, 1), c.reason);
  }
}

}  // namespace
