#include "windows/FormPrintPreview.h"

#include "app/AddedCaptionTable.h"
#include "forms/FormRenderer.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

#include <algorithm>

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
  // The toolbar needs about 850 pixels for its buttons to show without its
  // overflow menu, the print button and "Save as PDF" among them.
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  resize(std::min(1100, room.width() * 9 / 10), std::min(820, room.height() * 9 / 10));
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
