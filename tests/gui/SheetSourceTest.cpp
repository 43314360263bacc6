// Where the window's sheets come from: the mark reader it was started with,
// a scanner from the list, or a folder chosen in the folder dialog; the
// choice kept in korvel.ini across starts, the command line's winning over
// it, and a folder gone since falling back to the mark reader. A reading of
// a folder of scanned pages, with the sheet read shown over the layout.

#include "ModalAnswerer.h"
#include "OperatorScript.h"

#include "app/MainWindow.h"
#include "app/PictureSurface.h"
#include "app/SheetImageView.h"
#include "app/SourceSettings.h"
#include "scan/ImageReaderKind.h"
#include "sim/SimulatedReader.h"
#include "windows/SheetOverlay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// A mark reader the test can tell apart from the others.
std::unique_ptr<OmrApi> markReader() {
  Deck deck;
  deck.model = QStringLiteral("MARK-READER");
  return std::make_unique<SimulatedReader>(std::move(deck));
}

// A reader that holds its first sheet until the test lets it go, so the
// test acts while a run is under way.
class HeldReader : public SimulatedReader {
 public:
  using SimulatedReader::SimulatedReader;
  omr::Result OMR_FeedSheet() override {
    QElapsedTimer clock;
    clock.start();
    while (!released && clock.elapsed() < 30000) QThread::msleep(1);
    return SimulatedReader::OMR_FeedSheet();
  }
  static inline std::atomic<bool> released{false};
};

// A program folder with the sample layouts and settings, and a window on it
// whose other sources are opened by the real images kind, or by the test's
// own readers: "scanner:DEVICE" a simulated reader named after the device,
// "images:held" a reader that holds its sheet.
class Desk {
 public:
  Desk() {
    for (const QString& name : QDir(QStringLiteral(KORVEL_SAMPLES))
                                   .entryList({QStringLiteral("*.omrf"), QStringLiteral("sekonic.ini")}))
      QFile::copy(QStringLiteral(KORVEL_SAMPLES "/") + name, folder.filePath(name));
  }

  MainWindow& open(std::optional<SheetSourceChoice> commandLine = std::nullopt) {
    MainWindowOptions options;
    options.programFolder = folder.path();
    options.reader = markReader();
    options.lastSheet = lastSheet;
    options.commandLineSource = commandLine;
    options.openReader = [this](const QString& option) {
      opened.append(option);
      if (option.startsWith(QStringLiteral("scanner:"))) {
        Deck deck;
        deck.model = QStringLiteral("SCANNER %1").arg(option.mid(8));
        return ReaderSelection{std::make_unique<SimulatedReader>(std::move(deck)), option, {}};
      }
      if (option == QStringLiteral("images:held"))
        return ReaderSelection{std::make_unique<HeldReader>(Deck{}), option, {}};
      return ReaderSelection::open(option, {imageReaderKind(lastSheet)});
    };
    options.listScanners = [this] { return scanners; };
    options.chooser = [this](QWidget*, const QString&, const QString&, const QStringList&) {
      return dataFile;
    };
    options.startDesktopPrograms = false;
    window = std::make_unique<MainWindow>(std::move(options));
    window->show();
    if (!QTest::qWaitForWindowActive(window.get())) window->Form_Activate();
    QCoreApplication::processEvents();
    return *window;
  }

  template <typename T>
  T* find(const char* name) const {
    return window->findChild<T*>(QString::fromLatin1(name));
  }
  QString status() const { return find<QLabel>("SourceStatus")->text(); }
  QString machine() const { return find<QLabel>("Label12")->text(); }
  void pick(int kindItem) {
    auto* kinds = find<QComboBox>("SourceKind");
    kinds->setCurrentIndex(kindItem);
    emit kinds->activated(kindItem);
  }
  QString storedKind() const {
    return QSettings(source_settings::filePath(folder.path()), QSettings::IniFormat)
        .value(QStringLiteral("source/kind"))
        .toString();
  }

  QTemporaryDir folder;
  std::shared_ptr<LastSheetPictures> lastSheet = std::make_shared<LastSheetPictures>();
  QList<QPair<QString, QString>> scanners;
  QStringList opened;
  QString dataFile;
  std::unique_ptr<MainWindow> window;
};

// Answers the real folder dialog with `path`, typed as the operator would.
void chooseFolderInDialog(QWidget* box, const QString& path) {
  auto* dialog = qobject_cast<QFileDialog*>(box);
  QVERIFY2(dialog, box ? qPrintable(box->metaObject()->className()) : "no box");
  QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
  dialog->setDirectory(path);
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(name);
  name->setText(path);
  static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, reached as the OK button does
}

int strongRedPixels(const QImage& picture) {
  int count = 0;
  for (int y = 0; y < picture.height(); y += 2)
    for (int x = 0; x < picture.width(); x += 2) {
      const QColor c = picture.pixelColor(x, y);
      if (c.red() > 180 && c.green() < 90 && c.blue() < 110) ++count;
    }
  return count;
}

}  // namespace

class SheetSourceTest : public QObject {
  Q_OBJECT

 private slots:
  void scannersAreListedChosenKeptAndRefreshed() {
    Desk desk;
    desk.scanners = {{QStringLiteral("test:0"), QStringLiteral("Flatbed test scanner")},
                     {QStringLiteral("test:1"), QStringLiteral("Feeder test scanner")}};
    desk.open();
    QCOMPARE(desk.status(), QStringLiteral("Kaynak: optik okuyucu"));
    QTRY_COMPARE(desk.machine(), QStringLiteral("MARK-READER"));
    QVERIFY(desk.find<QComboBox>("ScannerDevice")->isHidden());

    // Choosing the scanner kind lists the scanners and takes the first.
    desk.pick(1);
    auto* devices = desk.find<QComboBox>("ScannerDevice");
    QCOMPARE(devices->count(), 2);
    QCOMPARE(devices->itemText(1), QStringLiteral("Feeder test scanner (test:1)"));
    QCOMPARE(desk.status(), QStringLiteral("Kaynak: tarayıcı test:0"));
    QCOMPARE(desk.machine(), QStringLiteral("SCANNER test:0"));
    devices->setCurrentIndex(1);
    emit devices->activated(1);
    QCOMPARE(desk.status(), QStringLiteral("Kaynak: tarayıcı test:1"));
    QCOMPARE(desk.opened, (QStringList{"scanner:test:0", "scanner:test:1"}));

    // Refreshing keeps the scanner chosen where it is still listed.
    desk.scanners.prepend({QStringLiteral("net:2"), QStringLiteral("Network scanner")});
    desk.find<QPushButton>("ScannerRefresh")->click();
    QCOMPARE(devices->count(), 3);
    QCOMPARE(devices->currentData().toString(), QStringLiteral("test:1"));

    // English captions, the source line included.
    desk.find<QPushButton>("Command13")->click();
    desk.find<QPushButton>("Command4")->click();
    QCOMPARE(desk.status(), QStringLiteral("Source: scanner test:1"));
    QCOMPARE(desk.find<QComboBox>("SourceKind")->itemText(2), QStringLiteral("Image folder"));
    QCOMPARE(desk.find<QPushButton>("PrintForm")->text(), QStringLiteral("Print form"));

    // The next start takes the scanner chosen last.
    desk.window.reset();
    desk.opened.clear();
    desk.open();
    QCOMPARE(desk.status(), QStringLiteral("Source: scanner test:1"));
    QCOMPARE(desk.opened, QStringList{"scanner:test:1"});
    // Back to the mark reader, and that is kept too.
    desk.pick(0);
    QCOMPARE(desk.status(), QStringLiteral("Source: mark reader"));
    QTRY_COMPARE(desk.machine(), QStringLiteral("MARK-READER"));
    QCOMPARE(desk.storedKind(), QStringLiteral("markreader"));
  }

  void noScannerFoundLeavesTheSourceAsItWas() {
    Desk desk;
    desk.open();
    desk.pick(1);
    auto* devices = desk.find<QComboBox>("ScannerDevice");
    QVERIFY(!devices->isHidden());
    QCOMPARE(devices->currentText(), QStringLiteral("Tarayıcı bulunamadı"));
    QVERIFY(!devices->isEnabled());
    QCOMPARE(desk.status(), QStringLiteral("Kaynak: optik okuyucu"));
    QVERIFY(desk.opened.isEmpty());
    // A scanner plugged in later is found by "Yenile".
    desk.scanners = {{QStringLiteral("usb:7"), QString()}};
    desk.find<QPushButton>("ScannerRefresh")->click();
    QVERIFY(devices->isEnabled());
    emit devices->activated(0);
    QCOMPARE(desk.status(), QStringLiteral("Kaynak: tarayıcı usb:7"));
  }

  // A folder of scanned pages chosen in the real folder dialog is read by
  // "&Oku" as sheets from a reader; the sheet read shows with its marks.
  void aFolderChosenInTheDialogIsReadAndItsSheetShown() {
    Desk desk;
    QTemporaryDir scans;
    for (const QString& page : QDir(QStringLiteral(KORVEL_SAMPLES "/scans")).entryList(QDir::Files))
      QFile::copy(QStringLiteral(KORVEL_SAMPLES "/scans/") + page, scans.filePath(page));
    MainWindow& window = desk.open();
    desk.find<QComboBox>("Combo1")->setEditText(QStringLiteral("EXAM"));
    auto* toggle = desk.find<QCheckBox>("SheetViewToggle");
    QVERIFY(!toggle->isEnabled());  // the mark reader gives no pictures

    ModalAnswerer dialog([&](QWidget* box) { chooseFolderInDialog(box, scans.path()); });
    desk.pick(2);
    QVERIFY(dialog.answered() && !dialog.timedOut());
    QCOMPARE(window.source(), SheetSourceChoice::folder(scans.path()));
    QCOMPARE(desk.status(), QStringLiteral("Kaynak: klasör %1").arg(QDir::toNativeSeparators(scans.path())));
    QCOMPARE(desk.storedKind(), QStringLiteral("folder"));
    QTRY_COMPARE(desk.machine(), QStringLiteral("KORVEL-IMAGES"));
    QVERIFY(toggle->isEnabled());
    toggle->setChecked(true);
    QVERIFY(window.picture().isHidden());

    desk.dataFile = desk.folder.filePath(QStringLiteral("scans.dat"));
    OperatorScript answers({QStringLiteral("Hayır")});  // the hopper is empty: go on?
    QSignalSpy ended(&window, &MainWindow::runEnded);
    desk.find<QPushButton>("Command1")->click();
    QVERIFY(window.isRunning());
    QVERIFY(!desk.find<QComboBox>("SourceKind")->isEnabled());
    QVERIFY(!desk.find<QPushButton>("PrintForm")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 60000);
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u';')));
    QCOMPARE(window.counters().RunSavedCount, 2);
    QVERIFY(desk.find<QComboBox>("SourceKind")->isEnabled());

    // The second sheet, front first: its marks drawn in the strong colour,
    // a click shows its back.
    auto* view = desk.find<SheetImageView>("SheetView");
    QVERIFY(view->isVisible());
    QTRY_VERIFY(view->hasSheet());
    QCOMPARE(desk.lastSheet->latestNumber(), 2u);
    const QImage front = view->shownImage();
    QVERIFY(front.height() > front.width());  // upright
    QVERIFY2(strongRedPixels(front) > 200, "no mark drawn on the front");
    QTest::mouseClick(view, Qt::LeftButton);
    QVERIFY(view->showingBack());
    QVERIFY(view->shownImage() != front);

    // A second reading reads the folder again as it stands, as a hopper
    // filled again, not one left empty by the first.
    toggle->setChecked(false);
    QVERIFY(!window.picture().isHidden() && view->isHidden());
    // The same two sheets again: the run finds each one's record in the
    // data file already and asks before saving it twice.
    for (const char* answer : {"Evet", "Evet", "Evet", "Hayır"}) answers.add(QString::fromUtf8(answer));
    desk.find<QPushButton>("Command1")->click();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, 60000);
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u';')));
    QCOMPARE(answers.seen().filter(QStringLiteral("daha önce kaydedildi")).size(), 2);
    QCOMPARE(window.counters().RunSavedCount, 2);
  }

  void theFolderDialogCancelledChangesNothing() {
    Desk desk;
    desk.open();
    ModalAnswerer dialog([](QWidget* box) { qobject_cast<QDialog*>(box)->reject(); });
    desk.pick(2);
    QVERIFY(dialog.answered());
    QCOMPARE(desk.status(), QStringLiteral("Kaynak: optik okuyucu"));
    QCOMPARE(desk.find<QComboBox>("SourceKind")->currentIndex(), 0);
    QVERIFY(desk.storedKind().isEmpty());
  }

  // A source kept in korvel.ini that no longer opens: the mark reader, the
  // operator told which and why, and the file left as it was.
  void aStoredFolderGoneFallsBackToTheMarkReader() {
    Desk desk;
    const QString gone = desk.folder.filePath(QStringLiteral("taken-away"));
    QString error;
    QVERIFY(source_settings::save(desk.folder.path(), SheetSourceChoice::folder(gone), error));
    QString told;
    ModalAnswerer box([&](QWidget* modal) {
      auto* message = qobject_cast<QMessageBox*>(modal);
      QVERIFY(message);
      told = message->text();
      message->accept();
    });
    desk.open();
    QTRY_VERIFY(box.answered());
    QVERIFY2(told.startsWith(QStringLiteral("Son seçilen kaynak açılamadı: images:") + gone),
             qPrintable(told));
    QVERIFY(told.endsWith(QStringLiteral("Optik okuyucu kullanılıyor.")));
    QCOMPARE(desk.status(), QStringLiteral("Kaynak: optik okuyucu"));
    QTRY_COMPARE(desk.machine(), QStringLiteral("MARK-READER"));
    QVERIFY(desk.find<QPushButton>("Command1")->isEnabled());
    QCOMPARE(source_settings::load(desk.folder.path()), SheetSourceChoice::folder(gone));
  }

  void theCommandLineSourceWinsAndIsNotKept() {
    Desk desk;
    QString error;
    QVERIFY(source_settings::save(desk.folder.path(), SheetSourceChoice::scanner(QStringLiteral("test:0")),
                                  error));
    desk.open(SheetSourceChoice::markReader());
    QCOMPARE(desk.status(), QStringLiteral("Kaynak: optik okuyucu"));
    QVERIFY(desk.opened.isEmpty());
    QCOMPARE(source_settings::load(desk.folder.path()), SheetSourceChoice::scanner(QStringLiteral("test:0")));
  }

  // While a run is under way the source stays as it is, whatever reaches
  // its controls.
  void theSourceStaysDuringARun() {
    Desk desk;
    desk.scanners = {{QStringLiteral("test:0"), QString()}};
    MainWindow& window = desk.open(SheetSourceChoice::folder(QStringLiteral("held")));
    QCOMPARE(window.source(), SheetSourceChoice::folder(QStringLiteral("held")));
    desk.find<QComboBox>("Combo1")->setEditText(QStringLiteral("EXAM"));
    desk.dataFile = desk.folder.filePath(QStringLiteral("held.dat"));
    HeldReader::released = false;
    OperatorScript answers({QStringLiteral("Hayır")});
    QSignalSpy ended(&window, &MainWindow::runEnded);
    desk.find<QPushButton>("Command1")->click();
    QVERIFY(window.isRunning());
    for (const char* name : {"SourceKind", "ScannerDevice", "ScannerRefresh", "SourceFolder", "PrintForm"})
      QVERIFY2(!desk.find<QWidget>(name)->isEnabled(), name);
    desk.pick(1);
    QCOMPARE(window.source(), SheetSourceChoice::folder(QStringLiteral("held")));
    HeldReader::released = true;
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 30000);
    QVERIFY(desk.find<QComboBox>("SourceKind")->isEnabled());
  }
};

QTEST_MAIN(SheetSourceTest)
#include "SheetSourceTest.moc"
