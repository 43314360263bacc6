/*
 * Reads and writes one true-or-false entry in the INI file that source_settings::filePath names
 * for the program folder; save reports a failed write through error.
 */
#include "app/JournalSetting.h"

#include "app/SourceSettings.h"

#include <QDir>
#include <QSettings>

namespace {

const QString kKeepKey = QStringLiteral("journal/keep");

}  // namespace

namespace journal_setting {

bool load(const QString& programFolder) {
  const QSettings file(source_settings::filePath(programFolder), QSettings::IniFormat);
  // A missing entry reads as true, so a journal is kept by default.
  return file.value(kKeepKey, true).toBool();
}

bool save(const QString& programFolder, bool keep, QString& error) {
  QSettings file(source_settings::filePath(programFolder), QSettings::IniFormat);
  file.setValue(kKeepKey, keep);
  // sync writes the file now, so status reflects whether the write succeeded.
  file.sync();
  if (file.status() == QSettings::NoError) return true;
  error = QStringLiteral("%1 could not be written")
              .arg(QDir::toNativeSeparators(source_settings::filePath(programFolder)));
  return false;
}

}  // namespace journal_setting
