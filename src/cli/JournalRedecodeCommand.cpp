/*
 * Reads a run from a journal again with a given layout into a new data file, and reports which
 * sheets' records changed and which questions came up. The command line becomes a
 * journal_redecode::Request, and an Operator chosen from the options answers any new questions.
 * redecode() does the work and returns an Outcome. The Outcome is printed as one JSON object or as
 * text lines, and its status picks the exit code.
 */
#include "CliCommands.h"
#include "JsonOutput.h"
#include "StandardInput.h"
#include "TerminalOperator.h"

#include "app/ScriptedOperator.h"
#include "common/TextLines.h"
#include "journal/JournalRedecode.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonArray>

#include <cstdio>
#include <memory>


namespace {

using journal_redecode::Outcome;
using journal_redecode::SheetChange;
using journal_redecode::Status;

QJsonValue textOrNull(const std::optional<QString>& text) {
  // An absent value becomes JSON null rather than a string, so "no record" and an empty record
  // stay apart.
  return text ? QJsonValue(*text) : QJsonValue();
}

// A box's text on one line: its lines end in a carriage return alone.
QString oneLine(QString text) {
  // For example, "Name?\rAgain" becomes "Name? / Again".
  return text.replace(u'\r', QStringLiteral(" / "));
}

QString shown(const QString& fate, const std::optional<QString>& record) {
  // The fate alone when there is no record; otherwise the fate followed by the record in double
  // quotes.
  return record ? QStringLiteral("%1 \"%2\"").arg(fate, *record) : fate;
}

int asked(const Outcome& outcome) {
  int count = 0;
  // Only questions actually put to the operator are counted. The rest are listed ones that took
  // their default.
  for (const NewQuestion& question : outcome.newQuestions) count += question.asked ? 1 : 0;
  return count;
}

QJsonObject outcomeJson(const Outcome& outcome) {
  QJsonArray changes;
  for (const SheetChange& change : outcome.changes)
    changes.append(QJsonObject{{"number", static_cast<qint64>(change.number)},
                               {"old_fate", change.oldFate},
                               {"old_record", textOrNull(change.oldRecord)},
                               {"new_fate", change.newFate},
                               {"new_record", textOrNull(change.newRecord)}});
  QJsonArray questions;
  for (const NewQuestion& question : outcome.newQuestions) {
    // A question raised at run start has no sheet and shows null. "field" is added only when the
    // box names one.
    QJsonObject box{
        {"sheet", question.sheet ? QJsonValue(static_cast<qint64>(*question.sheet)) : QJsonValue()},
        {"kind", question.box.kind},
        {"title", question.box.title},
        {"text", question.box.text},
        {"default", question.box.defaultText},
        {"answer", textOrNull(question.box.answer)},
        {"asked", question.asked}};
    if (question.box.field) box.insert("field", static_cast<qint64>(question.box.field->number));
    questions.append(box);
  }
  // listed is the size minus asked, so the asked and listed counts always add up to the number of
  // new questions.
  const int askedCount = asked(outcome);
  return {{"run", static_cast<qint64>(outcome.runId)},
          {"data_file", outcome.dataFile},
          {"end", outcome.runEnd},
          {"sheets", static_cast<qint64>(outcome.sheets)},
          {"sheets_read", static_cast<qint64>(outcome.sheetsRead)},
          {"records_changed", static_cast<qint64>(outcome.changes.size())},
          {"changes", changes},
          {"questions_recorded", outcome.recordedQuestions},
          {"questions_replayed", outcome.replayed},
          {"new_questions_asked", askedCount},
          {"new_questions_listed", static_cast<int>(outcome.newQuestions.size()) - askedCount},
          {"new_questions", questions}};
}

void printLine(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
}

void printOutcome(const Outcome& outcome) {
  for (const SheetChange& change : outcome.changes)
    printLine(QStringLiteral("sheet %1: %2 -> %3")
                  .arg(change.number)
                  .arg(shown(change.oldFate, change.oldRecord), shown(change.newFate, change.newRecord)));
  for (const NewQuestion& question : outcome.newQuestions) {
    const QString where =
        question.sheet ? QStringLiteral("sheet %1").arg(*question.sheet) : QStringLiteral("run start");
    const QString answer = question.box.answer ? QStringLiteral("\"%1\"").arg(*question.box.answer)
                                               : QStringLiteral("none (cancelled)");
    printLine(
        QStringLiteral("new question, %1, %2: [%3] %4 -> %5")
            .arg(where,
                 question.asked ? QStringLiteral("asked") : QStringLiteral("not asked, took its default"),
                 question.box.title, oneLine(question.box.text), answer));
  }
  const int askedCount = asked(outcome);
  // Watch the order of the values: %6 is replayed and %7 is recordedQuestions, so the line reads
  // "R of N recorded questions replayed".
  printLine(QStringLiteral("run %1 read again into %2: %3 of %4 sheets read, %5 changed; %6 of %7 recorded "
                           "questions replayed, %8 new asked, %9 new listed")
                .arg(outcome.runId)
                .arg(outcome.dataFile)
                .arg(outcome.sheetsRead)
                .arg(outcome.sheets)
                .arg(outcome.changes.size())
                .arg(outcome.replayed)
                .arg(outcome.recordedQuestions)
                .arg(askedCount)
                .arg(outcome.newQuestions.size() - askedCount));
  std::fflush(stdout);
}

int exitCodeOf(Status status) {
  // Each Status enumerator has its code. The return after the switch only covers a value outside
  // the enumerators.
  switch (status) {
    case Status::Done:
      return kExitOk;
    case Status::Refused:
      return kExitUsage;
    case Status::AnswersRanOut:
      return kExitAnswersRanOut;
    case Status::BadAnswer:
      return kExitUsage;
    case Status::Failed:
      return kExitFailure;
    case Status::ProgramEnds:
      return kExitProgramEnds;
  }
  return kExitFailure;
}

}  // namespace

int runJournalRedecodeCommand(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.addOption(
      {QStringLiteral("layout"), QStringLiteral("the layout to decode with"), QStringLiteral("FILE")});
  parser.addOption({QStringLiteral("data"), QStringLiteral("the new data file"), QStringLiteral("OUT")});
  parser.addOption(
      {QStringLiteral("run"), QStringLiteral("the run's id (default: the last run)"), QStringLiteral("ID")});
  parser.addOption({QStringLiteral("answers"), QStringLiteral("answers to new questions, one per line"),
                    QStringLiteral("FILE")});
  parser.addOption(
      {QStringLiteral("no-questions"), QStringLiteral("list new questions, take their defaults")});
  parser.addOption({QStringLiteral("json"), QStringLiteral("print one JSON object")});
  const QString usage = QStringLiteral(
      "usage: korvel-cli journal redecode JOURNAL --layout FILE.omrf --data OUT [--run ID] "
      "[--answers FILE | --no-questions] [--json]");
  // valid gathers every check: the parse, exactly two positionals ("redecode" and the journal
  // path), both --layout and --data, and not --answers together with --no-questions.
  bool valid = parser.parse(arguments) && parser.positionalArguments().size() == 2 &&
               parser.isSet(QStringLiteral("layout")) && parser.isSet(QStringLiteral("data")) &&
               !(parser.isSet(QStringLiteral("answers")) && parser.isSet(QStringLiteral("no-questions")));
  journal_redecode::Request request;
  if (valid && parser.isSet(QStringLiteral("run"))) {
    // toLongLong writes its success into valid, and the range check is added to it, so a bad --run
    // fails the command. Without --run, runId keeps Request's own value.
    const qlonglong run = parser.value(QStringLiteral("run")).toLongLong(&valid);
    valid = valid && run >= 1;
    request.runId = run;
  }
  if (!valid) {
    // errorText is empty when the parse itself succeeded, so failures of the later checks show the
    // usage instead.
    printError(parser.errorText().isEmpty() ? usage : parser.errorText());
    return kExitUsage;
  }
  request.journalPath = parser.positionalArguments().at(1);
  request.layoutPath = parser.value(QStringLiteral("layout"));
  request.outPath = parser.value(QStringLiteral("data"));

  // With --answers, the file's lines script the answers. Otherwise a terminal on standard input
  // gets a TerminalOperator, and anything else gets an empty script. With --no-questions, person
  // stays null and the request carries no operator.
  std::unique_ptr<Operator> person;
  if (parser.isSet(QStringLiteral("answers"))) {
    QFile answers(parser.value(QStringLiteral("answers")));
    if (!answers.open(QIODevice::ReadOnly)) {
      printError(QStringLiteral("cannot read the answers file %1: %2")
                     .arg(answers.fileName(), answers.errorString()));
      return kExitUsage;
    }
    person = std::make_unique<ScriptedOperator>(textlines::split(QString::fromUtf8(answers.readAll())));
  } else if (!parser.isSet(QStringLiteral("no-questions"))) {
    if (standardInputIsTerminal())
      person = std::make_unique<TerminalOperator>();
    else
      person = std::make_unique<ScriptedOperator>(QStringList{});  // nobody to ask
  }
  // redecode() only gets the raw pointer, so person must stay alive until it returns; it does, as
  // it lives to the end of this function.
  request.newQuestions = person.get();

  const Outcome outcome = journal_redecode::redecode(request);
  // Any status other than Done prints only the outcome's error, with no changes or questions.
  if (outcome.status != Status::Done) {
    printError(outcome.error);
    return exitCodeOf(outcome.status);
  }
  if (parser.isSet(QStringLiteral("json")))
    printJson(outcomeJson(outcome));
  else
    printOutcome(outcome);
  return kExitOk;
}
