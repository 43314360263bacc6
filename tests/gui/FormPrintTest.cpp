// Printing the blank form from the window and drawing a scanned sheet with
// its marks: what reaches the printer must read back as the layout's form,
// and the marks drawn over a sheet must sit on the marks of the picture.

#include "ModalAnswerer.h"

#include "SyntheticPage.h"
#include "app/MainWindow.h"
#include "forms/SheetGeometry.h"
#include "layout/LayoutParser.h"
#include "scan/ImagePages.h"
#include "scan/PageAnalyser.h"
#include "sim/SimulatedReader.h"
#include "windows/FieldPiece.h"
#include "windows/FormPrintPreview.h"
#include "windows/FormPrinting.h"
#include "windows/SheetOverlay.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <opencv2/core.hpp>

namespace {

namespace sg = sheet_geometry;

// The pages of a PDF as the images reader reads scans: each must be a form
// page, its side and its lines as the layout prints them.
struct ReadBack {
  int pages = 0;
  QList<bool> backs;
  QList<int> lines;
  QString problem;
};

ReadBack readBack(const QString& pdf) {
  ReadBack result;
  std::unique_ptr<ImagePages> pages = ImagePages::open(pdf, result.problem);
  if (!pages) return result;
  while (std::optional<ImagePages::Page> page = pages->next()) {
    ++result.pages;
    const PageAnalysis analysis = PageAnalyser().analyse(page->image);
    if (!analysis.ok()) result.problem += analysis.problem;
    result.backs.append(analysis.back);
    result.lines.append(analysis.lineCount);
  }
  return result;
}

QColor colourNear(const QImage& picture, QPointF at) {
  // The outline ring lies half a bubble from its centre; the darkest red
  // or blue within it tells what was drawn there.
  QColor best;
  int bestScore = -1;
  for (int dy = -8; dy <= 8; ++dy)
    for (int dx = -8; dx <= 8; ++dx) {
      const QPoint p(static_cast<int>(at.x()) + dx, static_cast<int>(at.y()) + dy);
      if (!picture.valid(p)) continue;
      const QColor c = picture.pixelColor(p);
      const int score = std::max(c.red() - c.green(), c.blue() - c.red());
      if (score > bestScore) bestScore = score, best = c;
    }
  return best;
}

// How a page may come in from the scanner.
struct PageDefect {
  const char* name;
  std::function<cv::Mat(const cv::Mat&)> defects;
};
QList<PageDefect> pageDefects(bool withQuarterTurn) {
  QList<PageDefect> defects{
      {"upright", [](const cv::Mat& p) { return p; }},
      {"slanted", [](const cv::Mat& p) { return scan_defects::rotatedBy(scan_defects::withBorder(p, 0.04), 4); }},
      {"upside down", [](const cv::Mat& p) { return scan_defects::turnedClockwise(p, 2); }},
  };
  if (withQuarterTurn)
    defects.append({"a quarter turn", [](const cv::Mat& p) { return scan_defects::turnedClockwise(p, 1); }});
  return defects;
}

bool isMarkedColour(const QColor& c) {
  return c.red() > 180 && c.green() < 90;
}
bool isPositionColour(const QColor& c) {
  return c.blue() > 150 && c.red() < 120;
}

}  // namespace

class FormPrintTest : public QObject {
  Q_OBJECT

 private slots:
  // Printed to a PDF through a printer as the print dialog's "print to file"
  // does: the front, then the back of a double-sided layout, at actual size
  // on the paper the printer is set to.
  void thePrintedPagesReadBackAsTheLayoutsForm() {
    const struct {
      const char* layout;
      QPageSize::PageSizeId paper;
      QList<bool> backs;
    } cases[] = {
        {"exam.omrf", QPageSize::A4, {false, true}},
        {"exam.omrf", QPageSize::Letter, {false, true}},
        {"questionnaire.omrf", QPageSize::A4, {}},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
      const QString name = QString::fromLatin1(c.layout);
      if (!QFile::exists(folder.filePath(name)))
        QVERIFY(QFile::copy(QStringLiteral(KORVEL_SAMPLES "/") + name, folder.filePath(name)));
      const form_printing::PrintableLayout printable =
          form_printing::findPrintableLayout(folder.path(), name.section(u'.', 0, 0).toUpper());
      QVERIFY2(printable.problem.isEmpty(), qPrintable(printable.problem));
      QList<bool> backs = c.backs;
      if (backs.isEmpty())
        backs = printable.layout.FirstBackField > 0 ? QList<bool>{false, true} : QList<bool>{false};

      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      const QString pdf = folder.filePath(QStringLiteral("%1-%2.pdf").arg(name).arg(int(c.paper)));
      printer.setOutputFileName(pdf);
      form_printing::preparePrinter(printer,
                                    c.paper == QPageSize::Letter ? sg::Paper::Letter : sg::Paper::A4);
      const QList<FormPage> pages = form_printing::pagesFor(printable, printer);
      QCOMPARE(pages.first().paper(), c.paper == QPageSize::Letter ? sg::Paper::Letter : sg::Paper::A4);
      QCOMPARE(form_printing::printPages(pages, printer), QString());

      const ReadBack read = readBack(pdf);
      QVERIFY2(read.problem.isEmpty(), qPrintable(name + u' ' + read.problem));
      QCOMPARE(read.pages, backs.size());
      QCOMPARE(read.backs, backs);
      for (int lines : read.lines) QCOMPARE(lines, int(printable.layout.LayoutLineCount));
    }
  }

  // From the window: no layout and an unreadable layout are refused with a
  // message; the exam layout opens the preview of both its pages, which
  // saves them as a PDF.
  void printFormFromTheWindow() {
    QTemporaryDir folder;
    QVERIFY(QFile::copy(QStringLiteral(KORVEL_SAMPLES "/exam.omrf"),
                        folder.filePath(QStringLiteral("exam.omrf"))));
    QFile broken(folder.filePath(QStringLiteral("broken.omrf")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("this is no layout\r\n");
    broken.close();
    MainWindowOptions options;
    options.programFolder = folder.path();
    options.reader = std::make_unique<SimulatedReader>(Deck{});
    options.startDesktopPrograms = false;
    MainWindow window(std::move(options));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* layouts = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
    auto* print = window.findChild<QPushButton*>(QStringLiteral("PrintForm"));

    const struct {
      const char* layout;
      const char* told;
    } refused[] = {
        {"", "Yazdırmak için bir form dosyası seçin."},
        {"BROKEN", "Form dosyası yazdırılamıyor: broken.omrf holds no field"},
        {"MISSING", "Form dosyası yazdırılamıyor: no layout file MISSING"},
    };
    for (const auto& r : refused) {
      layouts->setEditText(QString::fromLatin1(r.layout));
      QString told;
      ModalAnswerer box([&](QWidget* modal) {
        auto* message = qobject_cast<QMessageBox*>(modal);
        QVERIFY(message);
        told = message->text();
        message->accept();
      });
      print->click();
      QVERIFY(box.answered());
      QCOMPARE(told, QString::fromUtf8(r.told));
    }

    layouts->setEditText(QStringLiteral("EXAM"));
    int previewPages = 0;
    QString saved;
    const QString pdf = folder.filePath(QStringLiteral("exam-form.pdf"));
    ModalAnswerer preview([&](QWidget* modal) {
      auto* dialog = qobject_cast<FormPrintPreview*>(modal);
      QVERIFY(dialog);
      auto* pages = dialog->findChild<QPrintPreviewWidget*>();
      QVERIFY(pages);
      pages->updatePreview();
      previewPages = pages->pageCount();
      QVERIFY2(dialog->lastProblem().isEmpty(), qPrintable(dialog->lastProblem()));
      saved = dialog->saveAsPdf(pdf);
      dialog->reject();
    });
    print->click();
    QVERIFY(preview.answered() && !preview.timedOut());
    QCOMPARE(previewPages, 2);
    QCOMPARE(saved, QString());
    const ReadBack read = readBack(pdf);
    QCOMPARE(read.backs, (QList<bool>{false, true}));
  }

  // The marks read drawn over the sheet: the positions read as marks in
  // the strong colour, the others in the layout's, on the picture's own
  // bubbles whether the page came in slanted or upside down, and the
  // picture shown upright.
  void marksAreDrawnOnTheirBubbles() {
    SyntheticPage page;
    page.dpi = 150;
    page.marks = {{5, 10, 1.0}, {20, 30, 1.0}, {40, 3, 0.9}};
    const QList<QPoint> positions = {{10, 5}, {11, 5}, {30, 20}, {31, 20}, {3, 40}, {4, 40}};
    const QList<QPoint> marked = {{10, 5}, {30, 20}, {3, 40}};
    const QList<PageDefect> cases = pageDefects(false);
    // The overlay of an upright page: where each position should show up.
    const cv::Mat upright = page.draw();
    const PageAnalysis uprightAnalysis = PageAnalyser().analyse(upright);
    QVERIFY(uprightAnalysis.ok());
    for (const auto& c : cases) {
      const cv::Mat grey = c.defects(upright);
      const QImage picture(grey.data, grey.cols, grey.rows, static_cast<qsizetype>(grey.step),
                           QImage::Format_Grayscale8);
      const PageAnalysis analysis = PageAnalyser().analyse(picture);
      QVERIFY2(analysis.ok(), c.name);
      const QImage drawn = sheetOverlay(picture, analysis, positions, 8, 4000);
      // Upright and at the picture's own scale (no side over 4000).
      QCOMPARE(drawn.size(), analysis.quarterTurns % 2 ? picture.size().transposed() : picture.size());
      for (const QPoint& position : positions) {
        QPointF at = analysis.positionCentre(position.y(), position.x());
        if (analysis.quarterTurns == 2)
          at = QPointF(picture.width() - 1 - at.x(), picture.height() - 1 - at.y());
        // Half a bubble across from the centre lies the outline.
        const QPointF ring = at + QPointF(analysis.bubbleSize().width() / 2, 0);
        const QColor colour = colourNear(drawn, ring);
        if (marked.contains(position))
          QVERIFY2(isMarkedColour(colour), qPrintable(QStringLiteral("%1: %2,%3 not drawn as marked")
                                                          .arg(QLatin1String(c.name))
                                                          .arg(position.x())
                                                          .arg(position.y())));
        else
          QVERIFY2(isPositionColour(colour), qPrintable(QStringLiteral("%1: %2,%3 not drawn as a position")
                                                            .arg(QLatin1String(c.name))
                                                            .arg(position.x())
                                                            .arg(position.y())));
      }
      // Upside down, line 5 column 10 is near the top left once turned back.
      if (analysis.quarterTurns == 2) {
        const QPointF mark = analysis.positionCentre(5, 10);
        QVERIFY(picture.height() - mark.y() < picture.height() / 4);
      }
    }
    // A page that did not read is shown as it came, with nothing drawn.
    const QImage blank(1654, 2339, QImage::Format_Grayscale8);
    QImage white = blank;
    white.fill(255);
    PageAnalysis failed;
    failed.failure = PageFailure::BlankPage;
    const QImage shown = sheetOverlay(white, failed, positions, 8, 4000);
    QCOMPARE(shown.size(), white.size());
    QCOMPARE(shown.pixelColor(100, 100), QColor(Qt::white));
  }

  // A question's piece of the sheet: the field's bubbles, upright however
  // the page came in, the marked one outlined in the strong colour; a
  // field without marks has none, and a page that did not read gives none.
  void aFieldsPieceIsCutUprightWithItsMarksOutlined() {
    SyntheticPage page;
    page.dpi = 150;
    page.marks = {{5, 10, 1.0}};
    const cv::Mat upright = page.draw();
    FieldInQuestion marked;
    marked.threshold = 8;
    for (int column = 9; column <= 12; ++column)
      marked.positions.append({5, column, 0, QString(QChar(u'A' + column - 9)), column == 10 ? 15 : 0});
    FieldInQuestion unmarked = marked;
    for (FieldInQuestion::Position& position : unmarked.positions) {
      position.line = 20;
      position.darkness = 0;
    }
    const auto countColours = [](const QImage& piece, bool markedColour) {
      int count = 0;
      for (int y = 0; y < piece.height(); ++y)
        for (int x = 0; x < piece.width(); ++x) {
          const QColor c = piece.pixelColor(x, y);
          if (c.alpha() == 255 && (markedColour ? isMarkedColour(c) : isPositionColour(c))) ++count;
        }
      return count;
    };
    const QList<PageDefect> cases = pageDefects(true);
    for (const auto& c : cases) {
      const cv::Mat grey = c.defects(upright);
      const QImage picture =
          QImage(grey.data, grey.cols, grey.rows, static_cast<qsizetype>(grey.step), QImage::Format_Grayscale8)
              .copy();
      LastSheetPictures::Sheet sheet;
      sheet.front = {picture, PageAnalyser().analyse(picture)};
      QVERIFY2(sheet.front.analysis.ok(), c.name);
      const QImage piece = fieldPiece(sheet, marked);
      QVERIFY2(!piece.isNull(), c.name);
      // Four bubbles side by side with a margin: wider than tall once upright.
      QVERIFY2(piece.width() > 1.5 * piece.height(), c.name);
      QVERIFY2(countColours(piece, true) > 0, c.name);
      QVERIFY2(countColours(piece, false) > 0, c.name);
      const QImage clean = fieldPiece(sheet, unmarked);
      QVERIFY2(countColours(clean, true) == 0, c.name);
      // The back page was not read.
      FieldInQuestion onBack = marked;
      onBack.back = true;
      QVERIFY2(fieldPiece(sheet, onBack).isNull(), c.name);
    }
  }
};

QTEST_MAIN(FormPrintTest)
#include "FormPrintTest.moc"
