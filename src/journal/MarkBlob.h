#pragma once

#include "device/OmrApi.h"

#include <QByteArray>

#include <memory>
#include <optional>

/// A sheet side's marks as the journal keeps them, in one of two forms:
/// - a form's side is mostly paper: "S", then for each position with a
///   mark, how many blank positions lie before it since the last mark (a
///   LEB128 number) and its darkness (1-255). Making it costs a pass over
///   the buffer, which keeps the journal from slowing a run down;
/// - a side with marks nearly everywhere (a scan's grey paper): the buffer
///   up to its last mark compressed as qCompress does (its size, four bytes
///   big-endian, then a zlib stream). The first journals kept every side
///   this way.
namespace mark_blob {

/// Packs buffer after buffer with one compressor, set up once.
class Packer {
 public:
  Packer();
  ~Packer();
  Packer(const Packer&) = delete;
  Packer& operator=(const Packer&) = delete;

  QByteArray pack(const omr::MarkBuffer& marks);

 private:
  struct Stream;
  std::unique_ptr<Stream> m_stream;
};

/// One buffer, with a packer of its own.
QByteArray pack(const omr::MarkBuffer& marks);

/// The marks again, zeros after the last one; nothing for a blob that is
/// not a packed buffer of at most the buffer's size (cut short, garbage, a
/// larger size), without ever unpacking more than that size.
std::optional<omr::MarkBuffer> unpack(const QByteArray& blob);

}  // namespace mark_blob
