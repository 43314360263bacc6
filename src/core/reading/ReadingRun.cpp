#include "reading/ReadingRun.h"

#include "app/Operator.h"
#include "device/ReaderConnection.h"
#include "layout/FieldRect.h"
#include "layout/LayoutParser.h"
#include "reading/DataFilePreparation.h"
#include "reading/DataFiles.h"
#include "reading/ReadCommand.h"
#include "reading/RecordOutput.h"
#include "reading/RunFieldTable.h"
#include "reading/RunFiles.h"
#include "reading/RunOptions.h"
#include "reading/RunViews.h"
#include "reading/SheetCycle.h"
#include "reading/SheetPipeline.h"

namespace {

// Every end of a run: no file left open, and no Stop left over. A Stop
// pressed just before the run ended some other way (a reader fault, the
// empty tray, an exception) would otherwise end the next run before its
// first sheet.
class RunEnding {
 public:
  RunEnding(RunFiles& files, std::atomic<bool>& StopRequested)
      : m_files(files), m_stopRequested(StopRequested) {}
  ~RunEnding() {
    m_files.closeAll();
    m_stopRequested = false;
  }
  RunEnding(const RunEnding&) = delete;
  RunEnding& operator=(const RunEnding&) = delete;

 private:
  RunFiles& m_files;
  std::atomic<bool>& m_stopRequested;
};

// Stop and the sheet limit leave the reader with its transport emptied and
// the hopper lowered.
void releaseReader(OmrApi& api) {
  api.OMR_EjectSheet(1);
  api.OMR_MoveHopper(0);
}

void setUpBarcodeUnit(OmrApi& api) {
  std::int16_t unit = 1;
  api.OMR_SetBarcodeReaderUnit(unit);
  omr::BarcodeArea area{};
  api.OMR_SetBarCodeArea(area);
  api.OMR_SetBarCodeReadType(25);
}

// What every run holds from its set-up to its end: the files it opens, the
// clearing up at its end, and the reader connection.
struct RunScope {
  RunScope(RunEnvironment& env, Operator& person, const RunOptions& options)
      : ending(runFiles, env.StopRequested),
        connection(env.reader, person, options.device, env.readerState, [this] { runFiles.closeAll(); }) {}

  RunFiles runFiles;
  RunEnding ending;
  ReaderConnection connection;
};

}  // namespace

ReadingRun::ReadingRun(RunEnvironment& environment) : m_env(environment), m_person(environment.person) {}

RunOptions ReadingRun::currentOptions() const {
  return RunOptions::from(m_env.settings, m_env.panel);
}

bool ReadingRun::readerReady(const RunOptions& options, ReaderConnection& connection) const {
  return !options.usbSelected || connection.ConnectReader();
}

void ReadingRun::startSheets(const RunOptions& options, ReaderConnection& connection) {
  RunCounters& n = m_env.counters;
  n.RunSheetCount = 0;
  n.RunSavedCount = n.RunRejectedCount = n.RunDroppedCount = n.RunSkippedCount = n.RunUnwrittenCount = 0;
  if (options.barcodeEnabled) setUpBarcodeUnit(m_env.reader);
  connection.SendCommandCE();
}

bool ReadingRun::stopAtTopOfCycle(RunFiles& runFiles) {
  if (!m_env.StopRequested.exchange(false)) return false;
  runFiles.closeAll();
  releaseReader(m_env.reader);
  return true;
}

void ReadingRun::beginCycle() {
  m_env.views.Text6.clear();
  m_env.views.Text7.clear();
  if (m_env.observer) m_env.observer->processEvents();
}

bool ReadingRun::sheetLimitReached(RunFiles& runFiles) {
  ++m_env.counters.RunSheetCount;
  if (m_env.observer) m_env.observer->sheetFinished(m_env.counters);
  // Leaving Text13 changes the limit at the top of a cycle, so it is read
  // as it is after each cycle.
  const std::int16_t limit = RunOptions::sheetLimitFrom(m_env.settings);
  if (limit <= 0 || limit != m_env.counters.RunSheetCount) return false;
  runFiles.closeAll();
  releaseReader(m_env.reader);
  return true;
}

void ReadingRun::reportStart() {
  if (m_startReported) return;
  m_startReported = true;
  if (m_env.observer) m_env.observer->runStarted(m_person.transcript());
}

// The start is reported however the run ends: a run that never reached
// its first sheet still asked what it asked.
RunResult ReadingRun::Reader(const QString& fmt_dosya, const QString& DosyaAdi) {
  m_person.clear();
  m_startReported = false;
  try {
    const RunResult result = readRun(fmt_dosya, DosyaAdi);
    reportStart();
    return result;
  } catch (...) {
    reportStart();
    throw;
  }
}

RunResult ReadingRun::readRun(const QString& fmt_dosya, const QString& DosyaAdi) {
  RunResult result;
  const RunOptions options = currentOptions();
  RunScope scope(m_env, m_person, options);
  if (!readerReady(options, scope.connection)) {
    result.end = RunEnd::ReaderNotReady;
    return result;
  }

  m_env.views.Label13 = read_command::Label13Text(DosyaAdi);
  const LayoutTable layout = ParseLayoutFile(fmt_dosya);
  m_env.views.Text14Visible = !layout.Utf8DataFile;
  RunFieldTable values = RunFieldTable::forLayout(layout);
  DataFiles files(DosyaAdi, layout.Utf8DataFile, &scope.runFiles);
  PrepareDataFile(layout, options.secondTray, files, values, m_env.views, m_env.counters, m_person);
  const FieldRect blocks = FieldRect::fromLayout(layout);
  AskStartValues(layout, blocks, values, m_person, m_env.picture);
  RecordOutput output(layout, files, m_env.views, m_env.counters, m_person, options.output,
                      m_env.programFolder, &m_env.reader);

  startSheets(options, scope.connection);
  SheetPipeline pipeline(m_env, m_person, options, scope.connection, layout, blocks, values, output,
                         DosyaAdi);
  // Every box so far was about the run as a whole; the first cycle starts
  // the transcript afresh for its sheet.
  reportStart();
  for (;;) {
    if (stopAtTopOfCycle(scope.runFiles)) {
      result.end = pipeline.stopValueMatched() ? RunEnd::StopValue : RunEnd::Stopped;
      return result;
    }
    beginCycle();
    const SheetPipeline::CycleEnd cycle = pipeline.runCycle();
    if (cycle.runEnd) {
      result.end = *cycle.runEnd;
      return result;
    }
    if (!cycle.fate || !countsTowardSheetLimit(*cycle.fate)) continue;
    if (sheetLimitReached(scope.runFiles)) {
      result.end = RunEnd::SheetLimit;
      return result;
    }
  }
}

DensityResult ReadingRun::densityRun() {
  DensityResult result;
  const RunOptions options = currentOptions();
  RunScope scope(m_env, m_env.person, options);
  RunFiles& runFiles = scope.runFiles;
  ReaderConnection& connection = scope.connection;
  if (!readerReady(options, connection)) {
    result.end = RunEnd::ReaderNotReady;
    return result;
  }
  startSheets(options, connection);
  SheetCycle cycle(m_env.reader, connection, m_env.person, options.cycleFor(m_env.readerState));

  for (;;) {
    if (stopAtTopOfCycle(runFiles)) {
      result.end = RunEnd::Stopped;
      return result;
    }
    beginCycle();

    const SheetCycle::Outcome outcome = cycle.readDensitySheet();
    if (outcome == SheetCycle::Outcome::EndRun || outcome == SheetCycle::Outcome::EndRunAtEmptyHopper) {
      result.end = outcome == SheetCycle::Outcome::EndRun ? RunEnd::FaultStop : RunEnd::EmptyHopper;
      return result;
    }
    if (outcome == SheetCycle::Outcome::NextAtOnce || outcome == SheetCycle::Outcome::SkipAtFault) continue;
    if (outcome == SheetCycle::Outcome::Decode) {
      result.sheetRead = true;
      result.DensityMarks = cycle.front();
      result.DensityLineCount = cycle.frontLineCount();
    }
    if (sheetLimitReached(runFiles)) {
      result.end = RunEnd::SheetLimit;
      return result;
    }
  }
}
