/*
 * Reads and writes the sheet source choice as two INI keys, source/kind and source/place, in a
 * settings file in the program folder. Kinds are stored by name rather than by enum value. load
 * maps an unknown name, a missing file or a folder without a path to the mark reader.
 */
#include "app/SourceSettings.h"

#include <QDir>
#include <QSettings>

namespace {

const QString kKindKey = QStringLiteral("source/kind");
const QString kPlaceKey = QStringLiteral("source/place");

// The names stored, so the file reads the same whatever the enum's order.
const QString kMarkReader = QStringLiteral("markreader");
const QString kScanner = QStringLiteral("scanner");
const QString kFolder = QStringLiteral("folder");

}  // namespace

namespace source_settings {

QString filePath(const QString& programFolder) {
  return QDir(programFolder).filePath(QStringLiteral("korvel.ini"));
}

SheetSourceChoice load(const QString& programFolder) {
  const QSettings file(filePath(programFolder), QSettings::IniFormat);
  const QString kind = file.value(kKindKey).toString();
  const QString place = file.value(kPlaceKey).toString();
  if (kind == kScanner) return SheetSourceChoice::scanner(place);
  // A folder needs a path. A scanner with an empty place is kept and means the first scanner
  // found.
  if (kind == kFolder && !place.isEmpty()) return SheetSourceChoice::folder(place);
  return SheetSourceChoice::markReader();
}

bool save(const QString& programFolder, const SheetSourceChoice& choice, QString& error) {
  QSettings file(filePath(programFolder), QSettings::IniFormat);
  switch (choice.kind) {
    case SheetSourceChoice::Kind::MarkReader:
      file.setValue(kKindKey, kMarkReader);
      break;
    case SheetSourceChoice::Kind::Scanner:
      file.setValue(kKindKey, kScanner);
      break;
    case SheetSourceChoice::Kind::Folder:
      file.setValue(kKindKey, kFolder);
      break;
  }
  // The place is written for every kind; for the mark reader it is empty.
  file.setValue(kPlaceKey, choice.place);
  // sync writes the file now, so status reports a write failure here rather than at a later flush.
  file.sync();
  if (file.status() == QSettings::NoError) return true;
  error = QStringLiteral("%1 could not be written").arg(QDir::toNativeSeparators(filePath(programFolder)));
  return false;
}

}  // namespace source_settings
