/*
 * Runs one scanner through SANE on a worker thread and hands its pages to the reading side through
 * a queue guarded by one mutex and one condition variable. open() starts the thread and blocks
 * until work() has opened and set up the device, or failed. next() takes queued entries, and when
 * the queue is empty and no batch runs it asks work() for a new batch, which scanBatch() fills
 * page by page through scanPage() and readFrame(). Setting m_stop wakes every wait so the thread
 * can end before it is joined.
 */
#include "sane/ScannerPages.h"

#include "sane/SaneFrame.h"
#include "sane/SaneLibrary.h"
#include "sane/ScannerFaults.h"

#include <cmath>
#include <vector>

namespace {

// Bytes asked of sane_read at a time; readFrame also rejects a reply claiming more than this.
constexpr SANE_Int kChunk = 64 * 1024;
// QImage stores dots per metre, so 200 dpi becomes 200 / 0.0254, about 7874.
constexpr double kMetresPerInch = 0.0254;

QString statusText(SANE_Status status) {
  return QStringLiteral("the scanner reports: %1").arg(QString::fromUtf8(sane_strstatus(status)));
}

}  // namespace

ScannerPages::ScannerPages(const ScannerDevice& device) : m_device(device) {}

std::unique_ptr<ScannerPages> ScannerPages::open(const ScannerDevice& device, QString& error,
                                                 const QList<ScannerSetup::DeviceOption>& more) {
  std::unique_ptr<ScannerPages> pages(new ScannerPages(device));
  // The worker gets the raw pointer; the object is only destroyed through the destructor, which
  // joins the thread first.
  pages->m_thread = std::thread(&ScannerPages::work, pages.get(), more);
  std::unique_lock lock(pages->m_mutex);
  // The predicate covers a notify sent before this wait begins, as well as spurious wakeups.
  pages->m_changed.wait(lock, [&] { return pages->m_opening != Opening::Pending; });
  if (pages->m_opening == Opening::Open) return pages;
  error = pages->m_openError;
  lock.unlock();
  return nullptr;  // the destructor joins the thread, which has ended
}

ScannerPages::~ScannerPages() {
  {
    const std::lock_guard lock(m_mutex);
    // Set under the mutex so a thread between checking its wait predicate and blocking cannot miss
    // the notify below.
    m_stop = true;
  }
  m_changed.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

// A nothing entry in the queue comes out as nothing, the end of a batch; the next call then finds
// the queue empty and no batch running, and asks for a new one.
std::optional<ImagePages::Page> ScannerPages::next() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    if (!m_queue.empty()) {
      std::optional<Page> page = std::move(m_queue.front());
      m_queue.pop_front();
      // Taking an entry may free the room that waitForRoom() waits for.
      m_changed.notify_all();
      return page;
    }
    // Pages already queued are still handed out before a stop or failed open shows.
    if (m_stop || m_opening != Opening::Open) return std::nullopt;
    // m_batchRunning stays true until hand() gets `last`, so repeated calls during a batch ask for
    // it only once.
    if (!m_batchRunning) {
      m_batchRunning = true;
      m_batchWanted = true;
      m_changed.notify_all();
    }
    m_changed.wait(lock);
  }
}

void ScannerPages::work(QList<ScannerSetup::DeviceOption> more) {
  SaneLibrary& sane = SaneLibrary::instance();
  SANE_Handle handle = nullptr;
  SANE_Status opened = SANE_STATUS_INVAL;
  if (sane.ready()) {
    // The library lock is held for sane_open only.
    const std::lock_guard guard(sane.lock());
    opened = sane_open(m_device.name.toUtf8().constData(), &handle);
  }
  QString error;
  // Built even when opening failed, so the description below can be formed; apply() runs only on
  // success.
  ScannerSetup setup(handle, m_device.type);
  bool ready = opened == SANE_STATUS_GOOD;
  if (!ready)
    error = QStringLiteral("the scanner %1 cannot be opened: %2")
                .arg(m_device.name, sane.ready() ? QString::fromUtf8(sane_strstatus(opened))
                                                 : QStringLiteral("SANE does not start"));
  else
    ready = setup.apply(more, error);
  {
    const std::lock_guard lock(m_mutex);
    // The description is written before open() wakes, so it can be read as soon as open() returns.
    m_opening = ready ? Opening::Open : Opening::Failed;
    m_openError = error;
    m_description = QStringLiteral("scanner %1 (%2 %3): %4")
                        .arg(m_device.name, m_device.vendor, m_device.model, setup.description());
  }
  m_changed.notify_all();

  while (ready) {
    {
      std::unique_lock lock(m_mutex);
      m_changed.wait(lock, [this] { return m_batchWanted || m_stop; });
      if (m_stop) break;
      // The request is consumed here; next() sets it again only after hand() has ended this batch.
      m_batchWanted = false;
    }
    scanBatch(handle, setup);
  }
  // The handle is null when sane_open failed.
  if (handle) {
    sane_cancel(handle);
    sane_close(handle);
  }
}

void ScannerPages::scanBatch(SANE_Handle handle, const ScannerSetup& setup) {
  for (;;) {
    if (!waitForRoom()) break;
    Page page;
    const Scanned scanned = scanPage(handle, setup.dpi(), page);
    if (scanned == Scanned::Stopped) break;
    // The nothing entry is what next() returns as the empty hopper.
    if (scanned == Scanned::EndOfBatch) {
      hand(std::nullopt, true);
      break;
    }
    // After a fault the scanner's stream of frames is not to be trusted: the
    // batch ends and going on starts a new one.
    const bool last = scanned == Scanned::Fault;
    hand(std::move(page), last);
    if (last) break;
    // From glass a batch is one page, so its end follows the page at once.
    if (!setup.feeds()) {
      hand(std::nullopt, true);
      break;
    }
  }
  // A batch is ended with a cancel, also after the feeder ran empty.
  sane_cancel(handle);
}

bool ScannerPages::waitForRoom() {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return m_queue.size() < kReadAhead || m_stop; });
  return !m_stop;
}

void ScannerPages::hand(std::optional<Page> page, bool last) {
  const std::lock_guard lock(m_mutex);
  m_queue.push_back(std::move(page));
  if (last) m_batchRunning = false;
  m_changed.notify_all();
}

ScannerPages::Scanned ScannerPages::scanPage(SANE_Handle handle, double dpi, Page& page) {
  // m_scannedCount grows only once a page's first frame starts, so an empty hopper uses up no page
  // number.
  page.name = QStringLiteral("%1, page %2").arg(m_device.name).arg(m_scannedCount + 1);
  QImage planes[3];
  bool firstFrame = true;
  for (;;) {
    SANE_Status status = sane_start(handle);
    SANE_Parameters params{};
    if (status == SANE_STATUS_GOOD) status = sane_get_parameters(handle, &params);
    if (status != SANE_STATUS_GOOD) {
      if (m_stop) return Scanned::Stopped;
      // Only before the first frame does such a status end the batch; after a red frame, NO_DOCS
      // is a fault, and since readerStatusOf gives nothing for it, the page gets kCannotTakeSheet.
      if (firstFrame && scanner_faults::endsBatch(status)) return Scanned::EndOfBatch;
      page.readerStatus = scanner_faults::readerStatusOf(status).value_or(scanner_faults::kCannotTakeSheet);
      page.problem = statusText(status);
      return Scanned::Fault;
    }
    if (firstFrame) ++m_scannedCount;
    firstFrame = false;
    if (const QString problem = sane_frame::problemWith(params); !problem.isEmpty()) {
      page.problem = problem;
      return Scanned::Fault;
    }
    QByteArray bytes;
    if (const Scanned read = readFrame(handle, params, bytes, page); read != Scanned::Page) return read;
    QString problem;
    QImage grey = sane_frame::toGrey(params, bytes, problem);
    if (grey.isNull()) {
      page.problem = problem;
      return Scanned::Fault;
    }
    // Three-pass scanners send red, green and blue as separate frames; any other format is the
    // whole page.
    if (params.format == SANE_FRAME_RED)
      planes[0] = std::move(grey);
    else if (params.format == SANE_FRAME_GREEN)
      planes[1] = std::move(grey);
    else if (params.format == SANE_FRAME_BLUE)
      planes[2] = std::move(grey);
    else
      page.image = std::move(grey);
    if (params.last_frame) break;
  }
  // Only plane frames came, so the page is made from them.
  if (page.image.isNull()) {
    QString problem;
    page.image = sane_frame::fromPlanes(planes[0], planes[1], planes[2], problem);
    if (page.image.isNull()) {
      page.problem = problem;
      return Scanned::Fault;
    }
  }
  // A dpi of 0 means the scanner did not say, and the image keeps Qt's default.
  if (dpi > 0) {
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / kMetresPerInch));
    page.image.setDotsPerMeterX(dotsPerMetre);
    page.image.setDotsPerMeterY(dotsPerMetre);
  }
  return Scanned::Page;
}

ScannerPages::Scanned ScannerPages::readFrame(SANE_Handle handle, const SANE_Parameters& params,
                                              QByteArray& bytes, Page& page) {
  const qint64 limit = sane_frame::byteLimit(params);
  bytes.reserve(static_cast<qsizetype>(limit));
  std::vector<SANE_Byte> chunk(kChunk);
  for (;;) {
    if (m_stop) return Scanned::Stopped;
    SANE_Int length = 0;
    const SANE_Status status = sane_read(handle, chunk.data(), kChunk, &length);
    // EOF ends this frame only; scanPage decides whether more frames follow.
    if (status == SANE_STATUS_EOF) return Scanned::Page;
    if (status != SANE_STATUS_GOOD) {
      if (status == SANE_STATUS_NO_DOCS || status == SANE_STATUS_CANCELLED) return Scanned::EndOfBatch;
      page.readerStatus = scanner_faults::readerStatusOf(status).value_or(scanner_faults::kCannotTakeSheet);
      page.problem = statusText(status);
      return Scanned::Fault;
    }
    if (length < 0 || length > kChunk) {
      page.problem = QStringLiteral("the scanner handed over %1 bytes for %2").arg(length).arg(kChunk);
      return Scanned::Fault;
    }
    // With limit 1000, 900 bytes held and a 200-byte chunk: a known height keeps 100 bytes, an
    // unknown one (lines < 0) is a fault.
    const qint64 room = limit - bytes.size();
    if (length > room && params.lines < 0) {
      page.problem =
          QStringLiteral("the scanner's page is longer than %1 lines").arg(ImagePages::kLargestSide);
      return Scanned::Fault;
    }
    // Bytes past the announced height are not part of the page.
    bytes.append(reinterpret_cast<const char*>(chunk.data()),
                 static_cast<qsizetype>(std::min<qint64>(length, room)));
  }
}
