#pragma once

#include <QString>

class SqliteDatabase;

/// Whether a journal and its data file still agree, checked as a new run
/// on the file starts: the last record the journal kept for the file must
/// be where the journal says it begins. A run killed between writing a
/// record and keeping it leaves one record the journal lacks; a file
/// edited or started afresh by hand leaves other differences.
namespace data_file_check {

/// What the operator should hear, or nothing when the two agree (or the
/// journal has kept no record of the file yet).
QString notice(SqliteDatabase& journal, const QString& dataFilePath);

}  // namespace data_file_check
