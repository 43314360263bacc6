/*
 * Parses the score command's options, scores a reading's data file against a key through
 * scoring::scoreFiles, and writes what it finds. parseOptions checks every option first, including
 * that no existing output file is also one of the inputs. Scoring comes next, and only when it
 * succeeds is anything written: first the CSV through QSaveFile, then the optional PDF report,
 * then standard output. Standard output gets JSON with --json, the CSV when there is no --out, and
 * otherwise a summary line naming the written files. Bad options and scoring failures exit with
 * kExitUsage; write failures exit with kExitFailure.
 */
#include "CliCommands.h"
#include "JsonOutput.h"
#include "scoring/ResultsCsv.h"
#include "scoring/ResultsJson.h"
#include "scoring/ScoringJob.h"
#include "scorereport/ScoreReport.h"

#include "app/AppSettings.h"
#include "app/ProgramFolder.h"
#include "app/SettingsFile.h"
#include "app/SettingsPanel.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// usage() appends this text below every option problem, so each rejected call also shows the full
// syntax.
const char kScoreUsage[] =
    "usage: korvel-cli score --layout FILE.omrf --data DATA --key KEY [--rules FILE] [--wrong-penalty F]\n"
    "                        [--out RESULTS.csv] [--json] [--report FILE.pdf [--language tr|en] [--folder DIR]]";

// Empty strings and unset optionals mean the option was not given; layout, data and key are
// required, but that is only checked after the whole loop.
struct ScoreOptions {
  QString layout;
  QString data;
  QString key;
  QString rules;
  QString out;
  QString report;
  /// 0 Turkish, 1 English; unset: the program folder's language setting.
  std::optional<int> language;
  QString folder;
  std::optional<double> wrongPenalty;
  bool json = false;
};

// Prefixes the message with the command name; the default code is kExitUsage, so a failure from
// scoreFiles also exits as a usage error unless kExitFailure is passed.
int fail(const QString& problem, int exitCode = kExitUsage) {
  printError(QStringLiteral("korvel-cli score: %1").arg(problem));
  return exitCode;
}

int usage(const QString& problem) {
  return fail(QStringLiteral("%1\n%2").arg(problem, QString::fromUtf8(kScoreUsage)));
}

// Index 0 is the program path, because main removes the command name before calling here. A later
// repeat of an option overwrites the earlier one. On any problem this sets *problem and returns
// nullopt.
std::optional<ScoreOptions> parseOptions(const QStringList& arguments, QString* problem) {
  ScoreOptions options;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString option = arguments[i];
    if (option == u"--json") {
      options.json = true;
      continue;
    }
    // Every option except --json takes the next argument as its value, whatever it looks like:
    // with "--out --json" the file name becomes "--json".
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
    else if (option == u"--report") options.report = value;
    else if (option == u"--folder") options.folder = value;
    else if (option == u"--language") {
      if (value != u"tr" && value != u"en") {
        *problem = QStringLiteral("--language takes tr or en, not \"%1\"").arg(value);
        return std::nullopt;
      }
      // Maps tr to 0 and en to 1, the same numbering as LanguageIndex in reportLanguage.
      options.language = value == u"en" ? 1 : 0;
    }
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
  // A results file over one of the inputs would replace the records it was
  // made from.
  for (const QString& output : {options.out, options.report}) {
    // Only outputs that already exist are compared, because canonicalFilePath is empty for a
    // missing file. An input that does not exist also gives an empty path, which cannot equal the
    // existing target.
    if (output.isEmpty() || !QFileInfo::exists(output)) continue;
    const QString target = QFileInfo(output).canonicalFilePath();
    for (const QString& input : {options.layout, options.data, options.key, options.rules}) {
      if (!input.isEmpty() && QFileInfo(input).canonicalFilePath() == target) {
        *problem = QStringLiteral("%1 is an input of the scoring; name another file to write").arg(output);
        return std::nullopt;
      }
    }
  }
  // --language and --folder only pick the report's language, so they are rejected without
  // --report.
  if (options.report.isEmpty() && (options.language || !options.folder.isEmpty())) {
    *problem = QStringLiteral("--language and --folder choose the report's language; they need --report");
    return std::nullopt;
  }
  return options;
}

/// The report's language: the one asked for, else the language setting of
/// the program folder the window uses.
int reportLanguage(const ScoreOptions& options) {
  // When --language is absent, the settings are loaded from the program folder that
  // resolveProgramFolder picks from --folder. Any LanguageIndex other than 1 falls back to
  // Turkish.
  if (options.language) return *options.language;
  AppSettings settings;
  SettingsPanel panel;
  LoadSettings(resolveProgramFolder(currentProgramFolderInputs(options.folder)), settings, panel);
  return settings.LanguageIndex == 1 ? 1 : 0;
}

}  // namespace

int runScoreCommand(const QStringList& arguments) {
  QString problem;
  const std::optional<ScoreOptions> options = parseOptions(arguments, &problem);
  if (!options) return usage(problem);

  // The penalty stays optional here, so scoreFiles gets no value when --wrong-penalty was not
  // given.
  const std::optional<scoring::ScoredFiles> scored = scoring::scoreFiles(
      {options->layout, options->data, options->key, options->rules, options->wrongPenalty}, &problem);
  if (!scored) return fail(problem);
  const scoring::Results& results = scored->results;

  // Everything is known before anything is written: a bad record leaves no
  // results file behind, and a results file is whole or not there.
  const QByteArray csv = scoring::resultsCsv(results);
  if (!options->out.isEmpty()) {
    // QSaveFile replaces the target only on commit, and a short write also counts as a failure, so
    // the results file is either complete or absent.
    QSaveFile file(options->out);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
      return fail(QStringLiteral("cannot write %1: %2").arg(options->out, file.errorString()), kExitFailure);
  }
  if (!options->report.isEmpty()) {
    // The heading records absolute paths of the inputs and the time the report is made.
    const score_report::ReportHeading heading = {QFileInfo(options->data).absoluteFilePath(),
                                                 QFileInfo(options->key).absoluteFilePath(),
                                                 QFileInfo(options->layout).absoluteFilePath(),
                                                 QDateTime::currentDateTime()};
    // writeScoreReport returns an empty string on success and a message otherwise; it runs after
    // the CSV has already been committed.
    const QString failure = score_report::writeScoreReport(*scored, heading, reportLanguage(*options), options->report);
    if (!failure.isEmpty()) return fail(failure, kExitFailure);
  }
  // --json wins over the CSV. Without --out the CSV goes to standard output. With --out, only a
  // summary is printed, e.g. "scored 40 records against 2 booklet keys: /abs/results.csv".
  if (options->json) {
    printJson(scoring::resultsJson(results));
  } else if (options->out.isEmpty()) {
    std::fwrite(csv.constData(), 1, static_cast<std::size_t>(csv.size()), stdout);
  } else {
    std::printf("scored %lld records against %lld booklet keys: %s\n", static_cast<long long>(results.candidates.size()),
                static_cast<long long>(scored->key.booklets.size()), QFileInfo(options->out).absoluteFilePath().toUtf8().constData());
    if (!options->report.isEmpty())
      std::printf("report: %s\n", QFileInfo(options->report).absoluteFilePath().toUtf8().constData());
  }
  return kExitOk;
}
