#pragma once

#include <QString>

struct RunFieldTable;

/// A sheet's field values as the journal keeps them: a JSON array of
/// strings, field 1 first.
namespace values_json {

/// Written by hand rather than through QJsonDocument, which took more than
/// half of the journal's time per sheet; any JSON reader reads it back.
QString write(const RunFieldTable& values);

}  // namespace values_json
