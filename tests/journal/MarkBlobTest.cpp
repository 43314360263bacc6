#include "journal/MarkBlob.h"

#include <gtest/gtest.h>

namespace {

omr::MarkBuffer sampleMarks() {
  omr::MarkBuffer marks{};
  for (std::size_t i = 0; i < marks.size(); ++i) marks[i] = static_cast<std::uint8_t>((i * 7) % 16);
  return marks;
}

TEST(MarkBlob, ABufferComesBackAsItWent) {
  const omr::MarkBuffer marks = sampleMarks();
  const QByteArray blob = mark_blob::pack(marks);
  EXPECT_LT(blob.size(), static_cast<qsizetype>(marks.size()));
  EXPECT_EQ(mark_blob::unpack(blob), marks);
}

TEST(MarkBlob, ABlobThatIsNoPackedBufferGivesNothing) {
  const QByteArray good = mark_blob::pack(sampleMarks());
  const struct {
    const char* name;
    QByteArray blob;
  } cases[] = {
      {"empty", {}},
      {"the size alone", good.left(4)},
      {"cut short", good.left(good.size() / 2)},
      {"the size, then garbage", QByteArray::fromHex("00001d10") + QByteArray(200, '\x17')},
      {"a forged huge size", QByteArray::fromHex("7fffffff") + good.mid(4)},
      {"a smaller buffer", qCompress(QByteArray(100, '\x03'))},
      {"a larger buffer", qCompress(QByteArray(7441, '\x03'))},
      {"a larger buffer claiming the size",
       QByteArray::fromHex("00001d10") + qCompress(QByteArray(9000, 'x')).mid(4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(mark_blob::unpack(c.blob));
  }
}

}  // namespace
