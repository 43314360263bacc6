/*
 * Handles the journal subcommands. show prints runs, or one sheet, as JSON; stats prints a run's
 * figures as text or JSON; redecode is passed on whole to runJournalRedecodeCommand. Options are
 * checked before the journal is read. A bad combination or number, or an error from reading the
 * journal, prints a message and exits with the usage code.
 */
#include "CliCommands.h"
#include "JsonOutput.h"

#include "journal/JournalShow.h"
#include "journal/JournalStats.h"
#include "journal/JournalStatsJson.h"
#include "journal/JournalStatsText.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

// A run or sheet number as given: a whole number from 1, else nothing.
std::optional<std::int64_t> numberOption(const QCommandLineParser& parser, const QString& name, bool* valid) {
  // valid is only ever set to false here, never back to true, so both calls can share one flag and
  // a bad value in either fails the command. A bad value is still returned, so callers must check
  // the flag before using it.
  if (!parser.isSet(name)) return std::nullopt;
  bool ok = false;
  const qlonglong value = parser.value(name).toLongLong(&ok);
  // toLongLong rejects text such as "2x", and 0 and negatives are refused as well.
  if (!ok || value < 1) *valid = false;
  return value;
}

// journal stats: the run's figures, as text for the operator or as JSON.
int runStats(const QString& path, std::optional<std::int64_t> run, bool json) {
  const journal_stats::Result result = journal_stats::compute(path, run);
  if (!result.stats) {
    printError(result.error);
    return kExitUsage;
  }
  if (json) {
    printJson(journalStatsJson(*result.stats));
  } else {
    const QByteArray text = journalStatsText(*result.stats).toUtf8();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    std::fflush(stdout);
  }
  return kExitOk;
}

}  // namespace

int runJournalCommand(const QStringList& arguments) {
  // QCommandLineParser treats the first argument as the program name, so the subcommand sits at
  // index 1. redecode is sent on before parsing because it takes options this parser does not
  // declare.
  if (arguments.size() > 1 && arguments.at(1) == QStringLiteral("redecode"))
    return runJournalRedecodeCommand(arguments);
  QCommandLineParser parser;
  parser.addOption(
      {QStringLiteral("run"), QStringLiteral("the run's id (default: the last run)"), QStringLiteral("ID")});
  parser.addOption(
      {QStringLiteral("sheet"), QStringLiteral("one sheet of the run, by number"), QStringLiteral("N")});
  parser.addOption({QStringLiteral("json"), QStringLiteral("stats as one JSON object")});
  const QString usage = QStringLiteral(
      "usage: korvel-cli journal show JOURNAL [--run ID] [--sheet N]\n"
      "       korvel-cli journal stats JOURNAL [--run ID] [--json]");
  // Exactly two positional arguments are required, the subcommand and the journal path; anything
  // else leaves command empty, and the usage is printed.
  const QString command = parser.parse(arguments) && parser.positionalArguments().size() == 2
                              ? parser.positionalArguments().at(0)
                              : QString();
  const bool show = command == QStringLiteral("show");
  const bool stats = command == QStringLiteral("stats");
  // --json belongs to stats only, and --sheet to show only.
  if ((!show && !stats) || (show && parser.isSet(QStringLiteral("json"))) ||
      (stats && parser.isSet(QStringLiteral("sheet")))) {
    // A parse error replaces the usage text when there is one.
    printError(parser.errorText().isEmpty() ? usage : parser.errorText());
    return kExitUsage;
  }
  bool valid = true;
  const std::optional<std::int64_t> run = numberOption(parser, QStringLiteral("run"), &valid);
  const std::optional<std::int64_t> sheet = numberOption(parser, QStringLiteral("sheet"), &valid);
  if (!valid) {
    printError(usage);
    return kExitUsage;
  }
  const QString path = parser.positionalArguments().at(1);
  if (stats) return runStats(path, run, parser.isSet(QStringLiteral("json")));
  // With --sheet, that one sheet of the chosen run is shown; otherwise the runs are shown. run may
  // be empty in both cases.
  const journal_show::Result result =
      sheet ? journal_show::sheet(path, run, *sheet) : journal_show::runs(path, run);
  if (!result.json) {
    printError(result.error);
    return kExitUsage;
  }
  printJson(*result.json);
  return kExitOk;
}
