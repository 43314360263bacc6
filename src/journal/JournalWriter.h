#pragma once

#include "journal/KeptEntry.h"

#include <QList>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

/// Writes the journal's sheets (and the run's start questions before them)
/// on a thread of its own, so that the run decodes the next sheet while the
/// last one is being committed.
///
/// Entries are written in the order submitted, as many as are waiting in
/// one transaction. After a failure nothing more is written: a gap inside
/// the journal would pass for sheets never fed.
class JournalWriter {
 public:
  /// Writes entries in one transaction; empty on success, else why not.
  using Write = std::function<QString(const QList<KeptEntry>&)>;

  explicit JournalWriter(Write write);
  /// Writes what is waiting, then stops the thread.
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  /// Hands an entry over; waits while many are waiting already, so a
  /// journal that cannot keep up slows the run instead of filling memory.
  void submit(KeptEntry entry);
  /// Waits until every entry handed over is written; the failure, if any.
  QString waitUntilWritten();

 private:
  void run();

  static constexpr std::size_t kMostWaiting = 256;
  Write m_write;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<KeptEntry> m_waiting;
  bool m_writing = false;
  bool m_stopping = false;
  QString m_failure;
  std::thread m_thread;
};
