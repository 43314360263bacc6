#include "journal/MarkBlob.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace mark_blob {

struct Packer::Stream {
  z_stream zlib{};
  bool ready = false;
};

Packer::Packer() : m_stream(std::make_unique<Stream>()) {
  // The fastest level, and a window and hash table sized for a buffer of
  // 7,440 bytes rather than for files: resetting zlib's default tables for
  // every side took most of the journal's time per sheet.
  constexpr int kWindowBits = 13;  // 8 KiB, the whole buffer
  constexpr int kMemoryLevel = 4;
  m_stream->ready =
      deflateInit2(&m_stream->zlib, 1, Z_DEFLATED, kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) == Z_OK;
}

Packer::~Packer() {
  if (m_stream->ready) deflateEnd(&m_stream->zlib);
}

namespace {

constexpr char kSparse = 'S';
// Seven bits a byte: three bytes hold any gap in a buffer of 7,440.
constexpr int kMostGapBytes = 3;

void appendGap(QByteArray& blob, std::size_t gap) {
  while (gap >= 0x80) {
    blob.append(static_cast<char>(0x80 | (gap & 0x7f)));
    gap >>= 7;
  }
  blob.append(static_cast<char>(gap));
}

// The sparse form, or nothing once it grows past `limit` bytes.
std::optional<QByteArray> sparse(const omr::MarkBuffer& marks, std::size_t size, qsizetype limit) {
  QByteArray blob;
  blob.reserve(limit + 4);
  blob.append(kSparse);
  std::size_t gap = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (marks[i] == 0) {
      ++gap;
      continue;
    }
    appendGap(blob, gap);
    blob.append(static_cast<char>(marks[i]));
    gap = 0;
    if (blob.size() > limit) return std::nullopt;
  }
  return blob;
}

std::optional<omr::MarkBuffer> unpackSparse(const QByteArray& blob) {
  omr::MarkBuffer marks{};
  std::size_t position = 0;
  qsizetype i = 1;
  while (i < blob.size()) {
    std::size_t gap = 0;
    int bytes = 0;
    for (;;) {
      if (i >= blob.size() || bytes == kMostGapBytes) return std::nullopt;
      const auto byte = static_cast<std::uint8_t>(blob[i++]);
      gap |= std::size_t{byte & 0x7fu} << (7 * bytes++);
      if ((byte & 0x80) == 0) break;
    }
    position += gap;
    if (position >= marks.size() || i >= blob.size()) return std::nullopt;
    const auto darkness = static_cast<std::uint8_t>(blob[i++]);
    if (darkness == 0) return std::nullopt;
    marks[position++] = darkness;
  }
  return marks;
}

}  // namespace

QByteArray Packer::pack(const omr::MarkBuffer& marks) {
  const auto last = std::find_if(marks.rbegin(), marks.rend(), [](std::uint8_t darkness) { return darkness != 0; });
  const auto size = static_cast<uLong>(marks.rend() - last);
  // Two bytes a mark is about what zlib makes of a form's side; past half
  // the buffer, zlib does better.
  if (std::optional<QByteArray> blob = sparse(marks, size, static_cast<qsizetype>(size / 2) + 1)) return *blob;
  QByteArray blob(4, '\0');
  blob[0] = static_cast<char>((size >> 24) & 0xff);
  blob[1] = static_cast<char>((size >> 16) & 0xff);
  blob[2] = static_cast<char>((size >> 8) & 0xff);
  blob[3] = static_cast<char>(size & 0xff);
  z_stream& zlib = m_stream->zlib;
  if (!m_stream->ready || deflateReset(&zlib) != Z_OK)
    return qCompress(marks.data(), static_cast<qsizetype>(size), 1);
  blob.resize(4 + static_cast<qsizetype>(deflateBound(&zlib, size)));
  zlib.next_in = const_cast<Bytef*>(marks.data());
  zlib.avail_in = static_cast<uInt>(size);
  zlib.next_out = reinterpret_cast<Bytef*>(blob.data() + 4);
  zlib.avail_out = static_cast<uInt>(blob.size() - 4);
  if (deflate(&zlib, Z_FINISH) != Z_STREAM_END) return qCompress(marks.data(), static_cast<qsizetype>(size), 1);
  blob.resize(4 + static_cast<qsizetype>(zlib.total_out));
  return blob;
}

QByteArray pack(const omr::MarkBuffer& marks) {
  return Packer().pack(marks);
}

std::optional<omr::MarkBuffer> unpack(const QByteArray& blob) {
  // The unpacked size comes first, big-endian; checking it before
  // unpacking keeps a forged size from making qUncompress allocate for it.
  constexpr qsizetype kSize = sizeof(omr::MarkBuffer);
  if (blob.startsWith(kSparse)) return unpackSparse(blob);
  if (blob.size() < 4) return std::nullopt;
  const auto* head = reinterpret_cast<const uchar*>(blob.constData());
  const quint32 claimed =
      (quint32{head[0]} << 24) | (quint32{head[1]} << 16) | (quint32{head[2]} << 8) | head[3];
  if (claimed > kSize) return std::nullopt;
  // A blank side packs to its size alone, 0.
  if (claimed == 0) return blob.size() == 4 ? std::optional<omr::MarkBuffer>(omr::MarkBuffer{}) : std::nullopt;
  const QByteArray bytes = qUncompress(blob);
  if (bytes.size() != qsizetype{claimed}) return std::nullopt;
  omr::MarkBuffer marks{};
  std::memcpy(marks.data(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return marks;
}

}  // namespace mark_blob
