#pragma once

#include <mutex>

/// SANE for the whole process: sane_init on first use, sane_exit when the
/// program ends. SANE's global calls (the device list, opening a device)
/// are not safe from two threads at once, so they are made under lock().
class SaneLibrary {
 public:
  /// The one instance, started on first call.
  static SaneLibrary& instance();
  /// Whether sane_init succeeded; nothing else works when it did not.
  bool ready() const { return m_ready; }
  std::mutex& lock() { return m_lock; }

  SaneLibrary(const SaneLibrary&) = delete;
  SaneLibrary& operator=(const SaneLibrary&) = delete;

 private:
  SaneLibrary();
  ~SaneLibrary();

  bool m_ready = false;
  std::mutex m_lock;
};
