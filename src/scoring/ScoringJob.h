#pragma once

#include "scoring/AnswerKey.h"
#include "scoring/ScoreResults.h"
#include "scoring/ScoringRules.h"

#include "layout/LayoutTable.h"

#include <QString>

#include <optional>

namespace scoring {

/// The files one scoring reads: a layout, the records a reading of it
/// wrote, the key records, and an optional scoring file.
struct ScoringInputs {
  QString layoutPath;
  QString dataPath;
  QString keyPath;
  /// Empty: the layout's default rules.
  QString rulesPath;
  /// Over the scoring file's wrong_penalty when given.
  std::optional<double> wrongPenalty;
};

/// A scoring done, with what it was done with, so that a report can name
/// the questions and booklets.
struct ScoredFiles {
  LayoutTable layout;
  Rules rules;
  AnswerKey key;
  Results results;
};

/// Reads the files and scores the records: the one way the CLI and the
/// window score. Nothing, with the reason naming the file, record or field
/// in `problem`, when a file cannot be read or does not fit.
std::optional<ScoredFiles> scoreFiles(const ScoringInputs& inputs, QString* problem);

}  // namespace scoring
