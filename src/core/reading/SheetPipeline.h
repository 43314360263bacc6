#pragma once

#include "reading/Imprint.h"
#include "reading/ReadingRun.h"
#include "reading/RunFieldTable.h"
#include "reading/SheetChecks.h"
#include "reading/SheetCycle.h"
#include "reading/SheetDecoder.h"
#include "reading/SheetFate.h"

#include <optional>

class FieldRect;
class RecordOutput;
struct LayoutTable;

/// The stages every sheet of a normal reading run goes through, prepared
/// once per run:
///   1. the device cycle: feed, status, the front and back marks;
///   2. the decoding (SheetDecoder, the back side as the reader left it);
///   3. the checks, with the operator's questions and corrections;
///   4. the imprint and the output to the data or error file.
/// A sheet can leave at any stage; each sheet fed ends with one fate,
/// counted in the run's tallies and reported to the run's observer.
///
/// `person`, `layout`, `values` and `output` belong to the run and must
/// outlive the pipeline; `person` passes the run's every box on to the
/// environment's operator.
class SheetPipeline {
 public:
  SheetPipeline(RunEnvironment& env, TranscribingOperator& person, const RunOptions& options,
                ReaderConnection& connection, const LayoutTable& layout, const FieldRect& blocks,
                RunFieldTable& values, RecordOutput& output, const QString& dataFilePath);

  /// How one cycle ended.
  struct CycleEnd {
    std::optional<SheetFate> fate;  ///< none: no sheet was fed
    std::optional<RunEnd> runEnd;   ///< the run ends here
  };

  /// One sheet cycle. A sheet in hand when the run is left by an exception
  /// (no answer to one of its questions, the program's end) is counted and
  /// reported before the exception goes on, so the tallies add up to the
  /// sheets fed however the run ends.
  CycleEnd runCycle();

  /// A stop value matched on a sheet of this run.
  bool stopValueMatched() const { return m_stopValueMatched; }

 private:
  CycleEnd readAndDecide();
  SheetFate decodeCheckAndWrite();
  void report(SheetFate fate);

  RunEnvironment& m_env;
  const LayoutTable& m_layout;
  RunFieldTable& m_values;
  RecordOutput& m_output;
  // Every box of the run goes through here, so a sheet's report can name
  // those shown from its feed on.
  TranscribingOperator& m_sheetQuestions;
  SheetCycle m_cycle;
  const SheetDecoder m_decoder;
  SheetChecks m_checks;
  const Imprint m_imprint;
  const bool m_backSensorFitted;

  bool m_stopValueMatched = false;
  std::int32_t m_sheetsFed = 0;
  // The sheet in hand: what the observer is told about it.
  bool m_reported = false;
  bool m_decoded = false;
  bool m_reachedOutput = false;
  std::optional<RunFieldTable> m_decodedValues;
};
