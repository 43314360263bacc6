#pragma once

#include <QString>

class RunJournal;

/// Opens the run journal beside a run's data file and writes the run's
/// start, before the run's first sheet: the program's version, the reader
/// as chosen, the data and layout files, and the layout's bytes and
/// sekonic.ini's text as they are now, so that the run's sheets can be
/// decoded again later. The command line and the window both start their
/// journals here.
///
/// False, with the reason in journal.failure(), when the journal cannot be
/// created, is no journal of this program, or its run cannot be written:
/// the caller then does not start the run. `notice` gets what the operator
/// should hear when the journal and the data file left by an earlier run
/// differ (see RunJournal::dataFileNotice); the run goes on all the same.
bool openRunJournal(RunJournal& journal, const QString& reader, const QString& programFolder,
                    const QString& dataFilePath, const QString& layoutPath, QString* notice = nullptr);
