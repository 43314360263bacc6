#pragma once

#include "sim/DeckSheet.h"

#include <QList>

#include <optional>

/// Where a simulated reader takes its sheets from, one at a time, in the
/// order they are fed: a deck's stack, or pages of scanned images turned
/// into what a reader reports for a sheet. Only the next sheet need be in
/// memory, so a source may stream any number of them.
class SheetSource {
 public:
  virtual ~SheetSource() = default;
  /// The next sheet, or nothing when the hopper is empty.
  virtual std::optional<DeckSheet> next() = 0;
  /// How many sheets are left, when the source can tell without reading them.
  virtual std::optional<int> remaining() const { return std::nullopt; }
  /// The barcode of `sheet`, the sheet next() gave last, asked for only
  /// when the reader is asked for it: a source whose barcodes take work to
  /// read reads them then. By default the sheet's own.
  virtual QByteArray barcodeOf(const DeckSheet& sheet) { return sheet.barcode; }
};

/// A deck's stack of sheets, first sheet first.
class DeckSheetSource : public SheetSource {
 public:
  explicit DeckSheetSource(QList<DeckSheet> sheets) : m_sheets(std::move(sheets)) {}
  std::optional<DeckSheet> next() override {
    if (m_next >= m_sheets.size()) return std::nullopt;
    return m_sheets[m_next++];
  }
  std::optional<int> remaining() const override { return static_cast<int>(m_sheets.size() - m_next); }

 private:
  QList<DeckSheet> m_sheets;
  qsizetype m_next = 0;
};
