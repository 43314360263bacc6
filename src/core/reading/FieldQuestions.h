#pragma once

#include "app/Operator.h"

#include <functional>
#include <optional>

/// Passes the sheet checks' boxes on to the operator with the field each is
/// about, so a box can show the marks behind its question. The field is
/// described only when a box is shown: most fields of most sheets ask
/// nothing.
class FieldQuestions : public Operator {
 public:
  /// Describes field `fieldIndex` (from 1) on the sheet being checked, or
  /// gives nothing.
  using Describe = std::function<std::optional<FieldInQuestion>(int fieldIndex)>;

  explicit FieldQuestions(Operator& inner) : m_inner(inner) {}

  /// The boxes from now on are about field `fieldIndex` (0: none), as
  /// `describe` tells; `describe` may be null and must outlive its use.
  void aboutField(int fieldIndex, const Describe* describe) {
    m_fieldIndex = fieldIndex;
    m_describe = describe;
  }

  MessageAnswer messageBox(const MessageBoxRequest& request) override {
    if (!describes(request.field)) return m_inner.messageBox(request);
    MessageBoxRequest withField = request;
    withField.field = (*m_describe)(m_fieldIndex);
    return m_inner.messageBox(withField);
  }

  std::optional<QString> inputBox(const InputBoxRequest& request) override {
    if (!describes(request.field)) return m_inner.inputBox(request);
    InputBoxRequest withField = request;
    withField.field = (*m_describe)(m_fieldIndex);
    return m_inner.inputBox(withField);
  }

 private:
  bool describes(const std::optional<FieldInQuestion>& given) const {
    return !given && m_fieldIndex > 0 && m_describe && *m_describe;
  }

  Operator& m_inner;
  int m_fieldIndex = 0;
  const Describe* m_describe = nullptr;
};
