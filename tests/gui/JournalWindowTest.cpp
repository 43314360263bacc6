// The run journal in the window: a reading started from "&Oku" keeps one
// beside its data file (unless the operator turned it off, and not at all
// when it cannot be opened), and the journal window reads a journal back:
// its sheets, narrowed by fate and text, a sheet's grids, values and
// questions, and a clear word about a journal it cannot show.

#include "CliRunner.h"
#include "JournalTestSupport.h"
#include "OperatorScript.h"

#include "app/MainWindow.h"
#include "common/AnsiCodec.h"
#include "journal/JournalSchema.h"
#include "journal/JournalShow.h"
#include "journal/JournalStats.h"
#include "journal/SqliteDatabase.h"
#include "sim/ReaderSelection.h"
#include "windows/DarknessHistogramView.h"
#include "windows/JournalGridView.h"
#include "windows/JournalStatisticsView.h"
#include "windows/JournalWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString kSamples = QStringLiteral(KORVEL_SAMPLES "/");

QByteArray fileBytes(const QString& path) {
  return cli_test::readFile(path);
}

QStringList answersOf(const QString& sample) {
  return QString::fromUtf8(fileBytes(kSamples + sample)).split(u'\n', Qt::SkipEmptyParts);
}

// A program folder with the sample layouts and `settings` as sekonic.ini.
void fillFolder(const QTemporaryDir& folder, const QString& settings) {
  for (const QString& layout : QDir(kSamples).entryList({QStringLiteral("*.omrf")}))
    QFile::copy(kSamples + layout, folder.filePath(layout));
  QFile::copy(kSamples + settings, folder.filePath(QStringLiteral("sekonic.ini")));
}

// The main window on a folder of the samples, its Open dialog answered
// with `chosen`.
class Desk {
 public:
  explicit Desk(const QString& settings) { fillFolder(folder, settings); }

  MainWindow& open(const QString& deck, const QString& layout) {
    MainWindowOptions options;
    options.programFolder = folder.path();
    options.reader = ReaderSelection::open(QStringLiteral("sim:") + kSamples + deck).reader;
    options.chooser = [this](QWidget*, const QString&, const QString&, const QStringList&) { return chosen; };
    options.startDesktopPrograms = false;
    window = std::make_unique<MainWindow>(std::move(options));
    window->show();
    if (!QTest::qWaitForWindowActive(window.get())) window->Form_Activate();
    QCoreApplication::processEvents();
    find<QComboBox>("Combo1")->setEditText(layout);
    return *window;
  }

  template <typename T>
  T* find(const char* name) const {
    return window->findChild<T*>(QString::fromLatin1(name));
  }

  bool read() {
    find<QPushButton>("Command1")->click();
    QElapsedTimer clock;
    clock.start();
    while (window->isRunning() && clock.elapsed() < 60000) QTest::qWait(10);
    QTest::qWait(20);
    return !window->isRunning();
  }

  QString dataFile() const { return folder.filePath(QStringLiteral("kayit.dat")); }

  QTemporaryDir folder;
  QString chosen = folder.filePath(QStringLiteral("kayit.dat"));
  std::unique_ptr<MainWindow> window;
};

// The sample registration reading (two boxes about one sheet, a year
// corrected by the operator, a sheet dropped) read by the command line;
// its journal's path.
QString registrationJournal(const QTemporaryDir& folder) {
  fillFolder(folder, QStringLiteral("registration-sekonic.ini"));
  const QString data = folder.filePath(QStringLiteral("kayit.dat"));
  const cli_test::Result cli = cli_test::run(
      {QStringLiteral("read"), QStringLiteral("--folder"), folder.path(), QStringLiteral("--layout"),
       QStringLiteral("REGISTRATION"), QStringLiteral("--data"), data, QStringLiteral("--reader"),
       QStringLiteral("sim:") + kSamples + QStringLiteral("registration.deck"), QStringLiteral("--answers"),
       kSamples + QStringLiteral("registration.answers")});
  return cli.exitCode == 0 ? data + QStringLiteral(".journal") : QString();
}

// The sample exam decks read one after the other into one data file, every
// box answered "Evet": a journal of as many runs; its path.
QString examJournal(const QTemporaryDir& folder, const QStringList& decks) {
  fillFolder(folder, QStringLiteral("sekonic.ini"));
  QFile answers(folder.filePath(QStringLiteral("answers.txt")));
  if (!answers.open(QIODevice::WriteOnly) || answers.write(QByteArray("Evet\n").repeated(40)) < 0) return {};
  answers.close();
  const QString data = folder.filePath(QStringLiteral("sinav.dat"));
  for (const QString& deck : decks) {
    const cli_test::Result cli = cli_test::run(
        {QStringLiteral("read"), QStringLiteral("--folder"), folder.path(), QStringLiteral("--layout"),
         QStringLiteral("EXAM"), QStringLiteral("--data"), data, QStringLiteral("--reader"),
         QStringLiteral("sim:") + kSamples + deck, QStringLiteral("--answers"), answers.fileName()});
    if (cli.exitCode != 0 && cli.exitCode != 3) return {};
  }
  return data + QStringLiteral(".journal");
}

// The journal window on `journal`, shown on its statistics page.
struct StatisticsPage {
  explicit StatisticsPage(const QString& journal) {
    window.show();
    window.openJournal(journal);
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("JournalPages"));
    pages->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("JournalStatistics")));
    view = window.findChild<JournalStatisticsView*>();
    fields = window.findChild<QTableWidget*>(QStringLiteral("StatisticsFields"));
    histogram = window.findChild<DarknessHistogramView*>(QStringLiteral("StatisticsHistogram"));
  }

  // The row of field `number` in the fields table; -1 when it is not there.
  int rowOf(int number) const {
    for (int row = 0; row < fields->rowCount(); ++row)
      if (fields->item(row, 0)->text().toInt() == number) return row;
    return -1;
  }

  JournalWindow window;
  JournalStatisticsView* view = nullptr;
  QTableWidget* fields = nullptr;
  DarknessHistogramView* histogram = nullptr;
};

QJsonArray journalSheets(const QString& journal) {
  const journal_show::Result result = journal_show::sheets(journal, std::nullopt);
  return result.json ? result.json->value(QStringLiteral("sheets")).toArray() : QJsonArray();
}

QList<std::int64_t> shownNumbers(const QTableWidget& table) {
  QList<std::int64_t> numbers;
  for (int row = 0; row < table.rowCount(); ++row)
    if (!table.isRowHidden(row)) numbers << table.item(row, 0)->text().toLongLong();
  return numbers;
}

int rowOfSheet(const QTableWidget& table, std::int64_t number) {
  for (int row = 0; row < table.rowCount(); ++row)
    if (table.item(row, 0)->text().toLongLong() == number) return row;
  return -1;
}

}  // namespace

class JournalWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The window's reading keeps what the command line's keeps: every sheet
  // with its record as the data file has it, and the run's start and end;
  // "&Günlük" then shows that journal.
  void readingInTheWindowKeepsAJournal() {
    Desk desk(QStringLiteral("registration-sekonic.ini"));
    MainWindow& window = desk.open(QStringLiteral("registration.deck"), QStringLiteral("REGISTRATION"));
    QVERIFY(desk.find<QCheckBox>("KeepJournal")->isChecked());
    OperatorScript answers(answersOf(QStringLiteral("registration.answers")));
    QVERIFY(desk.read());
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));

    const QString journal = desk.dataFile() + QStringLiteral(".journal");
    const QList<journal_test::SheetRow> rows = journal_test::sheets(journal);
    QCOMPARE(rows.size(), window.counters().RunSheetCount);
    QCOMPARE(ansi::encode(journal_test::savedRecords(rows)), fileBytes(desk.dataFile()));
    const journal_show::Result runs = journal_show::runs(journal, std::nullopt);
    QVERIFY(runs.json);
    const QJsonArray runList = runs.json->value(QStringLiteral("runs")).toArray();
    QCOMPARE(runList.size(), 1);
    const QJsonObject run = runList.first().toObject();
    QCOMPARE(run.value(QStringLiteral("data_file")).toString(), desk.dataFile());
    QCOMPARE(run.value(QStringLiteral("end")).toString(), QStringLiteral("EmptyHopper"));
    QCOMPARE(run.value(QStringLiteral("reader_model")).toString(),
             window.findChild<QLabel*>("Label12")->text());
    QCOMPARE(run.value(QStringLiteral("layout_bytes")).toInteger(),
             fileBytes(desk.folder.filePath(QStringLiteral("registration.omrf"))).size());
    // The settings as the run started with them: the run itself then
    // writes its layout's name into the file.
    QCOMPARE(run.value(QStringLiteral("settings")).toString().toUtf8(),
             fileBytes(kSamples + QStringLiteral("registration-sekonic.ini")));
    QVERIFY(!run.value(QStringLiteral("program_version")).toString().isEmpty());
    // The year the operator typed over the one read is kept as a correction.
    bool corrected = false;
    for (const QJsonValue& sheet : journalSheets(journal))
      corrected |= sheet.toObject().value(QStringLiteral("corrected")).toBool();
    QVERIFY(corrected);

    desk.find<QPushButton>("JournalView")->click();
    auto* view = window.findChild<JournalWindow*>();
    QVERIFY(view && view->isVisible());
    QCOMPARE(view->journalPath(), journal);
    QCOMPARE(view->message(), QString());
    QCOMPARE(view->findChild<QTableWidget*>(QStringLiteral("JournalSheets"))->rowCount(), rows.size());
  }

  // Turned off, a reading leaves no journal, and the window started again
  // keeps it off.
  void turnedOffTheWindowKeepsNoJournal() {
    Desk desk(QStringLiteral("sekonic.ini"));
    desk.open(QStringLiteral("exam-clean.deck"), QStringLiteral("EXAM"));
    desk.find<QCheckBox>("KeepJournal")->click();
    OperatorScript answers(answersOf(QStringLiteral("exam-clean.answers")));
    QVERIFY(desk.read());
    QVERIFY(answers.allUsed());
    QVERIFY(!fileBytes(desk.dataFile()).isEmpty());
    QVERIFY(!QFile::exists(desk.dataFile() + QStringLiteral(".journal")));

    desk.open(QStringLiteral("exam-clean.deck"), QStringLiteral("EXAM"));
    QVERIFY(!desk.find<QCheckBox>("KeepJournal")->isChecked());
  }

  // A journal that cannot be opened stops the reading before its first
  // sheet, the operator told why; whatever stood in its place is left as
  // it was.
  void journalThatCannotBeOpenedStopsTheRun_data() {
    QTest::addColumn<QByteArray>("inPlace");
    QTest::newRow("a text file") << QByteArray("these are notes, not a journal\n");
    QTest::newRow("a folder") << QByteArray();
  }
  void journalThatCannotBeOpenedStopsTheRun() {
    QFETCH(QByteArray, inPlace);
    Desk desk(QStringLiteral("sekonic.ini"));
    MainWindow& window = desk.open(QStringLiteral("exam-clean.deck"), QStringLiteral("EXAM"));
    const QString journal = desk.dataFile() + QStringLiteral(".journal");
    if (inPlace.isEmpty()) {
      QVERIFY(QDir().mkpath(journal));
    } else {
      QFile file(journal);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(inPlace);
    }
    OperatorScript answers({QStringLiteral("Tamam")});
    QVERIFY(desk.read());
    QCOMPARE(answers.seen().size(), 1);
    QVERIFY2(answers.seen().first().contains(QStringLiteral("Okuma günlüğü açılamadı")),
             qPrintable(answers.seen().first()));
    QCOMPARE(window.counters().RunSheetCount, 0);
    QVERIFY(fileBytes(desk.dataFile()).isEmpty());
    if (!inPlace.isEmpty()) QCOMPARE(fileBytes(journal), inPlace);
    QVERIFY(desk.find<QPushButton>("Command1")->isEnabled());
  }

  // A journal that fails in the middle of a reading: the operator is told
  // once, as for a data file that cannot be written, and the reading ends
  // before the next record.
  void journalThatFailsInTheRunIsToldOnce() {
    Desk desk(QStringLiteral("sekonic.ini"));
    MainWindow& window = desk.open(QStringLiteral("exam-clean.deck"), QStringLiteral("EXAM"));
    const QString journal = desk.dataFile() + QStringLiteral(".journal");
    {
      SqliteDatabase db;
      QVERIFY(db.open(journal, SqliteDatabase::Mode::ReadWriteCreate));
      QString error;
      QVERIFY2(journal_schema::prepare(db, &error), qPrintable(error));
      // The disk fills up at the journal's fifth sheet.
      QVERIFY(db.exec("CREATE TRIGGER full BEFORE INSERT ON sheets WHEN NEW.number = 5 "
                      "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    }
    OperatorScript answers({QStringLiteral("Tamam"), QStringLiteral("Tamam")});
    QVERIFY(desk.read());
    QVERIFY2(answers.seen().size() == 1, qPrintable(answers.seen().join(u'\n')));
    QVERIFY2(answers.seen().last().contains(QStringLiteral("Dosya yazma hatası: ") + journal) &&
                 answers.seen().last().contains(QStringLiteral("database or disk is full")),
             qPrintable(answers.seen().last()));
    QCOMPARE(window.counters().RunSavedCount, 5);
    QCOMPARE(fileBytes(desk.dataFile()).count("\r\n"), 5);
    QCOMPARE(journal_test::sheets(journal).size(), 4);
  }

  // The sheets of a real journal, all of them and then those of one fate,
  // those asked about or corrected, and those holding a text.
  void sheetTableFollowsTheFilters() {
    QTemporaryDir folder;
    const QString journal = registrationJournal(folder);
    QVERIFY(!journal.isEmpty());
    const QList<journal_test::SheetRow> rows = journal_test::sheets(journal);
    JournalWindow window;
    window.openJournal(journal);
    QCOMPARE(window.message(), QString());
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("JournalSheets"));
    auto* fate = window.findChild<QComboBox*>(QStringLiteral("JournalFate"));
    auto* search = window.findChild<QLineEdit*>(QStringLiteral("JournalSearch"));

    const auto numbersWhere = [&](const std::function<bool(const journal_test::SheetRow&)>& wanted) {
      QList<std::int64_t> numbers;
      for (const journal_test::SheetRow& row : rows)
        if (wanted(row)) numbers << row.number;
      return numbers;
    };
    QCOMPARE(shownNumbers(*table), numbersWhere([](const auto&) { return true; }));
    for (const QString& name : {QStringLiteral("Saved"), QStringLiteral("Dropped")}) {
      fate->setCurrentIndex(fate->findData(name));
      const QList<std::int64_t> expected = numbersWhere([&](const auto& row) { return row.fate == name; });
      QVERIFY(!expected.isEmpty());
      QCOMPARE(shownNumbers(*table), expected);
    }
    fate->setCurrentIndex(fate->findData(QStringLiteral("*")));
    QList<std::int64_t> noticed;
    for (const QJsonValue& value : journalSheets(journal)) {
      const QJsonObject sheet = value.toObject();
      if (sheet.value(QStringLiteral("questions")).toInteger() > 0 ||
          sheet.value(QStringLiteral("corrected")).toBool())
        noticed << sheet.value(QStringLiteral("number")).toInteger();
    }
    QVERIFY(!noticed.isEmpty());
    QCOMPARE(shownNumbers(*table), noticed);

    fate->setCurrentIndex(0);
    const journal_test::SheetRow& last = rows.at(rows.size() - 2);  // the last saved one
    QCOMPARE(last.fate, QStringLiteral("Saved"));
    search->setText(last.record.right(12));
    QCOMPARE(shownNumbers(*table), QList<std::int64_t>{last.number});
  }

  // A sheet chosen shows its grid, its values with the corrected one
  // marked, and the boxes shown about it with their answers.
  void choosingASheetShowsIt() {
    QTemporaryDir folder;
    const QString journal = registrationJournal(folder);
    QVERIFY(!journal.isEmpty());
    std::int64_t number = 0;
    for (const QJsonValue& value : journalSheets(journal)) {
      const QJsonObject sheet = value.toObject();
      if (sheet.value(QStringLiteral("questions")).toInteger() > 0)
        number = sheet.value(QStringLiteral("number")).toInteger();
    }
    QVERIFY(number > 0);
    const journal_show::Result expected = journal_show::sheet(journal, std::nullopt, number);
    QVERIFY(expected.json);
    const QJsonArray corrections = expected.json->value(QStringLiteral("corrections")).toArray();
    QCOMPARE(corrections.size(), 1);
    const int field = corrections.first().toObject().value(QStringLiteral("field")).toInt();

    JournalWindow window;
    window.openJournal(journal);
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("JournalSheets"));
    table->setCurrentCell(rowOfSheet(*table, number), 0);

    auto* values = window.findChild<QTableWidget*>(QStringLiteral("JournalValues"));
    const QJsonArray written = expected.json->value(QStringLiteral("written")).toArray();
    QCOMPARE(values->rowCount(), written.size());
    for (int row = 0; row < values->rowCount(); ++row) {
      QCOMPARE(values->item(row, 3)->text(), written.at(row).toString());
      QCOMPARE(values->item(row, 3)->font().bold(), row + 1 == field);
    }
    QCOMPARE(values->item(field - 1, 2)->text(),
             corrections.first().toObject().value(QStringLiteral("decoded")).toString());

    auto* questions = window.findChild<QTableWidget*>(QStringLiteral("JournalQuestions"));
    const QJsonArray boxes = expected.json->value(QStringLiteral("questions")).toArray();
    QCOMPARE(questions->rowCount(), boxes.size());
    for (int row = 0; row < questions->rowCount(); ++row)
      QCOMPARE(questions->item(row, 2)->text(),
               boxes.at(row).toObject().value(QStringLiteral("answer")).toString());

    auto* front = window.findChild<JournalGridView*>(QStringLiteral("JournalFront"));
    QCOMPARE(front->rows()->count(), expected.json->value(QStringLiteral("front_lines")).toInt());
    QCOMPARE(front->rows()->item(0)->text(),
             expected.json->value(QStringLiteral("front")).toArray().at(1).toString());
  }

  // A journal the window cannot show is told, never shown half, and the
  // file is left as it was.
  void journalThatCannotBeShownIsTold_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("told");
    QTest::newRow("missing") << "missing"
                             << "bulunamadı";
    QTest::newRow("a text file") << "text"
                                 << "okunamadı";
    QTest::newRow("another program's database") << "other"
                                                << "not a journal";
    QTest::newRow("a newer program's journal") << "newer"
                                               << "newer program";
  }
  void journalThatCannotBeShownIsTold() {
    QFETCH(QString, kind);
    QFETCH(QString, told);
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("x.journal"));
    if (kind == QStringLiteral("text")) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("SQLite format 3 and then nothing of the kind");
    } else if (kind == QStringLiteral("other")) {
      SqliteDatabase db;
      QVERIFY(db.open(path, SqliteDatabase::Mode::ReadWriteCreate));
      QVERIFY(db.exec("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('hello')"));
    } else if (kind == QStringLiteral("newer")) {
      QTemporaryDir run;
      QVERIFY(QFile::copy(registrationJournal(run), path));
      SqliteDatabase db;
      QVERIFY(db.open(path, SqliteDatabase::Mode::ReadWriteCreate));
      QVERIFY(db.exec("PRAGMA user_version = 99"));
    }
    const QByteArray before = fileBytes(path);

    JournalWindow window;
    window.show();
    window.openJournal(path);
    QVERIFY2(window.message().contains(told), qPrintable(window.message()));
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("JournalMessage"))->isVisible());
    QCOMPARE(window.findChild<QTableWidget*>(QStringLiteral("JournalSheets"))->rowCount(), 0);
    QVERIFY(!window.shownRun());
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(QFile::exists(path), kind != QStringLiteral("missing"));
  }

  // A sheet whose marks were kept damaged shows the rest of it and says so
  // where its grid would be.
  void damagedMarksAreToldInTheGrid() {
    QTemporaryDir folder;
    const QString journal = registrationJournal(folder);
    QVERIFY(!journal.isEmpty());
    {
      SqliteDatabase db;
      QVERIFY(db.open(journal, SqliteDatabase::Mode::ReadWriteCreate));
      QVERIFY(db.exec("UPDATE sheets SET front = x'78da0102' WHERE number = 1"));
    }
    JournalWindow window;
    window.show();
    window.openJournal(journal);
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("JournalSheets"));
    table->setCurrentCell(rowOfSheet(*table, 1), 0);
    auto* front = window.findChild<JournalGridView*>(QStringLiteral("JournalFront"));
    QCOMPARE(front->rows()->count(), 0);
    QVERIFY(front->findChild<QLabel*>(QStringLiteral("GridNote"))->text().contains(QStringLiteral("bozuk")));
    QVERIFY(window.findChild<QTableWidget*>(QStringLiteral("JournalValues"))->rowCount() > 0);
  }
  // The statistics page shows the run shown: its fates, every field of its
  // layout with those asking for a look first, and the field chosen as its
  // histogram; another run chosen shows that run's figures.
  void statisticsFollowTheRunShown() {
    QTemporaryDir folder;
    const QString journal =
        examJournal(folder, {QStringLiteral("exam-faults.deck"), QStringLiteral("exam-clean.deck")});
    QVERIFY(!journal.isEmpty());
    StatisticsPage page(journal);
    QVERIFY(page.view && page.fields && page.histogram);
    auto* runs = page.window.findChild<QComboBox*>(QStringLiteral("JournalRuns"));
    QCOMPARE(runs->count(), 2);

    for (const std::int64_t run : {2, 1}) {
      runs->setCurrentIndex(runs->findData(QVariant::fromValue<qint64>(run)));
      const journal_stats::Result expected = journal_stats::compute(journal, run);
      QVERIFY2(expected.stats, qPrintable(expected.error));
      QCOMPARE(page.view->message(), QString());
      QVERIFY(page.view->stats());
      QCOMPARE(page.view->stats()->run, run);

      auto* fates = page.window.findChild<QTreeWidget*>(QStringLiteral("StatisticsFates"));
      QCOMPARE(fates->topLevelItemCount(), expected.stats->fates.size());
      for (int i = 0; i < fates->topLevelItemCount(); ++i) {
        QCOMPARE(fates->topLevelItem(i)->text(1), QString::number(expected.stats->fates.at(i).count));
        QCOMPARE(fates->topLevelItem(i)->childCount(), expected.stats->fates.at(i).reasons.size());
      }

      // Every field once, those asking for a look before the rest.
      const QList<JournalStats::FieldDarkness>& fields = expected.stats->fields;
      QCOMPARE(page.fields->rowCount(), fields.size());
      bool lookedAt = true;
      int marked = 0;
      for (const JournalStats::FieldDarkness& field : fields) {
        const int row = page.rowOf(field.number);
        QVERIFY2(row >= 0, qPrintable(field.name));
        QCOMPARE(page.fields->item(row, 1)->text(), field.name);
        const bool looks = JournalStatisticsView::asksForALook(field.histogram);
        QCOMPARE(!page.fields->item(row, 5)->text().isEmpty(), looks);
        marked += looks ? 1 : 0;
      }
      for (int row = 0; row < page.fields->rowCount(); ++row) {
        const bool marks = !page.fields->item(row, 5)->text().isEmpty();
        QVERIFY2(lookedAt || !marks, "a marked field after an unmarked one");
        lookedAt = marks;
      }
      QCOMPARE(page.histogram->field()->number, page.fields->item(0, 0)->text().toInt());

      // The last field chosen from the keyboard shows its own darkness.
      page.fields->setFocus();
      QTest::keyClick(page.fields, Qt::Key_End, Qt::ControlModifier);
      const int number = page.fields->item(page.fields->rowCount() - 1, 0)->text().toInt();
      const auto chosen =
          std::find_if(fields.begin(), fields.end(),
                       [&](const JournalStats::FieldDarkness& f) { return f.number == number; });
      QVERIFY(chosen != fields.end());
      QVERIFY(page.histogram->field());
      QCOMPARE(page.histogram->field()->number, number);
      QVERIFY(page.histogram->field()->histogram.counts == chosen->histogram.counts);
      QCOMPARE(page.histogram->field()->histogram.threshold, chosen->histogram.threshold);
      if (run == 1) QVERIFY(marked > 0 && marked < fields.size());
    }
    // The runs' figures differ, so the page did not keep the first one's.
    const journal_stats::Result first = journal_stats::compute(journal, 1);
    const journal_stats::Result second = journal_stats::compute(journal, 2);
    QVERIFY(first.stats->sheets != second.stats->sheets);
  }

  // A field is marked for the values its suggested threshold would read
  // otherwise: none where the two split the values alike.
  void fieldsAreMarkedForWhatTheSuggestionChanges_data() {
    QTest::addColumn<int>("threshold");
    QTest::addColumn<QList<int>>("bins");  // darkness, count, darkness, count...
    QTest::addColumn<qint64>("changed");
    QTest::newRow("a clean run: paper and marks far apart") << 8 << QList<int>{0, 80, 12, 20} << qint64(0);
    QTest::newRow("faint marks just below the threshold")
        << 8 << QList<int>{0, 80, 7, 3, 12, 10} << qint64(3);
    QTest::newRow("grey paper just above a low threshold")
        << 4 << QList<int>{0, 50, 6, 5, 15, 10} << qint64(5);
    QList<int> everyLevel;
    for (int value = 0; value < 16; ++value) everyLevel << value << 5;
    QTest::newRow("values in every level: no suggestion") << 8 << everyLevel << qint64(0);
    QTest::newRow("a threshold beyond the byte scale") << 300 << QList<int>{0, 50, 200, 10} << qint64(10);
  }
  void fieldsAreMarkedForWhatTheSuggestionChanges() {
    QFETCH(int, threshold);
    QFETCH(QList<int>, bins);
    QFETCH(qint64, changed);
    DarknessHistogram histogram;
    histogram.threshold = threshold;
    for (qsizetype i = 0; i + 1 < bins.size(); i += 2) histogram.counts[bins.at(i)] = bins.at(i + 1);
    QCOMPARE(JournalStatisticsView::changedBySuggestion(histogram), changed);
    QCOMPARE(JournalStatisticsView::asksForALook(histogram),
             changed > 0 || histogram.nearThreshold() * 100 >= histogram.total());
  }

  // A journal whose figures cannot be worked out says why on the page; a
  // journal that cannot be opened afterwards leaves no run's figures.
  void statisticsThatCannotBeWorkedOutAreTold() {
    QTemporaryDir folder;
    const QString journal = examJournal(folder, {QStringLiteral("exam-faults.deck")});
    QVERIFY(!journal.isEmpty());
    {
      SqliteDatabase db;
      QVERIFY(db.open(journal, SqliteDatabase::Mode::ReadWriteCreate));
      QVERIFY(db.exec("UPDATE runs SET layout = X'00FF'"));
    }
    StatisticsPage page(journal);
    QVERIFY2(page.view->message().contains(QStringLiteral("layout")), qPrintable(page.view->message()));
    QVERIFY(page.window.findChild<QLabel*>(QStringLiteral("StatisticsMessage"))->isVisible());
    QVERIFY(!page.fields->isVisible());
    QVERIFY(!page.view->stats());

    QTemporaryDir good;
    page.window.openJournal(examJournal(good, {QStringLiteral("exam-clean.deck")}));
    QVERIFY(page.view->stats());
    QCOMPARE(page.view->message(), QString());
    page.window.openJournal(folder.filePath(QStringLiteral("missing.journal")));
    QVERIFY(!page.view->stats());
    QCOMPARE(page.fields->rowCount(), 0);
    QVERIFY(!page.histogram->field());
  }
};

QTEST_MAIN(JournalWindowTest)
#include "JournalWindowTest.moc"
