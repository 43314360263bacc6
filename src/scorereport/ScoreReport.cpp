/*
 * Builds the scoring report as an A4 PDF. ReportBuilder turns the scored results into a flat list
 * of Blocks, each with a fixed height and a closure that paints it. paginate then stacks the
 * blocks down the pages without splitting any of them. writeScoreReport paints each page's blocks
 * in their slots and adds a foot line with the data file's name and the page number. Blocks are
 * painted after the builder is gone, so each one captures copies of what it draws. Output goes
 * through QSaveFile, so the file at `path` is replaced only if every step succeeds.
 */
#include "scorereport/ScoreReport.h"

#include "scorereport/ReportNumbers.h"
#include "scorereport/ScoreCharts.h"
#include "scorereport/ScoreTexts.h"

#include "scoring/ScoreHistogram.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <functional>
#include <memory>

namespace score_report {
namespace {

// The page is laid out in points (the writer runs at 72 dpi): A4 with 40
// points of margin, the foot line below the content.
constexpr double kPageWidth = 595.0;
constexpr double kPageHeight = 842.0;
constexpr double kMargin = 40.0;
// 595 - 2 * 40 = 515 points, the width every block is painted into.
constexpr double kContentWidth = kPageWidth - 2 * kMargin;
constexpr double kFootHeight = 20.0;
// 842 - 40 - 20 = 782: no block may reach below this; the foot line is drawn in the band from 792
// to 812.
constexpr double kContentBottom = kPageHeight - kMargin - kFootHeight;
// Both the height of a spacer block and the horizontal gap between charts in a row.
constexpr double kGap = 14.0;

QFont reportFont(double points, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

/// A piece of the report that is never split across pages.
struct Block {
  // The space paginate reserves on the page; paint receives a rectangle of exactly this height.
  double height = 0;
  // Runs after the builder has returned, so anything it uses must be captured by value.
  std::function<void(QPainter&, const QRectF&)> paint;
};

/// Lines of text, one under the other, in one font.
Block textLines(const QStringList& lines, const QFont& font, QPaintDevice* device) {
  // Measured against the target device, with 15% added between lines. For example, a 10-point font
  // height and 3 lines give a 34.5-point block; an empty list gives a zero-height block.
  const double lineHeight = QFontMetricsF(font, device).height() * 1.15;
  return {lineHeight * static_cast<double>(lines.size()), [lines, font, lineHeight](QPainter& painter, const QRectF& area) {
            painter.setFont(font);
            painter.setPen(Qt::black);
            const QFontMetricsF metrics(font, painter.device());
            // Each line is elided in its middle to fit the width, so a long path keeps both its
            // start and its file name.
            for (qsizetype i = 0; i < lines.size(); ++i)
              painter.drawText(QRectF(area.left(), area.top() + lineHeight * static_cast<double>(i), area.width(), lineHeight),
                               Qt::AlignLeft | Qt::AlignVCenter,
                               metrics.elidedText(lines[i], Qt::ElideMiddle, area.width()));
          }};
}

/// A bold heading over lines of text, in blocks that fit a page; the
/// heading stays with the first lines.
QList<Block> headedList(const QString& heading, const QStringList& lines, QPaintDevice* device) {
  // Caps the lines per block, so a long list breaks across pages at block boundaries rather than
  // forming one block taller than a page.
  constexpr qsizetype kLinesPerBlock = 30;
  const QFont bold = reportFont(9, true);
  const QFont font = reportFont(8.5);
  const Block head = textLines({heading}, bold, device);
  QList<Block> blocks;
  // For example, 65 lines give blocks of 30 (with the heading), 30 and 5. An empty list gives no
  // block at all, not even the heading.
  for (qsizetype first = 0; first < lines.size(); first += kLinesPerBlock) {
    const Block part = textLines(lines.mid(first, kLinesPerBlock), font, device);
    if (first > 0) {
      blocks.append(part);
      continue;
    }
    // The heading is fused with the first part, so paginate cannot leave the heading alone at the
    // foot of a page.
    blocks.append({head.height + part.height, [head, part](QPainter& painter, const QRectF& area) {
                     head.paint(painter, QRectF(area.topLeft(), QSizeF(area.width(), head.height)));
                     part.paint(painter, QRectF(area.left(), area.top() + head.height, area.width(), part.height));
                   }});
  }
  return blocks;
}

/// A table of rows; the first row is the heading; columns after the first
/// two are right-aligned figures.
Block table(const QList<QStringList>& rows, const QList<double>& widths, QPaintDevice* device) {
  const QFont font = reportFont(8.5);
  const QFont heading = reportFont(8.5, true);
  // Every row, including the heading row, has the same height, so the block height is simply rows
  // × rowHeight.
  const double rowHeight = QFontMetricsF(font, device).height() * 1.35;
  return {rowHeight * static_cast<double>(rows.size()), [=](QPainter& painter, const QRectF& area) {
            painter.setPen(Qt::black);
            for (qsizetype r = 0; r < rows.size(); ++r) {
              painter.setFont(r == 0 ? heading : font);
              const double top = area.top() + rowHeight * static_cast<double>(r);
              // Odd rows are shaded; row 0, the heading, never is.
              if (r % 2 == 1) painter.fillRect(QRectF(area.left(), top, area.width(), rowHeight), QColor(0xf2, 0xf5, 0xf7));
              double left = area.left();
              // The loop stops at the shorter of the row and `widths`, so cells without a width
              // are not drawn.
              for (qsizetype c = 0; c < rows[r].size() && c < widths.size(); ++c) {
                const Qt::Alignment align = c < 2 ? Qt::AlignLeft : Qt::AlignRight;
                painter.drawText(QRectF(left + 3, top, widths[c] - 6, rowHeight), align | Qt::AlignVCenter, rows[r][c]);
                left += widths[c];
              }
            }
            // The rule under the heading row is drawn after all the rows, so no shading covers it.
            painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 0.5));
            painter.drawLine(QPointF(area.left(), area.top() + rowHeight), QPointF(area.right(), area.top() + rowHeight));
          }};
}

/// Charts side by side, `perRow` to a row of `height` points, as blocks of
/// one row each.
QList<Block> chartRows(int count, int perRow, double height, const std::function<void(QPainter&, const QRectF&, int)>& paint) {
  QList<Block> rows;
  // For example, two per row: (515 - 14) / 2 = 250.5 points each; four per row: (515 - 42) / 4 =
  // 118.25.
  const double width = (kContentWidth - kGap * (perRow - 1)) / perRow;
  // For example, 5 charts at 2 per row give rows [0,2), [2,4) and [4,5), and the last row leaves
  // its second slot empty. A count of 0 gives no blocks.
  for (int first = 0; first < count; first += perRow) {
    const int last = std::min(count, first + perRow);
    rows.append({height, [=](QPainter& painter, const QRectF& area) {
                   for (int i = first; i < last; ++i) {
                     // Charts draw in the painter's current font, so the 7-point size is set
                     // before each one.
                     painter.setFont(reportFont(7));
                     paint(painter, QRectF(area.left() + (i - first) * (width + kGap), area.top(), width, height), i);
                   }
                 }});
  }
  return rows;
}

QString optionalNumber(const std::optional<double>& value, int language) {
  // An empty optional prints as a dash instead of a number.
  return value ? reportNumber(*value, language, 2) : QStringLiteral("–");
}

/// Gathers the report's blocks. The blocks outlive the builder, so what
/// they draw is copied into them, never reached through it.
class ReportBuilder {
 public:
  // Holds only references. The builder must not outlive `scored` or `heading`, but the blocks it
  // returns may.
  ReportBuilder(const scoring::ScoredFiles& scored, const ReportHeading& heading, int language, QPaintDevice* device)
      : m_scored(scored), m_heading(heading), m_language(language), m_device(device) {}

  // The order of appends is the order of the blocks on the pages.
  QList<Block> blocks() const {
    QList<Block> blocks;
    blocks.append(textLines({text(ScoreText::ReportTitle)}, reportFont(18, true), m_device));
    blocks.append(textLines(summaryLines(), reportFont(9), m_device));
    blocks.append(spacer());
    blocks.append(figuresTable());
    blocks.append(spacer());
    const QList<scoring::ScoreHistogram> histograms =
        scoring::scoreHistograms(m_scored.results, m_scored.rules, m_scored.key);
    // Two histograms per 190-point row. The list is captured by value because the block outlives
    // this call.
    blocks.append(chartRows(static_cast<int>(histograms.size()), 2, 190, [histograms, language = m_language](QPainter& painter, const QRectF& area, int i) {
      paintScoreHistogram(painter, area, histograms[i], language);
    }));
    // One section per booklet, in the key's order.
    for (const scoring::BookletKey& booklet : m_scored.key.booklets) appendBooklet(booklet.booklet, blocks);
    return blocks;
  }

 private:
  QString text(ScoreText which) const { return scoreText(which, m_language); }

  // A blank block of kGap height; like any block, it can land at the top or bottom of a page.
  static Block spacer() { return {kGap, [](QPainter&, const QRectF&) {}}; }

  QString sectionName(const QString& section) const {
    // Only the section named "total" is translated; every other section name is printed as it
    // stands.
    return section == u"total" ? text(ScoreText::Total) : section;
  }

  QStringList summaryLines() const {
    const scoring::Results& results = m_scored.results;
    QStringList booklets;
    for (const scoring::BookletKey& booklet : m_scored.key.booklets) {
      int taken = 0;
      // Counts candidates whose booklet name matches exactly, giving entries such as "A (120)"; a
      // booklet with an empty name shows as a dash.
      for (const scoring::CandidateResult& candidate : results.candidates)
        if (candidate.booklet == booklet.booklet) ++taken;
      booklets.append(QStringLiteral("%1 (%2)").arg(booklet.booklet.isEmpty() ? QStringLiteral("–") : booklet.booklet)
                          .arg(taken));
    }
    // The same rule as scoreText: 1 means English, and any other index means Turkish.
    QLocale locale(m_language == 1 ? QLocale::English : QLocale::Turkish);
    return {
        QStringLiteral("%1: %2").arg(text(ScoreText::DataFile), m_heading.dataFile),
        QStringLiteral("%1: %2").arg(text(ScoreText::KeyFile), m_heading.keyFile),
        QStringLiteral("%1: %2").arg(text(ScoreText::LayoutFile), m_heading.layoutFile),
        locale.toString(m_heading.made, QLocale::LongFormat),
        QStringLiteral("%1: %2    %3: %4    %5: %6")
            .arg(text(ScoreText::Candidates))
            .arg(results.candidates.size())
            .arg(text(ScoreText::Questions))
            .arg(m_scored.rules.questionFields.size())
            .arg(text(ScoreText::Booklets), booklets.join(QStringLiteral(", "))),
        QStringLiteral("%1: %2    %3: %4")
            .arg(text(ScoreText::Points), reportNumber(m_scored.rules.pointsPerQuestion, m_language, 3),
                 text(ScoreText::WrongPenalty), reportNumber(m_scored.rules.wrongPenalty, m_language, 3)),
    };
  }

  Block figuresTable() const {
    QList<QStringList> rows = {{text(ScoreText::Booklet), text(ScoreText::Section), text(ScoreText::Candidates),
                                text(ScoreText::Mean), text(ScoreText::StandardDeviation), text(ScoreText::Reliability)}};
    for (const scoring::TestResult& test : m_scored.results.tests)
      rows.append({test.booklet, sectionName(test.section), QString::number(test.count),
                   optionalNumber(test.mean, m_language), optionalNumber(test.sd, m_language),
                   optionalNumber(test.kr20, m_language)});
    // The widths sum to 50 + 120 + 65 + 70 + 105 + 105 = 515, the full content width. Booklet and
    // section are left-aligned; the four figures are right-aligned.
    return table(rows, {50, 120, 65, 70, 105, 105}, m_device);
  }

  void appendBooklet(const QString& booklet, QList<Block>& blocks) const {
    QList<scoring::ItemResult> items;
    // Keeps the results' order for this booklet's questions, so the map and the choice charts list
    // them in the same order.
    for (const scoring::ItemResult& item : m_scored.results.items)
      if (item.booklet == booklet) items.append(item);
    blocks.append(spacer());
    // The difficulty-discrimination map takes a fixed 320-point block.
    blocks.append(Block{320, [items, booklet, language = m_language](QPainter& painter, const QRectF& area) {
                     painter.setFont(reportFont(8));
                     paintItemMap(painter, area, booklet, items, language);
                   }});
    QStringList flagged;
    for (const scoring::ItemResult& item : items)
      if (item.flagged)
        flagged.append(QStringLiteral("%1 (%2 %3): %4").arg(item.field, text(ScoreText::Key), item.key, flagReason(item, m_language)));
    // The list is never empty, so the heading always appears, followed either by the flagged
    // questions or by the "none flagged" line.
    if (flagged.isEmpty()) flagged.append(text(ScoreText::NoneFlagged));
    blocks.append(headedList(text(ScoreText::FlaggedQuestions), flagged, m_device));
    blocks.append(spacer());
    // The Choices text carries a %1, which is filled with the booklet name.
    blocks.append(textLines({text(ScoreText::Choices).arg(booklet)}, reportFont(10, true), m_device));
    blocks.append(chartRows(static_cast<int>(items.size()), 4, 82, [items, language = m_language](QPainter& painter, const QRectF& area, int i) {
      // The bottom 8 points of each 82-point slot are left blank to separate the rows of charts.
      paintChoiceBars(painter, area.adjusted(0, 0, 0, -8), items[i], language);
    }));
  }

  // Like m_heading, this must stay alive only while blocks() runs.
  const scoring::ScoredFiles& m_scored;
  const ReportHeading& m_heading;
  int m_language;
  /// What the page is drawn on, for the fonts' sizes.
  QPaintDevice* m_device;
};

/// The blocks' pages: each page's blocks with their tops.
QList<QList<std::pair<const Block*, double>>> paginate(const QList<Block>& blocks) {
  // Starts with one page, so even an empty block list gives a page with its foot line.
  QList<QList<std::pair<const Block*, double>>> pages(1);
  double top = kMargin;
  for (const Block& block : blocks) {
    // For example, a top of 700 and a block of 100 give 800 > 782, so the block starts a new page.
    // A block on an empty page is placed regardless of its height.
    if (top + block.height > kContentBottom && !pages.last().isEmpty()) {
      pages.emplaceBack();
      top = kMargin;
    }
    // Points into `blocks`, so `blocks` must stay alive and unchanged while the pages are in use.
    pages.last().append({&block, top});
    top += block.height;
  }
  return pages;
}

}  // namespace

QString writeScoreReport(const scoring::ScoredFiles& scored, const ReportHeading& heading, int languageIndex,
                         const QString& path) {
  // QSaveFile writes to a temporary file and replaces `path` only on commit(); any return before
  // that leaves the old file untouched.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
  {
    // This inner scope ends the painter and the writer before commit(), so the PDF is complete
    // when the file is replaced.
    QPdfWriter writer(&file);
    // At 72 dpi one device unit is one point, which matches the layout constants.
    writer.setResolution(72);
    writer.setCreator(QStringLiteral("Korvel"));
    writer.setTitle(scoreText(ScoreText::ReportTitle, languageIndex));
    // No page margins are set, because the layout constants already place everything inside
    // kMargin.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    // Blocks are measured against the writer, so their heights match the fonts as they will
    // actually be drawn.
    const QList<Block> blocks = ReportBuilder(scored, heading, languageIndex, &writer).blocks();
    const auto pages = paginate(blocks);
    QPainter painter;
    if (!painter.begin(&writer)) return QStringLiteral("cannot start the PDF %1").arg(path);
    const QFont foot = reportFont(7.5);
    for (qsizetype p = 0; p < pages.size(); ++p) {
      // The first page exists once painting begins; each later page is opened before its blocks
      // are drawn.
      if (p > 0) writer.newPage();
      for (const auto& [block, top] : pages[p]) {
        // Save and restore around each block keep a block's pen, font or brush from carrying over
        // into the next one.
        painter.save();
        block->paint(painter, QRectF(kMargin, top, kContentWidth, block->height));
        painter.restore();
      }
      painter.setFont(foot);
      painter.setPen(QColor(0x60, 0x60, 0x60));
      // The foot shares one band: the data file's name on the left, the page number on the right.
      painter.drawText(QRectF(kMargin, kPageHeight - kMargin - kFootHeight / 2, kContentWidth, kFootHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, QFileInfo(heading.dataFile).fileName());
      painter.drawText(QRectF(kMargin, kPageHeight - kMargin - kFootHeight / 2, kContentWidth, kFootHeight),
                       Qt::AlignRight | Qt::AlignVCenter,
                       scoreText(ScoreText::Page, languageIndex).arg(p + 1).arg(pages.size()));
    }
    // A failed end() returns before commit(), so nothing is written to `path`.
    if (!painter.end()) return QStringLiteral("cannot finish the PDF %1").arg(path);
  }
  if (!file.commit()) return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
  // An empty string means the report was written.
  return {};
}

}  // namespace score_report
