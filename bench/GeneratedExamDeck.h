#pragma once

// A deck of random valid sheets of the sample exam, and the settings a
// benchmark reads it with, for the benchmarks.

#include "app/AppSettings.h"
#include "app/PanelIndex.h"
#include "app/SettingsFile.h"
#include "app/SettingsPanel.h"
#include "layout/LayoutTable.h"
#include "sim/DeckGenerator.h"

#include <cstdio>
#include <optional>

inline std::optional<Deck> generatedExamDeck(const LayoutTable& layout, int sheets) {
  DeckGenerator generator(layout, {});
  QString error;
  std::optional<Deck> deck = generator.randomDeck(sheets, &error);
  if (!deck) std::fprintf(stderr, "cannot make the deck: %s\n", qPrintable(error));
  return deck;
}

// The default settings with both sides read, ending after `sheets` sheets.
inline void readBothSidesOf(int sheets, AppSettings& settings, SettingsPanel& panel) {
  LoadSettingsFromBytes({}, settings, panel);
  panel.selectOption2(PanelIndex::Option2DuplexMachineYes);
  panel.selectOption2(PanelIndex::Option2DuplexSheetYes);
  settings.StopAfterSheets = static_cast<decltype(settings.StopAfterSheets)>(sheets);
}
