// The cost of the run journal: a whole reading of a generated 10,000-sheet
// deck of the sample exam through the reading run (simulated reader, no
// questions, every record flushed), once without a journal and once with
// one. Prints sheets per second for both and the journal's overhead.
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
#include <cstring>

namespace {

constexpr int kSheets = 10000;

struct Timing {
  double sheetsPerSecond = 0;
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
  ReadingRun(environment).Reader(layoutPath, folder + QStringLiteral("/exam.dat"));
  if (journal)
    journal->endRun(QStringLiteral("SheetLimit"), readerState.MachineName, readerState.BackSensorFitted);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {counters.RunSheetCount / seconds, counters.RunSavedCount == kSheets};
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const bool full = argc > 1 && std::strcmp(argv[1], "full") == 0;
  const QString layoutPath = QStringLiteral(KORVEL_SAMPLES "/exam.omrf");
  const LayoutTable layout = ParseLayoutFile(layoutPath);
  std::optional<Deck> deck = generatedExamDeck(layout, kSheets);
  if (!deck) return 1;

  QTemporaryDir without;
  QTemporaryDir with;
  const Timing plain = timedRun(layoutPath, *deck, nullptr, without.path());

  RunJournal journal;
  QFile layoutFile(layoutPath);
  layoutFile.open(QIODevice::ReadOnly);
  if (!journal.open(journal_schema::pathFor(with.filePath("exam.dat"))) ||
      !journal.beginRun({QDateTime::currentDateTimeUtc(),
                         QStringLiteral("bench"),
                         QStringLiteral("simulated"),
                         with.filePath("exam.dat"),
                         layoutPath,
                         layoutFile.readAll(),
                         {}})) {
    std::fprintf(stderr, "%s\n", qPrintable(journal.failure()));
    return 1;
  }
  if (full) journal.setSynchronousFull();
  const Timing journalled = timedRun(layoutPath, std::move(*deck), &journal, with.path());
  if (!journal.failure().isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(journal.failure()));

  std::printf("sheets per second without the journal: %.0f\n", plain.sheetsPerSecond);
  std::printf("sheets per second with the journal (synchronous=%s): %.0f\n", full ? "FULL" : "NORMAL",
              journalled.sheetsPerSecond);
  std::printf("overhead: %.1f%%\n", 100.0 * (plain.sheetsPerSecond / journalled.sheetsPerSecond - 1.0));
  std::printf(
      "journal: %lld bytes\n",
      static_cast<long long>(QFile(journal_schema::pathFor(with.filePath("exam.dat"))).size() +
                             QFile(journal_schema::pathFor(with.filePath("exam.dat")) + "-wal").size()));
  return plain.complete && journalled.complete && journal.failure().isEmpty() ? 0 : 1;
}
