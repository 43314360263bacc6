/*
 * Makes the pictures a scanner would produce from filled sheets, written into a folder that is
 * then read like a hopper. runScanCommand checks the options into SimulatedScanner::Options and a
 * few counts. It parses the layout, checks that it fits the paper, and takes the sheets either
 * from a deck file or from values marked as the deck command marks them. For each chosen sheet,
 * every page of the layout is drawn with that sheet's marks, passed through the scanner, and
 * written with QSaveFile into an empty folder. A failed write removes what this run wrote; success
 * prints one JSON line.
 */
#include "CliCommands.h"
#include "JsonOutput.h"

#include "forms/FormPage.h"
#include "forms/SheetGeometry.h"
#include "layout/LayoutParser.h"
#include "scan/FilledSheet.h"
#include "scan/SimulatedScanner.h"
#include "sim/DeckGenerator.h"
#include "sim/DeckParser.h"
#include "sim/DeckValuesParser.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>

using sheet_geometry::Paper;

namespace {

const char kUsage[] =
    "usage: korvel-cli scan --layout FILE.omrf (--values FILE | --deck FILE) --out DIR [--dpi N]\n"
    "                       [--rotate DEG] [--stretch P] [--noise S] [--blur R] [--jpeg Q] [--turned]\n"
    "                       [--faint] [--seed N] [--paper a4|letter] [--first N] [--sheets N]\n"
    "  --values FILE    the sheets' values, marked as `korvel-cli deck` marks them (with --seed)\n"
    "  --deck FILE      the sheets' marks as a deck gives them\n"
    "  --out DIR        a new or empty folder; each sheet's pages go into it named in feeding order:\n"
    "                   sheet0001-1-front.png, then sheet0001-2-back.png when the layout has a back\n"
    "  --dpi N          scanning resolution, 100-600 (default 200)\n"
    "  --rotate DEG     the sheets lie slanted by DEG degrees, clockwise when positive (-10 to 10)\n"
    "  --stretch P      the feeder stretches each page P percent taller, most at the top (0-20)\n"
    "  --noise S        grain of S grey levels (0-100)\n"
    "  --blur R         blur of R pixels (0-20)\n"
    "  --jpeg Q         save JPEG pictures (.jpg) of quality Q (1-100) instead of PNG\n"
    "  --turned         every second sheet goes in turned half round\n"
    "  --faint          every mark over the layout's threshold drawn just over it (threshold + 1)\n"
    "  --seed N         the random parts: the marks made from values and the grain (default 1)\n"
    "  --paper          a4 (default) or letter\n"
    "  --first N        start at sheet N of the deck or values (default 1)\n"
    "  --sheets N       at most N sheets (default all)";

constexpr int kDefaultDpi = 200;
constexpr int kLeastDpi = 100;
constexpr int kMostDpi = 600;

// Usage errors print the reason, then the whole usage, and exit with the usage code. failure() is
// for problems found after the options were accepted, and prints no usage.
int usageError(const QString& message) {
  if (!message.isEmpty()) printError(QStringLiteral("korvel-cli scan: ") + message);
  printError(QString::fromLatin1(kUsage));
  return kExitUsage;
}

int failure(const QString& message) {
  printError(QStringLiteral("korvel-cli scan: ") + message);
  return kExitFailure;
}

// A number option within its bounds, or nothing with `problem` set.
std::optional<double> number(const QCommandLineParser& parser, const QCommandLineOption& option, double least,
                             double most, QString* problem) {
  bool ok = false;
  const QString text = parser.value(option);
  const double value = text.toDouble(&ok);
  // Written so that "nan", which parses, falls outside every range.
  if (!ok || !(value >= least && value <= most)) {
    *problem = QStringLiteral("--%1 must be a number from %2 to %3, not \"%4\"")
                   .arg(option.names().first())
                   .arg(least)
                   .arg(most)
                   .arg(text);
    return std::nullopt;
  }
  return value;
}

std::optional<int> whole(const QCommandLineParser& parser, const QCommandLineOption& option, int least,
                         int most, QString* problem) {
  bool ok = false;
  const QString text = parser.value(option);
  const int value = text.toInt(&ok);
  // The bounds are inclusive, and toInt fails on fractions such as "2.5". For example, --dpi 700
  // gives "--dpi must be a whole number from 100 to 600, not "700"".
  if (!ok || value < least || value > most) {
    *problem = QStringLiteral("--%1 must be a whole number from %2 to %3, not \"%4\"")
                   .arg(option.names().first())
                   .arg(least)
                   .arg(most)
                   .arg(text);
    return std::nullopt;
  }
  return value;
}

// The deck's sheets, or the sheets the values make, as `korvel-cli deck`
// makes them; nothing, with the message printed, when there are none.
std::optional<Deck> sheetsFrom(const LayoutTable& layout, const QString& deckPath, const QString& valuesPath,
                               std::uint32_t seed) {
  // With a deck file, any parse error is printed and parsed.deck is returned either way; the
  // values path is not looked at.
  if (!deckPath.isEmpty()) {
    DeckParser::Result parsed = DeckParser::parseFile(deckPath);
    if (!parsed.ok()) printError(parsed.error);
    return parsed.deck;
  }
  QFile file(valuesPath);
  // A missing path, or one that is not a regular file, is refused before anything is read.
  if (!QFileInfo(valuesPath).isFile() || !file.open(QIODevice::ReadOnly)) {
    printError(QStringLiteral("korvel-cli scan: cannot read %1").arg(valuesPath));
    return std::nullopt;
  }
  const DeckValuesParser::Result values = DeckValuesParser::parse(file.readAll(), layout, valuesPath);
  if (!values.ok()) {
    printError(values.error);
    return std::nullopt;
  }
  // The same seed is used here for the marks and later by the scanner for the grain, so one --seed
  // fixes both.
  DeckGenerator::Options options;
  options.seed = seed;
  DeckGenerator generator(layout, options);
  if (!generator.problem().isEmpty()) {
    printError(QStringLiteral("korvel-cli scan: %1").arg(generator.problem()));
    return std::nullopt;
  }
  QString problem;
  int errorSheet = -1;
  // When one sheet's values cannot be marked, errorSheet indexes values.sheets, and the message
  // points at that sheet's source line; otherwise the message is printed without a place.
  std::optional<Deck> deck = generator.deck(values.sheets, -1, &problem, &errorSheet);
  if (!deck) {
    if (errorSheet >= 0)
      printError(
          QStringLiteral("%1:%2: %3").arg(valuesPath).arg(values.sheets[errorSheet].sourceLine).arg(problem));
    else
      printError(QStringLiteral("korvel-cli scan: %1").arg(problem));
  }
  return deck;
}

// Marks over the threshold brought down to just over it; fainter ones (specks,
// rubbed-out marks) stay as they are.
QList<DeckSheet::Mark> faint(QList<DeckSheet::Mark> marks, int threshold) {
  for (DeckSheet::Mark& mark : marks)
    if (mark.darkness > threshold) mark.darkness = static_cast<std::uint8_t>(std::min(threshold + 1, 15));
  return marks;
}

}  // namespace

int runScanCommand(const QStringList& arguments) {
  QCommandLineParser parser;
  // Every option that takes a value is built the same way; only --turned and --faint are plain
  // flags.
  const auto valued = [](const char* name, const char* what, const char* value) {
    return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(what),
                              QString::fromLatin1(value));
  };
  const QCommandLineOption layoutOption = valued("layout", "layout file", "FILE");
  const QCommandLineOption valuesOption = valued("values", "values file", "FILE");
  const QCommandLineOption deckOption = valued("deck", "deck file", "FILE");
  const QCommandLineOption outOption = valued("out", "folder of pages", "DIR");
  const QCommandLineOption dpiOption = valued("dpi", "resolution", "N");
  const QCommandLineOption rotateOption = valued("rotate", "slant", "DEG");
  const QCommandLineOption stretchOption = valued("stretch", "stretch", "P");
  const QCommandLineOption noiseOption = valued("noise", "grain", "S");
  const QCommandLineOption blurOption = valued("blur", "blur", "R");
  const QCommandLineOption jpegOption = valued("jpeg", "JPEG quality", "Q");
  const QCommandLineOption seedOption = valued("seed", "seed", "N");
  const QCommandLineOption paperOption = valued("paper", "a4 or letter", "PAPER");
  const QCommandLineOption firstOption = valued("first", "first sheet", "N");
  const QCommandLineOption sheetsOption = valued("sheets", "sheet count", "N");
  const QCommandLineOption turnedOption(QStringLiteral("turned"),
                                        QStringLiteral("every second sheet turned"));
  const QCommandLineOption faintOption(QStringLiteral("faint"),
                                       QStringLiteral("marks just over the threshold"));
  parser.addOptions({layoutOption, valuesOption, deckOption, outOption, dpiOption, rotateOption,
                     stretchOption, noiseOption, blurOption, jpegOption, seedOption, paperOption, firstOption,
                     sheetsOption, turnedOption, faintOption});
  if (!parser.parse(arguments)) return usageError(parser.errorText());
  if (!parser.positionalArguments().isEmpty())
    return usageError(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));
  if (!parser.isSet(layoutOption)) return usageError(QStringLiteral("--layout is missing"));
  // Exactly one source of sheets is required: equal isSet results mean both or neither were given.
  if (parser.isSet(valuesOption) == parser.isSet(deckOption))
    return usageError(QStringLiteral("give either --values or --deck"));
  if (!parser.isSet(outOption)) return usageError(QStringLiteral("--out is missing"));

  QString problem;
  SimulatedScanner::Options scanning;
  int dpi = kDefaultDpi;
  int first = 1;
  // -1 stands for no --sheets, meaning every sheet from first on.
  int sheetCount = -1;
  if (parser.isSet(dpiOption)) {
    const auto value = whole(parser, dpiOption, kLeastDpi, kMostDpi, &problem);
    if (!value) return usageError(problem);
    dpi = *value;
  }
  // The fields are ordered most before least, so each initializer gives its upper bound first.
  // Rotation runs from minus to plus kMostRotateDegrees; the other measures start at 0.
  const struct {
    const QCommandLineOption& option;
    double most;
    double least;
    double* into;
  } measures[] = {
      {rotateOption, SimulatedScanner::kMostRotateDegrees, -SimulatedScanner::kMostRotateDegrees,
       &scanning.rotateDegrees},
      {stretchOption, SimulatedScanner::kMostStretchPercent, 0, &scanning.stretchPercent},
      {noiseOption, SimulatedScanner::kMostNoiseSigma, 0, &scanning.noiseSigma},
      {blurOption, SimulatedScanner::kMostBlurRadius, 0, &scanning.blurRadius},
  };
  for (const auto& measure : measures) {
    if (!parser.isSet(measure.option)) continue;
    const auto value = number(parser, measure.option, measure.least, measure.most, &problem);
    // Each accepted value is written straight into the scanner options through into.
    if (!value) return usageError(problem);
    *measure.into = *value;
  }
  if (parser.isSet(jpegOption)) {
    const auto value = whole(parser, jpegOption, 1, 100, &problem);
    if (!value) return usageError(problem);
    scanning.jpegQuality = *value;
  }
  if (parser.isSet(seedOption)) {
    bool ok = false;
    const QString text = parser.value(seedOption);
    scanning.seed = text.toUInt(&ok);
    // toUInt accepts a leading '+', which is refused here, so only plain digits pass.
    if (!ok || text.startsWith(u'+'))
      return usageError(QStringLiteral("--seed must be a number 0-4294967295, not \"%1\"").arg(text));
  }
  if (parser.isSet(firstOption)) {
    // --first and --sheets both take 1 to 10,000,000. A --first beyond the deck is only caught
    // once the deck is read.
    const auto value = whole(parser, firstOption, 1, 10'000'000, &problem);
    if (!value) return usageError(problem);
    first = *value;
  }
  if (parser.isSet(sheetsOption)) {
    const auto value = whole(parser, sheetsOption, 1, 10'000'000, &problem);
    if (!value) return usageError(problem);
    sheetCount = *value;
  }
  Paper paper = Paper::A4;
  if (parser.isSet(paperOption)) {
    const QString name = parser.value(paperOption).toLower();
    if (name == u"letter")
      paper = Paper::Letter;
    else if (name != u"a4")
      return usageError(QStringLiteral("unknown paper \"%1\" (a4 or letter)").arg(parser.value(paperOption)));
  }

  const QString layoutPath = parser.value(layoutOption);
  if (!QFileInfo(layoutPath).isFile())
    return failure(QStringLiteral("no such layout file: %1").arg(layoutPath));
  const LayoutTable layout = ParseLayoutFile(layoutPath);
  problem = sheet_geometry::fitProblem(paper, layout.LayoutLineCount, layout.LayoutColumnCount);
  if (!problem.isEmpty())
    return failure(QStringLiteral("%1 does not fit on %2 paper: %3")
                       .arg(layoutPath, sheet_geometry::paperName(paper), problem));

  const std::optional<Deck> deck =
      sheetsFrom(layout, parser.value(deckOption), parser.value(valuesOption), scanning.seed);
  if (!deck) return kExitFailure;
  // These are the sheets from first on, never negative: 10 sheets with --first 4 leave 7, and with
  // --first 12 they leave 0.
  const qsizetype available = std::max<qsizetype>(0, deck->sheets.size() - (first - 1));
  // --sheets caps the count: 7 available with --sheets 3 gives 3, and with --sheets 20 still gives
  // 7.
  const qsizetype count = sheetCount < 0 ? available : std::min<qsizetype>(available, sheetCount);
  // Nothing is made, not even the folder, when no sheet is left to scan.
  if (count == 0)
    return failure(QStringLiteral("no sheet %1 to scan: there are %2").arg(first).arg(deck->sheets.size()));

  // The folder is read as a hopper: pages of an earlier run left in it would
  // be fed among these.
  const QString outPath = parser.value(outOption);
  QDir out(outPath);
  // A file at the path is refused. An existing folder must be empty, with hidden and system
  // entries counted too.
  if (QFileInfo(outPath).exists() && !QFileInfo(outPath).isDir())
    return failure(QStringLiteral("%1 is not a folder").arg(outPath));
  if (out.exists() && !out.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
    return failure(QStringLiteral("%1 is not empty").arg(outPath));
  // This is taken before mkpath, so undo removes the folder only when this run made it.
  const bool madeFolder = !out.exists();
  if (!QDir().mkpath(outPath)) return failure(QStringLiteral("cannot make the folder %1").arg(outPath));

  // ThresholdHex is read as hexadecimal. Text that does not parse gives 0, and --faint then brings
  // every mark above 0 down to 1.
  const int threshold = layout.ThresholdHex.toInt(nullptr, 16);
  QList<FormPage> pages;
  for (const FormPage::Side side : FormPage::sidesOf(layout))
    pages.append(FormPage(layout, QFileInfo(layoutPath).fileName(), paper, side));
  const SimulatedScanner scanner(scanning);
  // The sheet number is zero-padded to at least four digits and widened for larger runs: 25 sheets
  // give sheet0025, and 12345 sheets give sheet12345. The names therefore sort in feeding order.
  const int digits = std::max(4, static_cast<int>(QString::number(count).size()));
  QStringList written;
  // undo removes only the files this run committed, and the folder only if this run made it. rmdir
  // leaves a folder that still holds anything.
  const auto undo = [&] {
    for (const QString& done : std::as_const(written)) QFile::remove(done);
    if (madeFolder) QDir().rmdir(outPath);
  };
  // Pages are numbered across the whole run from 1, backs included, and each page's number goes to
  // the scanner.
  int pageNumber = 0;
  for (qsizetype k = 0; k < count; ++k) {
    const DeckSheet& sheet = deck->sheets[first - 1 + k];
    // With --turned, the sheets at k = 1, 3, 5 (the second, fourth, sixth) go in turned, both
    // pages of each.
    const bool turned = parser.isSet(turnedOption) && k % 2 == 1;
    for (const FormPage& page : pages) {
      const bool back = page.side() == FormPage::Side::kBack;
      // Each page gets only the marks of its own side.
      QList<DeckSheet::Mark> marks = sheet.marks(back ? DeckSheet::kBack : DeckSheet::kFront);
      if (parser.isSet(faintOption)) marks = faint(marks, threshold);
      // The page is drawn at the chosen dpi, then scanned into encoded bytes. Empty bytes are
      // treated below as a picture that could not be encoded.
      const QByteArray bytes = scanner.scan(FilledSheet::draw(page, marks, dpi), ++pageNumber, turned);
      // The side's number before its name: "front" would sort after "back".
      const QString target = out.filePath(QStringLiteral("sheet%1-%2-%3.%4")
                                              .arg(k + 1, digits, 10, QChar(u'0'))
                                              .arg(back ? 2 : 1)
                                              .arg(FormPage::sideName(page.side()), scanner.suffix()));
      QSaveFile file(target);
      // QSaveFile only replaces target on commit, so a short write or a failed commit leaves
      // nothing at that name. The pages written before are then undone as well.
      if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
          !file.commit()) {
        const QString why =
            bytes.isEmpty() ? QStringLiteral("the picture could not be encoded") : file.errorString();
        undo();
        return failure(QStringLiteral("cannot write %1: %2").arg(target, why));
      }
      written.append(target);
    }
  }
  // pages counts the files written: the sheet count times the number of sides the layout has.
  printJson({{QStringLiteral("out"), outPath},
             {QStringLiteral("sheets"), static_cast<int>(count)},
             {QStringLiteral("pages"), static_cast<int>(written.size())}});
  return kExitOk;
}
