/*
 * Writes a sheet's field values as a JSON array of quoted strings, escaping them by hand; an empty
 * table gives [].
 */
#include "journal/ValuesJson.h"

#include "reading/RunFieldTable.h"

namespace values_json {

namespace {

void appendEscaped(QString& json, const QString& text) {
  static const char kHex[] = "0123456789abcdef";
  json += u'"';
  for (const QChar c : text) {
    const char16_t unit = c.unicode();
    if (unit == u'"' || unit == u'\\') {
      json += u'\\';
      json += c;
    } else if (unit < 0x20) {
      json += QStringLiteral("\\u00");
      json += QLatin1Char(kHex[unit >> 4]);
      json += QLatin1Char(kHex[unit & 0xf]);
    } else {
      json += c;
    }
  }
  json += u'"';
}

}  // namespace

QString write(const RunFieldTable& values) {
  QString json;
  json.reserve(values.entries.size() * 8 + 2);
  json += u'[';
  for (qsizetype i = 0; i < values.entries.size(); ++i) {
    if (i > 0) json += u',';
    appendEscaped(json, values.entries[i].FieldValue);
  }
  json += u']';
  return json;
}

}  // namespace values_json
