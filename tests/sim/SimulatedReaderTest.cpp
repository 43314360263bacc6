/*
 * Tests SimulatedReader, which answers the vendor-style OMR_ calls from a parsed deck or from a
 * sheet source. The fixture opens a reader over kDeck. Each OMR_FeedSheet moves the next sheet
 * into transport, and status, marks and barcode then describe that sheet. Cases cover the connect
 * status before the first feed, and marks per side with line counts and a cap. They also cover
 * cleared buffers before and after the deck, refused sides and trays, barcode copying, tray
 * routing, and the padded model name. A reader that never opens, paper kept across close and
 * reopen, raw commands, and a source pulled one sheet per feed complete the set.
 */
#include "DeckTestSupport.h"
#include "sim/SimulatedReader.h"

#include <gtest/gtest.h>

namespace {

// Three sheets: a clean one with a front and a back mark, a double feed with
// a barcode and short line counts, and a jam.
const char* const kDeck =
    "model OPTIK-7\n"
    "equipment 00010000\n"
    "connectstatus 40110000\n"
    "sheet\n"
    "5 3 14\n"
    "62 48 9\n"
    "back\n"
    "7 1 13\n"
    "sheet\n"
    "status 40110001\n"
    "lines 61\n"
    "backlines 100\n"
    "barcode 0012345\n"
    "62 1 15\n"
    "sheet\n"
    "status 30080002\n";

std::uint8_t at(const omr::MarkBuffer& marks, int line, int column) {
  return marks[static_cast<std::size_t>((line - 1) * 48 + column - 1)];
}

class SimulatedReaderTest : public testing::Test {
 protected:
  // Every case starts from an open reader; a closed one answers 2 to status, as the
  // close-and-reopen test shows.
  void SetUp() override { ASSERT_EQ(m_reader.OMR_OpenDeviceUSB(), 0); }

  // Returns the line count that the reader wrote back into the request, which may differ from the
  // count asked for.
  std::int32_t readMarks(std::int16_t side, std::int32_t linesAsked) {
    omr::MarkRequest request;
    request.lines = linesAsked;
    EXPECT_EQ(m_reader.OMR_GetMarks(side, request, m_marks), 0);
    return request.lines;
  }

  SimulatedReader m_reader{parsedDeck(kDeck)};
  omr::MarkBuffer m_marks{};
};

TEST_F(SimulatedReaderTest, ReportsTheConnectStatusUntilTheFirstFeedThenEachSheetsStatus) {
  EXPECT_EQ(m_reader.OMR_GetStatus(), 0x40110000);
  // Five feeds over three sheets: the first sheet has no status line and reads 0, and once the
  // deck runs out the status falls back to the connect status.
  const std::int32_t expected[] = {0, 0x40110001, 0x30080002, 0x40110000, 0x40110000};
  for (const std::int32_t status : expected) {
    EXPECT_EQ(m_reader.OMR_FeedSheet(), 0);
    EXPECT_EQ(m_reader.OMR_GetStatus(), status);
  }
  EXPECT_EQ(m_reader.sheetsInHopper(), 0);
}

TEST_F(SimulatedReaderTest, DeliversEachSidesMarksWithTheLineCount) {
  m_reader.OMR_FeedSheet();
  EXPECT_EQ(readMarks(0, 62), 62) << "without `lines` the count asked for comes back";
  EXPECT_EQ(at(m_marks, 5, 3), 14);
  EXPECT_EQ(at(m_marks, 62, 48), 9);
  EXPECT_EQ(at(m_marks, 7, 1), 0);
  EXPECT_EQ(readMarks(1, 154), 154);
  EXPECT_EQ(at(m_marks, 7, 1), 13);
  EXPECT_EQ(at(m_marks, 5, 3), 0) << "the back read replaces the whole buffer";
  EXPECT_EQ(readMarks(0, 70), 70);
  // Asking for 70 lines passes through, while 400 is cut to 155.
  EXPECT_EQ(readMarks(0, 400), 155) << "no reader reads more lines than a sheet has";

  m_reader.OMR_FeedSheet();
  // The second sheet declares 61 front lines and 100 back lines, and these replace the counts
  // asked for.
  EXPECT_EQ(readMarks(0, 62), 61);
  EXPECT_EQ(at(m_marks, 62, 1), 0) << "a sheet read as 61 lines has nothing on line 62";
  EXPECT_EQ(readMarks(1, 154), 100);
}

TEST_F(SimulatedReaderTest, GivesNoMarksBeforeTheFirstFeedAndAfterTheLast) {
  // Filling with 0xAA shows that the reader clears the buffer rather than leaving it untouched.
  m_marks.fill(0xAA);
  EXPECT_EQ(readMarks(0, 62), 0);
  EXPECT_EQ(m_marks, omr::MarkBuffer{});
  // Four feeds pass the last of the three sheets, so no sheet is in transport.
  for (int i = 0; i < 4; ++i) m_reader.OMR_FeedSheet();
  m_marks.fill(0xAA);
  EXPECT_EQ(readMarks(0, 62), 0);
  EXPECT_EQ(m_marks, omr::MarkBuffer{});
}

TEST_F(SimulatedReaderTest, AnUnknownSideIsRefusedAndTouchesNothing) {
  m_reader.OMR_FeedSheet();
  m_marks.fill(0xAA);
  omr::MarkRequest request;
  request.lines = 62;
  // Only sides 0 (front) and 1 (back) are accepted; side 2 is refused, and the request and the
  // buffer stay as they were.
  EXPECT_EQ(m_reader.OMR_GetMarks(2, request, m_marks), SimulatedReader::kParameterError);
  EXPECT_EQ(request.lines, 62);
  EXPECT_EQ(m_marks[0], 0xAA);
}

TEST_F(SimulatedReaderTest, ReturnsTheBarcodeOfTheSheetFedLast) {
  omr::BarcodeRecord record;
  std::int16_t length = 12;
  std::int16_t second = 12;
  omr::BarcodeBuffer data{};
  m_reader.OMR_FeedSheet();
  EXPECT_EQ(m_reader.OMR_GetBarcodeData(1, record, length, second, data), 0);
  // Length is in-out: it comes back 0 for a sheet without a barcode.
  EXPECT_EQ(length, 0) << "a sheet without a barcode";

  m_reader.OMR_FeedSheet();
  length = 12;
  data.fill(0xAA);
  EXPECT_EQ(m_reader.OMR_GetBarcodeData(1, record, length, second, data), 0);
  EXPECT_EQ(length, 7);
  EXPECT_EQ(second, 12);
  // Seven characters and a terminator are copied, and byte 8 keeps its fill, so nothing beyond
  // length + 1 bytes is written; second stays 12.
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data.data()), 8), QByteArray("0012345\0", 8));
  EXPECT_EQ(data[8], 0xAA);
}

TEST(SimulatedReader, FillsAFullSixteenCharacterBarcodeAndItsTerminator) {
  DeckSheet sheet;
  sheet.barcode = "1234567890ABCDEFGH";  // longer than a deck may give: cut at 16
  Deck deck;
  deck.sheets = {sheet};
  SimulatedReader reader(deck);
  reader.OMR_OpenDeviceUSB();
  reader.OMR_FeedSheet();
  omr::BarcodeRecord record;
  std::int16_t length = 16;
  std::int16_t second = 16;
  omr::BarcodeBuffer data;
  data.fill(0xAA);
  reader.OMR_GetBarcodeData(1, record, length, second, data);
  EXPECT_EQ(length, 16);
  // The barcode is cut to 16 characters, and the terminator goes at index 16.
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data.data()), 17), QByteArray("1234567890ABCDEF\0", 17));
}

TEST_F(SimulatedReaderTest, PutsSheetsInTheTraysTheyAreSentTo) {
  m_reader.OMR_FeedSheet();
  EXPECT_EQ(m_reader.sheetInTransport(), 0);
  m_reader.OMR_FeedSheet();  // sheet 0 was never ejected: the main stacker takes it
  EXPECT_EQ(m_reader.tray(1), QList<int>{0});
  // Sheet 1 goes to tray 2, and the transport is empty afterwards.
  EXPECT_EQ(m_reader.OMR_EjectSheet(2), 0);
  EXPECT_EQ(m_reader.sheetInTransport(), std::nullopt);
  EXPECT_EQ(m_reader.OMR_EjectSheet(2), 0) << "nothing left to eject";
  m_reader.OMR_FeedSheet();
  // Tray 3 is refused and the sheet stays in transport; it is then sent to tray 1.
  EXPECT_EQ(m_reader.OMR_EjectSheet(3), SimulatedReader::kParameterError);
  EXPECT_EQ(m_reader.sheetInTransport(), 2);
  m_reader.OMR_EjectSheet(1);
  m_reader.OMR_FeedSheet();  // tray empty
  m_reader.OMR_EjectSheet(2);
  // Tray 1 holds sheet 0 from the implicit stacking and sheet 2 from the explicit eject.
  EXPECT_EQ(m_reader.tray(1), (QList<int>{0, 2}));
  EXPECT_EQ(m_reader.tray(2), QList<int>{1});
  EXPECT_EQ(m_reader.tray(3), QList<int>{});
}

TEST_F(SimulatedReaderTest, PadsTheModelNameWithBlanksToSixteenBytes) {
  omr::NameBuffer name;
  name.fill(0xAA);
  EXPECT_EQ(m_reader.OMR_GetMachineName(name), 0);
  // The name is padded with blanks to 16 bytes plus a terminator, and byte 17 keeps its fill.
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(name.data()), 17), QByteArray("OPTIK-7         \0", 17));
  EXPECT_EQ(name[17], 0xAA);
  // Device info returns the deck's equipment word.
  EXPECT_EQ(m_reader.OMR_GetDeviceInfo(), 0x00010000);
}

TEST(SimulatedReader, NamesItselfWithTheDefaultModelInCodePage1254) {
  SimulatedReader plain{parsedDeck("")};
  plain.OMR_OpenDeviceUSB();
  omr::NameBuffer name{};
  plain.OMR_GetMachineName(name);
  // With no model line the default name is used.
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(name.data()), 16), QByteArray("SR-SIMULATOR    "));

  SimulatedReader turkish{parsedDeck("model OKUYUCU Ş\n")};
  turkish.OMR_OpenDeviceUSB();
  turkish.OMR_GetMachineName(name);
  // Ş is stored as the single code page 1254 byte 0xDE, so the padding still ends at 16 bytes.
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(name.data()), 16), QByteArray("OKUYUCU \xDE       "));
}

TEST(SimulatedReader, AReaderThatNeverOpensAnswersNotConnected) {
  // The open fail line makes opening fail; afterwards every call answers 2, writes no output, and
  // feeds no paper.
  SimulatedReader reader{parsedDeck("open fail\nconnectstatus 0\nsheet\n1 1 15\n")};
  EXPECT_NE(reader.OMR_OpenDeviceUSB(), 0);
  EXPECT_FALSE(reader.isOpen());
  EXPECT_EQ(reader.OMR_GetStatus(), 2);
  EXPECT_EQ(reader.OMR_GetDeviceInfo(), 0x0000000F) << "the equipment word says: connection error";
  EXPECT_EQ(reader.OMR_FeedSheet(), 2);
  EXPECT_EQ(reader.OMR_GetStatus(), 2);
  EXPECT_EQ(reader.sheetsInHopper(), 1) << "nothing was fed";
  omr::NameBuffer name;
  name.fill(0xAA);
  EXPECT_EQ(reader.OMR_GetMachineName(name), 2);
  EXPECT_EQ(name[0], 0xAA);
  omr::MarkRequest request;
  request.lines = 62;
  omr::MarkBuffer marks;
  marks.fill(0xAA);
  EXPECT_EQ(reader.OMR_GetMarks(0, request, marks), 2);
  EXPECT_EQ(request.lines, 62);
  EXPECT_EQ(marks[0], 0xAA);
  EXPECT_EQ(reader.OMR_EjectSheet(1), 2);
  std::int32_t count = 6;
  omr::DataBuffer reply{};
  EXPECT_EQ(reader.OMR_ReceiveData(reply, count), 2);
  EXPECT_EQ(count, 6);
}

TEST(SimulatedReader, KeepsItsPaperAcrossCloseAndReopen) {
  SimulatedReader reader{parsedDeck("sheet\nsheet\nstatus 40110001\nsheet\n")};
  reader.OMR_OpenDeviceUSB();
  reader.OMR_FeedSheet();
  reader.OMR_FeedSheet();
  EXPECT_EQ(reader.OMR_CloseDevice(), 0);
  // A closed reader answers 2, and a second close is harmless.
  EXPECT_EQ(reader.OMR_GetStatus(), 2);
  reader.OMR_CloseDevice();
  reader.OMR_OpenDeviceUSB();
  // Reopening restores the status of the last feed, and sheet 1 is still in transport.
  EXPECT_EQ(reader.OMR_GetStatus(), 0x40110001) << "the status of the last feed, not the connect status";
  EXPECT_EQ(reader.sheetInTransport(), 1);
  reader.OMR_FeedSheet();
  // The next feed stacks sheet 1 in tray 1 after sheet 0, and empties the hopper.
  EXPECT_EQ(reader.tray(1), (QList<int>{0, 1}));
  EXPECT_EQ(reader.sheetsInHopper(), 0);
}

TEST(SimulatedReader, AnswersRawCommandsWithNoBytes) {
  SimulatedReader reader{parsedDeck("")};
  reader.OMR_OpenDeviceUSB();
  omr::DataBuffer command{'C', 'E'};
  std::int32_t sent = 2;
  // Sending reports every byte as sent.
  EXPECT_EQ(reader.OMR_SendData(command, sent), 0);
  EXPECT_EQ(sent, 2);
  omr::DataBuffer reply;
  reply.fill(0x55);
  std::int32_t count = 6;
  EXPECT_EQ(reader.OMR_ReceiveData(reply, count), 0);
  // Receiving returns a count of 0 and leaves the reply buffer as it was.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(reply[0], 0x55);
}

// Sheets from a source that makes them as they are fed: the reader asks
// for one sheet per feed and never ahead, so a source of scanned pages
// holds one sheet at a time.
TEST(SimulatedReader, TakesOneSheetFromItsSourcePerFeed) {
  // Counts every call to next, including the one that finds the source empty.
  class CountingSource : public SheetSource {
   public:
    explicit CountingSource(int sheets) : m_left(sheets) {}
    std::optional<DeckSheet> next() override {
      ++made;
      if (m_left == 0) return std::nullopt;
      --m_left;
      DeckSheet sheet;
      // The single mark's darkness is the call number, so the marks read after each feed show
      // which call made the sheet.
      sheet.front = {{1, 1, static_cast<std::uint8_t>(made)}};
      return sheet;
    }
    int made = 0;

   private:
    int m_left;
  };
  auto source = std::make_unique<CountingSource>(2);
  CountingSource& counting = *source;
  Deck reader;
  reader.model = "IMAGES";
  reader.sheets = {DeckSheet{}};  // not the reader's sheets: the source's are
  SimulatedReader simulated(reader, std::move(source));
  ASSERT_EQ(simulated.OMR_OpenDeviceUSB(), 0);
  // Opening the reader pulls no sheet from the source.
  EXPECT_EQ(counting.made, 0);
  omr::MarkBuffer marks{};
  omr::MarkRequest request;
  for (int feed = 1; feed <= 2; ++feed) {
    simulated.OMR_FeedSheet();
    EXPECT_EQ(counting.made, feed);
    EXPECT_EQ(simulated.OMR_GetStatus(), 0);
    request.lines = 10;
    simulated.OMR_GetMarks(0, request, marks);
    EXPECT_EQ(at(marks, 1, 1), feed);
  }
  simulated.OMR_FeedSheet();
  // The third feed finds the source empty and reports kTrayEmpty, while the two fed sheets sit in
  // tray 1.
  EXPECT_EQ(simulated.OMR_GetStatus(), static_cast<std::int32_t>(SimulatedReader::kTrayEmpty));
  EXPECT_EQ(simulated.tray(1), (QList<int>{0, 1}));
  EXPECT_EQ(simulated.sheetsInHopper(), 0);
}

}  // namespace
