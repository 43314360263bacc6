/*
 * Answers the run's boxes from a recorded run. Each box is matched against the recorded boxes of
 * the sheet the source is on, or against the run's start boxes before the first feed, and each
 * recorded box gives its answer at most once. A box with no match goes through askNew, which asks
 * the fallback operator or takes the default, and lists the box as new either way. The per-sheet
 * used flags are reset whenever the source moves to another sheet, while the start boxes keep one
 * set of flags for the whole replay.
 */
#include "journal/ReplayingOperator.h"

#include "app/ScriptedOperator.h"

#include <type_traits>
#include <utility>

namespace {

std::optional<int> fieldNumber(const TranscriptEntry& box) {
  return box.field ? std::optional<int>(box.field->number) : std::nullopt;
}

// A recorded box can be replayed when it got an answer a box of its kind
// takes; an input box cancelled is replayed as cancelled.
bool replayable(const RecordedQuestion& old) {
  // An input box matches whatever its recorded answer is, because a missing answer replays as a
  // cancel.
  if (old.kind == QStringLiteral("input")) return true;
  return old.answer && ScriptedOperator::parseAnswer(*old.answer);
}

}  // namespace

ReplayingOperator::ReplayingOperator(const JournalSheetSource& source, const QList<RecordedSheet>& sheets,
                                     const QList<RecordedQuestion>& startQuestions, Operator* newQuestions)
    : m_source(source),
      m_sheets(sheets),
      m_startQuestions(startQuestions),
      m_newQuestions(newQuestions),
      m_startUsed(startQuestions.size(), false) {}

const RecordedQuestion* ReplayingOperator::recorded(const TranscriptEntry& box) {
  if (m_source.beforeFirstFeed()) return firstUnused(m_startQuestions, m_startUsed, box);
  const std::optional<qsizetype> sheet = m_source.current();
  if (!sheet) return nullptr;
  const QList<RecordedQuestion>& questions = m_sheets.at(*sheet).questions;
  // Moving to another sheet resets the used flags, sized to that sheet's recorded boxes.
  if (sheet != m_sheet) {
    m_sheet = sheet;
    m_used = QList<bool>(questions.size(), false);
  }
  return firstUnused(questions, m_used, box);
}

const RecordedQuestion* ReplayingOperator::firstUnused(const QList<RecordedQuestion>& questions,
                                                       QList<bool>& used, const TranscriptEntry& box) {
  for (qsizetype i = 0; i < questions.size(); ++i) {
    const RecordedQuestion& old = questions[i];
    // Every compared property must be equal, the field number included. A box whose recorded
    // answer does not parse is passed over, so a later identical box can still match.
    if (used[i] || old.kind != box.kind || old.title != box.title || old.text != box.text ||
        old.defaultText != box.defaultText || old.field != fieldNumber(box) || !replayable(old))
      continue;
    used[i] = true;
    ++m_replayed;
    return &old;
  }
  return nullptr;
}

template <typename Answer, typename Ask>
Answer ReplayingOperator::askNew(TranscriptEntry box, Answer byDefault, Ask ask) {
  const std::optional<qsizetype> sheet = m_source.current();
  NewQuestion question{sheet ? std::optional<std::int64_t>(m_sheets.at(*sheet).number) : std::nullopt,
                       std::move(box), m_newQuestions != nullptr};
  // A box the operator leaves unanswered (the answers ran out) is still
  // listed, without an answer.
  const auto keep = [&](const std::optional<QString>& answer) {
    question.box.answer = answer;
    m_new.append(question);
  };
  if (!m_newQuestions) {
    // A message answer is kept as its button caption, and an input answer as the text itself.
    if constexpr (std::is_same_v<Answer, MessageAnswer>)
      keep(TranscribingOperator::caption(byDefault));
    else
      keep(byDefault);
    return byDefault;
  }
  try {
    const Answer answer = ask(*m_newQuestions);
    if constexpr (std::is_same_v<Answer, MessageAnswer>)
      keep(TranscribingOperator::caption(answer));
    else
      keep(answer);
    return answer;
  } catch (...) {
    // A box whose asking threw is still listed, without an answer, before the exception goes on.
    keep(std::nullopt);
    throw;
  }
}

MessageAnswer ReplayingOperator::messageBox(const MessageBoxRequest& request) {
  // Once the sheets are used up, no matching or listing takes place: an OK box gets OK, and any
  // other box gets No, which ends the replay.
  if (m_source.usedUp()) return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
  TranscriptEntry box{TranscribingOperator::kindName(request.buttons), request.title, request.text, {}, {}, request.field};
  // replayable already made sure this recorded answer parses, so the parse result here holds a
  // value.
  if (const RecordedQuestion* old = recorded(box)) return *ScriptedOperator::parseAnswer(*old->answer);
  // A message outside any sheet (a file the run cannot write) asks nothing.
  if (!m_source.current() && request.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  // The default is the box's first button: OK for an OK box, otherwise Yes.
  const MessageAnswer byDefault =
      request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
  return askNew(std::move(box), byDefault, [&](Operator& person) { return person.messageBox(request); });
}

std::optional<QString> ReplayingOperator::inputBox(const InputBoxRequest& request) {
  TranscriptEntry box{
      QStringLiteral("input"), request.title, request.prompt, request.defaultText, {}, request.field};
  // A matched input box with no recorded answer returns nothing, as a cancel.
  if (const RecordedQuestion* old = recorded(box)) return old->answer;
  return askNew(std::move(box), std::optional<QString>(request.defaultText),
                [&](Operator& person) { return person.inputBox(request); });
}
