#pragma once

#include "app/Operator.h"

#include <QList>

#include <optional>

/// One box as it was shown and answered.
struct TranscriptEntry {
  QString kind;  ///< "ok", "yesno", "yesnocancel" or "input"
  QString title;
  QString text;
  QString defaultText;  ///< input boxes only
  /// The button's Turkish caption or the text typed; nothing when an input
  /// box was cancelled or the box got no answer.
  std::optional<QString> answer;
  /// The field the box was about, when it was about one.
  std::optional<FieldInQuestion> field = {};
};

/// Passes every box on to another operator and keeps a transcript of what
/// was shown and answered, in order.
class TranscribingOperator : public Operator {
 public:
  explicit TranscribingOperator(Operator& inner) : m_inner(inner) {}

  MessageAnswer messageBox(const MessageBoxRequest& request) override;
  std::optional<QString> inputBox(const InputBoxRequest& request) override;

  const QList<TranscriptEntry>& transcript() const { return m_transcript; }
  /// Starts the transcript afresh, as for each sheet of a run.
  void clear() { m_transcript.clear(); }

  /// The Turkish caption of a button ("Evet", "Hayır", "İptal", "Tamam").
  static QString caption(MessageAnswer answer);
  /// A message box's kind as a transcript names it: "ok", "yesno" or
  /// "yesnocancel".
  static QString kindName(MessageButtons buttons);

 private:
  Operator& m_inner;
  QList<TranscriptEntry> m_transcript;
};
