// Scoring in the operator's window: the sample reading scored against the
// sample key shows the candidates' totals worked out by hand from the
// samples' values, a penalty typed over the scoring file's, files that
// cannot be scored told with no results left shown, the CSV saved as the
// command line writes it and the report as a PDF, the choices kept per
// layout, and the main window's "Puanla" opening one window on its reading.

#include "CliRunner.h"
#include "OperatorScript.h"

#include "app/MainWindow.h"
#include "sim/ReaderSelection.h"
#include "windows/ScoreChartViews.h"
#include "windows/ScoringWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QAbstractButton>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kSamples = QStringLiteral(KORVEL_SAMPLES "/");

// The candidates' table: total right, wrong, blank, net and score.
enum CandidateColumn { kRecord = 0, kId = 1, kBooklet = 2, kRight = 3, kWrong = 4, kBlank = 5, kNet = 7, kScore = 8 };

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The sample exam deck and the sample key deck read by the command line, as
// ./run.sh reads them: the files a scoring starts from.
struct SampleReading {
  QTemporaryDir folder;
  QString layout = kSamples + QStringLiteral("exam.omrf");
  QString rules = kSamples + QStringLiteral("exam-scoring.json");
  QString data = folder.filePath(QStringLiteral("exam.dat"));
  QString key = folder.filePath(QStringLiteral("exam-key.dat"));

  bool read() {
    QFile::copy(kSamples + QStringLiteral("exam.omrf"), folder.filePath(QStringLiteral("exam.omrf")));
    QFile::copy(kSamples + QStringLiteral("sekonic.ini"), folder.filePath(QStringLiteral("sekonic.ini")));
    const QString stop = folder.filePath(QStringLiteral("stop.answers"));
    if (!writeFile(stop, "Hay\xC4\xB1r\n")) return false;
    return readDeck(QStringLiteral("exam-clean.deck"), kSamples + QStringLiteral("exam-clean.answers"), data) &&
           readDeck(QStringLiteral("exam-key.deck"), stop, key);
  }

  bool readDeck(const QString& deck, const QString& answers, const QString& into) {
    const cli_test::Result read = cli_test::run(
        {QStringLiteral("read"), QStringLiteral("--folder"), folder.path(), QStringLiteral("--layout"),
         QStringLiteral("EXAM"), QStringLiteral("--data"), into, QStringLiteral("--reader"),
         QStringLiteral("sim:") + kSamples + deck, QStringLiteral("--answers"), answers,
         QStringLiteral("--no-journal")});
    if (read.exitCode != 0) qWarning("%s", read.err.constData());
    return read.exitCode == 0;
  }
};

// The window with its file dialogs and message boxes replaced: a save
// dialog answers `saveAs`, a failure to save is kept in `warnings`.
struct Desk {
  explicit Desk(int language = 0)
      : window(
            language, nullptr, [this](QWidget*, ScoringWindow::FileRole, const QString&) { return saveAs; },
            [this](QWidget*, const QString& text) { warnings.append(text); }) {}

  template <typename T>
  T* find(const char* name) const {
    return window.findChild<T*>(QString::fromLatin1(name));
  }
  QTableView* candidates() const { return find<QTableView>("ScoringCandidates"); }
  int candidateRows() const { return candidates()->model()->rowCount(); }
  // A cell of the candidates' table as shown.
  QString shown(int row, int column) const { return candidates()->model()->index(row, column).data().toString(); }
  // The candidates' row of a record, wherever sorting put it.
  int rowOf(int record) const {
    for (int row = 0; row < candidateRows(); ++row)
      if (shown(row, kRecord) == QString::number(record)) return row;
    return -1;
  }
  QString cell(int record, int column) const {
    const int row = rowOf(record);
    return row < 0 ? QString() : shown(row, column);
  }
  bool score() {
    find<QPushButton>("ScoringScore")->click();
    return window.scored().has_value();
  }

  QString saveAs;
  QStringList warnings;
  ScoringWindow window;
};

}  // namespace

class ScoringWindowTest : public QObject {
  Q_OBJECT

  SampleReading m_sample;

 private slots:
  void initTestCase() { QVERIFY(m_sample.read()); }

  // The totals below were worked out from samples/exam-clean.values and
  // samples/exam-key.values (booklet A's question 13 cancelled, booklet
  // B's question 20 taking D or E, a quarter off per wrong answer).
  void scoresTheSampleReadingAgainstTheSampleKey() {
    Desk desk;
    desk.window.setInputs(m_sample.layout, m_sample.data, m_sample.key, m_sample.rules, QString());
    QVERIFY2(desk.score(), qPrintable(desk.window.message()));
    QVERIFY(!desk.window.messageIsProblem());
    QCOMPARE(desk.candidateRows(), 20);
    struct Row {
      int record;
      const char* id;
      const char* booklet;
      const char* right;
      const char* wrong;
      const char* blank;
      const char* net;
    };
    for (const Row& row : {Row{1, "2023104100", "A", "36", "9", "54", "33,75"},
                           Row{2, "2023104107", "B", "35", "12", "53", "32"},
                           Row{13, "2023104184", "A", "85", "5", "9", "83,75"},
                           Row{15, "2023104198", "C", "64", "30", "6", "56,5"},
                           Row{20, "2023104233", "D", "42", "21", "37", "36,75"}}) {
      QCOMPARE(desk.cell(row.record, kId), QString::fromLatin1(row.id));
      QCOMPARE(desk.cell(row.record, kBooklet), QString::fromLatin1(row.booklet));
      QCOMPARE(desk.cell(row.record, kRight), QString::fromLatin1(row.right));
      QCOMPARE(desk.cell(row.record, kWrong), QString::fromLatin1(row.wrong));
      QCOMPARE(desk.cell(row.record, kBlank), QString::fromLatin1(row.blank));
      QCOMPARE(desk.cell(row.record, kNet), QString::fromLatin1(row.net));
      QCOMPARE(desk.cell(row.record, kScore), QString::fromLatin1(row.net));
    }

    // Sorted as numbers, not as texts (where "10" comes before "5"): by
    // score, highest first, then by wrong answers, fewest first.
    desk.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&desk.window));
    QHeaderView* header = desk.candidates()->horizontalHeader();
    const auto sortBy = [&](int column, Qt::SortOrder order) {
      for (int click = 0; click < 2 && !(header->sortIndicatorSection() == column && header->sortIndicatorOrder() == order);
           ++click)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
      QCOMPARE(header->sortIndicatorSection(), column);
      QCOMPARE(header->sortIndicatorOrder(), order);
    };
    const auto number = [&](int row, int column) {
      return QLocale(QLocale::Turkish).toDouble(desk.shown(row, column));
    };
    sortBy(kScore, Qt::DescendingOrder);
    QCOMPARE(desk.shown(0, kRecord), QStringLiteral("13"));
    for (int row = 1; row < desk.candidateRows(); ++row) QVERIFY(number(row - 1, kScore) >= number(row, kScore));
    sortBy(kWrong, Qt::AscendingOrder);
    QCOMPARE(desk.shown(0, kWrong), QStringLiteral("5"));
    for (int row = 1; row < desk.candidateRows(); ++row) QVERIFY(number(row - 1, kWrong) <= number(row, kWrong));
  }

  // The questions of the booklet chosen, the chosen question's choices
  // drawn beside them, the item map following the booklet, and flagged
  // questions tinted with the reason on them.
  void showsEachBookletsQuestionsAndCharts() {
    Desk desk;
    desk.window.setInputs(m_sample.layout, m_sample.data, m_sample.key, m_sample.rules, QString());
    QVERIFY(desk.score());
    auto* booklet = desk.find<QComboBox>("ScoringQuestionBooklet");
    auto* questions = desk.find<QTableWidget>("ScoringQuestions");
    auto* bars = desk.find<ChoiceBarsView>("ScoringChoiceBars");
    QCOMPARE(booklet->count(), 4);
    QCOMPARE(questions->rowCount(), 100);
    QCOMPARE(questions->item(12, 0)->text(), QStringLiteral("S013"));
    QCOMPARE(questions->item(12, 1)->text(), QStringLiteral("iptal"));

    booklet->setCurrentIndex(booklet->findText(QStringLiteral("B")));
    QCOMPARE(desk.find<ItemMapView>("ScoringItemMap")->booklet(), QStringLiteral("B"));
    QCOMPARE(desk.find<QComboBox>("ScoringMapBooklet")->currentText(), QStringLiteral("B"));
    questions->setCurrentCell(19, 0);
    QCOMPARE(questions->item(19, 1)->text(), QStringLiteral("DE"));
    QVERIFY(bars->item());
    QCOMPARE(bars->item()->booklet, QStringLiteral("B"));
    QCOMPARE(bars->item()->field, QStringLiteral("S020"));

    // Every flagged question of every booklet, and only those, is tinted
    // and tells why.
    int flagged = 0;
    for (int index = 0; index < booklet->count(); ++index) {
      booklet->setCurrentIndex(index);
      for (int row = 0; row < questions->rowCount(); ++row) {
        const QString reason = questions->item(row, questions->columnCount() - 1)->text();
        const bool tinted = questions->item(row, 0)->background().style() != Qt::NoBrush;
        QCOMPARE(tinted, !reason.isEmpty());
        if (tinted) QCOMPARE(questions->item(row, 0)->toolTip(), reason);
        flagged += tinted;
      }
    }
    int flaggedItems = 0;
    for (const scoring::ItemResult& item : desk.window.scored()->results.items) flaggedItems += item.flagged;
    QVERIFY(flaggedItems > 0);
    QCOMPARE(flagged, flaggedItems);

    // The total's histogram first, then each section's.
    auto* section = desk.find<QComboBox>("ScoringSection");
    auto* histogram = desk.find<ScoreHistogramView>("ScoringHistogram");
    QCOMPARE(section->count(), 5);
    QVERIFY(histogram->histogram());
    QCOMPARE(histogram->histogram()->section, QStringLiteral("total"));
    section->setCurrentIndex(section->findData(QStringLiteral("Matematik")));
    QCOMPARE(histogram->histogram()->section, QStringLiteral("Matematik"));
    auto* figures = desk.find<QTableWidget>("ScoringFigures");
    QCOMPARE(figures->rowCount(), 4 * 5);
  }

  // A penalty typed over the scoring file's quarter; empty keeps the file's.
  // Record 1 has 36 right and 9 wrong.
  void penaltyTypedOverTheScoringFiles_data() {
    QTest::addColumn<QString>("penalty");
    QTest::addColumn<QString>("net");
    QTest::newRow("the scoring file's") << QString() << QStringLiteral("33,75");
    QTest::newRow("none") << QStringLiteral("0") << QStringLiteral("36");
    QTest::newRow("a third") << QStringLiteral("1/3") << QStringLiteral("33");
    QTest::newRow("a half with a comma") << QStringLiteral(" 0,5 ") << QStringLiteral("31,5");
  }
  void penaltyTypedOverTheScoringFiles() {
    QFETCH(QString, penalty);
    QFETCH(QString, net);
    Desk desk;
    desk.window.setInputs(m_sample.layout, m_sample.data, m_sample.key, m_sample.rules, penalty);
    QVERIFY2(desk.score(), qPrintable(desk.window.message()));
    QCOMPARE(desk.cell(1, kNet), net);
  }

  // What cannot be scored is told in the window, and the results of the
  // scoring before are gone with nothing left to save.
  void refusesWhatCannotBeScored_data() {
    QTest::addColumn<QString>("keyContent");
    QTest::addColumn<QString>("penalty");
    QTest::addColumn<QString>("told");
    const QByteArray key = cli_test::readFile(m_sample.key);
    const QByteArray firstKey = key.left(key.indexOf('\n') + 1);
    QTest::newRow("a booklet without its key") << QString::fromLatin1(firstKey) << QString()
                                               << QStringLiteral("booklet \"B\" has no record in the key file");
    QTest::newRow("a key of another layout") << QStringLiteral("0000AABCDE\r\n") << QString()
                                             << QStringLiteral("characters where the layout's records have");
    QTest::newRow("no key at all") << QStringLiteral("<missing>") << QString() << QStringLiteral("exam-key");
    QTest::newRow("a penalty that is no number") << QString() << QStringLiteral("çeyrek")
                                                 << QStringLiteral("\"çeyrek\"");
    QTest::newRow("a negative penalty") << QString() << QStringLiteral("-1/4") << QStringLiteral("\"-1/4\"");
  }
  void refusesWhatCannotBeScored() {
    QFETCH(QString, keyContent);
    QFETCH(QString, penalty);
    QFETCH(QString, told);
    QTemporaryDir dir;
    QString key = m_sample.key;
    if (keyContent == u"<missing>") {
      key = dir.filePath(QStringLiteral("exam-key.dat"));
    } else if (!keyContent.isEmpty()) {
      key = dir.filePath(QStringLiteral("bad-key.dat"));
      QVERIFY(writeFile(key, keyContent.toLatin1()));
    }
    Desk desk;
    desk.window.setInputs(m_sample.layout, m_sample.data, m_sample.key, m_sample.rules, QString());
    QVERIFY(desk.score());

    desk.window.setInputs(m_sample.layout, m_sample.data, key, m_sample.rules, penalty);
    QVERIFY(!desk.score());
    QVERIFY(desk.window.messageIsProblem());
    QVERIFY2(desk.window.message().contains(told), qPrintable(desk.window.message()));
    QVERIFY(desk.find<QLabel>("ScoringMessage")->isVisibleTo(&desk.window));
    QCOMPARE(desk.candidateRows(), 0);
    QCOMPARE(desk.find<QTableWidget>("ScoringQuestions")->rowCount(), 0);
    QVERIFY(!desk.find<ScoreHistogramView>("ScoringHistogram")->histogram());
    QVERIFY(!desk.find<QPushButton>("ScoringSaveCsv")->isEnabled());
    QVERIFY(!desk.find<QPushButton>("ScoringSaveReport")->isEnabled());
  }

  // The CSV is the command line's to the byte, the typed penalty included;
  // a place that cannot be written is told and leaves no file.
  void savesTheCsvTheCommandLineWrites() {
    QTemporaryDir dir;
    Desk desk;
    desk.window.setInputs(m_sample.layout, m_sample.data, m_sample.key, m_sample.rules, QStringLiteral("1/3"));
    QVERIFY(desk.score());
    desk.saveAs = dir.filePath(QStringLiteral("window"));
    desk.find<QPushButton>("ScoringSaveCsv")->click();
    QVERIFY(desk.warnings.isEmpty());

    const QString cliCsv = dir.filePath(QStringLiteral("cli.csv"));
    const cli_test::Result cli = cli_test::run(
        {QStringLiteral("score"), QStringLiteral("--layout"), m_sample.layout, QStringLiteral("--data"),
         m_sample.data, QStringLiteral("--key"), m_sample.key, QStringLiteral("--rules"), m_sample.rules,
         QStringLiteral("--wrong-penalty"), QString::number(1.0 / 3, 'g', 17), QStringLiteral("--out"), cliCsv});
    QCOMPARE(cli.exitCode, 0);
    const QByteArray csv = cli_test::readFile(dir.filePath(QStringLiteral("window.csv")));
    QVERIFY(csv.contains(",33,33,"));  // record 1's net and score at a third off
    QCOMPARE(csv, cli_test::readFile(cliCsv));
    QVERIFY(desk.window.message().contains(QStringLiteral("window.csv")));

    desk.saveAs = dir.filePath(QStringLiteral("no-such-folder/results.csv"));
    QVERIFY(!desk.window.saveCsv());
    QCOMPARE(desk.warnings.size(), 1);
    QVERIFY2(desk.warnings.first().contains(QStringLiteral("no-such-folder")), qPrintable(desk.warnings.first()));
    QVERIFY(!QFile::exists(desk.saveAs));
  }

  void savesTheReportAsPdf() {
    QTemporaryDir dir;
    Desk desk(1);
    desk.window.setInputs(m_sample.layout, m_sample.data, m_sample.key, m_sample.rules, QString());
    QVERIFY(desk.score());
    desk.saveAs = dir.filePath(QStringLiteral("report"));
    desk.find<QPushButton>("ScoringSaveReport")->click();
    QVERIFY2(desk.warnings.isEmpty(), qPrintable(desk.warnings.join(u'\n')));
    QVERIFY(cli_test::readFile(dir.filePath(QStringLiteral("report.pdf"))).startsWith("%PDF"));

    desk.saveAs = dir.filePath(QStringLiteral("no-such-folder/report.pdf"));
    QVERIFY(!desk.window.saveReport());
    QCOMPARE(desk.warnings.size(), 1);
    QVERIFY(!QFile::exists(desk.saveAs));
  }

  // The key, scoring file and penalty that scored a layout come back for it
  // (not for another layout); a pair of files offered again leaves the
  // fields as the operator changed them.
  void keepsTheChoicesPerLayout() {
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("korvel.ini"));
    {
      Desk desk;
      desk.window.setSettingsFile(settings);
      desk.window.setInputs(m_sample.layout, m_sample.data, m_sample.key, m_sample.rules, QStringLiteral("1/3"));
      QVERIFY(desk.score());
    }
    Desk desk;
    desk.window.setSettingsFile(settings);
    desk.window.offerFiles(m_sample.layout, m_sample.data);
    QCOMPARE(QDir::fromNativeSeparators(desk.find<QLineEdit>("ScoringKey")->text()), m_sample.key);
    QCOMPARE(QDir::fromNativeSeparators(desk.find<QLineEdit>("ScoringRules")->text()), m_sample.rules);
    QCOMPARE(desk.find<QComboBox>("ScoringPenalty")->currentText(), QStringLiteral("1/3"));
    desk.find<QComboBox>("ScoringPenalty")->setEditText(QStringLiteral("0"));
    desk.window.offerFiles(m_sample.layout, m_sample.data);
    QCOMPARE(desk.find<QComboBox>("ScoringPenalty")->currentText(), QStringLiteral("0"));

    desk.window.offerFiles(kSamples + QStringLiteral("registration.omrf"), m_sample.data);
    QCOMPARE(desk.find<QLineEdit>("ScoringKey")->text(), QString());
    QCOMPARE(desk.find<QComboBox>("ScoringPenalty")->currentText(), QString());
  }

  // "Puanla" in the main window, after a reading there: one scoring window
  // on the chosen layout and the reading's data file, which scores against
  // the key; it follows the window's language.
  void mainWindowOpensOneScoringWindowOnItsReading() {
    QTemporaryDir folder;
    for (const QString& layout : QDir(kSamples).entryList({QStringLiteral("*.omrf")}))
      QFile::copy(kSamples + layout, folder.filePath(layout));
    QFile::copy(kSamples + QStringLiteral("sekonic.ini"), folder.filePath(QStringLiteral("sekonic.ini")));
    const QString data = folder.filePath(QStringLiteral("sinav.dat"));
    MainWindowOptions options;
    options.programFolder = folder.path();
    options.reader = ReaderSelection::open(QStringLiteral("sim:") + kSamples + QStringLiteral("exam-clean.deck")).reader;
    options.chooser = [&](QWidget*, const QString&, const QString&, const QStringList&) { return data; };
    options.startDesktopPrograms = false;
    MainWindow window(std::move(options));
    window.show();
    if (!QTest::qWaitForWindowActive(&window)) window.Form_Activate();
    window.findChild<QComboBox*>(QStringLiteral("Combo1"))->setEditText(QStringLiteral("EXAM"));

    auto* scoreView = window.findChild<QPushButton*>(QStringLiteral("ScoreView"));
    QCOMPARE(scoreView->text(), QStringLiteral("&Puanla"));
    {
      OperatorScript answers(QString::fromUtf8(cli_test::readFile(kSamples + QStringLiteral("exam-clean.answers")))
                                 .split(u'\n', Qt::SkipEmptyParts));
      window.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
      QTRY_VERIFY_WITH_TIMEOUT(!window.isRunning(), 60000);
      QVERIFY(answers.allUsed());
    }
    scoreView->click();
    scoreView->click();
    const QList<ScoringWindow*> opened = window.findChildren<ScoringWindow*>();
    QCOMPARE(opened.size(), 1);
    ScoringWindow& scoring = *opened.first();
    QVERIFY(scoring.isVisible());
    QCOMPARE(QDir::fromNativeSeparators(scoring.findChild<QLineEdit*>(QStringLiteral("ScoringLayout"))->text()),
             folder.filePath(QStringLiteral("exam.omrf")));
    QCOMPARE(QDir::fromNativeSeparators(scoring.findChild<QLineEdit*>(QStringLiteral("ScoringData"))->text()), data);
    scoring.findChild<QLineEdit*>(QStringLiteral("ScoringKey"))->setText(m_sample.key);
    scoring.findChild<QLineEdit*>(QStringLiteral("ScoringRules"))->setText(m_sample.rules);
    QVERIFY2(scoring.score(), qPrintable(scoring.message()));
    QCOMPARE(scoring.scored()->results.candidates.size(), 20);

    window.findChild<QPushButton*>(QStringLiteral("Command13"))->click();
    QCOMPARE(scoreView->text(), QStringLiteral("S&core"));
    QCOMPARE(scoring.windowTitle(), QStringLiteral("Scoring"));
    QCOMPARE(scoring.findChild<QPushButton*>(QStringLiteral("ScoringScore"))->text(), QStringLiteral("&Score"));
  }

  // On each page of results, the Alt letters in view (the buttons, the
  // labels of the fields, the tabs) are each the window's own, in either
  // language; Escape closes the window.
  void scoringWindowKeyboard_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("Turkish") << 0;
    QTest::newRow("English") << 1;
  }
  void scoringWindowKeyboard() {
    QFETCH(int, language);
    Desk desk(language);
    desk.window.setInputs(m_sample.layout, m_sample.data, m_sample.key, m_sample.rules, QString());
    QVERIFY(desk.score());
    desk.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&desk.window));
    auto* pages = desk.find<QTabWidget>("ScoringPages");
    for (int page = 0; page < pages->count(); ++page) {
      pages->setCurrentIndex(page);
      QStringList texts;
      for (int tab = 0; tab < pages->count(); ++tab) texts.append(pages->tabText(tab));
      for (const QAbstractButton* button : desk.window.findChildren<QAbstractButton*>())
        if (button->isVisible()) texts.append(button->text());
      for (const QLabel* label : desk.window.findChildren<QLabel*>())
        if (label->isVisible() && label->buddy()) texts.append(label->text());
      QMap<int, QString> letters;
      for (const QString& text : texts) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(text);
        if (mnemonic.isEmpty()) continue;
        const int key = mnemonic[0].key();
        QVERIFY2(!letters.contains(key), qPrintable(letters.value(key) + QStringLiteral(" and ") + text));
        letters.insert(key, text);
      }
      QVERIFY(letters.size() >= 10);
    }
    QTest::keyClick(desk.find<QLineEdit>("ScoringKey"), Qt::Key_Escape);
    QVERIFY(!desk.window.isVisible());
  }

  // Every button of the main window in view has an Alt letter of its own,
  // in either language.
  void mainWindowButtonsKeepTheirOwnAltLetters() {
    QTemporaryDir folder;
    MainWindowOptions options;
    options.programFolder = folder.path();
    options.reader = ReaderSelection::open(QStringLiteral("sim:") + kSamples + QStringLiteral("exam-clean.deck")).reader;
    options.startDesktopPrograms = false;
    MainWindow window(std::move(options));
    window.show();
    for (int language = 0; language < 2; ++language) {
      QMap<QChar, QString> letters;
      for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible()) continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        if (mnemonic.isEmpty()) continue;
        const QChar letter = QChar(mnemonic[0].key()).toUpper();
        QVERIFY2(!letters.contains(letter), qPrintable(letters.value(letter) + QStringLiteral(" and ") + button->text()));
        letters.insert(letter, button->text());
      }
      QVERIFY(letters.contains(language == 0 ? u'P' : u'C'));
      window.findChild<QPushButton*>(QStringLiteral("Command13"))->click();
    }
  }
};

QTEST_MAIN(ScoringWindowTest)
#include "ScoringWindowTest.moc"
