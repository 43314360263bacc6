#pragma once

#include "app/FieldInQuestion.h"

#include <QImage>
#include <QWidget>

class QLabel;

/// Shows, inside a question box, the field the question is about as the
/// reader saw it: a cell for each mark position, placed as on the sheet,
/// with its character and darkness, shaded as dark as it was read and
/// framed when it passes the threshold, a line saying which mark is
/// darkest and by how much, and above them the piece of the scanned page
/// around the field when there is one.
class FieldMarksView : public QWidget {
  Q_OBJECT
 public:
  /// `languageIndex` 0 Turkish, 1 English; `picture` may be null.
  FieldMarksView(const FieldInQuestion& field, int languageIndex, const QImage& picture,
                 QWidget* parent = nullptr);

  /// The line under the cells ("Eşik 8 · en koyu C 13, sonraki B 12: fark 1").
  static QString summary(const FieldInQuestion& field, int languageIndex);

 private:
  class Cells;
};
