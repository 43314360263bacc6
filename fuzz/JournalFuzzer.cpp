// Arbitrary bytes where the journal reads what it did not write itself:
// as a packed side of marks (the first byte 0), or as a whole journal file
// handed to journal show (any other first byte). Unpacking never reads
// outside the buffer and a side that unpacks packs back to the same marks;
// showing a damaged file gives a message, never a crash.
#include "journal/JournalShow.h"
#include "journal/MarkBlob.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const QByteArray content(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
  if (data[0] == 0) {
    const std::optional<omr::MarkBuffer> marks = mark_blob::unpack(content);
    if (marks && mark_blob::unpack(mark_blob::pack(*marks)) != marks) __builtin_trap();
    return 0;
  }
  static QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("fuzzed.journal"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(content);
  file.close();
  const journal_show::Result runs = journal_show::runs(path, std::nullopt);
  if (!runs.json && runs.error.isEmpty()) __builtin_trap();
  const journal_show::Result sheet = journal_show::sheet(path, std::nullopt, 1 + data[0] % 4);
  if (!sheet.json && sheet.error.isEmpty()) __builtin_trap();
  return 0;
}
