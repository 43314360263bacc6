#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// The whole content of the file at `path`; nothing, with "cannot read
/// PATH" in `problem`, when it is not a file or cannot be opened.
std::optional<QByteArray> readWholeFile(const QString& path, QString* problem);
