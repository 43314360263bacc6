/*
 * Entry point of korvel-cli. It picks the Qt application type, answers --version and help, and
 * then hands the remaining arguments to the run…Command function registered under the first
 * argument. Commands that draw (form, scan, and score with --report) get a QGuiApplication on the
 * offscreen platform unless one is set; all others get a QCoreApplication. The command name is
 * removed from the list before dispatch, so each command sees the program path at index 0 followed
 * only by its own options. commandHelp cuts a single command's section out of kUsage for "help
 * COMMAND".
 */
#include "CliCommands.h"
#include "CliHelp.h"
#include "JsonOutput.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <functional>
#include <map>
#include <memory>
#include <string_view>

namespace {

// The whole help text; "help COMMAND" prints only the section that commandHelp finds in it for
// that command, so a command's section must stay in this layout.
const char kUsage[] =
    "usage: korvel-cli COMMAND [options]\n"
    "commands:\n"
    "  connect [--folder DIR] [--reader READER] [--answers FILE] [--transcript FILE] [--device-log FILE]\n"
    "                                 connect to the reader as the program does at start-up and\n"
    "                                 print what it reports as JSON; READER is sim:DECK,\n"
    "                                 images:PATH (scanned pages: a folder, a TIFF or a PDF),\n"
    "                                 scanner[:DEVICE] (a document scanner through SANE: the first\n"
    "                                 found, or the SANE device DEVICE; see scanners) or\n"
    "                                 vendor[:LIBRARY] (default: the vendor library when it loads,\n"
    "                                 else the simulated reader with the built-in sample deck)\n"
    "  decode --layout FILE.omrf --front SHEET [--back SHEET | --unread-back] [--folder DIR]\n"
    "                                 decode one sheet with the settings of the program folder\n"
    "                                 and print the field values as JSON; SHEET is a deck (its\n"
    "                                 first sheet) or a raw mark buffer of exactly 7440 bytes\n"
    "  deck --layout FILE.omrf [--values VALUES] [--sheets N] [--noise LEVEL] [--seed N]\n"
    "       [--darkness LOW-HIGH] [--single-sided] [--out DECK]\n"
    "                                 write a deck for the simulated reader: the sheets of FILE\n"
    "                                 marked with the values of VALUES (default: N sheets of random\n"
    "                                 valid values, N default 1); --sheets repeats the values\n"
    "                                 lines up to N sheets; noise 0-3 adds faint specks, smudges\n"
    "                                 and rubbed-out marks; the deck goes to DECK or standard output.\n"
    "                                 Values file: UTF-8, one sheet per line, TAB-separated items\n"
    "                                 NAME=VALUE (field name, or @N for field N), FIRST..LAST=TEXT\n"
    "                                 (one character per field), NAME@light=, NAME@erased=,\n"
    "                                 NAME@double= (faint, rubbed-out, second marks), @status=HEX,\n"
    "                                 @lines=N, @backlines=N, @barcode=TEXT; a value is written as\n"
    "                                 the field reads it; \"#\" starts a comment line\n"
    "  density --folder DIR [--reader READER] [--answers FILE] [--transcript FILE] [--device-log FILE]\n"
    "                                 the density reading: sheets read with 70 lines until the run\n"
    "                                 ends; prints the darkness grid of the last sheet\n"
    "  form --layout FILE.omrf (--out FILE.pdf | --out FILE.png [--dpi N] | --positions)\n"
    "       [--paper a4|letter]\n"
    "                                 the layout's blank form: a PDF with the back side (if any) as\n"
    "                                 page 2, or a picture at N dpi (72-1200, default 300) with the\n"
    "                                 back side as FILE-back.png; --positions prints where every\n"
    "                                 mark position and timing mark lies, in millimetres, as JSON\n"
    "  journal show JOURNAL [--run ID] [--sheet N]\n"
    "                                 a run journal (DATA.journal, written by read) as JSON: its\n"
    "                                 runs with their sheets counted by fate, or sheet N of run ID\n"
    "                                 (default the last run) with its grids, values, corrections\n"
    "                                 and questions\n"
    "  journal stats JOURNAL [--run ID] [--json]\n"
    "                                 run ID's figures (default the last run): sheets per hour, fates\n"
    "                                 with their reasons, the fields asked about and corrected, and\n"
    "                                 per field the darkness found at its positions beside its\n"
    "                                 threshold; as text, or one JSON object with --json\n"
    "  journal redecode JOURNAL --layout FILE.omrf --data OUT [--run ID] [--answers FILE |\n"
    "       --no-questions] [--json]\n"
    "                                 decodes run ID's sheets again with another layout, without\n"
    "                                 the reader, into the new data file OUT; recorded answers are\n"
    "                                 replayed, new questions asked (or listed with --no-questions);\n"
    "                                 prints the sheets whose record changed and a summary\n"
    "  layout FILE.omrf               print a layout file's header and field table as JSON\n"
    "  read --folder DIR --layout NAME --data PATH [--reader READER] [--answers FILE]\n"
    "       [--transcript FILE] [--device-log FILE]\n"
    "                                 a reading run of layout NAME into the data file PATH, as the\n"
    "                                 Read command does; one line per sheet, then a summary line\n"
    "       [--no-journal]            every sheet also goes to the run journal, a SQLite file\n"
    "                                 named as the data file with .journal added, unless --no-journal\n"
    "  scan --layout FILE.omrf (--values FILE | --deck FILE) --out DIR [--dpi N] [--rotate DEG]\n"
    "       [--stretch P] [--noise S] [--blur R] [--jpeg Q] [--turned] [--faint] [--seed N]\n"
    "       [--paper a4|letter] [--first N] [--sheets N]\n"
    "                                 filled sheets as a scanner gives them: the layout's form with\n"
    "                                 the deck's marks (or the marks the values make) in pencil, one\n"
    "                                 picture per side in DIR, named in feeding order:\n"
    "                                 sheet0001-1-front.png, sheet0001-2-back.png, ...; slanted,\n"
    "                                 stretched, grainy, blurred, JPEG or turned as asked; read\n"
    "                                 them with --reader images:DIR\n"
    "  score --layout FILE.omrf --data DATA --key KEY [--rules FILE] [--wrong-penalty F]\n"
    "        [--out RESULTS.csv] [--json] [--report FILE.pdf [--language tr|en] [--folder DIR]]\n"
    "                                 score a reading's records against a key read from the same\n"
    "                                 form (one record per booklet type) and analyse the items;\n"
    "                                 the candidates as CSV (to RESULTS.csv or standard output),\n"
    "                                 or everything as JSON with --json; --report also writes a\n"
    "                                 PDF with the figures and charts, in the language of DIR's\n"
    "                                 settings (default the program folder) or the one given;\n"
    "                                 see docs/scoring.md\n"
    "  scanners                       the scanners SANE finds, one JSON object per line: name (for\n"
    "                                 --reader scanner:NAME), vendor, model, type\n"
    "  settings --folder DIR [--save] print the settings of DIR/sekonic.ini as JSON;\n"
    "                                 --save then writes them back as the panel's OK button does";

}  // namespace

int main(int argc, char* argv[]) {
  // Forms and reports are drawn with fonts, which need the GUI
  // application; headless, without a display to ask.
  bool drawing = argc >= 2 && (std::string_view(argv[1]) == "form" || std::string_view(argv[1]) == "scan");
  // For score, drawing is only needed when --report appears among the later arguments.
  if (argc >= 2 && std::string_view(argv[1]) == "score")
    for (int i = 2; i < argc; ++i) drawing = drawing || std::string_view(argv[i]) == "--report";
  // An explicitly set QT_QPA_PLATFORM is left as it is, e.g. QT_QPA_PLATFORM=xcb still uses a
  // display; otherwise drawing runs offscreen.
  if (drawing && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Both types are held through the QCoreApplication base, so the rest of main works the same
  // either way; the object lives until main returns.
  const std::unique_ptr<QCoreApplication> app =
      drawing ? std::unique_ptr<QCoreApplication>(std::make_unique<QGuiApplication>(argc, argv))
              : std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("korvel"));
  QStringList arguments = QCoreApplication::arguments();
  // Maps each command word to its handler; a word not in the map is a usage error further down.
  const std::map<QString, std::function<int(const QStringList&)>> commands = {
      {QStringLiteral("connect"), runConnectCommand},   {QStringLiteral("decode"), runDecodeCommand},
      {QStringLiteral("deck"), runDeckCommand},         {QStringLiteral("density"), runDensityCommand},
      {QStringLiteral("form"), runFormCommand},         {QStringLiteral("journal"), runJournalCommand},
      {QStringLiteral("layout"), runLayoutCommand},     {QStringLiteral("read"), runReadCommand},
      {QStringLiteral("scan"), runScanCommand},         {QStringLiteral("scanners"), runScannersCommand},
      {QStringLiteral("score"), runScoreCommand},
      {QStringLiteral("settings"), runSettingsCommand},
  };
  QTextStream out(stdout);
  const QString usage = QString::fromUtf8(kUsage);
  // value(1) returns an empty string when there is no argument, so these checks never index past
  // the end.
  const QString first = arguments.value(1);
  if (first == u"--version") {
    out << "korvel-cli " << KORVEL_VERSION << Qt::endl;
    return kExitOk;
  }
  // Bare --help, -h or "help" print the full usage followed by the epilogue.
  if (first == u"--help" || first == u"-h" || (first == u"help" && arguments.size() == 2)) {
    out << usage << '\n' << helpEpilogue() << Qt::endl;
    return kExitOk;
  }
  // Here arguments has at least three entries, because "help" with exactly two was handled above,
  // so at(2) is in range.
  if (first == u"help") {
    const QString section = commandHelp(usage, arguments.at(2));
    // commandHelp gives an empty section for an unknown command, and words after the command name
    // are refused, e.g. "help score read".
    if (arguments.size() > 3 || section.isEmpty()) {
      printError(QStringLiteral("korvel-cli help: no such command: %1\n").arg(arguments.mid(2).join(u' ')) + usage);
      return kExitUsage;
    }
    out << "usage:\n" << section << Qt::endl;
    return kExitOk;
  }
  // A missing or unknown command prints only the usage and exits with kExitUsage.
  if (arguments.size() < 2 || !commands.contains(arguments.at(1))) {
    printError(QString::fromUtf8(kUsage));
    return kExitUsage;
  }
  // takeAt removes the command word, so e.g. "korvel-cli score --json" reaches runScoreCommand as
  // the program path followed by "--json".
  const QString command = arguments.takeAt(1);
  return commands.at(command)(arguments);
}
