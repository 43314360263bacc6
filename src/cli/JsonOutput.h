#pragma once

#include "app/FieldInQuestion.h"

#include <QJsonObject>
#include <QString>

/// Writes one JSON object as a single line to standard output, in UTF-8.
void printJson(const QJsonObject& object);

/// Writes a line to standard error, in UTF-8.
void printError(const QString& message);

/// The field a question is about, for the transcript's "field" member:
/// `number`, `name`, `side` ("front" or "back"), `threshold`, `positions`
/// (each `line`, `column`, `unit`, `character`, `darkness`), and per unit
/// its `darkest` position's `character` and `darkness` and the `margin` to
/// the next darkest.
QJsonObject fieldJson(const FieldInQuestion& field);
