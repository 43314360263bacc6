// score_bench: 100,000 records of the sample exam (100 questions, four
// booklet types) read from data-file bytes, scored and analysed item by
// item on one thread. Prints the time of each step and the whole; the goal
// is under a second.

#include "layout/LayoutParser.h"
#include "scoring/AnswerKey.h"
#include "scoring/DataRecords.h"
#include "scoring/Scoring.h"
#include "scoring/ScoringRules.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

#include <chrono>
#include <ctime>
#include <cstdio>

namespace {

constexpr int kRecords = 100'000;
// Booklets are lettered 'A' + index; keys holds 100 answers per booklet, 400 bytes in all.
constexpr int kBooklets = 4;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// OGRNO (10) ADSOYAD (20) KITAPCIK (1) S001..S100, CR LF: the exam's records.
QByteArray makeRecords(int count, QRandomGenerator& random, const QByteArray& keys) {
  QByteArray bytes;
  // Each record is 10 + 20 + 1 + 100 + 2 = 133 bytes, so reserving up front avoids regrowing the
  // array.
  bytes.reserve(static_cast<qsizetype>(count) * 133);
  const char choices[] = "ABCDE";
  for (int r = 0; r < count; ++r) {
    const int booklet = random.bounded(kBooklets);
    // rightJustified pads with leading zeros but never cuts, so numbers that are already ten
    // digits stay as they are.
    bytes += QByteArray::number(2023000000 + r).rightJustified(10, '0');
    bytes += "AD SOYAD            ";
    bytes += static_cast<char>('A' + booklet);
    // Each record gets an ability from 0 to 99, which sets its share of key answers.
    const int ability = random.bounded(100);
    for (int q = 0; q < 100; ++q) {
      // roll is 0..99: 0–2 gives a space, 3 gives '*', and the next ability*9/10 values copy the
      // key. With ability 50, rolls 4–48 (45%) copy the key. Any other roll picks one of five
      // letters at random, which can still match the key.
      const int roll = random.bounded(100);
      if (roll < 3) bytes += ' ';
      else if (roll < 4) bytes += '*';
      else if (roll < 4 + ability * 9 / 10) bytes += keys[booklet * 100 + q];
      else bytes += choices[random.bounded(5)];
    }
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace

int main() {
  const LayoutTable layout = ParseLayoutFile(QStringLiteral(KORVEL_SAMPLES "/exam.omrf"));
  scoring::Rules rules = scoring::defaultRules(layout);
  rules.wrongPenalty = 0.25;
  // A fixed seed makes every run produce the same keys and records.
  QRandomGenerator random(7);
  QByteArray keys;
  for (int i = 0; i < kBooklets * 100; ++i) keys += static_cast<char>('A' + random.bounded(5));
  QByteArray keyBytes;
  // One key record per booklet in the same record layout: a zero number, a fixed name padded to 20
  // characters, the booklet letter, then its 100 answers.
  for (int b = 0; b < kBooklets; ++b)
    keyBytes += "0000000000ANAHTAR             " + QByteArray(1, static_cast<char>('A' + b)) + keys.mid(b * 100, 100) + "\r\n";
  // The records draw from the same generator after the keys, so changing the key generation
  // changes the data too.
  const QByteArray data = makeRecords(kRecords, random, keys);

  QString error;
  const auto keySheets = scoring::readAnswerSheets(keyBytes, layout, rules, QStringLiteral("key"), &error);
  // The key is built only if reading the key records succeeded; either step can set error, and
  // that message is printed.
  const auto key = keySheets ? scoring::buildAnswerKey(*keySheets, rules, layout, &error) : std::nullopt;
  if (!key) {
    std::fprintf(stderr, "score_bench: %s\n", qPrintable(error));
    return 1;
  }

  double best = 1e300;
  for (int round = 0; round < 3; ++round) {
    const Clock::time_point start = Clock::now();
    const std::clock_t processorStart = std::clock();
    // The data is read again each round, so reading is timed every time.
    const auto sheets = scoring::readAnswerSheets(data, layout, rules, QStringLiteral("data"), &error);
    const double readMs = millisecondsSince(start);
    const Clock::time_point scoring = Clock::now();
    const auto results = sheets ? scoring::score(*sheets, *key, rules, layout, &error) : std::nullopt;
    const double scoreMs = millisecondsSince(scoring);
    const double totalMs = millisecondsSince(start);
    // std::clock counts processor time used by the whole process, so time the machine spends on
    // other work is left out.
    const double processorMs = 1000.0 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
    if (!results) {
      std::fprintf(stderr, "score_bench: %s\n", qPrintable(error));
      return 1;
    }
    std::printf("round %d: %d records x 100 questions: read %.1f ms, score and item analysis %.1f ms, total %.1f ms "
                "(processor %.1f ms; %lld items, %lld tests)\n",
                round + 1, kRecords, readMs, scoreMs, totalMs, processorMs, static_cast<long long>(results->items.size()),
                static_cast<long long>(results->tests.size()));
    // Only the lowest processor time of the three rounds is reported as the best.
    best = std::min(best, processorMs);
  }
  // Processor time, not wall time: the machine may be busy with other work.
  std::printf("best: %.1f ms of processor time for %d records (goal: under 1000 ms on one core)\n", best, kRecords);
  return 0;
}
