#pragma once

#include "app/SheetSourceChoice.h"
#include "device/OmrApi.h"
#include "sim/ReaderSelection.h"

#include <functional>
#include <memory>

/// The readers the window can take sheets from: the mark reader it was
/// started with, always there, and the reader of the source chosen instead
/// (a scanner or a folder of scanned pages), opened when it is chosen.
///
/// A scanner or a folder is opened afresh for each run after the first that
/// used it: a folder is read as it stands when the run starts, as a reader's
/// hopper holds the sheets put in it, so a density reading followed by a
/// reading reads the same sheets in both.
class SheetSources {
 public:
  /// Opens the reader of a reader option ("images:PATH", "scanner:DEVICE").
  using Opener = std::function<ReaderSelection(const QString& option)>;

  SheetSources(std::unique_ptr<OmrApi> markReader, Opener opener);

  const SheetSourceChoice& choice() const { return m_choice; }
  /// The reader of the current source.
  OmrApi& reader();

  /// Makes `choice` the source when its reader opens; else keeps the current
  /// one and returns why not.
  QString choose(const SheetSourceChoice& choice);
  /// Makes `choice` the source with a reader already opened for it.
  void adopt(const SheetSourceChoice& choice, std::unique_ptr<OmrApi> reader);

  /// Gets the current source's reader ready for a run: a scanner or folder
  /// used by a run before is opened again. Returns why it could not be; the
  /// source stays as chosen then.
  QString prepareRun();

 private:
  std::unique_ptr<OmrApi> m_markReader;
  Opener m_opener;
  SheetSourceChoice m_choice;
  std::unique_ptr<OmrApi> m_chosenReader;
  bool m_chosenReaderUsed = false;
};
