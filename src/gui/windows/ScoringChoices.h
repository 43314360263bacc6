#pragma once

#include <QString>

/// What the operator scored a layout with last: its key file, scoring file
/// and wrong-answer penalty (as typed), kept per layout file name in the
/// program's own settings file (korvel.ini), so the next scoring of the
/// same exam starts from them.
struct ScoringChoices {
  QString keyPath;
  QString rulesPath;
  QString penalty;
};

namespace scoring_choices {

/// The choices stored for `layoutPath`'s file name; all empty when none are.
ScoringChoices load(const QString& settingsPath, const QString& layoutPath);

/// Stores `choices` for `layoutPath`; false when the file could not be
/// written.
bool save(const QString& settingsPath, const QString& layoutPath, const ScoringChoices& choices);

}  // namespace scoring_choices
