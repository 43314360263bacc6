#pragma once

#include "app/SheetSourceChoice.h"

#include <QString>

/// The window's choices that sekonic.ini has no line for, kept in Korvel's
/// own settings file, korvel.ini in the program folder (an INI file of named
/// keys, so later choices can be added without disturbing earlier ones).
namespace source_settings {

/// The file's path in the program folder.
QString filePath(const QString& programFolder);

/// The source chosen last; the mark reader when none was stored or the
/// stored one is unknown.
SheetSourceChoice load(const QString& programFolder);

/// Stores `choice`; false, with the reason in `error`, when the file could
/// not be written.
bool save(const QString& programFolder, const SheetSourceChoice& choice, QString& error);

}  // namespace source_settings
