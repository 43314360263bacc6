/*
 * Checks that values_json::write turns a RunFieldTable into a JSON array of its entries' values,
 * in order. That array must parse back unchanged, and an empty table must write [].
 */
#include "journal/ValuesJson.h"
#include "reading/RunFieldTable.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Whatever a field holds, a JSON reader gets it back as it was.
TEST(ValuesJson, AnyValueReadsBackAsItWas) {
  const QStringList values = {
      QString(),
      QStringLiteral("  42 "),
      QStringLiteral("\"quoted\" and back\\slash"),
      QStringLiteral("line\r\nend\ttab") + QChar(u'\x01') + QChar(u'\x1f'),
      QStringLiteral("ŞİĞÜÖÇ ışğüöç *"),
      QStringLiteral("/ \x7f \u2028 \U0001F600"),
  };
  RunFieldTable table;
  // Only the third member varies; the array must hold it for each entry.
  for (const QString& value : values) table.entries.append({QString(), QStringLiteral("1"), value, QString()});
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(values_json::write(table).toUtf8(), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  // Comparing as variant lists checks order as well as text.
  EXPECT_EQ(document.array().toVariantList(), QVariant(values).toList());

  EXPECT_EQ(values_json::write(RunFieldTable{}), QStringLiteral("[]"));
}

}  // namespace
