#include "sane/SaneLibrary.h"

#include <sane/sane.h>

SaneLibrary& SaneLibrary::instance() {
  // A function's static: started once even when two threads ask first, and
  // ended after main returns, when every device handle has been closed.
  static SaneLibrary library;
  return library;
}

SaneLibrary::SaneLibrary() {
  SANE_Int version = 0;
  m_ready = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
}

SaneLibrary::~SaneLibrary() {
  if (m_ready) sane_exit();
}
