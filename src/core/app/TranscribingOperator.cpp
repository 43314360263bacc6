/*
 * Decorates another operator by recording each box it forwards. Each method builds the transcript
 * entry before forwarding the request, fills in the answer when one comes back, and appends the
 * entry whether the inner operator returns or throws; an exception is rethrown after the entry is
 * appended.
 */
#include "app/TranscribingOperator.h"

QString TranscribingOperator::kindName(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return QStringLiteral("ok");
    case MessageButtons::YesNo:
      return QStringLiteral("yesno");
    case MessageButtons::YesNoCancel:
      return QStringLiteral("yesnocancel");
  }
  // A value outside the enumerators gives an empty string.
  return {};
}

QString TranscribingOperator::caption(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::Yes:
      return QStringLiteral("Evet");
    case MessageAnswer::No:
      return QStringLiteral("Hayır");
    case MessageAnswer::Cancel:
      return QStringLiteral("İptal");
    case MessageAnswer::Ok:
      return QStringLiteral("Tamam");
  }
  return {};
}

// A box that got no answer (the operator is gone) was still shown: it is
// kept without an answer, so the transcript ends at the question that
// stopped the run.
MessageAnswer TranscribingOperator::messageBox(const MessageBoxRequest& request) {
  // Message boxes have no default text; the answer stays empty until the inner operator returns.
  TranscriptEntry entry{kindName(request.buttons), request.title, request.text, {}, {}, request.field};
  try {
    const MessageAnswer answer = m_inner.messageBox(request);
    entry.answer = caption(answer);
    m_transcript.append(entry);
    return answer;
  } catch (...) {
    m_transcript.append(entry);
    throw;
  }
}

std::optional<QString> TranscribingOperator::inputBox(const InputBoxRequest& request) {
  TranscriptEntry entry{QStringLiteral("input"), request.title, request.prompt, request.defaultText, {},
                        request.field};
  try {
    // A cancelled input box returns std::nullopt. That is recorded as is, and the caller gets the
    // same value.
    entry.answer = m_inner.inputBox(request);
    m_transcript.append(entry);
    return entry.answer;
  } catch (...) {
    m_transcript.append(entry);
    throw;
  }
}
