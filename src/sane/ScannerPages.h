#pragma once

#include "sane/ScannerDevice.h"
#include "sane/ScannerSetup.h"
#include "scan/ImagePages.h"

#include <sane/sane.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

/// The pages a scanner scans through SANE, read as the images reader reads
/// a file's pages. The first next() starts a batch: the feeder scans page
/// after page on a thread of its own, up to kReadAhead pages ahead of the
/// reading, so the scanner does not wait on the analysis and memory stays
/// bounded. When the feeder runs empty, next() gives nothing, which the
/// reader reports as its empty hopper; the next() after that starts a new
/// batch, for the sheets put in meanwhile. From the glass each batch is one
/// page.
///
/// A fault of the scanner (a jam, the cover open, the scanner gone) is a
/// page with the reader status that fits it (ScannerFaults.h) and ends the
/// batch; a frame that cannot be taken is a page with its problem. Pages
/// scanned ahead when the reading stops are dropped: they have gone
/// through the scanner but were not read.
///
/// Every SANE call for the device is made on the scanning thread, from
/// opening to closing; destroying the pages cancels a scan under way and
/// waits for the thread to end.
class ScannerPages : public ImagePages {
 public:
  static constexpr std::size_t kReadAhead = 4;

  /// Opens `device` and sets it up (ScannerSetup, then `more`); null, with
  /// `error` set, when it cannot be opened or set up.
  static std::unique_ptr<ScannerPages> open(const ScannerDevice& device, QString& error,
                                            const QList<ScannerSetup::DeviceOption>& more = {});
  ~ScannerPages() override;

  std::optional<Page> next() override;
  std::optional<int> remaining() const override { return std::nullopt; }

  /// The scanner and what was set on it, for the operator.
  QString description() const { return m_description; }

 private:
  enum class Scanned { Page, EndOfBatch, Fault, Stopped };

  explicit ScannerPages(const ScannerDevice& device);
  void work(QList<ScannerSetup::DeviceOption> more);
  void scanBatch(SANE_Handle handle, const ScannerSetup& setup);
  Scanned scanPage(SANE_Handle handle, double dpi, Page& page);
  Scanned readFrame(SANE_Handle handle, const SANE_Parameters& params, QByteArray& bytes, Page& page);
  /// Waits until the queue has room; false when the pages are being destroyed.
  bool waitForRoom();
  /// Queues a page, or the end of the batch when `page` is nothing; with
  /// `last`, the batch is over.
  void hand(std::optional<Page> page, bool last);

  ScannerDevice m_device;
  QString m_description;
  int m_scannedCount = 0;  ///< the scanning thread's own

  std::mutex m_mutex;
  std::condition_variable m_changed;
  /// Pages scanned and not yet handed out; nothing marks the end of a batch.
  std::deque<std::optional<Page>> m_queue;
  enum class Opening { Pending, Open, Failed } m_opening = Opening::Pending;
  QString m_openError;
  bool m_batchWanted = false;
  bool m_batchRunning = false;
  std::atomic<bool> m_stop = false;
  std::thread m_thread;
};
