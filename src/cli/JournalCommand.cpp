#include "CliCommands.h"
#include "JsonOutput.h"

#include "journal/JournalShow.h"

#include <QCommandLineParser>

namespace {

// A run or sheet number as given: a whole number from 1, else nothing.
std::optional<std::int64_t> numberOption(const QCommandLineParser& parser, const QString& name, bool* valid) {
  if (!parser.isSet(name)) return std::nullopt;
  bool ok = false;
  const qlonglong value = parser.value(name).toLongLong(&ok);
  if (!ok || value < 1) *valid = false;
  return value;
}

}  // namespace

int runJournalCommand(const QStringList& arguments) {
  if (arguments.size() > 1 && arguments.at(1) == QStringLiteral("redecode"))
    return runJournalRedecodeCommand(arguments);
  QCommandLineParser parser;
  parser.addOption(
      {QStringLiteral("run"), QStringLiteral("the run's id (default: the last run)"), QStringLiteral("ID")});
  parser.addOption(
      {QStringLiteral("sheet"), QStringLiteral("one sheet of the run, by number"), QStringLiteral("N")});
  const QString usage = QStringLiteral("usage: korvel-cli journal show JOURNAL [--run ID] [--sheet N]");
  if (!parser.parse(arguments) || parser.positionalArguments().size() != 2 ||
      parser.positionalArguments().at(0) != QStringLiteral("show")) {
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
  const journal_show::Result result =
      sheet ? journal_show::sheet(path, run, *sheet) : journal_show::runs(path, run);
  if (!result.json) {
    printError(result.error);
    return kExitUsage;
  }
  printJson(*result.json);
  return kExitOk;
}
