/*
 * Checks that mark_blob packs a sheet's mark buffer into a blob that unpacks to the same bytes. A
 * reused Packer must give exactly what the free pack function gives, and each case's blob must be
 * smaller than the raw buffer. A whole buffer passed through qCompress, the first version's form,
 * must still unpack. Empty, cut, forged or inconsistent blobs, both sized ones and sparse ones led
 * by 'S', must unpack to a value that tests false.
 */
#include "journal/MarkBlob.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

omr::MarkBuffer sampleMarks() {
  omr::MarkBuffer marks{};
  // Darkness (i*7)%16 steps through all sixteen values from 0 to 15 in turn, so most positions are
  // marked: i=0 gives 0, i=1 gives 7, i=3 gives 5.
  for (std::size_t i = 0; i < marks.size(); ++i) marks[i] = static_cast<std::uint8_t>((i * 7) % 16);
  return marks;
}

TEST(MarkBlob, ABufferComesBackAsItWent) {
  omr::MarkBuffer markedToTheEnd = sampleMarks();
  // 0xff in the final position exercises the buffer's end and a value above 15.
  markedToTheEnd.back() = 0xff;
  omr::MarkBuffer firstLines{};
  std::fill_n(firstLines.begin(), 3 * omr::kSheetColumns, std::uint8_t{9});
  omr::MarkBuffer onePosition{};
  onePosition[0] = 1;
  const struct {
    const char* name;
    omr::MarkBuffer marks;
  } cases[] = {
      {"marks everywhere", sampleMarks()},
      {"a mark in the last position", markedToTheEnd},
      {"the first lines only", firstLines},
      {"the first position only", onePosition},
      {"a blank side", omr::MarkBuffer{}},
  };
  mark_blob::Packer packer;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One packer for them all, as a run uses it, and a packer of its own.
    const QByteArray blob = packer.pack(c.marks);
    EXPECT_EQ(blob, mark_blob::pack(c.marks));
    // Even the sample marked almost everywhere must shrink.
    EXPECT_LT(blob.size(), static_cast<qsizetype>(c.marks.size()));
    EXPECT_EQ(mark_blob::unpack(blob), c.marks);
  }
}

TEST(MarkBlob, APackedWholeBufferOfTheFirstVersionStillReads) {
  const omr::MarkBuffer marks = sampleMarks();
  EXPECT_EQ(mark_blob::unpack(qCompress(marks.data(), static_cast<qsizetype>(marks.size()))), marks);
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
      {"a blank side's size, then more", QByteArray::fromHex("00000000ff")},
      {"sparse: a gap past the buffer's end", QByteArray("S") + QByteArray::fromHex("d03a07")},
      {"sparse: a gap without its darkness", QByteArray("S") + QByteArray::fromHex("050905")},
      {"sparse: a gap cut short", QByteArray("S") + QByteArray::fromHex("0509ff")},
      {"sparse: a gap of four bytes", QByteArray("S") + QByteArray::fromHex("8080800109")},
      {"sparse: a mark of darkness 0", QByteArray("S") + QByteArray::fromHex("0500")},
      {"a smaller size than it holds", QByteArray::fromHex("00000064") + qCompress(QByteArray(200, '\x03')).mid(4)},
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
