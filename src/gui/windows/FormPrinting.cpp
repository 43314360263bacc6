/*
 * Finds and reads a layout for printing, chooses its paper and draws its pages on a QPrinter.
 * findPrintableLayout fills a PrintableLayout whose problem text says why it cannot be printed.
 * pagesFor builds the pages for the printer's paper, and printPages paints them one per printed
 * page, in millimetre units. printPages sets full-page drawing itself, so it does not depend on
 * preparePrinter having run first.
 */
#include "windows/FormPrinting.h"

#include "forms/FormRenderer.h"
#include "layout/LayoutList.h"
#include "layout/LayoutParser.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace form_printing {

using sheet_geometry::Paper;

PrintableLayout findPrintableLayout(const QString& programFolder, const QString& layoutName) {
  PrintableLayout result;
  // A blank name is refused before any file search.
  if (layoutName.trimmed().isEmpty()) {
    result.problem = QStringLiteral("no layout chosen");
    return result;
  }
  const QString path = findLayoutFile(programFolder, layoutName);
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    result.problem = QStringLiteral("no layout file %1").arg(layoutName);
    return result;
  }
  result.fileName = QFileInfo(path).fileName();
  result.layout = ParseLayoutFile(path);
  // A layout that parses but holds no field counts as unprintable.
  if (result.layout.FieldCount == 0) {
    result.problem = QStringLiteral("%1 holds no field").arg(result.fileName);
    return result;
  }
  // A4 takes the most lines: a layout that does not fit it fits no paper.
  const QString fit =
      sheet_geometry::fitProblem(Paper::A4, result.layout.LayoutLineCount, result.layout.LayoutColumnCount);
  // A layout that does not fit is still returned with its file name, with the reason in problem.
  if (!fit.isEmpty()) result.problem = QStringLiteral("%1: %2").arg(result.fileName, fit);
  return result;
}

QList<FormPage> pagesFor(const PrintableLayout& layout, const QPrinter& printer) {
  // Any page size other than Letter is treated as A4.
  Paper paper = printer.pageLayout().pageSize().id() == QPageSize::Letter ? Paper::Letter : Paper::A4;
  // Letter falls back to A4 when the layout's lines do not fit it.
  if (!sheet_geometry::fitProblem(paper, layout.layout.LayoutLineCount, layout.layout.LayoutColumnCount)
           .isEmpty())
    paper = Paper::A4;
  QList<FormPage> pages;
  // One page for each side that sidesOf gives: the front, then the back when there is one.
  for (const FormPage::Side side : FormPage::sidesOf(layout.layout))
    pages.append(FormPage(layout.layout, layout.fileName, paper, side));
  return pages;
}

void preparePrinter(QPrinter& printer, Paper paper) {
  printer.setFullPage(true);
  printer.setPageLayout(QPageLayout(QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4),
                                    QPageLayout::Portrait, QMarginsF()));
}

QString printPages(const QList<FormPage>& pages, QPrinter& printer) {
  if (pages.isEmpty()) return QStringLiteral("nothing to print");
  // The form's marks must lie where the reading expects them: the sheet is
  // drawn from the paper's corner, never moved in by the printer's margins.
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) return QStringLiteral("the printer could not be started");
  for (qsizetype k = 0; k < pages.size(); ++k) {
    // newPage comes between pages, never before the first, and a refusal stops the printing with
    // its reason.
    if (k > 0 && !printer.newPage()) return QStringLiteral("the printer took no further page");
    // The device's dots from its resolution, whatever the printer's mode.
    const double dotsPerMm = printer.resolution() / 25.4;
    // save and restore start each page from the unscaled painter, so the scale is not applied
    // twice on the next page.
    painter.save();
    painter.scale(dotsPerMm, dotsPerMm);
    FormRenderer::paint(pages[k], painter);
    painter.restore();
  }
  // A failure to finish is reported like a failure to start.
  if (!painter.end()) return QStringLiteral("the printer did not finish the pages");
  return {};
}

}  // namespace form_printing
