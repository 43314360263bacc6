/*
 * Decodes one sheet's marks against a layout outside a reading run and prints every field's value
 * and whether the sheet was dropped, as JSON. The front and an optional back come from sheet files
 * through loadSheet, which takes a raw mark buffer or the first sheet of a deck. The back reaches
 * the decoder in one of three states: read, unread by a back unit, or on the front. The settings
 * are loaded from the program folder, so the decoding options are those a run with that folder
 * would use.
 */
#include "CliCommands.h"
#include "JsonOutput.h"

#include "app/AppSettings.h"
#include "app/ProgramFolder.h"
#include "app/SettingsFile.h"
#include "app/SettingsPanel.h"
#include "device/OmrApi.h"
#include "layout/LayoutParser.h"
#include "reading/RunFieldTable.h"
#include "reading/RunOptions.h"
#include "reading/SheetDecoder.h"
#include "sim/DeckParser.h"
#include "sim/DeckSheet.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

const char kUsage[] =
    "usage: korvel-cli decode --layout FILE.omrf --front SHEET [--back SHEET | --unread-back] [--folder DIR]";

// The lines the reading run asks for when it reads a back side.
constexpr int kBackLinesAsked = 154;

// Either marks or an error is set; a sheet that was never asked for has neither.
struct LoadedSheet {
  std::optional<omr::MarkBuffer> marks;
  QString error;
};

// A sheet file: a raw mark buffer of exactly 7440 bytes, or a deck whose
// first sheet is used. A deck's side is what the reader would deliver for
// it: its marks on the lines the sheet reports, `linesAsked` when it
// reports none.
LoadedSheet loadSheet(const QString& path, DeckSheet::Side side, int linesAsked) {
  QFile file(path);
  // The isFile check refuses directories and missing paths before trying to open them.
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
    return {std::nullopt, QStringLiteral("cannot read sheet file %1").arg(path)};
  const QByteArray bytes = file.readAll();
  // Any file of exactly 7440 bytes is taken as raw marks; any other size is parsed as a deck.
  if (bytes.size() == omr::kMarkBufferSize) {
    omr::MarkBuffer marks{};
    std::copy(bytes.begin(), bytes.end(), marks.begin());
    return {marks, {}};
  }
  const DeckParser::Result deck = DeckParser::parse(bytes, path);
  if (!deck.ok())
    return {std::nullopt, QStringLiteral("%1 (a sheet is a deck or a raw sheet of exactly %2 bytes)")
                              .arg(deck.error)
                              .arg(omr::kMarkBufferSize)};
  if (deck.deck->sheets.isEmpty())
    return {std::nullopt, QStringLiteral("%1: the deck has no sheet").arg(path)};
  const DeckSheet& sheet = deck.deck->sheets.first();
  // The deck's reported line count for the side wins over linesAsked.
  const std::optional<std::int32_t> reported = side == DeckSheet::kBack ? sheet.backLines : sheet.lines;
  return {sheet.markBuffer(side, reported.value_or(linesAsked)), {}};
}

}  // namespace

int runDecodeCommand(const QStringList& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption layoutOption(QStringLiteral("layout"), QStringLiteral("layout file"),
                                        QStringLiteral("FILE"));
  const QCommandLineOption frontOption(QStringLiteral("front"), QStringLiteral("front side"),
                                       QStringLiteral("SHEET"));
  const QCommandLineOption backOption(QStringLiteral("back"), QStringLiteral("back side"),
                                      QStringLiteral("SHEET"));
  const QCommandLineOption folderOption(QStringLiteral("folder"), QStringLiteral("program folder"),
                                        QStringLiteral("DIR"));
  // A reader with a back unit that did not read this sheet's back side
  // (single-sided sheets), as the reading run meets it.
  const QCommandLineOption unreadBackOption(QStringLiteral("unread-back"),
                                            QStringLiteral("the reader has a back unit; the back was not read"));
  parser.addOptions({layoutOption, frontOption, backOption, unreadBackOption, folderOption});
  // Besides a bad parse or a missing --layout or --front, giving both --back and --unread-back is
  // a usage error.
  if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty() || !parser.isSet(layoutOption) ||
      !parser.isSet(frontOption) || (parser.isSet(backOption) && parser.isSet(unreadBackOption))) {
    // Only a failed parse has error text; otherwise the usage alone is printed.
    if (!parser.errorText().isEmpty()) printError(parser.errorText());
    printError(QString::fromLatin1(kUsage));
    return kExitUsage;
  }

  const QString layoutPath = parser.value(layoutOption);
  if (!QFileInfo(layoutPath).isFile()) {
    printError(QStringLiteral("korvel-cli decode: no such layout file: %1").arg(layoutPath));
    return kExitFailure;
  }
  const LayoutTable layout = ParseLayoutFile(layoutPath);
  // The front is delivered as if the reader had asked for the layout's line count.
  const LoadedSheet front = loadSheet(parser.value(frontOption), DeckSheet::kFront, layout.LayoutLineCount);
  // Without --back, back is empty, with no marks and no error.
  const LoadedSheet back = parser.isSet(backOption)
                               ? loadSheet(parser.value(backOption), DeckSheet::kBack, kBackLinesAsked)
                               : LoadedSheet{};
  for (const QString& error : {front.error, back.error}) {
    if (!error.isEmpty()) {
      printError(QStringLiteral("korvel-cli decode: ") + error);
      return kExitFailure;
    }
  }

  const QString folder = resolveProgramFolder(currentProgramFolderInputs(parser.value(folderOption)));
  AppSettings settings;
  SettingsPanel panel;
  LoadSettings(folder, settings, panel);

  const SheetDecoder decoder(layout, RunOptions::from(settings, panel).decoding);
  RunFieldTable values = RunFieldTable::forLayout(layout);
  QString Text6;
  // Back marks given mean a read back; --unread-back means a back unit that skipped it; otherwise
  // the back is treated as on the front.
  const BackSide backSide = back.marks                         ? BackSide::read(*back.marks)
                            : parser.isSet(unreadBackOption) ? BackSide::unread()
                                                             : BackSide::onFront();
  // front.marks is set here, because a load error has already returned.
  const bool dropped = decoder.decode(*front.marks, backSide, values, Text6, nullptr).dropped;

  QJsonArray array;
  // One value per entry of the field table, printed even when the sheet was dropped.
  for (const RunFieldTable::Entry& entry : values.entries) array.append(entry.FieldValue);
  printJson({{QStringLiteral("values"), array}, {QStringLiteral("dropped"), dropped}});
  return kExitOk;
}
