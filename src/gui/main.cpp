/*
 * Starts the operator program. It parses the command line, opens the reader named by the reader
 * option, prepares the program folder, and fills MainWindowOptions before it shows the window and
 * runs the event loop. The scanned-image and scanner reader kinds share one LastSheetPictures
 * object with the window, so the window can show the pages they read. When the option names a
 * scanner or a folder, the mark reader is opened separately with an empty option and the named
 * reader becomes the command-line source. Otherwise the named reader is itself the mark reader. A
 * reader that does not open, a bad update address or an unusable folder shows an error box and
 * exits with 2.
 */
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "app/SheetSourceChoice.h"
#include "sane/ScannerDevice.h"
#include "sane/ScannerReaderKind.h"
#include "scan/ImageReaderKind.h"
#include "sim/ReaderSelection.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <QStyleFactory>

#include <string_view>

namespace {

// The page the status labels open; any page of ours will do.
const char kSupportPage[] = "https://korvel.example/destek";

// The page that announces the newest build. An address of ours that does
// not resolve yet simply gives no notice.
const char kUpdatePage[] = "https://korvel.example/surum.txt";

}  // namespace

int main(int argc, char** argv) {
  // --help and --version print and end, also where there is no display.
  for (int i = 1; i < argc; ++i) {
    // Checked before QApplication exists, because the platform plugin is chosen in its
    // constructor. A platform already set in the environment is left alone.
    const std::string_view argument(argv[i]);
    if ((argument == "--help" || argument == "-h" || argument == "--version" || argument == "-v") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Korvel"));
  QApplication::setApplicationVersion(QStringLiteral(KORVEL_VERSION));
  // The desktop entry's name, so the window finds its icon and entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("example.korvel.Korvel"));
  if (QIcon::hasThemeIcon(QStringLiteral("korvel"))) QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("korvel")));
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Korvel: the optical mark reader's operator program"));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption({QStringLiteral("folder"), QStringLiteral("program folder (settings, layouts, side files)"),
                    QStringLiteral("DIR")});
  parser.addOption({QStringLiteral("reader"),
                    QStringLiteral("sim:DECK for the simulated reader, images:PATH for scanned pages (a folder, a TIFF "
                                   "or a PDF), scanner[:DEVICE] for a document scanner through SANE (the first found, "
                                   "or the SANE device DEVICE), vendor[:LIBRARY] for the reader's library "
                                   "(default: the library when it loads, else the simulated reader with the "
                                   "built-in sample deck)"),
                    QStringLiteral("READER")});
  parser.addOption({QStringLiteral("update-page"),
                    QStringLiteral("address of the page announcing the newest build (default: %1; "
                                   "an empty address turns the check off)")
                        .arg(QString::fromLatin1(kUpdatePage)),
                    QStringLiteral("URL")});
  // process handles --help and --version itself and exits. It also ends the program on an unknown
  // option.
  parser.process(app);

  QUrl updatePage(QString::fromLatin1(kUpdatePage));
  if (parser.isSet(QStringLiteral("update-page"))) {
    const QString given = parser.value(QStringLiteral("update-page")).trimmed();
    // An empty value gives an empty URL, which turns the check off. StrictMode rejects a malformed
    // address rather than repairing it.
    updatePage = given.isEmpty() ? QUrl() : QUrl(given, QUrl::StrictMode);
    const QString scheme = updatePage.scheme().toLower();
    const bool fetchable = scheme == u"http" || scheme == u"https" || scheme == u"file";
    if (!given.isEmpty() && (!updatePage.isValid() || !fetchable)) {
      QMessageBox::critical(nullptr, QStringLiteral("Korvel"),
                            QStringLiteral("--update-page: not an http, https or file address: %1").arg(given));
      return 2;
    }
  }

  // The readers of scanned pages leave each sheet's pictures here for the
  // window.
  auto lastSheet = std::make_shared<LastSheetPictures>();
  // Both kinds write into lastSheet. The list is also captured by openReader below, so readers
  // chosen later in the window are opened with the same kinds.
  const QList<ReaderSelection::Kind> kinds{imageReaderKind(lastSheet), scannerReaderKind(lastSheet)};
  // The scanners the operator can choose from, as (device, description).
  const ScannerLister listScanners = [] {
    QList<QPair<QString, QString>> found;
    for (const ScannerDevice& device : findScanners())
      found.append({device.name, QStringLiteral("%1 %2").arg(device.vendor, device.model)});
    return found;
  };

  const QString readerOption = parser.value(QStringLiteral("reader"));
  // An empty option opens the default reader described in the option's help text.
  ReaderSelection selection = ReaderSelection::open(readerOption, kinds);
  if (!selection.reader) {
    QMessageBox::critical(nullptr, QStringLiteral("Korvel"), selection.error);
    return 2;
  }
  MainWindowOptions options;
  QString folderError;
  // prepareProgramFolder returns an empty path on failure and puts the reason in folderError.
  options.programFolder = prepareProgramFolder(currentProgramFolderInputs(parser.value(QStringLiteral("folder"))),
                                               folderError);
  if (options.programFolder.isEmpty()) {
    QMessageBox::critical(nullptr, QStringLiteral("Korvel"), folderError);
    return 2;
  }
  // A reader option names the source for this start only; the mark reader
  // is then the default one, unless the option named it.
  const SheetSourceChoice given = SheetSourceChoice::fromReaderOption(readerOption);
  if (given.kind == SheetSourceChoice::Kind::MarkReader) {
    options.reader = std::move(selection.reader);
    options.markReaderDescription = selection.description;
  } else {
    // An empty option opens the default reader, and that reader becomes the mark reader even
    // though another source was named.
    ReaderSelection markReader = ReaderSelection::open({}, kinds);
    options.reader = std::move(markReader.reader);
    options.markReaderDescription = markReader.description;
    options.commandLineSourceReader = std::move(selection.reader);
  }
  // commandLineSource is set only when the option was given explicitly; otherwise it stays unset.
  if (parser.isSet(QStringLiteral("reader"))) options.commandLineSource = given;
  options.openReader = [kinds](const QString& option) { return ReaderSelection::open(option, kinds); };
  options.listScanners = listScanners;
  options.lastSheet = lastSheet;
  options.supportPage = QUrl(QString::fromLatin1(kSupportPage));
  options.updatePage = updatePage;

  MainWindow window(std::move(options));
  // Queued, so quit runs only after the code that emitted programEnded has returned to the event
  // loop.
  QObject::connect(&window, &MainWindow::programEnded, &app, &QApplication::quit, Qt::QueuedConnection);
  window.show();
  return app.exec();
}
