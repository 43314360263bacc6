/*
 * Turns the key file's answer sheets into one BookletKey per booklet type, then applies the
 * scoring file's key overrides. Each sheet's responses map one to one onto accepted entries: a
 * blank gives an empty (cancelled) entry, a double mark gives a marker string, and any other
 * character gives itself. A last pass refuses any marker no override replaced. The first problem
 * stops the build and leaves its reason in error.
 */
#include "scoring/AnswerKey.h"

namespace scoring {

const BookletKey* AnswerKey::find(const QString& booklet) const {
  for (const BookletKey& key : booklets)
    if (key.booklet == booklet) return &key;
  return nullptr;
}

std::optional<AnswerKey> buildAnswerKey(const QList<AnswerSheet>& keySheets, const Rules& rules,
                                        const LayoutTable& layout, QString* error) {
  // Returning std::nullopt lets every check end with `return fail(...)` inside a function that
  // returns optional<AnswerKey>.
  const auto fail = [error](const QString& message) {
    if (error) *error = message;
    return std::nullopt;
  };
  if (keySheets.isEmpty()) return fail(QStringLiteral("the key file holds no records"));
  // With no booklet field every sheet's booklet stays empty, so a second sheet could not be told
  // apart from the first.
  if (rules.bookletField == 0 && keySheets.size() > 1)
    return fail(QStringLiteral("the key file holds %1 records, but with no booklet field one key serves everyone")
                    .arg(keySheets.size()));

  AnswerKey key;
  for (const AnswerSheet& sheet : keySheets) {
    const QString where = QStringLiteral("key record %1").arg(sheet.record);
    if (rules.bookletField > 0 && (sheet.booklet.isEmpty() || sheet.booklet == layout.MultiMarkText))
      return fail(QStringLiteral("%1: the booklet type (%2) is not marked once")
                      .arg(where, fieldName(layout, rules.bookletField)));
    // Two sheets naming the same booklet are refused, and the message names the earlier record.
    if (const BookletKey* earlier = key.find(sheet.booklet))
      return fail(QStringLiteral("%1: booklet %2 already has its key in key record %3")
                      .arg(where, sheet.booklet)
                      .arg(earlier->record));
    BookletKey booklet{sheet.booklet, sheet.record, {}};
    for (qsizetype q = 0; q < sheet.responses.size(); ++q) {
      const QChar response = sheet.responses[q];
      if (response == kBlankResponse) booklet.accepted.append(QString());
      else if (response == kDoubleResponse) booklet.accepted.append(QStringLiteral("\x01"));
      else booklet.accepted.append(QString(response));
    }
    key.booklets.append(booklet);
  }

  for (const KeyOverride& override : rules.keyOverrides) {
    BookletKey* booklet = nullptr;
    for (BookletKey& candidate : key.booklets)
      if (candidate.booklet == override.booklet) booklet = &candidate;
    if (!booklet)
      return fail(QStringLiteral("keys: booklet \"%1\" has no record in the key file").arg(override.booklet));
    // The override replaces the whole entry, so it can score a blank (cancelled) question or
    // settle a double mark.
    booklet->accepted[override.question] = override.accepted;
  }
  // This runs only after every override, so that an override can still replace a marker.
  for (const BookletKey& booklet : key.booklets) {
    for (qsizetype q = 0; q < booklet.accepted.size(); ++q)
      if (booklet.accepted[q] == QStringLiteral("\x01"))
        return fail(QStringLiteral("key record %1 (booklet %2): question %3 is marked twice; give the choices it "
                                   "accepts in the scoring file's \"keys\"")
                        .arg(booklet.record)
                        .arg(booklet.booklet, fieldName(layout, rules.questionFields[q])));
  }
  return key;
}

}  // namespace scoring
