/*
 * Builds one JSON object from Results. Candidates carry their total counts at top level and their
 * sections by name. Items carry their choice counts keyed by character. Missing optional
 * statistics become JSON null.
 */
#include "scoring/ResultsJson.h"

#include <QJsonArray>
#include <QJsonValue>

namespace scoring {

namespace {

QJsonValue optionalNumber(const std::optional<double>& value) {
  // An unset optional becomes JSON null rather than 0, so "not computed" stays apart from a real
  // zero.
  return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonObject countsJson(const Counts& counts) {
  return {
      {QStringLiteral("right"), counts.right},   {QStringLiteral("wrong"), counts.wrong},
      {QStringLiteral("blank"), counts.blank},   {QStringLiteral("double"), counts.doubled},
      {QStringLiteral("net"), counts.net},       {QStringLiteral("score"), counts.score},
  };
}

}  // namespace

QJsonObject resultsJson(const Results& results) {
  QJsonArray candidates;
  for (const CandidateResult& candidate : results.candidates) {
    // The total's counts sit directly on the candidate object next to record, id and booklet.
    QJsonObject object = countsJson(candidate.total);
    object.insert(QStringLiteral("record"), candidate.record);
    object.insert(QStringLiteral("id"), candidate.id);
    object.insert(QStringLiteral("booklet"), candidate.booklet);
    QJsonObject sections;
    // The loop stops at the shorter of the two lists. A later section of the same name replaces an
    // earlier one.
    for (qsizetype s = 0; s < candidate.sections.size() && s < results.sectionNames.size(); ++s)
      sections.insert(results.sectionNames[s], countsJson(candidate.sections[s]));
    object.insert(QStringLiteral("sections"), sections);
    candidates.append(object);
  }

  QJsonArray items;
  for (const ItemResult& item : results.items) {
    QJsonObject choices;
    // The choices become an object keyed by the one-character string, so a character listed twice
    // keeps only its last count.
    for (const auto& [choice, count] : item.choices) choices.insert(QString(choice), count);
    items.append(QJsonObject{
        {QStringLiteral("booklet"), item.booklet},
        {QStringLiteral("field"), item.field},
        {QStringLiteral("key"), item.key},
        {QStringLiteral("difficulty"), optionalNumber(item.difficulty)},
        {QStringLiteral("discrimination"), optionalNumber(item.discrimination)},
        {QStringLiteral("choices"), choices},
        {QStringLiteral("blank"), item.blank},
        {QStringLiteral("double"), item.doubled},
        {QStringLiteral("flagged"), item.flagged},
    });
  }

  QJsonArray tests;
  for (const TestResult& test : results.tests) {
    tests.append(QJsonObject{
        {QStringLiteral("booklet"), test.booklet},
        {QStringLiteral("section"), test.section},
        {QStringLiteral("count"), test.count},
        {QStringLiteral("mean"), optionalNumber(test.mean)},
        {QStringLiteral("sd"), optionalNumber(test.sd)},
        {QStringLiteral("kr20"), optionalNumber(test.kr20)},
    });
  }
  return {
      {QStringLiteral("candidates"), candidates},
      {QStringLiteral("items"), items},
      {QStringLiteral("tests"), tests},
  };
}

}  // namespace scoring
