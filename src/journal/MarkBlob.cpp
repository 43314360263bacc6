#include "journal/MarkBlob.h"

#include <cstring>

namespace mark_blob {

QByteArray pack(const omr::MarkBuffer& marks) {
  // The fastest level: a sheet is mostly paper, and packing took most of
  // the journal's time per sheet at the default level.
  return qCompress(marks.data(), static_cast<qsizetype>(sizeof(marks)), 1);
}

std::optional<omr::MarkBuffer> unpack(const QByteArray& blob) {
  // qCompress puts the unpacked size first, big-endian; checking it before
  // unpacking keeps a forged size from making qUncompress allocate for it.
  constexpr qsizetype kSize = sizeof(omr::MarkBuffer);
  if (blob.size() < 5) return std::nullopt;
  const auto* head = reinterpret_cast<const uchar*>(blob.constData());
  const quint32 claimed =
      (quint32{head[0]} << 24) | (quint32{head[1]} << 16) | (quint32{head[2]} << 8) | head[3];
  if (claimed != kSize) return std::nullopt;
  const QByteArray bytes = qUncompress(blob);
  if (bytes.size() != kSize) return std::nullopt;
  omr::MarkBuffer marks{};
  std::memcpy(marks.data(), bytes.constData(), sizeof(marks));
  return marks;
}

}  // namespace mark_blob
