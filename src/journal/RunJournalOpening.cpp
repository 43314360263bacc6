/*
 * Gathers a run's start, with the layout file's bytes and sekonic.ini's text read from disk, then
 * opens the journal beside the data file, takes the data-file notice and writes the run's row,
 * stopping at the first step that fails.
 */
#include "journal/RunJournalOpening.h"

#include "journal/JournalSchema.h"
#include "journal/RunJournal.h"

#include <QDir>
#include <QFile>

namespace {

// A missing or unreadable file gives empty bytes rather than a failure, so the run still starts.
QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

bool openRunJournal(RunJournal& journal, const QString& reader, const QString& programFolder,
                    const QString& dataFilePath, const QString& layoutPath, QString* notice) {
  const JournalRunStart start{QDateTime::currentDateTimeUtc(),
                              QStringLiteral(KORVEL_VERSION),
                              reader,
                              dataFilePath,
                              layoutPath,
                              fileBytes(layoutPath),
                              fileBytes(QDir(programFolder).filePath(QStringLiteral("sekonic.ini")))};
  if (!journal.open(journal_schema::pathFor(dataFilePath))) return false;
  if (notice) *notice = journal.dataFileNotice(dataFilePath);
  return journal.beginRun(start);
}
