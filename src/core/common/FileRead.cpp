/*
 * Reads a whole file into memory and reports an unreadable path through the caller's problem
 * string instead of throwing.
 */
#include "common/FileRead.h"

#include <QFile>
#include <QFileInfo>

std::optional<QByteArray> readWholeFile(const QString& path, QString* problem) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    *problem = QStringLiteral("cannot read %1").arg(path);
    return std::nullopt;
  }
  return file.readAll();
}
