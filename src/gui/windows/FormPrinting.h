#pragma once

#include "forms/FormPage.h"
#include "layout/LayoutTable.h"

#include <QList>
#include <QString>

class QPrinter;

/// Printing a layout's blank form on a printer, the same pages and drawing
/// as `korvel-cli form`: the front, then the back of a layout with back-side
/// fields, each at actual size on a page without margins.
namespace form_printing {

/// A layout found and read for printing, or why it cannot be printed.
struct PrintableLayout {
  LayoutTable layout;
  /// The layout file's name, printed on the form's foot.
  QString fileName;
  /// Empty when the layout can be printed.
  QString problem;
};

/// The layout the layout list names, in the program folder.
PrintableLayout findPrintableLayout(const QString& programFolder, const QString& layoutName);

/// The pages of `layout` on the paper the printer is set to (letter or A4;
/// A4 for any other paper, or when the layout's lines do not fit a letter
/// page).
QList<FormPage> pagesFor(const PrintableLayout& layout, const QPrinter& printer);

/// Sets the printer to `paper`, upright, drawing on the whole sheet.
void preparePrinter(QPrinter& printer, sheet_geometry::Paper paper);

/// Draws `pages` on `printer`, one per printed page, in millimetres at
/// actual size. Returns why it could not, or empty text.
QString printPages(const QList<FormPage>& pages, QPrinter& printer);

}  // namespace form_printing
