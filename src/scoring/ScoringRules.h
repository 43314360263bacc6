#pragma once

#include "layout/LayoutTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace scoring {

/// A named run of questions scored and reported apart ("Türkçe" 1-40).
struct Section {
  QString name;
  /// Positions in Rules::questionFields, in order.
  QList<int> questions;
};

/// Accepted answers the scoring file sets for one question of one booklet,
/// over what the key file says: a key record cannot tell which two choices
/// a question marked twice on the key holds. "" cancels the question.
struct KeyOverride {
  QString booklet;
  /// Position in Rules::questionFields.
  int question = 0;
  QString accepted;
};

/// The most points a question may carry and a wrong answer may take off:
/// far above any exam's, and low enough that no score overflows.
inline constexpr double kLargestPoints = 1'000'000;

/// What to score in a layout's records and how.
struct Rules {
  /// The layout fields (counted from 1) that are questions, in test order.
  QList<int> questionFields;
  /// The field holding the booklet type, or 0 when every sheet shares one key.
  int bookletField = 0;
  /// The field identifying the candidate, or 0 when there is none.
  int idField = 0;
  /// Sections reported beside the total; may be empty.
  QList<Section> sections;
  double pointsPerQuestion = 1.0;
  /// Taken off the net for every wrong answer (0.25: four wrongs cancel a right).
  double wrongPenalty = 0.0;
  /// The text between a record's values when the reading wrote one; empty
  /// for records of fixed-width values.
  QString separator;
  QList<KeyOverride> keyOverrides;
};

/// A field's name as the layout writes it, without the padding and ": "
/// the parse adds; "@N" for a field without a name.
QString fieldName(const LayoutTable& layout, int fieldIndex);

/// True for a field whose value is one character of a plain alphabet.
bool isOneCharacterField(const FieldDefinition& field);

/// The rules a layout implies with no scoring file: its one-character
/// fields of five choices are the questions, the first one-character field
/// of kind "W" (marked once) is the booklet type, the first kind "G"
/// (checked for duplicates) field the identity; one point a question, no
/// penalty, no sections.
Rules defaultRules(const LayoutTable& layout);

/// Reads a scoring file (JSON, see docs/scoring.md) over `base`: members it
/// leaves out keep their value from `base`. Nothing, with the reason in
/// `error` naming the member or field, when the file is not valid for
/// `layout`.
std::optional<Rules> parseRules(const QByteArray& json, const LayoutTable& layout, const Rules& base,
                                QString* error);

}  // namespace scoring
