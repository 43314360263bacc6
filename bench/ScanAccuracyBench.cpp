// How exactly scanned sheets read: sheets of the sample exam with random
// answers, printed, filled, scanned under one condition after another,
// then analysed and decoded as the images reader and the run do. Each
// field is compared with what a mark reader gives for the same marks (the
// sheet's marks decoded as they are). Prints per condition the share of
// fields read alike, and the fields read as another definite value (a
// letter for a letter), which the run's checks could not catch: a doubtful
// mark must come out blank or double instead.
//
//   scan_accuracy_bench [SHEETS [WORD]]   (default 500 per condition; with
//                                          WORD, only the conditions whose
//                                          name holds it)

#include "forms/FormPage.h"
#include "layout/LayoutParser.h"
#include "reading/SheetDecoder.h"
#include "scan/FilledSheet.h"
#include "scan/PageAnalyser.h"
#include "scan/SimulatedScanner.h"
#include "sim/DeckGenerator.h"

#include <QGuiApplication>
#include <QImage>
#include <QTransform>

#include <opencv2/core.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

struct Condition {
  const char* name;
  int dpi = 200;
  /// The whole page scaled by this before the scanner's own harm, as a
  /// copier or a scanner's wrong resolution leaves it.
  double scale = 1.0;
  SimulatedScanner::Options scanner = {};
  bool turned = false;       // every sheet half round
  bool quarterTurn = false;  // every page a quarter round
  int markDarkness = 0;      // 0: as generated; else every value mark at this darkness
  int rubbedOut = 0;         // 0: none; else a rubbed-out mark of this darkness beside every value mark
};

QList<DeckSheet::Mark> conditioned(const QList<DeckSheet::Mark>& marks, const Condition& c) {
  QList<DeckSheet::Mark> result;
  for (DeckSheet::Mark mark : marks) {
    if (c.markDarkness > 0) mark.darkness = static_cast<std::uint8_t>(c.markDarkness);
    result.append(mark);
  }
  if (c.rubbedOut > 0) {
    for (const DeckSheet::Mark& mark : marks) {
      DeckSheet::Mark beside = mark;
      beside.column = static_cast<std::int16_t>(mark.column < 48 ? mark.column + 1 : mark.column - 1);
      beside.darkness = static_cast<std::uint8_t>(c.rubbedOut);
      const bool taken = std::any_of(result.begin(), result.end(), [&](const DeckSheet::Mark& m) {
        return m.line == beside.line && m.column == beside.column;
      });
      if (!taken) result.append(beside);
    }
  }
  std::sort(result.begin(), result.end(), [](const DeckSheet::Mark& a, const DeckSheet::Mark& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  return result;
}

QStringList decoded(const SheetDecoder& decoder, const LayoutTable& layout, const omr::MarkBuffer& front,
                    const omr::MarkBuffer& back) {
  RunFieldTable values = RunFieldTable::forLayout(layout);
  QString text6;
  decoder.decode(front, BackSide::read(back), values, text6, nullptr);
  QStringList result;
  for (const RunFieldTable::Entry& entry : values.entries) result.append(entry.FieldValue);
  return result;
}

omr::MarkBuffer bufferOf(const QList<DeckSheet::Mark>& marks, int lines) {
  DeckSheet sheet;
  sheet.front = marks;
  return sheet.markBuffer(DeckSheet::kFront, lines);
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  cv::setNumThreads(1);
  const int sheets = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
  const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  const LayoutTable layout = ParseLayoutFile(QStringLiteral(KORVEL_SAMPLES "/exam.omrf"));
  const SheetDecoder decoder(layout, DecodingSettings{});
  const QString blank = layout.BlankText;
  const QString multiMark = layout.MultiMarkText;
  const int threshold = 8;
  const FormPage frontPage(layout, QStringLiteral("exam.omrf"), sheet_geometry::Paper::A4,
                           FormPage::Side::kFront);
  const FormPage backPage(layout, QStringLiteral("exam.omrf"), sheet_geometry::Paper::A4,
                          FormPage::Side::kBack);
  const PageAnalyser analyser;

  std::vector<Condition> conditions = {
      {.name = "clean, 200 dpi"},
      {.name = "clean, 300 dpi", .dpi = 300},
      {.name = "rotated +3 degrees", .scanner = {.rotateDegrees = 3}},
      {.name = "rotated -3 degrees", .scanner = {.rotateDegrees = -3}},
      {.name = "stretched 3% unevenly", .scanner = {.stretchPercent = 3}},
      {.name = "scaled +3%, stretched 3% unevenly", .scale = 1.03, .scanner = {.stretchPercent = 3}},
      {.name = "scaled -3%, stretched 3% unevenly", .scale = 0.97, .scanner = {.stretchPercent = 3}},
      {.name = "turned 180 degrees", .turned = true},
      {.name = "turned 90 degrees", .quarterTurn = true},
      {.name = "noise 12 and blur 1.5", .scanner = {.noiseSigma = 12, .blurRadius = 1.5}},
      {.name = "JPEG quality 60", .scanner = {.jpegQuality = 60}},
      {.name = "faint marks (threshold + 1)", .markDarkness = threshold + 1},
      {.name = "rubbed-out marks (threshold - 1)", .rubbedOut = threshold - 1},
  };
  std::printf("%d sheets of the sample exam per condition, %lld fields each\n", sheets,
              static_cast<long long>(layout.fields.size()));
  for (const Condition& c : conditions) {
    if (!only.isEmpty() && !QString::fromUtf8(c.name).contains(only)) continue;
    DeckGenerator generator(layout, {});
    const SimulatedScanner scanner(c.scanner);
    long long fields = 0;
    long long alike = 0;
    long long wrongValues = 0;
    int unread = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < sheets; ++s) {
      const std::optional<DeckSheet> sheet = generator.sheet(generator.randomValues(), nullptr);
      if (!sheet) return 1;
      const QList<DeckSheet::Mark> front = conditioned(sheet->front, c);
      const QList<DeckSheet::Mark> back = conditioned(sheet->back, c);
      const QStringList expected = decoded(decoder, layout, bufferOf(front, layout.LayoutLineCount),
                                           bufferOf(back, layout.LayoutLineCount));
      omr::MarkBuffer sides[2] = {};
      bool read = true;
      for (int side = 0; side < 2; ++side) {
        QImage filled = FilledSheet::draw(side == 0 ? frontPage : backPage, side == 0 ? front : back, c.dpi);
        if (c.scale != 1.0)
          filled = filled.scaled(filled.size() * c.scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QImage scanned = QImage::fromData(scanner.scan(filled, 2 * s + side + 1, c.turned));
        if (c.quarterTurn) scanned = scanned.transformed(QTransform().rotate(90));
        const PageAnalysis page = analyser.analyse(scanned);
        if (!page.ok() || page.lineCount != layout.LayoutLineCount || page.back != (side == 1)) read = false;
        sides[side] = page.marks;
      }
      if (!read) ++unread;
      const QStringList got = decoded(decoder, layout, sides[0], sides[1]);
      for (qsizetype f = 0; f < expected.size(); ++f) {
        ++fields;
        if (got[f] == expected[f]) {
          ++alike;
        } else if (!got[f].contains(blank) && !got[f].contains(multiMark)) {
          ++wrongValues;
        }
      }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-36s %8.4f%% alike, %lld confidently wrong, %d sheets unread (%.0f s)\n", c.name,
                100.0 * static_cast<double>(alike) / static_cast<double>(fields), wrongValues, unread,
                seconds);
    std::fflush(stdout);
  }
  return 0;
}
