#pragma once

#include <sane/sane.h>

#include <cstdint>
#include <optional>

/// What a SANE status means for the run: a page, the end of the feeder's
/// batch, or a fault given as the reader status code that fits it best, so
/// the operator sees the reader's own message and chooses to go on or stop:
///
///   SANE_STATUS_JAMMED          30080001  paper jam at the feed sensor
///   SANE_STATUS_COVER_OPEN      20070000  cover open
///   SANE_STATUS_DEVICE_BUSY     6         'not ready' signal received
///   SANE_STATUS_IO_ERROR,
///   SANE_STATUS_ACCESS_DENIED   1020001   front: internal communication error
///   SANE_STATUS_NO_MEM          1020002   front: memory error
///   SANE_STATUS_INVAL,
///   SANE_STATUS_UNSUPPORTED and any other
///                               40120001  the sheet could not be taken
///
/// SANE_STATUS_NO_DOCS and SANE_STATUS_EOF where a page should start end
/// the batch (the empty hopper), as does SANE_STATUS_CANCELLED (a cancel
/// key on the scanner): the operator is asked whether to go on.
namespace scanner_faults {

constexpr std::uint32_t kPaperJam = 0x30080001;
constexpr std::uint32_t kCoverOpen = 0x20070000;
constexpr std::uint32_t kNotReady = 0x6;
constexpr std::uint32_t kCommunicationError = 0x01020001;
constexpr std::uint32_t kMemoryError = 0x01020002;
constexpr std::uint32_t kCannotTakeSheet = 0x40120001;

/// True for the statuses that end the batch rather than report a fault.
bool endsBatch(SANE_Status status);
/// The reader status for a fault; nothing for SANE_STATUS_GOOD and the
/// statuses that end the batch.
std::optional<std::uint32_t> readerStatusOf(SANE_Status status);

}  // namespace scanner_faults
