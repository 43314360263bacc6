#pragma once

#include "device/OmrApi.h"

#include <QByteArray>

#include <optional>

/// A sheet side's marks as the journal keeps them: the whole buffer,
/// compressed.
namespace mark_blob {

QByteArray pack(const omr::MarkBuffer& marks);

/// The marks again; nothing for a blob that is not a packed buffer of
/// exactly the buffer's size (cut short, garbage, another size), without
/// ever unpacking more than that size.
std::optional<omr::MarkBuffer> unpack(const QByteArray& blob);

}  // namespace mark_blob
