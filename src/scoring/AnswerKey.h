#pragma once

#include "scoring/AnswerSheet.h"
#include "scoring/ScoringRules.h"

#include "layout/LayoutTable.h"

#include <QList>
#include <QString>

#include <optional>

namespace scoring {

/// The right answers of one booklet type.
struct BookletKey {
  QString booklet;
  /// The key record it came from, from 1.
  int record = 0;
  /// Per question of the rules: the choices accepted as right; empty for a
  /// cancelled question, which is not scored.
  QStringList accepted;
};

/// The keys of every booklet type, in key-file order.
struct AnswerKey {
  QList<BookletKey> booklets;

  /// The key of `booklet`, or null when there is none.
  const BookletKey* find(const QString& booklet) const;
};

/// The key the key file's sheets give: one sheet per booklet type (the
/// rules' booklet field says which); a question left blank is cancelled; a
/// question marked twice must have its accepted choices in the scoring
/// file's keys, since a record shows only that it was marked twice. With no
/// booklet field the key file holds one sheet, for everyone. Nothing, with
/// the reason in `error`, when the sheets do not make one key.
std::optional<AnswerKey> buildAnswerKey(const QList<AnswerSheet>& keySheets, const Rules& rules,
                                        const LayoutTable& layout, QString* error);

}  // namespace scoring
