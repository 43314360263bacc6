#pragma once

#include <QChar>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace scoring {

/// A candidate's answers counted over the total or a section. Cancelled
/// questions count nowhere; a blank or a double mark is neither right nor
/// wrong.
struct Counts {
  int right = 0;
  int wrong = 0;
  int blank = 0;
  int doubled = 0;
  /// right - penalty x wrong
  double net = 0;
  /// net x points per question
  double score = 0;
};

struct CandidateResult {
  int record = 0;
  QString id;
  QString booklet;
  Counts total;
  /// Per section of the rules, in their order.
  QList<Counts> sections;
};

/// One question of one booklet type.
struct ItemResult {
  QString booklet;
  /// Position in the rules' questions.
  int question = 0;
  QString field;
  /// The accepted choices; empty for a cancelled question.
  QString key;
  /// The share of the booklet's candidates who got it right; nothing for a
  /// cancelled question or a booklet nobody took.
  std::optional<double> difficulty;
  /// Point-biserial correlation of right/not right with the rest of the
  /// test (the number right without this question); nothing where either
  /// side does not vary.
  std::optional<double> discrimination;
  /// How often each choice was marked: the field's alphabet in order, then
  /// any other character read, in character order.
  QList<QPair<QChar, int>> choices;
  int blank = 0;
  int doubled = 0;
  /// Negative discrimination, or a wrong choice marked more often than the
  /// key: possibly mis-keyed.
  bool flagged = false;
};

/// The number right over a section (or "total") for one booklet type.
/// Variances divide by the number of candidates.
struct TestResult {
  QString booklet;
  QString section;
  int count = 0;
  std::optional<double> mean;
  std::optional<double> sd;
  /// Kuder-Richardson 20; nothing for fewer than two scored questions or a
  /// number right that does not vary.
  std::optional<double> kr20;
};

struct Results {
  QStringList sectionNames;
  /// In record order.
  QList<CandidateResult> candidates;
  /// Per booklet (key-file order), then question.
  QList<ItemResult> items;
  /// Per booklet (key-file order), then section, then "total".
  QList<TestResult> tests;
};

}  // namespace scoring
