#pragma once

#include <QString>

/// Whether the window keeps a run journal beside each reading's data file,
/// kept in korvel.ini beside the sheet source (sekonic.ini has no line for
/// it). A journal is kept unless the operator turned it off.
namespace journal_setting {

bool load(const QString& programFolder);

/// Stores `keep`; false, with the reason in `error`, when the file could
/// not be written.
bool save(const QString& programFolder, bool keep, QString& error);

}  // namespace journal_setting
