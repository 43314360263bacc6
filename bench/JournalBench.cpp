// The cost of the run journal: a whole reading of a generated 10,000-sheet
// deck of the sample exam through the reading run (simulated reader, no
// questions, every record flushed), once without a journal and once with
// one. Prints sheets per second for both, the journal's overhead, and the
// processor time per sheet. Best run on an idle machine.
// `journal_bench full` measures the journal with synchronous=FULL instead
// of NORMAL.

#include "GeneratedExamDeck.h"
#include "app/AppSettings.h"
#include "app/ScriptedOperator.h"
#include "app/SettingsFile.h"
#include "app/SettingsPanel.h"
#include "device/ReaderConnection.h"
#include "journal/JournalSchema.h"
#include "journal/RunJournal.h"
#include "layout/LayoutParser.h"
#include "reading/ReadingRun.h"
#include "reading/RunViews.h"
#include "sim/SimulatedReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstring>

namespace {

constexpr int kSheets = 10000;

struct Timing {
  double sheetsPerSecond = 0;
  /// Processor time of the whole program per sheet, the system's included:
  /// unlike the wall clock, other programs on the machine hardly change it.
  double cpuMicrosecondsPerSheet = 0;
  bool complete = false;
};

Timing timedRun(const QString& layoutPath, Deck deck, RunJournal* journal, const QString& folder) {
  AppSettings settings;
  SettingsPanel panel;
  readBothSidesOf(kSheets, settings, panel);

  SimulatedReader reader(std::move(deck));
  ScriptedOperator person({});
  ReaderState readerState;
  RunViews views;
  RunCounters counters;
  std::atomic<bool> stop{false};
  RunEnvironment environment{reader,   person, settings, panel,   readerState, views,
                             counters, folder, stop,     nullptr, journal};
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  ReadingRun(environment).Reader(layoutPath, folder + QStringLiteral("/exam.dat"));
  if (journal)
    journal->endRun(QStringLiteral("SheetLimit"), readerState.MachineName, readerState.BackSensorFitted);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  return {counters.RunSheetCount / seconds, 1e6 * cpuSeconds / counters.RunSheetCount,
          counters.RunSavedCount == kSheets};
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const bool full = argc > 1 && std::strcmp(argv[1], "full") == 0;
  const QString layoutPath = QStringLiteral(KORVEL_SAMPLES "/exam.omrf");
  const LayoutTable layout = ParseLayoutFile(layoutPath);
  std::optional<Deck> deck = generatedExamDeck(layout, kSheets);
  if (!deck) return 1;

  // Three rounds of each, taken in turns; the best of each counts, as the
  // least disturbed by whatever else the machine does.
  Timing plain;
  Timing journalled;
  qint64 journalBytes = 0;
  bool complete = true;
  for (int round = 0; round < 3; ++round) {
    QTemporaryDir without;
    const Timing bare = timedRun(layoutPath, *deck, nullptr, without.path());

    QTemporaryDir with;
    const QString journalPath = journal_schema::pathFor(with.filePath("exam.dat"));
    RunJournal journal;
    QFile layoutFile(layoutPath);
    layoutFile.open(QIODevice::ReadOnly);
    if (!journal.open(journalPath) ||
        !journal.beginRun({QDateTime::currentDateTimeUtc(), QStringLiteral("bench"), QStringLiteral("simulated"),
                           with.filePath("exam.dat"), layoutPath, layoutFile.readAll(), {}})) {
      std::fprintf(stderr, "%s\n", qPrintable(journal.failure()));
      return 1;
    }
    if (full) journal.setSynchronousFull();
    const Timing kept = timedRun(layoutPath, *deck, &journal, with.path());
    if (!journal.failure().isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(journal.failure()));
    complete = complete && bare.complete && kept.complete && journal.failure().isEmpty();
    if (bare.sheetsPerSecond > plain.sheetsPerSecond) plain = bare;
    if (kept.sheetsPerSecond > journalled.sheetsPerSecond) journalled = kept;
    journalBytes = QFile(journalPath).size() + QFile(journalPath + "-wal").size();
  }

  std::printf("sheets per second without the journal: %.0f\n", plain.sheetsPerSecond);
  std::printf("sheets per second with the journal (synchronous=%s): %.0f\n", full ? "FULL" : "NORMAL",
              journalled.sheetsPerSecond);
  std::printf("overhead: %.1f%%\n", 100.0 * (plain.sheetsPerSecond / journalled.sheetsPerSecond - 1.0));
  std::printf("processor time per sheet, all threads: %.1f us without, %.1f us with the journal\n",
              plain.cpuMicrosecondsPerSheet, journalled.cpuMicrosecondsPerSheet);
  std::printf("journal: %lld bytes\n", static_cast<long long>(journalBytes));
  return complete ? 0 : 1;
}
