// Feeds arbitrary scoring files, key files and data files through scoring:
// the input is the scoring file, a NUL, the key file, a NUL, the data file,
// read against the scoring tests' small exam layout. Whatever they hold,
// scoring either refuses them with a reason or gives results of the right
// shape, and the report's histograms count every candidate.
#include "SmallLayout.h"

#include "layout/LayoutParser.h"
#include "scoring/AnswerKey.h"
#include "scoring/DataRecords.h"
#include "scoring/ResultsCsv.h"
#include "scoring/ResultsJson.h"
#include "scoring/ScoreHistogram.h"
#include "scoring/Scoring.h"
#include "scoring/ScoringRules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const LayoutTable layout = ParseLayoutBytes(QByteArray(scoring_test::kSmallLayout));
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QList<QByteArray> parts = bytes.split('\0');
  if (parts.size() < 3) return 0;

  QString error;
  scoring::Rules rules = scoring::defaultRules(layout);
  if (!parts[0].isEmpty()) {
    const auto parsed = scoring::parseRules(parts[0], layout, rules, &error);
    if (!parsed) {
      require(!error.isEmpty());
      return 0;
    }
    rules = *parsed;
  }
  for (const scoring::Section& section : rules.sections)
    for (const int q : section.questions) require(q >= 0 && q < rules.questionFields.size());

  const auto keySheets = scoring::readAnswerSheets(parts[1], layout, rules, QStringLiteral("key"), &error);
  if (!keySheets) return 0;
  const auto key = scoring::buildAnswerKey(*keySheets, rules, layout, &error);
  if (!key) return 0;
  const auto sheets = scoring::readAnswerSheets(parts[2], layout, rules, QStringLiteral("data"), &error);
  if (!sheets) return 0;
  const auto results = scoring::score(*sheets, *key, rules, layout, &error);
  if (!results) return 0;

  require(results->candidates.size() == sheets->size());
  require(results->items.size() == key->booklets.size() * rules.questionFields.size());
  require(results->tests.size() == key->booklets.size() * (rules.sections.size() + 1));
  for (const scoring::ItemResult& item : results->items) {
    if (item.difficulty) require(*item.difficulty >= 0 && *item.difficulty <= 1);
    if (item.discrimination) require(*item.discrimination >= -1.000001 && *item.discrimination <= 1.000001);
  }
  require(scoring::resultsCsv(*results).startsWith("\xEF\xBB\xBF"));
  scoring::resultsJson(*results);
  // The report's histograms hold every candidate, in a bounded number of bins.
  for (const scoring::ScoreHistogram& histogram : scoring::scoreHistograms(*results, rules, *key)) {
    require(!histogram.counts.isEmpty() && histogram.counts.size() <= 21 && histogram.binWidth > 0);
    qsizetype counted = 0;
    for (const int count : histogram.counts) counted += count;
    require(counted == results->candidates.size());
  }
  return 0;
}
