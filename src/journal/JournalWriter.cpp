/*
 * Runs one background thread that takes every waiting entry as a batch and passes it to the write
 * callback, while submit queues entries and waitUntilWritten blocks until nothing waits and no
 * batch is being written. One mutex guards the queue, both flags and the first failure, and one
 * condition variable wakes every side on any change.
 */
#include "journal/JournalWriter.h"

#ifdef __linux__
#include <pthread.h>
#endif

JournalWriter::JournalWriter(Write write) : m_write(std::move(write)), m_thread([this] { run(); }) {}

JournalWriter::~JournalWriter() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

void JournalWriter::submit(KeptEntry entry) {
  std::unique_lock lock(m_mutex);
  // Blocks while 256 entries wait. An entry submitted after a failure is dropped, because the
  // failure empties the queue and lets the wait end.
  m_changed.wait(lock, [this] { return m_waiting.size() < kMostWaiting; });
  if (!m_failure.isEmpty()) return;
  m_waiting.push_back(std::move(entry));
  lock.unlock();
  m_changed.notify_all();
}

QString JournalWriter::waitUntilWritten() {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return m_waiting.empty() && !m_writing; });
  return m_failure;
}

void JournalWriter::run() {
#ifdef __linux__
  // Named for whoever looks at the program's threads (top, a debugger).
  pthread_setname_np(pthread_self(), "korvel-journal");
#endif
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this] { return !m_waiting.empty() || m_stopping; });
    // Returns only when stopping and the queue is empty, so entries submitted before the
    // destructor are still written.
    if (m_waiting.empty()) return;
    QList<KeptEntry> batch;
    batch.reserve(static_cast<qsizetype>(m_waiting.size()));
    for (KeptEntry& entry : m_waiting) batch.append(std::move(entry));
    m_waiting.clear();
    m_writing = true;
    // The lock is released during the write so that submit can queue the next sheet. m_writing
    // keeps waitUntilWritten waiting until this batch is done.
    lock.unlock();
    m_changed.notify_all();
    const QString failure = m_write(batch);
    batch.clear();
    lock.lock();
    m_writing = false;
    if (!failure.isEmpty()) {
      m_failure = failure;
      m_waiting.clear();
    }
    m_changed.notify_all();
  }
}
