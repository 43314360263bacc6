#pragma once

#include "app/Operator.h"
#include "app/TranscribingOperator.h"
#include "journal/JournalSheetSource.h"
#include "journal/RecordedRun.h"

#include <QList>

#include <cstdint>
#include <optional>

/// A box the recorded run had no answer for, with the answer it got.
struct NewQuestion {
  /// The recorded sheet it was about; nothing for a box at the run's start.
  std::optional<std::int64_t> sheet;
  TranscriptEntry box;
  /// False when it was not asked and took its default answer.
  bool asked = false;
};

/// The operator of a run fed again from its journal: a box about a sheet
/// gets the answer the operator gave then to the same question about the
/// same sheet, and a box before the first sheet the answer given then to
/// the same question of the run's start, so that a run over the same sheets
/// makes the same choices.
///
/// A box is the same question when its kind, title, text, default text and
/// field are those of a recorded box of the sheet in hand (or of the run's
/// start, before the first sheet) not replayed yet; the first such box
/// gives its answer. Every other box is a new question: asked of
/// `newQuestions`, or, when that is null, answered with the box's default
/// (an input box's default text, a message box's first button: OK or Yes)
/// and kept for the listing. An OK box outside any sheet (a file the run
/// cannot write) only tells: it gets OK and is no question. Once the sheets
/// are used up, the empty hopper's question is answered No, which ends the
/// run there as the last sheet of a deck does (an OK box gets OK).
class ReplayingOperator : public Operator {
 public:
  /// `source` gives `sheets`; they, `startQuestions` (the boxes the run
  /// showed before its first sheet) and `newQuestions` outlive the
  /// operator.
  ReplayingOperator(const JournalSheetSource& source, const QList<RecordedSheet>& sheets,
                    const QList<RecordedQuestion>& startQuestions, Operator* newQuestions);

  MessageAnswer messageBox(const MessageBoxRequest& request) override;
  std::optional<QString> inputBox(const InputBoxRequest& request) override;

  /// How many boxes got a recorded answer.
  int replayed() const { return m_replayed; }
  const QList<NewQuestion>& newQuestions() const { return m_new; }

 private:
  /// The recorded box of the sheet in hand (or of the run's start, before
  /// the first sheet) that matches `box`, marked as replayed; null when
  /// there is none.
  const RecordedQuestion* recorded(const TranscriptEntry& box);
  /// The first box of `questions` not yet `used` that matches `box`, marked
  /// as used; null when there is none.
  const RecordedQuestion* firstUnused(const QList<RecordedQuestion>& questions, QList<bool>& used,
                                      const TranscriptEntry& box);
  /// Asks `box` as a new question through `ask` (or answers `byDefault`
  /// when nobody is asked) and keeps it.
  template <typename Answer, typename Ask>
  Answer askNew(TranscriptEntry box, Answer byDefault, Ask ask);

  const JournalSheetSource& m_source;
  const QList<RecordedSheet>& m_sheets;
  const QList<RecordedQuestion>& m_startQuestions;
  Operator* m_newQuestions;
  /// The start's recorded boxes already replayed.
  QList<bool> m_startUsed;
  /// The recorded boxes of the sheet in hand already replayed.
  std::optional<qsizetype> m_sheet;
  QList<bool> m_used;
  int m_replayed = 0;
  QList<NewQuestion> m_new;
};
