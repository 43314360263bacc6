/*
 * Output helpers shared by the CLI commands. printJson writes each JSON object to standard output
 * as one compact line. printError writes each message to standard error as one UTF-8 line.
 * fieldJson turns a question's field into JSON, adding for each unit its darkest position and that
 * position's margin over the next darkest.
 */
#include "JsonOutput.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

void printJson(const QJsonObject& object) {
  // Compact keeps the object on a single line, so each call writes exactly one line that a tool
  // can read on its own.
  const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void printError(const QString& message) {
  const QByteArray bytes = message.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
  std::fputc('\n', stderr);
}

QJsonObject fieldJson(const FieldInQuestion& field) {
  QJsonArray positions;
  for (const FieldInQuestion::Position& position : field.positions)
    positions.append(QJsonObject{{"line", position.line},
                                 {"column", position.column},
                                 {"unit", position.unit},
                                 {"character", position.character},
                                 {"darkness", position.darkness}});
  QJsonArray units;
  for (int unit = 0; unit < field.unitCount(); ++unit) {
    const QList<FieldInQuestion::Position> ranked = field.darkestFirst(unit);
    // A unit with no positions is left out of units, rather than written without a darkest entry.
    if (ranked.isEmpty()) continue;
    // With a single position the margin is its whole darkness: darkness 12 alone gives margin 12,
    // while 12 then 9 gives 3.
    const int next = ranked.size() > 1 ? ranked[1].darkness : 0;
    units.append(QJsonObject{{"unit", unit},
                             {"darkest", QJsonObject{{"character", ranked[0].character},
                                                     {"darkness", ranked[0].darkness}}},
                             {"margin", ranked[0].darkness - next}});
  }
  return QJsonObject{{"number", field.number},
                     {"name", field.name},
                     {"side", field.back ? "back" : "front"},
                     {"threshold", field.threshold},
                     {"positions", positions},
                     {"units", units}};
}
