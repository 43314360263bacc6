#include "windows/FormPrintPreview.h"

#include "app/AddedCaptionTable.h"
#include "forms/FormRenderer.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinter>
#include <QToolBar>

namespace {

// Fine enough for the bubbles' outlines on any printer; the drawing itself
// is vector.
constexpr int kPrintDpi = 600;

QString chooseWithSaveDialog(QWidget* owner, const QString& title, const QString& suggested) {
  return QFileDialog::getSaveFileName(owner, title, suggested, QStringLiteral("PDF (*.pdf)"), nullptr,
                                      QFileDialog::DontUseNativeDialog);
}

}  // namespace

FormPrintPreview::FormPrintPreview(form_printing::PrintableLayout layout, int languageIndex, QWidget* parent,
                                   PdfChooser pdfChooser)
    : QPrintPreviewDialog(parent),
      m_layout(std::move(layout)),
      m_languageIndex(languageIndex),
      m_pdfChooser(pdfChooser ? std::move(pdfChooser) : PdfChooser(&chooseWithSaveDialog)) {
  setObjectName(QStringLiteral("FormPrintPreview"));
  setWindowTitle(addedCaption(QStringLiteral("PrintPreviewTitle"), m_languageIndex).arg(m_layout.fileName));
  // The dialog's own printer, set up for the form before the preview first
  // draws it.
  QPrinter& target = *printer();
  target.setResolution(kPrintDpi);
  form_printing::preparePrinter(target, sheet_geometry::Paper::A4);
  target.setDocName(m_layout.fileName);
  connect(this, &QPrintPreviewDialog::paintRequested, this, &FormPrintPreview::paintPages);
  if (auto* tools = findChild<QToolBar*>()) {
    tools->addSeparator();
    QAction* save = tools->addAction(addedCaption(QStringLiteral("SaveAsPdf"), m_languageIndex));
    save->setObjectName(QStringLiteral("SaveAsPdf"));
    connect(save, &QAction::triggered, this, &FormPrintPreview::askAndSavePdf);
  }
}

void FormPrintPreview::paintPages(QPrinter* printer) {
  // The preview and the print dialog's printer alike: the pages for the
  // paper chosen there.
  m_problem = form_printing::printPages(form_printing::pagesFor(m_layout, *printer), *printer);
  if (!m_problem.isEmpty() && printer->outputFormat() == QPrinter::NativeFormat && isVisible())
    QMessageBox::warning(this, windowTitle(),
                         addedCaption(QStringLiteral("PrintFailed"), m_languageIndex).arg(m_problem));
}

QString FormPrintPreview::saveAsPdf(const QString& path) {
  m_problem = FormRenderer::writePdf(form_printing::pagesFor(m_layout, *printer()), path);
  return m_problem;
}

void FormPrintPreview::askAndSavePdf() {
  const QString suggested = QFileInfo(m_layout.fileName).completeBaseName() + QStringLiteral(".pdf");
  const QString path =
      m_pdfChooser(this, addedCaption(QStringLiteral("SaveAsPdf"), m_languageIndex).remove(u'…'),
                   QDir::home().filePath(suggested));
  if (path.isEmpty()) return;
  const QString target = QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".pdf") : path;
  if (const QString problem = saveAsPdf(target); !problem.isEmpty())
    QMessageBox::warning(this, windowTitle(),
                         addedCaption(QStringLiteral("PdfNotSaved"), m_languageIndex).arg(problem));
}
