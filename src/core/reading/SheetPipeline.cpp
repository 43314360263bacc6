/*
 * Runs one sheet through the device cycle, decoding, checks, imprint and output, then counts and
 * reports it. readAndDecide turns the cycle's outcome into a fate and an optional run end, and
 * only an Outcome::Decode sheet reaches decodeCheckAndWrite. The flags m_reported, m_decoded and
 * m_reachedOutput describe the sheet in hand. runCycle resets them, the stages set them as they
 * pass, and report and the exception path read them, so each fed sheet is counted exactly once.
 */
#include "reading/SheetPipeline.h"

#include "device/ReaderConnection.h"
#include "layout/FieldRect.h"
#include "reading/RecordOutput.h"
#include "reading/RunObserver.h"
#include "reading/RunOptions.h"
#include "reading/RunViews.h"

SheetPipeline::SheetPipeline(RunEnvironment& env, TranscribingOperator& person, const RunOptions& options,
                             ReaderConnection& connection, const LayoutTable& layout, const FieldRect& blocks,
                             RunFieldTable& values, RecordOutput& output, const QString& dataFilePath)
    : m_env(env),
      m_layout(layout),
      m_values(values),
      m_output(output),
      m_sheetQuestions(person),
      m_cycle(env.reader, connection, m_sheetQuestions, options.cycleFor(env.readerState)),
      m_decoder(layout, options.decoding),
      m_checks(layout, blocks, m_sheetQuestions, env.views.List1, options.checksFor(env.readerState),
               env.picture),
      m_imprint(options.imprint, dataFilePath, env.clock),
      m_backSensorFitted(env.readerState.BackSensorFitted) {}

SheetPipeline::CycleEnd SheetPipeline::runCycle() {
  // These flags describe the previous sheet until they are cleared here; a stale m_reported would
  // stop this sheet from being counted.
  m_reported = m_decoded = m_reachedOutput = false;
  m_sheetQuestions.clear();
  try {
    const CycleEnd end = readAndDecide();
    if (end.fate) report(*end.fate);
    return end;
  } catch (...) {
    // Only a sheet that was fed and not yet reported is counted. Past output it gets the fate the
    // output recorded, or Unwritten if none. Before output it gets Dropped. The exception is then
    // rethrown to end the run.
    if (m_cycle.sheetFed() && !m_reported)
      report(m_reachedOutput ? m_output.lastFate().value_or(SheetFate::Unwritten) : SheetFate::Dropped);
    throw;
  }
}

SheetPipeline::CycleEnd SheetPipeline::readAndDecide() {
  switch (m_cycle.readSheet(m_layout.LayoutLineCount, m_layout.FirstBackField)) {
    case SheetCycle::Outcome::EndRun:
      return {SheetFate::SkippedAtFault, RunEnd::FaultStop};
    // No sheet was fed, so there is no fate and nothing is counted.
    case SheetCycle::Outcome::EndRunAtEmptyHopper:
      return {std::nullopt, RunEnd::EmptyHopper};
    case SheetCycle::Outcome::EndRunAtLineCount:
      return {SheetFate::Dropped, RunEnd::LineCountStop};
    case SheetCycle::Outcome::SkipAtFault:
      return {SheetFate::SkippedAtFault, std::nullopt};
    case SheetCycle::Outcome::NextAtOnce:
      // An empty CycleEnd carries no fate and no run end, so runCycle reports nothing for this
      // cycle.
      return {};
    case SheetCycle::Outcome::Drop:
      return {SheetFate::Dropped, std::nullopt};
    case SheetCycle::Outcome::Decode:
      break;
  }
  const SheetFate fate = decodeCheckAndWrite();
  // A fate of Unwritten, from a failed write or an observer's refusal, ends the run.
  if (fate == SheetFate::Unwritten) return {fate, RunEnd::WriteFailed};
  return {fate, std::nullopt};
}

SheetFate SheetPipeline::decodeCheckAndWrite() {
  // The back side comes from the layout's first back field, the fitted back sensor and whether
  // this sheet's back was read.
  const BackSide back =
      BackSide::ofRun(m_layout.FirstBackField, m_backSensorFitted, m_cycle.backRead(), m_cycle.back());
  const SheetDecoder::Result decoded =
      m_decoder.decode(m_cycle.front(), back, m_values, m_env.views.Text6, &m_env.reader);
  m_decoded = true;
  // Only an observer reads the values as decoded; the checks change them.
  if (m_env.observer) m_decodedValues = m_values;
  // A zero barcode drops the sheet before any check or question is asked.
  if (decoded.dropped) return SheetFate::Dropped;

  // The lambda captures the local `back` by reference, so it is valid only while check runs.
  const FieldQuestions::Describe describe = [&](int fieldIndex) {
    return m_decoder.describeField(fieldIndex, m_cycle.front(), back);
  };
  const SheetVerdict verdict = m_checks.check(m_values, m_env.StopRequested, decoded.firstUnreadField, &describe);
  // The flag latches: once any sheet matches a stop value, it stays true for the rest of the run.
  m_stopValueMatched = m_stopValueMatched || verdict.stopValueMatched;
  switch (verdict.outcome) {
    case SheetVerdict::Outcome::Dropped:
      return SheetFate::Dropped;
    case SheetVerdict::Outcome::NextAtOnce:
      return SheetFate::DroppedNextAtOnce;
    case SheetVerdict::Outcome::Output:
      break;
  }
  if (m_env.observer) {
    // A non-empty refusal is shown to the operator, and the sheet ends as Unwritten, which also
    // ends the run.
    const QString refusal = m_env.observer->beforeRecord();
    if (!refusal.isEmpty()) {
      m_sheetQuestions.messageBox({MessageButtons::Ok, refusal});
      return SheetFate::Unwritten;
    }
  }
  // The imprint is sent before the record is written, with the run's current SheetCount.
  m_imprint.send(m_env.reader, verdict.SheetAccepted, m_env.counters.SheetCount);
  // This is set before the write, so if the write throws, runCycle's catch reports the output's
  // last fate instead of Dropped.
  m_reachedOutput = true;
  return m_output.write(m_values, verdict.SheetAccepted, verdict.ErrorWindowList);
}

void SheetPipeline::report(SheetFate fate) {
  m_reported = true;
  // m_sheetsFed gives the sheet number in the report, counting every fed sheet whatever its fate.
  ++m_sheetsFed;
  ++(m_env.counters.*tallyOf(fate));
  if (!m_env.observer) return;
  SheetReport sheet;
  sheet.number = m_sheetsFed;
  sheet.fate = fate;
  sheet.status = m_cycle.status();
  // A side's marks and line count are passed only if that side was read.
  if (m_cycle.frontRead()) {
    sheet.front = &m_cycle.front();
    sheet.frontLines = m_cycle.frontLineCount();
  }
  if (m_cycle.backRead()) {
    sheet.back = &m_cycle.back();
    sheet.backLines = m_cycle.backLineCount();
  }
  // Decoded values exist only if an observer was set when the sheet was decoded.
  if (m_decoded && m_decodedValues) sheet.decoded = &*m_decodedValues;
  if (m_reachedOutput) sheet.written = &m_values;
  // Only saved and rejected sheets have a written line, found in Text8 at the output's last line
  // offset.
  if (fate == SheetFate::Saved || fate == SheetFate::Rejected) {
    sheet.record = &m_env.views.Text8;
    sheet.recordOffset = m_output.lastLineOffset();
  }
  sheet.questions = &m_sheetQuestions.transcript();
  m_env.observer->sheetEnded(sheet);
}
