#pragma once

#include "sim/ReaderSelection.h"

/// The reader choice "scanner" (the first scanner SANE finds) or
/// "scanner:DEVICE" (a SANE device name, such as "test:0"): a document
/// scanner's pages read as the "images:" reader reads scanned files, the
/// scanner's feeder standing in for the reader's hopper.
ReaderSelection::Kind scannerReaderKind();
