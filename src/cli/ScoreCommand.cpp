#include "CliCommands.h"
#include "JsonOutput.h"
#include "scoring/ResultsCsv.h"
#include "scoring/ResultsJson.h"
#include "scoring/ScoringJob.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

const char kScoreUsage[] =
    "usage: korvel-cli score --layout FILE.omrf --data DATA --key KEY [--rules FILE] [--wrong-penalty F]\n"
    "                        [--out RESULTS.csv] [--json]";

struct ScoreOptions {
  QString layout;
  QString data;
  QString key;
  QString rules;
  QString out;
  std::optional<double> wrongPenalty;
  bool json = false;
};

int fail(const QString& problem, int exitCode = kExitUsage) {
  printError(QStringLiteral("korvel-cli score: %1").arg(problem));
  return exitCode;
}

int usage(const QString& problem) {
  return fail(QStringLiteral("%1\n%2").arg(problem, QString::fromUtf8(kScoreUsage)));
}

std::optional<ScoreOptions> parseOptions(const QStringList& arguments, QString* problem) {
  ScoreOptions options;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString option = arguments[i];
    if (option == u"--json") {
      options.json = true;
      continue;
    }
    if (i + 1 >= arguments.size()) {
      *problem = QStringLiteral("%1 needs a value").arg(option);
      return std::nullopt;
    }
    const QString value = arguments[++i];
    if (option == u"--layout") options.layout = value;
    else if (option == u"--data") options.data = value;
    else if (option == u"--key") options.key = value;
    else if (option == u"--rules") options.rules = value;
    else if (option == u"--out") options.out = value;
    else if (option == u"--wrong-penalty") {
      bool ok = false;
      const double penalty = value.toDouble(&ok);
      if (!ok || !std::isfinite(penalty) || penalty < 0) {
        *problem = QStringLiteral("--wrong-penalty takes a number of at least 0, not \"%1\"").arg(value);
        return std::nullopt;
      }
      options.wrongPenalty = penalty;
    } else {
      *problem = QStringLiteral("unknown option %1").arg(option);
      return std::nullopt;
    }
  }
  if (options.layout.isEmpty() || options.data.isEmpty() || options.key.isEmpty()) {
    *problem = QStringLiteral("--layout, --data and --key are needed");
    return std::nullopt;
  }
  return options;
}

}  // namespace

int runScoreCommand(const QStringList& arguments) {
  QString problem;
  const std::optional<ScoreOptions> options = parseOptions(arguments, &problem);
  if (!options) return usage(problem);

  const std::optional<scoring::ScoredFiles> scored = scoring::scoreFiles(
      {options->layout, options->data, options->key, options->rules, options->wrongPenalty}, &problem);
  if (!scored) return fail(problem);
  const scoring::Results& results = scored->results;

  // Everything is known before anything is written: a bad record leaves no
  // results file behind, and a results file is whole or not there.
  const QByteArray csv = scoring::resultsCsv(results);
  if (!options->out.isEmpty()) {
    QSaveFile file(options->out);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
      return fail(QStringLiteral("cannot write %1: %2").arg(options->out, file.errorString()), kExitFailure);
  }
  if (options->json) {
    printJson(scoring::resultsJson(results));
  } else if (options->out.isEmpty()) {
    std::fwrite(csv.constData(), 1, static_cast<std::size_t>(csv.size()), stdout);
  } else {
    std::printf("scored %lld records against %lld booklet keys: %s\n", static_cast<long long>(results.candidates.size()),
                static_cast<long long>(scored->key.booklets.size()), QFileInfo(options->out).absoluteFilePath().toUtf8().constData());
  }
  return kExitOk;
}
