/*
 * Runs one scoring from file paths. It reads the layout, starts from the layout's default rules,
 * and lays an optional scoring file and a command-line penalty over them. It then builds the
 * answer key from the key file's records, and finally reads the data records and scores them. Each
 * step uses what the earlier ones produced, so the order is fixed. Any failure returns nothing at
 * once; the messages built here name the file, while the reading calls receive problem directly.
 */
#include "scoring/ScoringJob.h"

#include "scoring/DataRecords.h"
#include "scoring/Scoring.h"

#include "common/FileRead.h"
#include "layout/LayoutParser.h"

namespace scoring {

// problem is written through without a null check, so callers must pass one.
std::optional<ScoredFiles> scoreFiles(const ScoringInputs& inputs, QString* problem) {
  ScoredFiles scored;
  const std::optional<QByteArray> layoutBytes = readWholeFile(inputs.layoutPath, problem);
  if (!layoutBytes) return std::nullopt;
  // A layout that yields no fields is refused here, before any rules are built on it.
  scored.layout = ParseLayoutBytes(*layoutBytes);
  if (scored.layout.fields.isEmpty()) {
    *problem = QStringLiteral("%1 has no fields").arg(inputs.layoutPath);
    return std::nullopt;
  }

  scored.rules = defaultRules(scored.layout);
  if (!inputs.rulesPath.isEmpty()) {
    const std::optional<QByteArray> rulesBytes = readWholeFile(inputs.rulesPath, problem);
    if (!rulesBytes) return std::nullopt;
    QString reason;
    // The defaults are passed as the base, so members the scoring file leaves out keep the values
    // the layout implies.
    const std::optional<Rules> parsed = parseRules(*rulesBytes, scored.layout, scored.rules, &reason);
    if (!parsed) {
      *problem = QStringLiteral("%1: %2").arg(inputs.rulesPath, reason);
      return std::nullopt;
    }
    scored.rules = *parsed;
  }
  // Only the default rules can arrive here with no questions, because parseRules refuses an empty
  // question list.
  if (scored.rules.questionFields.isEmpty()) {
    *problem =
        QStringLiteral("%1 has no question fields; name them in a scoring file (--rules)").arg(inputs.layoutPath);
    return std::nullopt;
  }
  // The command-line penalty overrides the scoring file's wrong_penalty and is held to the same 0
  // to kLargestPoints range. Because the test is negated, NaN is refused as well.
  if (inputs.wrongPenalty) {
    if (!(*inputs.wrongPenalty >= 0 && *inputs.wrongPenalty <= kLargestPoints)) {
      *problem = QStringLiteral("the wrong-answer penalty must be a number from 0 to %1").arg(kLargestPoints, 0, 'f', 0);
      return std::nullopt;
    }
    scored.rules.wrongPenalty = *inputs.wrongPenalty;
  }

  const std::optional<QByteArray> keyBytes = readWholeFile(inputs.keyPath, problem);
  if (!keyBytes) return std::nullopt;
  const auto keySheets = readAnswerSheets(*keyBytes, scored.layout, scored.rules,
                                          QStringLiteral("key file %1").arg(inputs.keyPath), problem);
  if (!keySheets) return std::nullopt;
  // reason is reused by the score step below; every failed step returns before it can be reused.
  QString reason;
  std::optional<AnswerKey> key = buildAnswerKey(*keySheets, scored.rules, scored.layout, &reason);
  if (!key) {
    *problem = QStringLiteral("%1: %2").arg(inputs.keyPath, reason);
    return std::nullopt;
  }
  scored.key = std::move(*key);

  const std::optional<QByteArray> dataBytes = readWholeFile(inputs.dataPath, problem);
  if (!dataBytes) return std::nullopt;
  const auto sheets = readAnswerSheets(*dataBytes, scored.layout, scored.rules,
                                       QStringLiteral("data file %1").arg(inputs.dataPath), problem);
  if (!sheets) return std::nullopt;
  std::optional<Results> results = score(*sheets, scored.key, scored.rules, scored.layout, &reason);
  if (!results) {
    *problem = QStringLiteral("%1: %2").arg(inputs.dataPath, reason);
    return std::nullopt;
  }
  scored.results = std::move(*results);
  return scored;
}

}  // namespace scoring
