/*
 * Builds and checks the scoring rules for a layout. defaultRules derives the questions, booklet
 * and identity fields from the layout's fields. parseRules reads a JSON scoring file over a base
 * set of rules: it first refuses unknown members, then applies each member present in a fixed
 * order. Questions, booklet and id are settled and checked before sections and key overrides turn
 * field names into positions in the question list. Field names resolve through findField, which
 * accepts a layout name or "@N". Every failure stops at the first problem and leaves its message
 * in error.
 */
#include "scoring/ScoringRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

#include <cmath>

namespace scoring {

namespace {

// How many choices a one-character field must offer to be taken as a question by default.
constexpr int kDefaultChoiceCount = 5;

// Returns false so that callers can write "return fail(...)"; error may be null.
bool fail(QString* error, const QString& message) {
  if (error) *error = message;
  return false;
}

// The field a name in the scoring file stands for: a layout name, or "@N".
int findField(const LayoutTable& layout, const QString& name) {
  // "@N" takes N as a 1-based field number and accepts it only within 1..fields.size(). "@0", "@x"
  // and one past the end all give 0, meaning not found. Example: with 40 fields, "@7" gives 7.
  if (name.startsWith(u'@')) {
    bool ok = false;
    const int index = name.mid(1).toInt(&ok);
    return ok && index >= 1 && index <= layout.fields.size() ? index : 0;
  }
  // Otherwise the first field whose cleaned name equals the text wins. The comparison is exact,
  // case included.
  for (int i = 1; i <= layout.fields.size(); ++i)
    if (fieldName(layout, i) == name) return i;
  return 0;
}

// "S001", "@7" or a range "S001..S040" in layout order.
bool expandFields(const LayoutTable& layout, const QString& item, const QString& member, QList<int>& out,
                  QString* error) {
  // Only the first ".." splits the item. "S001..S040" gives first "S001" and last "S040", and
  // every field between them is appended in layout order, whatever its name.
  const qsizetype dots = item.indexOf(QStringLiteral(".."));
  const QString firstName = dots < 0 ? item : item.left(dots);
  const int first = findField(layout, firstName.trimmed());
  if (first == 0) return fail(error, QStringLiteral("%1: no field named \"%2\" in the layout").arg(member, firstName));
  int last = first;
  if (dots >= 0) {
    const QString lastName = item.mid(dots + 2).trimmed();
    last = findField(layout, lastName);
    if (last == 0) return fail(error, QStringLiteral("%1: no field named \"%2\" in the layout").arg(member, lastName));
    // A one-field range such as "S005..S005" is allowed; only a last field before the first is
    // refused.
    if (last < first)
      return fail(error, QStringLiteral("%1: the range \"%2\" runs backwards in the layout").arg(member, item));
  }
  // Fields are appended without a duplicate check; for the question list, checkQuestions catches a
  // repeat.
  for (int i = first; i <= last; ++i) out.append(i);
  return true;
}

// A string or an array of strings, each a field or a range.
bool fieldList(const LayoutTable& layout, const QJsonValue& value, const QString& member, QList<int>& out,
               QString* error) {
  // A lone string is wrapped in a one-item array so that both forms share the loop below.
  QJsonArray items;
  if (value.isString()) {
    items.append(value);
  } else if (value.isArray()) {
    items = value.toArray();
  } else {
    return fail(error, QStringLiteral("%1: expected a field name, a range or a list of them").arg(member));
  }
  for (const QJsonValue& item : items) {
    if (!item.isString()) return fail(error, QStringLiteral("%1: every item must be a field name or range").arg(member));
    if (!expandFields(layout, item.toString(), member, out, error)) return false;
  }
  return true;
}

// "booklet"/"id": a field name, or null for none.
bool singleField(const LayoutTable& layout, const QJsonValue& value, const QString& member, int& out,
                 QString* error) {
  // null sets the field to 0 (none). Leaving the member out instead keeps the base value.
  if (value.isNull()) {
    out = 0;
    return true;
  }
  if (!value.isString()) return fail(error, QStringLiteral("%1: expected a field name or null").arg(member));
  out = findField(layout, value.toString());
  if (out == 0) return fail(error, QStringLiteral("%1: no field named \"%2\" in the layout").arg(member, value.toString()));
  return true;
}

bool number(const QJsonValue& value, const QString& member, double& out, QString* error) {
  // isDouble holds for every JSON number. The range test refuses negatives and anything above
  // kLargestPoints.
  if (!value.isDouble() || !std::isfinite(value.toDouble()) || value.toDouble() < 0 ||
      value.toDouble() > kLargestPoints)
    return fail(error, QStringLiteral("%1: expected a number from 0 to %2").arg(member).arg(kLargestPoints, 0, 'f', 0));
  out = value.toDouble();
  return true;
}

// Runs only after questions, booklet and id are all settled, because a question may not also be
// the booklet or identity field. It runs even when the file names no questions, so a base with
// none is refused here.
bool checkQuestions(const LayoutTable& layout, const Rules& rules, QString* error) {
  if (rules.questionFields.isEmpty()) return fail(error, QStringLiteral("questions: the layout has no question fields"));
  QSet<int> seen;
  for (const int index : rules.questionFields) {
    const QString name = fieldName(layout, index);
    if (!isOneCharacterField(layout.field(index)))
      return fail(error, QStringLiteral("questions: field %1 does not hold one character").arg(name));
    if (index == rules.bookletField || index == rules.idField)
      return fail(error, QStringLiteral("questions: field %1 is also the booklet or identity field").arg(name));
    if (seen.contains(index)) return fail(error, QStringLiteral("questions: field %1 is named twice").arg(name));
    seen.insert(index);
  }
  return true;
}

// Section fields are stored as positions in questionFields, which is why this runs after the
// questions are settled; a field outside the question list is refused. Example: with questions
// S001..S040 in order, a section S011..S020 gives positions 10 to 19.
bool parseSections(const LayoutTable& layout, const QJsonValue& value, Rules& rules, QString* error) {
  if (!value.isArray()) return fail(error, QStringLiteral("sections: expected a list"));
  QList<Section> sections;
  for (const QJsonValue& item : value.toArray()) {
    // A non-object item becomes an empty object, so it fails on the missing name.
    const QJsonObject object = item.toObject();
    const QString name = object.value(QStringLiteral("name")).toString();
    if (name.isEmpty() || name == u"total")
      return fail(error, QStringLiteral("sections: every section needs a \"name\" other than \"total\""));
    for (const Section& other : sections)
      if (other.name == name) return fail(error, QStringLiteral("sections: \"%1\" is named twice").arg(name));
    QList<int> fields;
    const QString member = QStringLiteral("sections: \"%1\"").arg(name);
    if (!fieldList(layout, object.value(QStringLiteral("questions")), member, fields, error)) return false;
    Section section{name, {}};
    for (const int field : fields) {
      const qsizetype position = rules.questionFields.indexOf(field);
      if (position < 0)
        return fail(error, QStringLiteral("%1: field %2 is not a question").arg(member, fieldName(layout, field)));
      section.questions.append(static_cast<int>(position));
    }
    sections.append(section);
  }
  // All sections are built before being assigned, so rules.sections changes only when every
  // section is valid.
  rules.sections = sections;
  return true;
}

// Each booklet entry maps question field names to the text of accepted choices. An override keeps
// the booklet name as written and the question's position in questionFields. Booklet names are not
// checked against the key here, and an empty text is accepted.
bool parseKeys(const LayoutTable& layout, const QJsonValue& value, Rules& rules, QString* error) {
  if (!value.isObject()) return fail(error, QStringLiteral("keys: expected an object of booklets"));
  const QJsonObject booklets = value.toObject();
  QList<KeyOverride> overrides;
  for (auto booklet = booklets.begin(); booklet != booklets.end(); ++booklet) {
    if (!booklet.value().isObject())
      return fail(error, QStringLiteral("keys: booklet \"%1\": expected an object of questions").arg(booklet.key()));
    const QJsonObject questions = booklet.value().toObject();
    for (auto question = questions.begin(); question != questions.end(); ++question) {
      const QString member = QStringLiteral("keys: booklet \"%1\"").arg(booklet.key());
      const int field = findField(layout, question.key());
      const qsizetype position = rules.questionFields.indexOf(field);
      // findField gives 0 for an unknown name, and indexOf then finds no question.
      if (field == 0 || position < 0)
        return fail(error, QStringLiteral("%1: \"%2\" is not a question field").arg(member, question.key()));
      if (!question.value().isString())
        return fail(error, QStringLiteral("%1: %2: expected the accepted choices as text").arg(member, question.key()));
      overrides.append({booklet.key(), static_cast<int>(position), question.value().toString()});
    }
  }
  rules.keyOverrides = overrides;
  return true;
}

}  // namespace

// Strips a trailing ": " and then surrounding blanks. A field left with no name is called "@N",
// which findField resolves back to the same field.
QString fieldName(const LayoutTable& layout, int fieldIndex) {
  QString name = layout.field(fieldIndex).FieldName;
  if (name.endsWith(QStringLiteral(": "))) name.chop(2);
  name = name.trimmed();
  return name.isEmpty() ? QStringLiteral("@%1").arg(fieldIndex) : name;
}

bool isOneCharacterField(const FieldDefinition& field) {
  // Only the first letter of the kind matters. An empty kind or W, G or Y passes, together with a
  // T or H decoder, one character, no word width and a non-empty alphabet.
  const QString kind = field.FieldKind.left(1);
  const bool plainDecoder = field.FieldDecoder == u"T" || field.FieldDecoder == u"H";
  return plainDecoder && field.FieldCharCount == 1 && field.FieldWordWidth.isEmpty() && !field.FieldAlphabet.isEmpty() &&
         (kind.isEmpty() || kind == u"W" || kind == u"G" || kind == u"Y");
}

// Questions are one-character fields with no kind and exactly five choices. The booklet field is
// the first one-character field of kind W. The identity search in the second loop looks at every
// field, not only one-character ones, and stops at the first of kind G.
Rules defaultRules(const LayoutTable& layout) {
  Rules rules;
  for (int i = 1; i <= layout.fields.size(); ++i) {
    const FieldDefinition& field = layout.field(i);
    if (!isOneCharacterField(field)) continue;
    if (field.FieldKind.isEmpty() && field.FieldAlphabet.size() == kDefaultChoiceCount) rules.questionFields.append(i);
    else if (rules.bookletField == 0 && field.FieldKind.startsWith(u'W')) rules.bookletField = i;
  }
  for (int i = 1; i <= layout.fields.size() && rules.idField == 0; ++i)
    if (layout.field(i).FieldKind.startsWith(u'G')) rules.idField = i;
  return rules;
}

std::optional<Rules> parseRules(const QByteArray& json, const LayoutTable& layout, const Rules& base,
                                QString* error) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    fail(error, QStringLiteral("not valid JSON at offset %1: %2").arg(parseError.offset).arg(parseError.errorString()));
    return std::nullopt;
  }
  if (!document.isObject()) {
    fail(error, QStringLiteral("expected one JSON object"));
    return std::nullopt;
  }
  const QJsonObject object = document.object();
  // Unknown members are refused before anything is applied, so a misspelt member is never silently
  // ignored.
  static const QSet<QString> known = {
      QStringLiteral("questions"), QStringLiteral("booklet"),       QStringLiteral("id"),
      QStringLiteral("sections"),  QStringLiteral("points"),        QStringLiteral("wrong_penalty"),
      QStringLiteral("separator"), QStringLiteral("keys")};
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (!known.contains(it.key())) {
      fail(error, QStringLiteral("unknown member \"%1\"").arg(it.key()));
      return std::nullopt;
    }
  }

  // Starting from base is what lets left-out members keep their values.
  Rules rules = base;
  const auto has = [&object](const char* name) { return object.contains(QLatin1String(name)); };
  bool ok = true;
  if (ok && has("questions")) {
    // A new question list voids the base sections and key overrides, whose positions point into
    // the old list.
    rules.questionFields.clear();
    rules.sections.clear();
    rules.keyOverrides.clear();
    ok = fieldList(layout, object.value(QStringLiteral("questions")), QStringLiteral("questions"),
                   rules.questionFields, error);
  }
  if (ok && has("booklet"))
    ok = singleField(layout, object.value(QStringLiteral("booklet")), QStringLiteral("booklet"), rules.bookletField, error);
  if (ok && has("id")) ok = singleField(layout, object.value(QStringLiteral("id")), QStringLiteral("id"), rules.idField, error);
  // Runs whether or not the file named questions, so a base with no questions fails here.
  if (ok) ok = checkQuestions(layout, rules, error);
  if (ok && has("sections")) ok = parseSections(layout, object.value(QStringLiteral("sections")), rules, error);
  if (ok && has("points")) ok = number(object.value(QStringLiteral("points")), QStringLiteral("points"), rules.pointsPerQuestion, error);
  if (ok && has("wrong_penalty"))
    ok = number(object.value(QStringLiteral("wrong_penalty")), QStringLiteral("wrong_penalty"), rules.wrongPenalty, error);
  // The || lets fail set the message and yield false when separator is not text.
  if (ok && has("separator")) {
    ok = object.value(QStringLiteral("separator")).isString() ||
         fail(error, QStringLiteral("separator: expected text"));
    if (ok) rules.separator = object.value(QStringLiteral("separator")).toString();
  }
  // Keys come last, so their question positions refer to the final question list.
  if (ok && has("keys")) ok = parseKeys(layout, object.value(QStringLiteral("keys")), rules, error);
  if (!ok) return std::nullopt;
  return rules;
}

}  // namespace scoring
