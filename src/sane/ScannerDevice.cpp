/*
 * Lists the scanners SANE can see, copying each device's name, vendor, model and type while
 * holding the library's lock.
 */
#include "sane/ScannerDevice.h"

#include "sane/SaneLibrary.h"

#include <sane/sane.h>

QList<ScannerDevice> findScanners() {
  SaneLibrary& sane = SaneLibrary::instance();
  QList<ScannerDevice> found;
  if (!sane.ready()) return found;
  const std::lock_guard guard(sane.lock());
  const SANE_Device** devices = nullptr;
  // SANE_FALSE asks for network devices as well as local ones; a failed call gives an empty list.
  if (sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || devices == nullptr) return found;
  // SANE owns the list until the next call: copied at once.
  for (const SANE_Device** device = devices; *device != nullptr; ++device) {
    const auto text = [](SANE_String_Const s) { return s ? QString::fromUtf8(s) : QString(); };
    found.append(
        {text((*device)->name), text((*device)->vendor), text((*device)->model), text((*device)->type)});
  }
  return found;
}
