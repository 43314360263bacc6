#pragma once

#include "scan/LastSheetPictures.h"
#include "sim/ReaderSelection.h"

#include <memory>

/// The reader choice "scanner" (the first scanner SANE finds) or
/// "scanner:DEVICE" (a SANE device name, such as "test:0"): a document
/// scanner's pages read as the "images:" reader reads scanned files, the
/// scanner's feeder standing in for the reader's hopper. Each sheet's
/// pictures are left in `lastSheet` when one is given.
ReaderSelection::Kind scannerReaderKind(std::shared_ptr<LastSheetPictures> lastSheet = nullptr);
