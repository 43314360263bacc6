#pragma once

#include "forms/FormPage.h"

#include <QImage>
#include <QList>
#include <QString>

class QPainter;

/// Draws form pages: on any painter set up in millimetres, as a vector PDF
/// of one page per side, or as a picture of one side.
class FormRenderer {
 public:
  /// Draws `page` on `painter`, whose coordinates are millimetres from the
  /// paper's top left corner.
  static void paint(const FormPage& page, QPainter& painter);

  /// Writes `pages` as a PDF of that many pages on their paper, whole or not
  /// at all; returns why it could not, or empty text.
  static QString writePdf(const QList<FormPage>& pages, const QString& path);

  /// `page` at `dpi` dots per inch on white, in shades of grey.
  static QImage render(const FormPage& page, int dpi);
};
