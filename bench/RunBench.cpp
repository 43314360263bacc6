// A whole reading of a generated 10,000-sheet deck of the sample exam
// through the reading run: simulated reader, no questions, every record
// flushed to the data file. Prints sheets per second, the time per sheet
// spent outside decoding, and the peak memory of the process.

#include "GeneratedExamDeck.h"
#include "app/AppSettings.h"
#include "app/ScriptedOperator.h"
#include "app/SettingsFile.h"
#include "app/SettingsPanel.h"
#include "device/ReaderConnection.h"
#include "layout/LayoutParser.h"
#include "reading/ReadingRun.h"
#include "reading/RunFieldTable.h"
#include "reading/RunOptions.h"
#include "reading/RunViews.h"
#include "reading/SheetDecoder.h"
#include "sim/SimulatedReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace {

// Both the size of the generated deck and the sheet limit given to the settings; the time per
// sheet divides by it, and the program succeeds only if exactly this many sheets are saved.
constexpr int kSheets = 10000;

// Wall time on the steady clock, in seconds, so changes to the system clock do not disturb the
// measurement.
double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QString layoutPath = QStringLiteral(KORVEL_SAMPLES "/exam.omrf");
  const LayoutTable layout = ParseLayoutFile(layoutPath);

  // generatedExamDeck has already printed why the deck could not be made.
  std::optional<Deck> deck = generatedExamDeck(layout, kSheets);
  if (!deck) return 1;

  QTemporaryDir folder;
  AppSettings settings;
  SettingsPanel panel;
  // Both the separate decoding pass and the run take their decoding settings from these, so the
  // two timings are comparable.
  readBothSidesOf(kSheets, settings, panel);

  // Decoding alone, over the same sheets, to tell it apart from the rest.
  const DecodingSettings decodingSettings = RunOptions::from(settings, panel).decoding;
  const SheetDecoder decoder(layout, decodingSettings);
  RunFieldTable values = RunFieldTable::forLayout(layout);
  // All mark buffers are built before the clock starts, so only decoding is timed. Each pair is a
  // front and back buffer.
  std::vector<std::pair<omr::MarkBuffer, omr::MarkBuffer>> sides;
  sides.reserve(deck->sheets.size());
  for (const DeckSheet& sheet : deck->sheets)
    sides.emplace_back(sheet.markBuffer(DeckSheet::kFront, layout.LayoutLineCount),
                       sheet.markBuffer(DeckSheet::kBack, 154));
  // values and text6 are reused for every sheet; text6 is emptied first so no sheet's text runs on
  // from the last.
  QString text6;
  const auto decodeStart = std::chrono::steady_clock::now();
  for (const auto& [front, back] : sides) {
    text6.clear();
    decoder.decode(front, BackSide::read(back), values, text6, nullptr);
  }
  const double decodeSeconds = secondsSince(decodeStart);

  // The deck is moved into the reader, so deck must not be read after this line.
  SimulatedReader reader(std::move(*deck));
  ScriptedOperator person({});
  ReaderState readerState;
  RunViews views;
  RunCounters counters;
  std::atomic<bool> stop{false};
  // Members not named here are left at their defaults, so no journal is kept, unlike the
  // journalled run in JournalBench.
  RunEnvironment environment{reader, person,   settings,      panel, readerState,
                             views,  counters, folder.path(), stop};
  const auto runStart = std::chrono::steady_clock::now();
  const RunResult result = ReadingRun(environment).Reader(layoutPath, folder.filePath("exam.dat"));
  const double runSeconds = secondsSince(runStart);

  rusage usage{};
  // On Linux ru_maxrss is in kibibytes, hence the division by 1024 below to get MiB.
  getrusage(RUSAGE_SELF, &usage);
  std::printf("sheets read: %d (saved %d, dropped %d), run ended: %d\n", counters.RunSheetCount,
              counters.RunSavedCount, counters.RunDroppedCount, static_cast<int>(result.end));
  std::printf("data file: %lld bytes\n", static_cast<long long>(QFile(folder.filePath("exam.dat")).size()));
  std::printf("sheets per second: %.0f\n", counters.RunSheetCount / runSeconds);
  // The decode-only time is subtracted from the run time. For example, a 2.0 s run with 0.5 s of
  // decoding over 10,000 sheets gives 200 us per sheet, of which 150 us is outside decoding.
  std::printf("time per sheet: %.1f us, of which outside decoding: %.1f us\n", 1e6 * runSeconds / kSheets,
              1e6 * (runSeconds - decodeSeconds) / kSheets);
  std::printf("peak memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return counters.RunSavedCount == kSheets ? 0 : 1;
}
