// Saves pictures of the main window as an operator sees it, on a copy of
// the sample folder with the simulated reader and the sample exam deck:
//
//   main-tr.png        the window in Turkish with the exam layout's preview
//   settings-panel.png the settings panel open over the window
//   main-en.png        the window in English
//   preview-turned.png the preview of a form fed turned (mirrored)
//   reading.png        the window in the middle of a reading, with the
//                      question the reader's empty tray asks
//   density.png        the density window after a density reading of the
//                      sample sheets, the exam layout's marks framed
//   about.png          the About window
//   appearance.png     the appearance window, the third picture chosen
//   source-scanner.png the source of the sheets: a scanner chosen from the list
//   print-preview.png  "Form yazdır": the print preview of the exam layout's form
//   sheet-marks.png    a reading of the sample scans, the sheet read shown with
//                      the layout's positions and the marks read over it
//   question-field.png the same scans read again into the same data file: the
//                      duplicate question shows the student number's piece of
//                      the page and its marks
//   journal-histogram.png the darkness found at the student number's
//                      positions in the journal of a reading of the sample
//                      deck with faults, its threshold and the one suggested
//   journal-window.png the journal of a reading of the sample registration
//                      deck: the sheet whose year the operator corrected, its
//                      grid shaded and the corrected value marked
//   journal-statistics.png the statistics page of the journal window on the
//                      reading of the deck with faults: its fates, the fields
//                      to look at first and the first one's histogram
//   scoring-window.png the scoring window on the sample reading and the sample
//                      key: booklet A's questions, the flagged ones tinted,
//                      and the chosen question's choices
//   scoring-charts.png its charts: the total's score histogram and booklet A's
//                      difficulty and discrimination
//   scoring-report.png the first two pages of the report of that scoring, as
//                      the PDF shows them
//
// usage: korvel-screenshots OUTPUT_FOLDER
// Under a real X server (xvfb-run) the window is drawn with the system's
// fonts and style; any Qt platform works.

#include "app/MainWindow.h"
#include "journal/JournalStats.h"
#include "app/PictureSurface.h"
#include "scan/ImageReaderKind.h"
#include "sim/ReaderSelection.h"
#include "windows/AppearanceWindow.h"
#include "windows/DarknessHistogramView.h"
#include "windows/FormPrintPreview.h"
#include "windows/FormPrinting.h"
#include "windows/JournalWindow.h"
#include "windows/ScoringWindow.h"
#include "scorereport/ScoreReport.h"

#include <poppler-qt6.h>

#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

bool waitFor(const std::function<bool()>& condition, int timeoutMs = 20000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeoutMs) return false;
    QTest::qWait(20);
  }
  return true;
}

// The window with a box over it, centred as the box shows itself.
QImage withBoxOver(QWidget& window, QWidget* box) {
  QImage picture = window.grab().toImage();
  if (box) {
    const QImage boxPicture = box->grab().toImage();
    QPainter painter(&picture);
    const QPoint corner((picture.width() - boxPicture.width()) / 2, (picture.height() - boxPicture.height()) / 2);
    painter.fillRect(QRect(corner + QPoint(4, 4), boxPicture.size()), QColor(0, 0, 0, 90));
    painter.drawImage(corner, boxPicture);
    painter.setPen(QColor(90, 90, 90));
    painter.drawRect(QRect(corner, boxPicture.size()).adjusted(0, 0, -1, -1));
  }
  return picture;
}

// The main window on `folder`, the simulated reader holding the sample exam
// sheets, shown and activated.
std::unique_ptr<MainWindow> openDesk(const QString& folder, OpenDialog::Chooser chooser) {
  MainWindowOptions options;
  options.programFolder = folder;
  options.reader = ReaderSelection::open(QStringLiteral("sim:" KORVEL_SAMPLES "/exam-clean.deck")).reader;
  options.chooser = std::move(chooser);
  options.startDesktopPrograms = false;
  auto window = std::make_unique<MainWindow>(std::move(options));
  window->resize(1180, 760);
  window->show();
  if (!QTest::qWaitForWindowActive(window.get(), 3000)) window->Form_Activate();
  QTest::qWait(200);
  return window;
}

void answerNo(QMessageBox& question) {
  for (QAbstractButton* answer : question.buttons())
    if (answer->text().remove(u'&') == QStringLiteral("Hayır")) answer->click();
}

// A window the program opened, by its name; a null picture when it is not there.
QImage findTopLevel(const char* name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QLatin1String(name) && widget->isVisible()) return widget->grab().toImage();
  return {};
}

bool save(const QImage& picture, const QDir& output, const char* name) {
  const QString path = output.filePath(QString::fromLatin1(name));
  if (!picture.save(path)) {
    std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// korvel-cli reads the sample deck with faults into a journal in `folder`,
// every box answered "Evet"; the journal's path.
QString examFaultsJournal(const QTemporaryDir& folder) {
  QFile::copy(QStringLiteral(KORVEL_SAMPLES "/exam.omrf"), folder.filePath(QStringLiteral("exam.omrf")));
  QFile answers(folder.filePath(QStringLiteral("answers.txt")));
  if (!answers.open(QIODevice::WriteOnly) || answers.write(QByteArray("Evet\n").repeated(40)) < 0) return {};
  answers.close();
  QProcess read;
  read.start(QStringLiteral(KORVEL_CLI),
             {QStringLiteral("read"), QStringLiteral("--folder"), folder.path(), QStringLiteral("--layout"),
              QStringLiteral("EXAM"), QStringLiteral("--data"), folder.filePath(QStringLiteral("sinav.txt")),
              QStringLiteral("--reader"), QStringLiteral("sim:" KORVEL_SAMPLES "/exam-faults.deck"),
              QStringLiteral("--answers"), answers.fileName()});
  read.waitForFinished(60000);
  return folder.filePath(QStringLiteral("sinav.txt.journal"));
}

// The first field's histogram from that journal.
bool saveJournalHistogram(const QDir& output, const QString& journal) {
  const journal_stats::Result stats = journal_stats::compute(journal, std::nullopt);
  if (!stats.stats || stats.stats->fields.isEmpty()) {
    std::fprintf(stderr, "no journal figures: %s\n", qPrintable(stats.error));
    return false;
  }
  DarknessHistogramView view;
  view.setField(stats.stats->fields.first());
  view.resize(460, 240);
  view.show();
  QTest::qWait(100);
  return save(view.grab().toImage(), output, "journal-histogram.png");
}

// The journal window's statistics page on that journal, at the size the
// window takes on a 1024x768 screen.
bool saveJournalStatistics(const QDir& output, const QString& journal) {
  JournalWindow window;
  window.resize(972, 691);
  window.show();
  window.openJournal(journal);
  auto* pages = window.findChild<QTabWidget*>(QStringLiteral("JournalPages"));
  pages->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("JournalStatistics")));
  QTest::qWait(300);
  auto* fields = window.findChild<QTableWidget*>(QStringLiteral("StatisticsFields"));
  if (!fields || fields->rowCount() == 0) {
    std::fprintf(stderr, "the statistics page shows no fields\n");
    return false;
  }
  fields->setFocus();
  return save(window.grab().toImage(), output, "journal-statistics.png");
}

// korvel-cli reads `deck` with the sample settings into `data` in `folder`,
// the boxes answered from `answers`.
bool readSampleDeck(const QTemporaryDir& folder, const char* deck, const QString& answers, const QString& data) {
  QProcess read;
  read.start(QStringLiteral(KORVEL_CLI),
             {QStringLiteral("read"), QStringLiteral("--folder"), folder.path(), QStringLiteral("--layout"),
              QStringLiteral("EXAM"), QStringLiteral("--data"), data, QStringLiteral("--reader"),
              QStringLiteral("sim:" KORVEL_SAMPLES "/") + QString::fromLatin1(deck), QStringLiteral("--answers"),
              answers, QStringLiteral("--no-journal")});
  return read.waitForFinished(60000) && read.exitCode() == 0;
}

// The report of a scoring, its first two pages side by side as a PDF
// viewer shows them.
bool saveReportPages(const QString& layout, const QString& data, const QString& key, const QString& rules,
                     const QDir& output) {
  QString problem;
  const std::optional<scoring::ScoredFiles> scored = scoring::scoreFiles({layout, data, key, rules, {}}, &problem);
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
  if (!scored || !(problem = score_report::writeScoreReport(*scored, {data, key, layout, QDateTime::currentDateTime()},
                                                            0, pdf))
                      .isEmpty()) {
    std::fprintf(stderr, "the scoring report could not be made: %s\n", qPrintable(problem));
    return false;
  }
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
  if (!document || document->numPages() < 2) return false;
  document->setRenderHint(Poppler::Document::Antialiasing);
  document->setRenderHint(Poppler::Document::TextAntialiasing);
  constexpr double kDpi = 90;
  QList<QImage> pages;
  for (int p = 0; p < 2; ++p) pages.append(std::unique_ptr<Poppler::Page>(document->page(p))->renderToImage(kDpi, kDpi));
  QImage both(pages[0].width() + pages[1].width() + 12, std::max(pages[0].height(), pages[1].height()),
              QImage::Format_RGB32);
  both.fill(QColor(0x80, 0x80, 0x80));
  {
    QPainter painter(&both);
    painter.drawImage(0, 0, pages[0]);
    painter.drawImage(pages[0].width() + 12, 0, pages[1]);
  }
  return save(both, output, "scoring-report.png");
}

// The scoring window on the sample reading and key, as ./run.sh reads and
// scores them, at the size it takes on a 1024x768 screen: its questions
// page and its charts page.
bool saveScoringWindow(const QDir& output) {
  QTemporaryDir folder;
  QFile::copy(QStringLiteral(KORVEL_SAMPLES "/exam.omrf"), folder.filePath(QStringLiteral("exam.omrf")));
  QFile::copy(QStringLiteral(KORVEL_SAMPLES "/sekonic.ini"), folder.filePath(QStringLiteral("sekonic.ini")));
  QFile::copy(QStringLiteral(KORVEL_SAMPLES "/exam-scoring.json"), folder.filePath(QStringLiteral("exam-scoring.json")));
  QFile stop(folder.filePath(QStringLiteral("stop.answers")));
  if (!stop.open(QIODevice::WriteOnly) || stop.write("Hay\xC4\xB1r\n") < 0) return false;
  stop.close();
  const QString data = folder.filePath(QStringLiteral("sinav.dat"));
  const QString key = folder.filePath(QStringLiteral("anahtar.dat"));
  if (!readSampleDeck(folder, "exam-clean.deck", QStringLiteral(KORVEL_SAMPLES "/exam-clean.answers"), data) ||
      !readSampleDeck(folder, "exam-key.deck", stop.fileName(), key)) {
    std::fprintf(stderr, "the sample decks could not be read for scoring\n");
    return false;
  }
  ScoringWindow window(0);
  window.resize(972, 691);
  window.show();
  window.setInputs(folder.filePath(QStringLiteral("exam.omrf")), data, key,
                   folder.filePath(QStringLiteral("exam-scoring.json")), QString());
  if (!window.score()) {
    std::fprintf(stderr, "the scoring window did not score: %s\n", qPrintable(window.message()));
    return false;
  }
  auto* pages = window.findChild<QTabWidget*>(QStringLiteral("ScoringPages"));
  auto* questions = window.findChild<QTableWidget*>(QStringLiteral("ScoringQuestions"));
  pages->setCurrentIndex(1);
  // A flagged question chosen: its choices drawn and why it is flagged
  // told under them.
  questions->setCurrentCell(5, 0);
  questions->setFocus();
  QTest::qWait(300);
  bool ok = save(window.grab().toImage(), output, "scoring-window.png");
  pages->setCurrentIndex(3);
  QTest::qWait(300);
  ok &= save(window.grab().toImage(), output, "scoring-charts.png");
  return ok && saveReportPages(folder.filePath(QStringLiteral("exam.omrf")), data, key,
                               folder.filePath(QStringLiteral("exam-scoring.json")), output);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  if (argc != 2) {
    std::fprintf(stderr, "usage: korvel-screenshots OUTPUT_FOLDER\n");
    return 2;
  }
  QDir output(QString::fromLocal8Bit(argv[1]));
  if (!output.mkpath(QStringLiteral("."))) return 1;

  QTemporaryDir folder;
  const QStringList shipped{QStringLiteral("*.omrf"), QStringLiteral("sekonic.ini"), QStringLiteral("arka*.jpg")};
  for (const QString& name : QDir(QStringLiteral(KORVEL_SAMPLES)).entryList(shipped))
    QFile::copy(QStringLiteral(KORVEL_SAMPLES "/") + name, folder.filePath(name));
  QFile turned(folder.filePath(QStringLiteral("turned.omrf")));
  if (turned.open(QIODevice::WriteOnly))
    turned.write("62=48=8=T=*= =\r\n04=13=26=35=00=D=0123456789=G=NO=No=\r\n"
                 "04=33=02=21=00=D=ABCDEFGHIJKLMNOPRSTUVYZ=Y=AD=Ad=\r\n37=61=03=07=00=Y=ABCDE==S=Soru=\r\n");
  turned.close();

  const QString data = folder.filePath(QStringLiteral("sinav.dat"));
  const std::unique_ptr<MainWindow> desk =
      openDesk(folder.path(), [&](QWidget*, const QString&, const QString&, const QStringList&) { return data; });
  MainWindow& window = *desk;

  const auto button = [&](const char* name) { return window.findChild<QPushButton*>(QString::fromLatin1(name)); };
  bool ok = save(window.grab().toImage(), output, "main-tr.png");

  button("Command3")->click();
  QTest::qWait(100);
  ok &= save(window.grab().toImage(), output, "settings-panel.png");
  button("Command4")->click();

  button("Command13")->click();  // English, with the panel open
  button("Command4")->click();
  QTest::qWait(100);
  ok &= save(window.grab().toImage(), output, "main-en.png");
  button("Command13")->click();  // back to Turkish
  button("Command4")->click();

  auto* list = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
  list->setEditText(QStringLiteral("TURNED"));
  QTest::qWait(100);
  ok &= save(window.picture().grab().toImage(), output, "preview-turned.png");
  list->setEditText(QStringLiteral("EXAM"));

  // A reading of the twenty sample sheets; when the hopper is empty the
  // reader asks whether to go on: the picture is taken there, and the
  // reading is ended with "Hayır".
  // The box runs its own event loop: it is answered from a timer, which
  // fires inside that loop.
  bool asked = false;
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!question || asked) return;
    asked = true;
    ok &= save(withBoxOver(window, question), output, "reading.png");
    answerNo(*question);
  });
  answerer.start(150);
  button("Command1")->click();
  ok &= waitFor([&] { return asked; });
  ok &= waitFor([&] { return !window.isRunning(); });
  answerer.stop();

  button("Command14")->click();
  QTest::qWait(100);
  ok &= save(findTopLevel("frmhakkimizda"), output, "about.png");
  if (auto* about = window.findChild<QWidget*>(QStringLiteral("frmhakkimizda"))) about->close();

  // The appearance window is shown without its modal loop, on a copy of
  // the settings, so it can be clicked and taken from here.
  AppSettings appearanceSettings = window.settings();
  AppearanceWindow appearance(appearanceSettings, folder.path(), &window);
  appearance.show();
  QTest::qWait(100);
  if (auto* third = appearance.findChild<QWidget*>(QStringLiteral("Image3")))
    QTest::mouseClick(third, Qt::LeftButton);
  QTest::qWait(100);
  ok &= save(appearance.grab().toImage(), output, "appearance.png");
  appearance.close();
  window.close();

  // The reading emptied the hopper: the density reading runs in a window of
  // its own on a full one. The reader asks about the empty tray again and
  // the density window follows; both are answered from a timer.
  const std::unique_ptr<MainWindow> densityDesk = openDesk(folder.path(), {});
  bool shown = false;
  QTimer densityAnswerer;
  QObject::connect(&densityAnswerer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* question = qobject_cast<QMessageBox*>(modal)) {
      answerNo(*question);
      return;
    }
    if (!modal || modal->objectName() != QStringLiteral("frmYogun") || shown) return;
    shown = true;
    modal->setWindowState(Qt::WindowNoState);
    modal->resize(1180, 760);
    QTest::qWait(100);
    ok &= save(modal->grab().toImage(), output, "density.png");
    modal->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  });
  densityAnswerer.start(150);
  densityDesk->findChild<QPushButton*>(QStringLiteral("Command6"))->click();
  ok &= waitFor([&] { return shown; });
  ok &= waitFor([&] { return !densityDesk->isRunning(); });
  densityAnswerer.stop();
  densityDesk->close();

  // The print preview of the exam layout's blank form, shown without its
  // modal loop so it can be taken from here.
  {
    FormPrintPreview preview(form_printing::findPrintableLayout(folder.path(), QStringLiteral("EXAM")), 0,
                             densityDesk.get());
    preview.resize(1100, 760);
    preview.show();
    QTest::qWait(400);
    ok &= save(preview.grab().toImage(), output, "print-preview.png");
    preview.close();
  }

  // The sources: a scanner from the list (two scanners the program is told
  // of here), then the sample scans read from their folder, the sheet read
  // shown in the preview's place.
  auto lastSheet = std::make_shared<LastSheetPictures>();
  const QList<ReaderSelection::Kind> kinds{imageReaderKind(lastSheet)};
  MainWindowOptions sourceOptions;
  sourceOptions.programFolder = folder.path();
  sourceOptions.reader =
      ReaderSelection::open(QStringLiteral("sim:" KORVEL_SAMPLES "/exam-clean.deck")).reader;
  sourceOptions.openReader = [kinds](const QString& option) {
    // No scanner is attached here: the simulated reader stands in for one.
    if (option.startsWith(QStringLiteral("scanner:")))
      return ReaderSelection::open(QStringLiteral("sim:" KORVEL_SAMPLES "/exam-clean.deck"));
    return ReaderSelection::open(option, kinds);
  };
  sourceOptions.listScanners = [] {
    return QList<QPair<QString, QString>>{{QStringLiteral("test:0"), QStringLiteral("Flatbed scanner")},
                                          {QStringLiteral("test:1"), QStringLiteral("Sheet-fed scanner")}};
  };
  sourceOptions.lastSheet = lastSheet;
  sourceOptions.chooser = [&](QWidget*, const QString&, const QString&, const QStringList&) {
    return folder.filePath(QStringLiteral("taranan.dat"));
  };
  sourceOptions.startDesktopPrograms = false;
  MainWindow sources(std::move(sourceOptions));
  sources.resize(1180, 760);
  sources.show();
  if (!QTest::qWaitForWindowActive(&sources, 3000)) sources.Form_Activate();
  QTest::qWait(200);
  auto* kindList = sources.findChild<QComboBox*>(QStringLiteral("SourceKind"));
  kindList->setCurrentIndex(1);
  emit kindList->activated(1);
  sources.findChild<QComboBox*>(QStringLiteral("Combo1"))->setEditText(QStringLiteral("EXAM"));
  QTest::qWait(200);
  ok &= save(sources.grab().toImage(), output, "source-scanner.png");

  // The folder is given as the operator's folder dialog would give it.
  kindList->setCurrentIndex(2);
  QTimer folderAnswerer;
  QObject::connect(&folderAnswerer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(QStringLiteral(KORVEL_SAMPLES "/scans"));
      static_cast<QDialog*>(dialog)->accept();
    } else if (auto* question = qobject_cast<QMessageBox*>(modal)) {
      answerNo(*question);
    }
  });
  folderAnswerer.start(150);
  emit kindList->activated(2);
  sources.findChild<QCheckBox*>(QStringLiteral("SheetViewToggle"))->setChecked(true);
  sources.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  ok &= waitFor([&] { return !sources.isRunning(); });
  QTest::qWait(300);
  ok &= save(sources.grab().toImage(), output, "sheet-marks.png");
  folderAnswerer.stop();

  // Read again into the same data file, continued: its records are already
  // there, so the first sheet's number is asked about as a duplicate.
  bool fieldShown = false;
  QTimer againAnswerer;
  QObject::connect(&againAnswerer, &QTimer::timeout, [&] {
    auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!question) return;
    if (question->findChild<QWidget*>(QStringLiteral("FieldMarksView")) && !fieldShown) {
      fieldShown = true;
      ok &= save(withBoxOver(sources, question), output, "question-field.png");
    }
    if (question->text().contains(QStringLiteral("eklensin"))) {
      for (QAbstractButton* answer : question->buttons())
        if (answer->text().remove(u'&') == QStringLiteral("Evet")) answer->click();
      return;
    }
    answerNo(*question);
  });
  againAnswerer.start(150);
  sources.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  ok &= waitFor([&] { return !sources.isRunning(); });
  againAnswerer.stop();
  if (!fieldShown) {
    std::fprintf(stderr, "no question showed its field\n");
    ok = false;
  }
  sources.close();

  // The sample registration deck read with its answers (a year out of its
  // bounds typed over by the operator), then its journal in the journal
  // window, on the sheet that was corrected.
  QTemporaryDir registration;
  for (const QString& name : QDir(QStringLiteral(KORVEL_SAMPLES)).entryList({QStringLiteral("*.omrf")}))
    QFile::copy(QStringLiteral(KORVEL_SAMPLES "/") + name, registration.filePath(name));
  QFile::copy(QStringLiteral(KORVEL_SAMPLES "/registration-sekonic.ini"), registration.filePath(QStringLiteral("sekonic.ini")));
  QFile answersFile(QStringLiteral(KORVEL_SAMPLES "/registration.answers"));
  QStringList answers;
  if (answersFile.open(QIODevice::ReadOnly))
    answers = QString::fromUtf8(answersFile.readAll()).split(u'\n', Qt::SkipEmptyParts);
  MainWindowOptions registrationOptions;
  registrationOptions.programFolder = registration.path();
  registrationOptions.reader =
      ReaderSelection::open(QStringLiteral("sim:" KORVEL_SAMPLES "/registration.deck")).reader;
  registrationOptions.chooser = [&](QWidget*, const QString&, const QString&, const QStringList&) {
    return registration.filePath(QStringLiteral("kayit.dat"));
  };
  registrationOptions.startDesktopPrograms = false;
  MainWindow registrationDesk(std::move(registrationOptions));
  registrationDesk.resize(1000, 720);
  registrationDesk.show();
  if (!QTest::qWaitForWindowActive(&registrationDesk, 3000)) registrationDesk.Form_Activate();
  QTest::qWait(200);
  registrationDesk.findChild<QComboBox*>(QStringLiteral("Combo1"))->setEditText(QStringLiteral("REGISTRATION"));
  QTimer registrationAnswerer;
  QObject::connect(&registrationAnswerer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->property("answered").toBool() || answers.isEmpty()) return;
    modal->setProperty("answered", true);
    const QString answer = answers.takeFirst();
    if (auto* input = qobject_cast<QInputDialog*>(modal)) {
      input->setTextValue(answer);
      input->accept();
    } else if (auto* question = qobject_cast<QMessageBox*>(modal)) {
      for (QAbstractButton* choice : question->buttons())
        if (choice->text().remove(u'&') == answer) choice->click();
    }
  });
  registrationAnswerer.start(100);
  registrationDesk.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  ok &= waitFor([&] { return !registrationDesk.isRunning(); });
  registrationAnswerer.stop();
  registrationDesk.findChild<QPushButton*>(QStringLiteral("JournalView"))->click();
  QTest::qWait(200);
  auto* journal = registrationDesk.findChild<JournalWindow*>();
  auto* journalSheets = journal ? journal->findChild<QTableWidget*>(QStringLiteral("JournalSheets")) : nullptr;
  bool corrected = false;
  for (int row = 0; journalSheets && row < journalSheets->rowCount() && !corrected; ++row) {
    if (!journalSheets->item(row, 4)->text().contains(QStringLiteral("soru"))) continue;
    journalSheets->setCurrentCell(row, 0);
    corrected = true;
  }
  if (!corrected) {
    std::fprintf(stderr, "the journal shows no corrected sheet\n");
    ok = false;
  } else {
    journal->resize(1000, 720);
    QTest::qWait(300);
    ok &= save(journal->grab().toImage(), output, "journal-window.png");
  }
  QTemporaryDir faults;
  const QString faultsJournal = examFaultsJournal(faults);
  ok &= saveJournalHistogram(output, faultsJournal);
  ok &= saveJournalStatistics(output, faultsJournal);
  ok &= saveScoringWindow(output);
  return ok ? 0 : 1;
}
