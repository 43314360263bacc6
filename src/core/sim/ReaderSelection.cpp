/*
 * Turns the reader option into an opened reader plus a description for the operator, or an error
 * with a null reader. Kinds handed in by the caller are tried first, in list order, so one with
 * the prefix "sim" or "vendor" wins over the built-in handling. After them come "sim:DECK" and
 * then "vendor[:LIBRARY]". Any other non-empty text is an error listing the usages. An empty
 * option tries the default vendor library and falls back to the built-in deck.
 */
#include "sim/ReaderSelection.h"

#include "device/VendorOmrApi.h"
#include "sim/DeckParser.h"
#include "sim/SimulatedReader.h"

namespace {

// A deck that fails to parse gives a selection holding only the parser's error; shownName appears
// only in the description.
ReaderSelection simulated(const QString& deckPath, const QString& shownName) {
  ReaderSelection selection;
  DeckParser::Result parsed = DeckParser::parseFile(deckPath);
  if (!parsed.ok()) {
    selection.error = parsed.error;
    return selection;
  }
  selection.reader = std::make_unique<SimulatedReader>(std::move(*parsed.deck));
  selection.description = QStringLiteral("simulated reader: %1").arg(shownName);
  return selection;
}

}  // namespace

ReaderSelection ReaderSelection::open(const QString& option, const QList<Kind>& moreKinds) {
  for (const Kind& kind : moreKinds) {
    // The bare prefix opens with an empty argument; "prefix:rest" passes "rest".
    if (option == kind.prefix) return kind.open({});
    if (option.startsWith(kind.prefix + u':')) return kind.open(option.mid(kind.prefix.size() + 1));
  }
  if (option.startsWith(QStringLiteral("sim:"))) {
    const QString deck = option.mid(4);
    if (deck.isEmpty()) return {nullptr, {}, QStringLiteral("--reader sim: needs a deck file (sim:DECK)")};
    return simulated(deck, deck);
  }
  if (option == QStringLiteral("vendor") || option.startsWith(QStringLiteral("vendor:"))) {
    // "vendor:" is 7 characters, so "vendor" and "vendor:" both take the default library, and
    // "vendor:/x/lib.so" gives "/x/lib.so".
    const QString library =
        option.size() > 7 ? option.mid(7) : QString::fromLatin1(VendorOmrApi::kDefaultLibrary);
    auto vendor = std::make_unique<VendorOmrApi>(library);
    // A library that does not load is still the operator's choice: every
    // call then cannot run, and connecting reports that no reader answers.
    ReaderSelection selection;
    selection.description =
        vendor->isLoaded()
            ? QStringLiteral("reader library: %1").arg(library)
            : QStringLiteral("reader library %1 (not loaded: %2)").arg(library, vendor->errorString());
    selection.reader = std::move(vendor);
    return selection;
  }
  if (!option.isEmpty()) {
    QStringList usages{QStringLiteral("sim:DECK")};
    for (const Kind& kind : moreKinds) usages.append(kind.usage);
    return {nullptr,
            {},
            QStringLiteral("unknown reader \"%1\" (use %2 or vendor[:LIBRARY])").arg(option, usages.join(u", "))};
  }

  // With an empty option, a default library that does not load is dropped for the sample deck,
  // unlike an explicit vendor choice.
  auto vendor = std::make_unique<VendorOmrApi>();
  if (vendor->isLoaded())
    return {std::move(vendor),
            QStringLiteral("reader library: %1").arg(QString::fromLatin1(VendorOmrApi::kDefaultLibrary)),
            {}};
  return simulated(QString::fromLatin1(kBuiltInDeck), QStringLiteral("built-in sample deck"));
}
