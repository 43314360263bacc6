#include "CliCommands.h"
#include "CliSession.h"
#include "JsonOutput.h"

#include "app/Operator.h"
#include "device/ReaderConnection.h"
#include "journal/JournalSchema.h"
#include "journal/RunJournal.h"
#include "reading/ReadCommand.h"
#include "reading/ReadingRun.h"
#include "reading/RunObservers.h"
#include "reading/RunViews.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <optional>

#include <cstdio>

namespace {

// One line per finished sheet, flushed at once, so whoever watches the run
// (or kills it) knows how many sheets were counted.
class ProgressLines : public RunObserver {
 public:
  void sheetFinished(const RunCounters& counters) override {
    std::printf("sheet %d: %d in the data file, %d rejected\n", counters.RunSheetCount, counters.SheetCount,
                counters.ErrorCount);
    std::fflush(stdout);
  }
};

const char* runLineOf(RunEnd end) {
  switch (end) {
    case RunEnd::Stopped: return "stopped";
    case RunEnd::SheetLimit: return "sheet limit reached";
    case RunEnd::ReaderNotReady: return "reader not ready";
    case RunEnd::FaultStop: return "ended at a reader fault";
    case RunEnd::LineCountStop: return "ended at a wrong line count";
    case RunEnd::WriteFailed: return "ended: a record could not be written";
    case RunEnd::EmptyHopper: return "ended at the empty hopper";
    case RunEnd::StopValue: return "stopped at the stop value";
  }
  return "";
}

void printRunLine(const char* end) {
  std::printf("run %s\n", end);
}

// Every sheet fed, each in one tally. The tallies tools have always read
// come first and always; the others only when they hold a sheet, so the
// line of an ordinary run stays as it was.
QString summary(const RunCounters& counters) {
  QString line = QStringLiteral("saved %1, rejected %2, dropped %3")
                     .arg(counters.RunSavedCount)
                     .arg(counters.RunRejectedCount)
                     .arg(counters.RunDroppedCount);
  if (counters.RunSkippedCount > 0)
    line += QStringLiteral(", skipped at a reader fault %1").arg(counters.RunSkippedCount);
  if (counters.RunUnwrittenCount > 0) line += QStringLiteral(", not written %1").arg(counters.RunUnwrittenCount);
  return line;
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The journal beside the data file, opened before the run, with the run's
// row. One that cannot be made ends the command before the first sheet, as
// a data file that cannot be written does: a run asked for with a journal
// is not read without one unless --no-journal says so.
bool openJournal(RunJournal& journal, const CliSession& session, const read_command::Request& request) {
  const JournalRunStart start{
      QDateTime::currentDateTimeUtc(),
      QStringLiteral(KORVEL_VERSION),
      session.readerDescription(),
      request.dataFilePath,
      request.layoutPath,
      fileBytes(request.layoutPath),
      fileBytes(QDir(session.programFolder()).filePath(QStringLiteral("sekonic.ini")))};
  if (journal.open(journal_schema::pathFor(request.dataFilePath))) {
    // A difference from an earlier run is told and the run goes on: the
    // data file holds the records, the journal what it kept of them.
    const QString notice = journal.dataFileNotice(request.dataFilePath);
    if (!notice.isEmpty()) printError(QStringLiteral("note: ") + notice);
    if (journal.beginRun(start)) return true;
  }
  printRunLine("ended: the journal could not be written");
  printError(journal.failure() + QStringLiteral(" (--no-journal reads without one)"));
  return false;
}

}  // namespace

int runReadCommand(const QStringList& arguments) {
  QCommandLineParser parser;
  CliSession::addOptions(parser);
  parser.addOption({QStringLiteral("layout"), QStringLiteral("layout name in the program folder"), QStringLiteral("NAME")});
  parser.addOption({QStringLiteral("data"), QStringLiteral("data file, as the Open dialog gives it"), QStringLiteral("PATH")});
  parser.addOption(
      {QStringLiteral("no-journal"), QStringLiteral("keep no run journal beside the data file")});
  const QString usage = QStringLiteral(
      "usage: korvel-cli read --folder DIR --layout NAME --data PATH [--reader READER] [--answers FILE] "
      "[--transcript FILE] [--device-log FILE]");
  if (!CliSession::parseArguments(parser, arguments, usage, {QStringLiteral("layout")})) return kExitUsage;
  CliSession session(parser);
  if (session.failed()) return kExitUsage;

  QString dataPath;
  RunCounters counters;
  int exitCode = session.run([&] {
    // The data file is the Open dialog's answer; none is a cancelled
    // dialog.
    const auto request = read_command::prepare(
        session.programFolder(), parser.value(QStringLiteral("layout")), session.settings(), session.person(), [&] {
          const QString chosen = parser.value(QStringLiteral("data"));
          return QFileInfo(chosen).isRelative() && !chosen.isEmpty() ? QFileInfo(chosen).absoluteFilePath() : chosen;
        });
    if (!request) return kExitOk;
    dataPath = request->dataFilePath;

    ReaderState readerState;
    RunViews views;
    std::atomic<bool> stop{false};
    ProgressLines progress;
    std::optional<RunJournal> journal;
    if (!parser.isSet(QStringLiteral("no-journal"))) {
      journal.emplace();
      if (!openJournal(*journal, session, *request)) return kExitFailure;
    }
    RunObservers observers{&progress, journal ? &*journal : nullptr};
    // However the run ends, the journal's run row says how, and a journal
    // that failed on the way is reported: the records are all in the data
    // file, but the command could not do all its work.
    QString endName = QStringLiteral("ProgramEnd");
    const auto endJournal = qScopeGuard([&] {
      if (!journal) return;
      journal->endRun(endName, readerState.MachineName.trimmed(), readerState.BackSensorFitted);
      if (!journal->failure().isEmpty()) printError(journal->failure());
    });
    RunEnvironment environment{session.reader(),
                               session.person(),
                               session.settings(),
                               session.panel(),
                               readerState,
                               views,
                               counters,
                               session.programFolder(),
                               stop,
                               nullptr,
                               &observers};
    // The ends that leave the run by an exception are named here too; the
    // session turns them into their exit codes.
    try {
      const RunResult result = ReadingRun(environment).Reader(request->layoutPath, dataPath);
      endName = journalEndName(result.end);
      printRunLine(runLineOf(result.end));
      // The operator has been told which file and why.
      if (result.end == RunEnd::WriteFailed) return kExitFailure;
    } catch (const DataFileUnwritable& e) {
      endName = QStringLiteral("DataFileUnwritable");
      // The program ends here as it does in the window, but a file could
      // not be written, and that is what a tool needs to hear.
      printRunLine("ended: the data file could not be written");
      printError(QStringLiteral("cannot write %1").arg(QString::fromUtf8(e.what())));
      return kExitFailure;
    } catch (const OperatorGone&) {
      endName = QStringLiteral("OperatorGone");
      printRunLine("ended: the answers ran out");
      throw;
    } catch (const ProgramEnd&) {
      printRunLine("ended: the program ends");
      throw;
    }
    return journal && !journal->failure().isEmpty() ? kExitFailure : kExitOk;
  });
  std::printf("%s: %s\n", summary(counters).toUtf8().constData(), dataPath.toUtf8().constData());
  std::fflush(stdout);
  return exitCode;
}
