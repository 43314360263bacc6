#include "sane/ScannerFaults.h"

namespace scanner_faults {

bool endsBatch(SANE_Status status) {
  return status == SANE_STATUS_NO_DOCS || status == SANE_STATUS_EOF || status == SANE_STATUS_CANCELLED;
}

std::optional<std::uint32_t> readerStatusOf(SANE_Status status) {
  if (status == SANE_STATUS_GOOD || endsBatch(status)) return std::nullopt;
  switch (status) {
    case SANE_STATUS_JAMMED:
      return kPaperJam;
    case SANE_STATUS_COVER_OPEN:
      return kCoverOpen;
    case SANE_STATUS_DEVICE_BUSY:
      return kNotReady;
    // A scanner unplugged, switched off or refusing us: the link to the
    // reading unit is gone, which the operator can mend and go on.
    case SANE_STATUS_IO_ERROR:
    case SANE_STATUS_ACCESS_DENIED:
      return kCommunicationError;
    case SANE_STATUS_NO_MEM:
      return kMemoryError;
    default:
      return kCannotTakeSheet;
  }
}

}  // namespace scanner_faults
