/*
 * Keeps the mark reader, which is always present, and at most one reader for a chosen scanner or
 * folder; reader() returns the chosen one when there is one. choose opens a reader through the
 * opener and adopts it only when it opens. prepareRun reopens a chosen reader that an earlier run
 * has already used, so every run after the first starts from a freshly opened reader.
 */
#include "app/SheetSources.h"

SheetSources::SheetSources(std::unique_ptr<OmrApi> markReader, Opener opener)
    : m_markReader(std::move(markReader)), m_opener(std::move(opener)) {}

OmrApi& SheetSources::reader() {
  return m_chosenReader ? *m_chosenReader : *m_markReader;
}

QString SheetSources::choose(const SheetSourceChoice& choice) {
  if (choice.kind == SheetSourceChoice::Kind::MarkReader) {
    adopt(choice, nullptr);
    return {};
  }
  // Without an opener only the mark reader can be chosen. The current source stays as it is.
  if (!m_opener) return QStringLiteral("no reader but the mark reader can be opened");
  ReaderSelection selection = m_opener(choice.readerOption());
  // The opener's own error is preferred. A generic message that names the option is the fallback.
  if (!selection.reader)
    return selection.error.isEmpty() ? QStringLiteral("%1 did not open").arg(choice.readerOption())
                                     : selection.error;
  adopt(choice, std::move(selection.reader));
  return {};
}

void SheetSources::adopt(const SheetSourceChoice& choice, std::unique_ptr<OmrApi> reader) {
  m_choice = choice;
  // Choosing the mark reader drops any reader passed in. A null reader for another kind falls back
  // to the mark reader choice, so m_choice and m_chosenReader always agree.
  m_chosenReader = choice.kind == SheetSourceChoice::Kind::MarkReader ? nullptr : std::move(reader);
  if (!m_chosenReader) m_choice = SheetSourceChoice::markReader();
  m_chosenReaderUsed = false;
}

QString SheetSources::prepareRun() {
  if (!m_chosenReader) return {};
  // The first run after adopt uses the reader as it was opened. The flag is set only after that
  // run, so it is the second run that reopens.
  if (m_chosenReaderUsed) {
    ReaderSelection selection = m_opener ? m_opener(m_choice.readerOption()) : ReaderSelection{};
    if (!selection.reader)
      return selection.error.isEmpty() ? QStringLiteral("%1 did not open").arg(m_choice.readerOption())
                                       : selection.error;
    // The old reader is replaced only when reopening works. On failure it stays, still marked
    // used, so the next run tries to reopen it again.
    m_chosenReader = std::move(selection.reader);
  }
  m_chosenReaderUsed = true;
  return {};
}
