#pragma once

#include "windows/FormPrinting.h"

#include <QPrintPreviewDialog>

#include <functional>

/// The print preview of a layout's blank form: the pages as they will be
/// printed, the print button (the system's print dialog, which also prints
/// to a PDF file) and "Save as PDF", which writes the pages as
/// `korvel-cli form` does.
class FormPrintPreview : public QPrintPreviewDialog {
  Q_OBJECT
 public:
  /// Asks for the PDF's file name; empty text: the operator cancelled. Tests
  /// hand in their own; the default is a real save dialog.
  using PdfChooser = std::function<QString(QWidget* owner, const QString& title, const QString& suggested)>;

  /// `languageIndex` chooses the captions (0 Turkish, 1 English).
  FormPrintPreview(form_printing::PrintableLayout layout, int languageIndex, QWidget* parent = nullptr,
                   PdfChooser pdfChooser = {});

  /// Why the last drawing or saving failed; empty when it did not.
  const QString& lastProblem() const { return m_problem; }

  /// Writes the pages to `path` as a PDF; returns why not, or empty text.
  QString saveAsPdf(const QString& path);

 private:
  void paintPages(QPrinter* printer);
  void askAndSavePdf();

  form_printing::PrintableLayout m_layout;
  int m_languageIndex = 0;
  PdfChooser m_pdfChooser;
  QString m_problem;
};
