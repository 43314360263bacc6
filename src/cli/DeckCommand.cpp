/*
 * Builds a simulated deck for a layout, either random sheets or sheets from a values file, and
 * writes it to a file or to standard output. The arguments are read by hand, in order. Each option
 * that shapes the deck, with file paths cut down to their names, is also added to a list that goes
 * into the deck's header comment, so the deck records how it was made; --out is left out of that
 * list. The layout is parsed first; the generator then checks the layout and options before any
 * deck is made.
 */
#include "CliCommands.h"
#include "JsonOutput.h"
#include "common/FileRead.h"
#include "layout/LayoutParser.h"
#include "sim/DeckGenerator.h"
#include "sim/DeckSyntax.h"
#include "sim/DeckValuesParser.h"
#include "sim/DeckWriter.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QSaveFile>

#include <cstdio>

namespace {

const char kDeckUsage[] =
    "usage: korvel-cli deck --layout FILE.omrf [--values VALUES] [--sheets N] [--noise LEVEL] [--seed N]\n"
    "                       [--darkness LOW-HIGH] [--single-sided] [--out DECK]";

struct DeckOptions {
  QString layout;
  QString values;
  QString out;
  // -1 means --sheets was not given: a random deck then has one sheet, and a values deck passes -1
  // on to the generator.
  int sheets = -1;
  DeckGenerator::Options generator;
};

int usage(const QString& problem) {
  printError(QStringLiteral("korvel-cli deck: %1\n%2").arg(problem, QString::fromUtf8(kDeckUsage)));
  return kExitUsage;
}


}  // namespace

int runDeckCommand(const QStringList& arguments) {
  DeckOptions options;
  QStringList described;
  // Starts at 1 because the program name comes first.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString option = arguments[i];
    // The only option without a value.
    if (option == u"--single-sided") {
      options.generator.duplexSheet = false;
      described << option;
      continue;
    }
    // Every other option takes the next argument as its value, even one that looks like an option:
    // "--layout --out" sets the layout to "--out".
    if (i + 1 >= arguments.size()) return usage(QStringLiteral("%1 needs a value").arg(option));
    const QString value = arguments[++i];
    QString problem;
    if (option == u"--layout") {
      options.layout = value;
      described << option << QFileInfo(value).fileName();
    } else if (option == u"--values") {
      options.values = value;
      described << option << QFileInfo(value).fileName();
    } else if (option == u"--out") {
      options.out = value;
    } else if (option == u"--sheets") {
      // Accepts 0 to 10,000,000 sheets.
      const auto sheets = decksyntax::decimal(value, 0, 10'000'000, QStringLiteral("sheet count"), &problem);
      if (!sheets) return usage(problem);
      options.sheets = *sheets;
      described << option << value;
    } else if (option == u"--noise") {
      const auto level = decksyntax::decimal(value, 0, DeckGenerator::kMaxNoiseLevel,
                                             QStringLiteral("noise level"), &problem);
      if (!level) return usage(problem);
      options.generator.noiseLevel = *level;
      described << option << value;
    } else if (option == u"--seed") {
      bool ok = false;
      const uint seed = value.toUInt(&ok);
      // A leading + is refused in addition to what toUInt rejects.
      if (!ok || value.startsWith(u'+'))
        return usage(QStringLiteral("seed %1 is not a number 0-4294967295").arg(value));
      options.generator.seed = seed;
      described << option << value;
    } else if (option == u"--darkness") {
      // "40-200" gives the bounds 40 and 200; a missing dash or an extra one fails the count
      // check. Each bound must lie within 1 to 255.
      const QStringList bounds = value.split(u'-');
      if (bounds.size() != 2) return usage(QStringLiteral("darkness %1 is not LOW-HIGH").arg(value));
      const auto low = decksyntax::decimal(bounds[0], 1, 255, QStringLiteral("darkness"), &problem);
      if (!low) return usage(problem);
      const auto high = decksyntax::decimal(bounds[1], 1, 255, QStringLiteral("darkness"), &problem);
      if (!high) return usage(problem);
      options.generator.darknessLow = *low;
      options.generator.darknessHigh = *high;
      described << option << value;
    } else {
      return usage(QStringLiteral("unknown option %1").arg(option));
    }
  }
  // Checked after the loop, so --layout may appear anywhere among the options.
  if (options.layout.isEmpty()) return usage(QStringLiteral("--layout is missing"));

  QString problem;
  const auto layoutBytes = readWholeFile(options.layout, &problem);
  if (!layoutBytes) {
    printError(QStringLiteral("korvel-cli deck: %1").arg(problem));
    return kExitFailure;
  }
  const LayoutTable layout = ParseLayoutBytes(*layoutBytes);
  DeckGenerator generator(layout, options.generator);
  // The generator reports a layout or option it cannot work with through problem(), which is
  // checked before any deck is made.
  if (!generator.problem().isEmpty()) {
    printError(QStringLiteral("korvel-cli deck: %1").arg(generator.problem()));
    return kExitFailure;
  }

  std::optional<Deck> deck;
  if (options.values.isEmpty()) {
    deck = generator.randomDeck(options.sheets < 0 ? 1 : options.sheets, &problem);
  } else {
    const auto valuesBytes = readWholeFile(options.values, &problem);
    if (!valuesBytes) {
      printError(QStringLiteral("korvel-cli deck: %1").arg(problem));
      return kExitFailure;
    }
    const DeckValuesParser::Result values = DeckValuesParser::parse(*valuesBytes, layout, options.values);
    if (!values.ok()) {
      printError(values.error);
      return kExitFailure;
    }
    int errorSheet = -1;
    // On failure errorSheet is the index of the values sheet at fault, so the message points at
    // its line in the values file, for example "values.txt:12: ..."; other failures fall through
    // to the generic message below.
    deck = generator.deck(values.sheets, options.sheets, &problem, &errorSheet);
    if (!deck && errorSheet >= 0) {
      problem = QStringLiteral("%1:%2: %3")
                    .arg(options.values)
                    .arg(values.sheets[errorSheet].sourceLine)
                    .arg(problem);
      printError(problem);
      return kExitFailure;
    }
  }
  if (!deck) {
    printError(QStringLiteral("korvel-cli deck: %1").arg(problem));
    return kExitFailure;
  }

  // The threshold is read from the layout as hex, for example "80" gives 128; text that is not hex
  // gives 0.
  const QStringList comment = {
      QStringLiteral("korvel-cli deck %1").arg(described.join(u' ')),
      QStringLiteral("sheets: %1, value marks %2-%3, threshold %4")
          .arg(deck->sheets.size())
          .arg(generator.darknessLow())
          .arg(generator.darknessHigh())
          .arg(layout.ThresholdHex.toInt(nullptr, 16)),
  };
  const QByteArray text = DeckWriter::write(*deck, comment);
  // Without --out the deck alone goes to standard output, with no JSON summary after it, so the
  // output can be piped on as a deck.
  if (options.out.isEmpty()) {
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    std::fflush(stdout);
    return kExitOk;
  }
  QSaveFile file(options.out);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
    printError(QStringLiteral("korvel-cli deck: cannot write %1: %2").arg(options.out, file.errorString()));
    return kExitFailure;
  }
  // The JSON summary is printed only when the deck went to a file.
  printJson({{QStringLiteral("deck"), options.out}, {QStringLiteral("sheets"), deck->sheets.size()}});
  return kExitOk;
}
