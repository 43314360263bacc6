/*
 * Reads a recorded run again into a new data file. It first checks the layout, loads the run and
 * refuses output paths that clash with the run's files or already exist. It then runs ReadingRun
 * over a SimulatedReader fed by a JournalSheetSource, with a ReplayingOperator answering from the
 * recorded questions. A NewFates observer notes each sheet's new fate by its place in the source,
 * and only a run that ends well is compared with the recorded sheets. Every failure after the run
 * starts removes the new files.
 */
#include "journal/JournalRedecode.h"

#include "app/AppSettings.h"
#include "app/ScriptedOperator.h"
#include "app/SettingsFile.h"
#include "app/SettingsPanel.h"
#include "device/ReaderConnection.h"
#include "journal/JournalSchema.h"
#include "journal/JournalSheetSource.h"
#include "journal/RecordedRun.h"
#include "journal/RunJournal.h"
#include "reading/ReadingRun.h"
#include "reading/RunViews.h"
#include "sim/SimulatedReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

namespace journal_redecode {

namespace {

// The equipment word of a reader with a back-side unit.
constexpr std::uint32_t kBackUnitEquipment = 0x00010000;

// A path as the file system resolves it, for a file that may not exist
// yet: its folder's links resolved.
QString resolved(const QString& path) {
  const QFileInfo info(path);
  // A path that does not exist yet keeps its name under its folder's canonical path; with no such
  // folder it stays merely absolute.
  if (info.exists()) return info.canonicalFilePath();
  const QString folder = info.absoluteDir().canonicalPath();
  return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

// Why the new data file cannot be `out`: one of the run's own files, or a
// file already there. Empty when it can.
QString refusalOfOut(const QString& out, const QString& journalPath, const RecordedRun& run) {
  if (out.isEmpty()) return QStringLiteral("no data file given");
  const QString errorFile = out + QStringLiteral(".hat");
  const struct {
    QString path;
    const char* what;
  } originals[] = {{run.dataFile, "the run's data file"},
                   {run.dataFile + QStringLiteral(".hat"), "the run's error file"},
                   {journalPath, "the journal"},
                   {journal_schema::pathFor(run.dataFile), "the run's journal"}};
  for (const auto& original : originals) {
    if (original.path.isEmpty()) continue;
    const QString kept = resolved(original.path);
    // Both the new file and its ".hat" are compared, so out "x" is refused when the run's data
    // file is "x.hat".
    if (resolved(out) == kept || resolved(errorFile) == kept)
      return QStringLiteral("%1 would overwrite %2 %3: the run's files are never written")
          .arg(out, QString::fromLatin1(original.what), original.path);
  }
  // Clashes with the run's files are checked before the folder and before existing files, so that
  // message wins.
  if (!QFileInfo(out).absoluteDir().exists())
    return QStringLiteral("the folder of %1 does not exist").arg(out);
  if (QFileInfo::exists(out)) return QStringLiteral("%1 exists already: give a new data file").arg(out);
  if (QFileInfo::exists(errorFile))
    return QStringLiteral("%1 exists already, where the new data file's error file goes").arg(errorFile);
  return {};
}

QString refusalOfLayout(const QString& path) {
  QFile file(path);
  // An empty path, a folder or an unreadable file all give the same refusal; the file only has to
  // open.
  if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
    return QStringLiteral("cannot read the layout %1").arg(path);
  return {};
}

// What the new run made of each recorded sheet, by its place in the run.
class NewFates : public RunObserver {
 public:
  struct Fate {
    QString name;
    std::optional<QString> record;
  };

  // Every place starts with no fate; one the run never reaches stays empty.
  NewFates(const JournalSheetSource& source, qsizetype sheetCount) : m_source(source), m_fates(sheetCount) {}

  void sheetEnded(const SheetReport& sheet) override {
    // current() is the place of the sheet last given; before the first or after the source is used
    // up the report is dropped.
    const std::optional<qsizetype> place = m_source.current();
    if (!place) return;
    m_fates[*place] = Fate{journalFateName(sheet.fate),
                           sheet.record ? std::optional<QString>(*sheet.record) : std::nullopt};
  }

  const std::optional<Fate>& at(qsizetype place) const { return m_fates.at(place); }

 private:
  const JournalSheetSource& m_source;
  QList<std::optional<Fate>> m_fates;
};

QList<SheetChange> changesOf(const RecordedRun& run, const NewFates& fates) {
  QList<SheetChange> changes;
  for (qsizetype i = 0; i < run.sheets.size(); ++i) {
    const RecordedSheet& old = run.sheets[i];
    const std::optional<NewFates::Fate>& now = fates.at(i);
    // A sheet with no new fate counts as "NotRead" with no record.
    const QString newFate = now ? now->name : QStringLiteral("NotRead");
    const std::optional<QString> newRecord = now ? now->record : std::nullopt;
    // Sheets whose fate and record both match are left out.
    if (newFate == old.fate && newRecord == old.record) continue;
    changes.append({old.number, old.fate, old.record, newFate, newRecord});
  }
  return changes;
}

// The new files of a run that did not end as it should.
void removeNewFiles(const QString& out) {
  // Either file may be missing; the results are not checked.
  QFile::remove(out);
  QFile::remove(out + QStringLiteral(".hat"));
}

}  // namespace

Outcome redecode(const Request& request) {
  Outcome outcome;
  // Status stays Refused for every return before the program folder is made.
  outcome.error = refusalOfLayout(request.layoutPath);
  if (!outcome.error.isEmpty()) return outcome;
  recorded_run::Loaded loaded = recorded_run::load(request.journalPath, request.runId);
  if (!loaded.run) {
    outcome.error = loaded.error;
    return outcome;
  }
  const RecordedRun& run = *loaded.run;
  outcome.error = refusalOfOut(request.outPath, request.journalPath, run);
  if (!outcome.error.isEmpty()) return outcome;

  // The run's settings as they were; its side files go to a program folder
  // of its own, never to the one the run had.
  QTemporaryDir programFolder;
  if (!programFolder.isValid()) {
    outcome.status = Status::Failed;
    outcome.error = QStringLiteral("cannot make a program folder: %1").arg(programFolder.errorString());
    return outcome;
  }
  AppSettings settings;
  SettingsPanel panel;
  // The run's recorded settings bytes fill both the settings and the panel.
  LoadSettingsFromBytes(run.settings, settings, panel);

  Deck reader;
  if (!run.readerModel.isEmpty()) reader.model = run.readerModel;
  // The equipment word is set only for a run that had a back-side unit, else it is 0.
  reader.equipment = run.backUnit ? kBackUnitEquipment : 0;
  auto source = std::make_unique<JournalSheetSource>(run.sheets);
  // The reference is taken before the source moves into the simulated reader, which owns it for
  // the rest of this function.
  const JournalSheetSource& sheets = *source;
  SimulatedReader simulated(std::move(reader), std::move(source));
  ReplayingOperator person(sheets, run.sheets, run.startQuestions, request.newQuestions);
  // fates is passed into the environment, so its sheetEnded hears each sheet's end and looks up
  // the place in the same source.
  NewFates fates(sheets, run.sheets.size());

  ReaderState readerState;
  RunViews views;
  RunCounters counters;
  // Nothing here sets stop; it is there for the environment.
  std::atomic<bool> stop{false};
  RunEnvironment environment{simulated,   person,  settings, panel,
                             readerState, views,   counters, programFolder.path(),
                             stop,        nullptr, &fates};
  outcome.runId = run.id;
  // The absolute path is the one the run writes and the one removed on failure.
  outcome.dataFile = QFileInfo(request.outPath).absoluteFilePath();
  outcome.sheets = run.sheets.size();
  // Start questions plus each sheet's questions: 2 at the start and 3 on each of 4 sheets give 14.
  outcome.recordedQuestions = static_cast<int>(run.startQuestions.size());
  for (const RecordedSheet& sheet : run.sheets)
    outcome.recordedQuestions += static_cast<int>(sheet.questions.size());
  // Called on success and on failure, so partial counts reach the outcome either way.
  const auto tally = [&] {
    outcome.sheetsRead = sheets.given();
    outcome.replayed = person.replayed();
    outcome.newQuestions = person.newQuestions();
  };
  // However the run fails, half a reading is no data file of the run.
  const auto failed = [&](Status status, const QString& error) {
    tally();
    removeNewFiles(outcome.dataFile);
    outcome.status = status;
    outcome.error = error;
    return outcome;
  };
  try {
    const RunResult result =
        ReadingRun(environment).Reader(QFileInfo(request.layoutPath).absoluteFilePath(), outcome.dataFile);
    outcome.runEnd = journalEndName(result.end);
    // A write failure ends the run without an exception, yet is treated like one: files removed,
    // status Failed.
    if (result.end == RunEnd::WriteFailed)
      return failed(Status::Failed,
                    QStringLiteral("a record could not be written to %1").arg(outcome.dataFile));
  } catch (const OperatorGone&) {
    const QList<NewQuestion> asked = person.newQuestions();
    // The sheet of the last unanswered new question, if it has one, is named in the message.
    const QString where = !asked.isEmpty() && asked.last().sheet
                              ? QStringLiteral(" about sheet %1").arg(*asked.last().sheet)
                              : QString();
    return failed(
        Status::AnswersRanOut,
        QStringLiteral("a new question%1 got no answer, so nothing was written: give the answers with "
                       "--answers FILE, or take the defaults with --no-questions")
            .arg(where));
  } catch (const BadAnswer& e) {
    return failed(Status::BadAnswer, QString::fromStdString(e.what()));
  } catch (const DataFileUnwritable& e) {
    return failed(Status::Failed, QStringLiteral("cannot write %1").arg(QString::fromUtf8(e.what())));
  } catch (const ProgramEnd&) {
    return failed(Status::ProgramEnds, QStringLiteral("the reading ended the program; nothing was written"));
  }
  tally();
  outcome.status = Status::Done;
  // Changes are computed only when the run ended as it should.
  outcome.changes = changesOf(run, fates);
  return outcome;
}

}  // namespace journal_redecode
