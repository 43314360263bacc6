#pragma once

#include "scan/PageAnalysis.h"

#include <QImage>
#include <QMutex>

#include <cstdint>
#include <optional>

/// The pictures of the sheet a scanned-pages reader fed last, with what
/// their analysis found, for a window to show while the run goes on. The
/// reader puts each sheet here as it feeds it, on the run's thread; a
/// window takes the latest from its own thread. QImage shares its pixels,
/// so keeping a sheet here costs no copy of them.
class LastSheetPictures {
 public:
  struct Page {
    QImage picture;
    PageAnalysis analysis;
  };
  struct Sheet {
    Page front;
    /// The back page read with it; none for a single page.
    std::optional<Page> back;
    /// Counts the sheets put here, from 1: a window redraws on a new number.
    std::uint64_t number = 0;
  };

  void put(Page front, std::optional<Page> back);
  /// The sheet put here last; none before the first.
  std::optional<Sheet> latest() const;
  /// The number of the sheet put here last, 0 before the first.
  std::uint64_t latestNumber() const;

 private:
  mutable QMutex m_mutex;
  std::optional<Sheet> m_sheet;
  std::uint64_t m_count = 0;
};
