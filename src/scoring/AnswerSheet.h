#pragma once

#include <QString>

namespace scoring {

/// What a response holds besides a choice character.
inline constexpr char16_t kBlankResponse = u'\0';
inline constexpr char16_t kDoubleResponse = u'\x01';

/// One record's part that scoring reads.
struct AnswerSheet {
  /// The record's number in its file, from 1.
  int record = 0;
  QString id;
  QString booklet;
  /// One character per question of the rules, in their order: the choice
  /// read, kBlankResponse or kDoubleResponse.
  QString responses;
};

}  // namespace scoring
