/*
 * Turns a layout file into a blank printable form, or into its mark positions as JSON.
 * runFormCommand checks the options, parses the layout and refuses one that does not fit the
 * chosen paper. It then builds one FormPage per side the layout has. From there the pages go one
 * of three ways: positionsJson prints their bubbles and timing marks in millimetres, FormRenderer
 * writes a PDF, or writePictures renders one PNG per side. Option problems exit with the usage
 * code after printing kUsage; a layout that does not fit, or a write that fails, exits with the
 * failure code.
 */
#include "CliCommands.h"
#include "JsonOutput.h"

#include "forms/FormPage.h"
#include "forms/FormRenderer.h"
#include "forms/SheetGeometry.h"
#include "layout/LayoutParser.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>

using sheet_geometry::Paper;

namespace {

const char kUsage[] =
    "usage: korvel-cli form --layout FILE.omrf (--out FILE.pdf | --out FILE.png [--dpi N] | --positions)\n"
    "                       [--paper a4|letter]\n"
    "  --out FILE.pdf   the blank form as a vector PDF, the back side (if any) as page 2\n"
    "  --out FILE.png   the front as a picture at N dots per inch (72-1200, default 300); a layout\n"
    "                   with back-side fields also writes its back as FILE-back.png\n"
    "  --positions      the mark positions and timing marks in millimetres as JSON\n"
    "  --paper          a4 (default) or letter";

constexpr int kDefaultDpi = 300;
constexpr int kLeastDpi = 72;
constexpr int kMostDpi = 1200;

// Prints the reason when there is one, then the whole usage text, both to standard error. An empty
// message prints only the usage.
int usageError(const QString& message) {
  if (!message.isEmpty()) printError(QStringLiteral("korvel-cli form: ") + message);
  printError(QString::fromLatin1(kUsage));
  return kExitUsage;
}

// Millimetres to a thousandth, so sums like 24 + 2 * 3.6 print as written.
double millimetres(double value) {
  // Worked through: 31.2000000004 * 1000 is 31200.0000004, which rounds to 31200, and dividing by
  // 1000 gives 31.2.
  return std::round(value * 1000.0) / 1000.0;
}

// One JSON entry for a bubble or timing mark: its side and line, and its rectangle as the centre
// point plus width and height, each rounded by millimetres().
QJsonObject placed(const QString& side, int line, const QRectF& rect) {
  return {{QStringLiteral("side"), side},
          {QStringLiteral("line"), line},
          {QStringLiteral("x_mm"), millimetres(rect.center().x())},
          {QStringLiteral("y_mm"), millimetres(rect.center().y())},
          {QStringLiteral("w_mm"), millimetres(rect.width())},
          {QStringLiteral("h_mm"), millimetres(rect.height())}};
}

QJsonObject positionsJson(const QList<FormPage>& pages) {
  // The paper size is read from the first page only, and every page here is built with the same
  // paper. first() needs pages to hold at least one page.
  const QSizeF paper = sheet_geometry::paperSize(pages.first().paper());
  QJsonArray positions;
  QJsonArray timingMarks;
  for (const FormPage& page : pages) {
    const QString side = FormPage::sideName(page.side());
    for (const FormPage::Bubble& bubble : page.bubbles()) {
      QJsonObject position = placed(side, bubble.line, bubble.rect);
      position.insert(QStringLiteral("column"), bubble.column);
      position.insert(QStringLiteral("field"), bubble.field);
      positions.append(position);
    }
    // Timing marks are numbered from 1 in list order on each page, so the numbering starts again
    // at 1 on the back.
    for (qsizetype k = 0; k < page.timingMarks().size(); ++k)
      timingMarks.append(placed(side, static_cast<int>(k + 1), page.timingMarks()[k]));
  }
  return {{QStringLiteral("paper"), QJsonObject{{QStringLiteral("width_mm"), paper.width()},
                                                {QStringLiteral("height_mm"), paper.height()}}},
          {QStringLiteral("positions"), positions},
          {QStringLiteral("timing_marks"), timingMarks}};
}

// FILE.png for the front, FILE-back.png for the back.
QString picturePath(const QString& path, FormPage::Side side) {
  // For the back, "-back" is put before the suffix: /tmp/form.png gives /tmp/form-back.png.
  // completeBaseName keeps the earlier dots, so a.b.png gives a.b-back.png.
  if (side == FormPage::Side::kFront) return path;
  const QFileInfo info(path);
  return info.dir().filePath(info.completeBaseName() + QStringLiteral("-back.") + info.suffix());
}

// Every picture rendered before the first is written, and the ones written
// removed again if a later one fails, so a failure leaves no half set.
QString writePictures(const QList<FormPage>& pages, const QString& path, int dpi) {
  QStringList written;
  for (const FormPage& page : pages) {
    const QString target = picturePath(path, page.side());
    QSaveFile file(target);
    const QImage image = FormRenderer::render(page, dpi);
    // QSaveFile writes to a temporary file and only replaces target on commit(), so a failed page
    // leaves nothing at its own name. The pages already committed are then removed before the
    // message is returned.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
      for (const QString& done : std::as_const(written)) QFile::remove(done);
      return QStringLiteral("cannot write %1").arg(target);
    }
    written.append(target);
  }
  // An empty string means every page was written.
  return {};
}

}  // namespace

int runFormCommand(const QStringList& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption layoutOption(QStringLiteral("layout"), QStringLiteral("layout file"),
                                        QStringLiteral("FILE"));
  const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("PDF or PNG file"),
                                     QStringLiteral("FILE"));
  const QCommandLineOption dpiOption(QStringLiteral("dpi"), QStringLiteral("picture resolution"),
                                     QStringLiteral("N"));
  const QCommandLineOption paperOption(QStringLiteral("paper"), QStringLiteral("a4 or letter"),
                                       QStringLiteral("PAPER"));
  const QCommandLineOption positionsOption(QStringLiteral("positions"), QStringLiteral("positions as JSON"));
  parser.addOptions({layoutOption, outOption, dpiOption, paperOption, positionsOption});
  // parse() returns errors instead of ending the program as process() would, so they reach
  // usageError here.
  if (!parser.parse(arguments)) return usageError(parser.errorText());
  if (!parser.positionalArguments().isEmpty())
    return usageError(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));
  if (!parser.isSet(layoutOption)) return usageError(QStringLiteral("--layout is missing"));
  // Exactly one of --out and --positions is required: equal isSet results mean both or neither
  // were given.
  if (parser.isSet(outOption) == parser.isSet(positionsOption))
    return usageError(QStringLiteral("give either --out or --positions"));

  Paper paper = Paper::A4;
  if (parser.isSet(paperOption)) {
    // The name is compared in lower case, so A4 and Letter are accepted; the error message quotes
    // the value as typed.
    const QString name = parser.value(paperOption).toLower();
    if (name == u"letter")
      paper = Paper::Letter;
    else if (name != u"a4")
      return usageError(QStringLiteral("unknown paper \"%1\" (a4 or letter)").arg(parser.value(paperOption)));
  }

  const QString out = parser.value(outOption);
  // The suffix is computed even without --out, when it is empty. It is only checked when --out is
  // set, and later it chooses between PDF and PNG.
  const QString suffix = QFileInfo(out).suffix().toLower();
  if (parser.isSet(outOption) && suffix != u"pdf" && suffix != u"png")
    return usageError(QStringLiteral("--out must name a .pdf or .png file: %1").arg(out));
  int dpi = kDefaultDpi;
  if (parser.isSet(dpiOption)) {
    bool number = false;
    // toInt fails on text such as "300dpi", and the range 72 to 1200 is inclusive. A --dpi given
    // with a PDF is checked but only pictures use it.
    dpi = parser.value(dpiOption).toInt(&number);
    if (!number || dpi < kLeastDpi || dpi > kMostDpi)
      return usageError(QStringLiteral("--dpi must be a whole number from %1 to %2, not \"%3\"")
                            .arg(kLeastDpi)
                            .arg(kMostDpi)
                            .arg(parser.value(dpiOption)));
  }

  const QString layoutPath = parser.value(layoutOption);
  // A missing path, or one that is not a regular file, is a usage error. A layout that exists but
  // does not fit is a failure below.
  if (!QFileInfo(layoutPath).isFile())
    return usageError(QStringLiteral("no such layout file: %1").arg(layoutPath));
  const LayoutTable layout = ParseLayoutFile(layoutPath);
  const QString problem = sheet_geometry::fitProblem(paper, layout.LayoutLineCount, layout.LayoutColumnCount);
  if (!problem.isEmpty()) {
    printError(QStringLiteral("korvel-cli form: %1 does not fit on %2 paper: %3")
                   .arg(layoutPath, sheet_geometry::paperName(paper), problem));
    return kExitFailure;
  }

  QList<FormPage> pages;
  // One page is built for each side sidesOf reports for the layout, each with the layout's file
  // name and the chosen paper.
  for (const FormPage::Side side : FormPage::sidesOf(layout))
    pages.append(FormPage(layout, QFileInfo(layoutPath).fileName(), paper, side));

  if (parser.isSet(positionsOption)) {
    printJson(positionsJson(pages));
    return kExitOk;
  }
  // Only pdf and png get past the suffix check, so any suffix other than pdf means PNG.
  const QString error =
      suffix == u"pdf" ? FormRenderer::writePdf(pages, out) : writePictures(pages, out, dpi);
  if (!error.isEmpty()) {
    printError(QStringLiteral("korvel-cli form: ") + error);
    return kExitFailure;
  }
  return kExitOk;
}
