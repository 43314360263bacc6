/*
 * Tests RecordOutput, which turns a sheet's field values into a data-file record or an error-file
 * line and updates the run's views and counters. Each test calls start to build a layout from bare
 * field kinds, open fresh data and error files in a temporary folder through DataFiles, and make a
 * RecordOutput over them. It then calls writeSaved, writeRejected or write and compares the files'
 * bytes, the views, the counters, the reader's call log and the operator's boxes. start rebuilds
 * only the layout, files, value table and output, so tests that loop reset the counters, logs and
 * files they look at themselves.
 */
#include "reading/RecordOutput.h"

#include "FileTestSupport.h"
#include "ReadingTestSupport.h"
#include "app/TranscribingOperator.h"
#include "device/RecordingOmrApi.h"
#include "reading/DataFiles.h"
#include "reading/RunFieldTable.h"
#include "reading/RunFiles.h"
#include "reading/RunViews.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

const QString kTens = "         1         2         3         4         5         6         7         8";
const QString kUnits = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";

// Sets only kind and name; the other members keep FieldDefinition's defaults, and the kind is what
// these tests vary.
FieldDefinition fieldOf(const char* kind, const char* name = "") {
  FieldDefinition field;
  field.FieldKind = QString::fromUtf8(kind);
  field.FieldName = QString::fromUtf8(name);
  return field;
}

// One run's output: the layout, its files in a temporary folder, the views
// and counters, an operator that answers every box with "Tamam".
class RecordOutputTest : public testing::Test {
 protected:
  // The ASSERT ends the test before any file is opened when the temporary folder could not be
  // made.
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

  // The error file lives beside it, at this path plus ".hat".
  QString dataPath() const { return m_dir.filePath("kayit.txt"); }

  // May be called again in one test to begin a new run. Views, counters, the transcript and the
  // reader's log carry over. Both files open in Empty mode, and each must succeed before the
  // RecordOutput is built over them.
  void start(const QList<FieldDefinition>& fields, RecordOutputSettings settings = {}, bool utf8 = false,
             DataFiles::FileFactory factory = {}) {
    m_layout = layoutOf(fields, utf8);
    m_files = std::make_unique<DataFiles>(dataPath(), utf8, &m_runFiles, std::move(factory));
    ASSERT_TRUE(m_files->openData(DataFiles::OpenMode::Empty));
    ASSERT_TRUE(m_files->openErrorFile(DataFiles::OpenMode::Empty));
    // Rebuilt from the layout so it holds one entry per field.
    m_fields = RunFieldTable::forLayout(m_layout);
    m_output = std::make_unique<RecordOutput>(m_layout, *m_files, m_views, m_counters, m_transcript,
                                              std::move(settings), m_dir.path(), &m_reader);
  }

  // Fills entries from the first field on, one value each; later entries keep what they held.
  void setValues(const QStringList& values) {
    for (qsizetype i = 0; i < values.size(); ++i) m_fields.entries[i].FieldValue = values[i];
  }

  QTemporaryDir m_dir;
  RunFiles m_runFiles;
  LayoutTable m_layout;
  std::unique_ptr<DataFiles> m_files;
  RunFieldTable m_fields;
  RunViews m_views;
  RunCounters m_counters;
  // Twenty "Tamam" answers cover every box these tests raise. Members are built in declaration
  // order, so m_transcript must follow m_operator and m_reader must follow m_device.
  RequestLog m_operator{QStringList(20, "Tamam")};
  TranscribingOperator m_transcript{m_operator};
  BarcodeReader m_device;
  RecordingOmrApi m_reader{m_device};
  // Declared last, so it is destroyed first, before the files, views and counters it refers to.
  std::unique_ptr<RecordOutput> m_output;
};

TEST_F(RecordOutputTest, TheRecordLineByteForByte) {
  start({fieldOf("A"), fieldOf("A"), fieldOf("A")}, {.separatorEnabled = true, .separatorText = ";"});
  setValues({"12", "AB", "X"});
  ASSERT_TRUE(m_output->writeSaved(m_fields));
  EXPECT_EQ(fileBytes(dataPath()), QByteArray::fromHex("31323B41423B580D0A"));
  // Text8 holds the record as written, without its line end.
  EXPECT_EQ(m_views.Text8, "12;AB;X");
}

// A label for the test name, the field kinds in order, and the record expected with "|" as
// separator.
struct SeparatorCase {
  const char* name;
  QStringList kinds;
  QString record;
};

// Gives gtest the case label when it prints a failing parameter.
void PrintTo(const SeparatorCase& c, std::ostream* os) {
  *os << c.name;
}

class SeparatorTest : public RecordOutputTest, public testing::WithParamInterface<SeparatorCase> {};

// Q fields, in either case, write nothing. A separator still follows a value whenever any later
// field exists in the table, even if every later field is Q: LastIsQ gives "1|2|" and LaterAllQ
// gives "1|".
TEST_P(SeparatorTest, TheSeparatorFollowsEveryWrittenValueButTheTablesLastField) {
  QList<FieldDefinition> fields;
  for (const QString& kind : GetParam().kinds) fields.append(fieldOf(kind.toUtf8().constData()));
  start(fields, {.separatorEnabled = true, .separatorText = "|"});
  // Takes as many of "1" to "4" as the case has fields.
  setValues(QStringList{"1", "2", "3", "4"}.mid(0, fields.size()));
  ASSERT_TRUE(m_output->writeSaved(m_fields));
  EXPECT_EQ(fileBytes(dataPath()), GetParam().record.toUtf8() + "\r\n");
  // The error line of the same sheet never has separators.
  ASSERT_TRUE(m_output->writeRejected(m_fields, {}));
  // The expected error line is the record with each "|" removed, so Q fields are left out there
  // too.
  QString expected = GetParam().record;
  expected.remove(u'|');
  EXPECT_EQ(fileBytes(dataPath() + ".hat"), expected.toUtf8() + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, SeparatorTest,
                         testing::Values(SeparatorCase{"Plain", {"A", "B", "C"}, "1|2|3"},
                                         SeparatorCase{"LastIsQ", {"A", "B", "Q"}, "1|2|"},
                                         SeparatorCase{"LaterAllQ", {"A", "q", "Q"}, "1|"},
                                         SeparatorCase{"FirstIsQ", {"Q", "A", "B"}, "2|3"},
                                         SeparatorCase{"MiddleQ", {"A", "Q", "B", "C"}, "1|3|4"}),
                         [](const testing::TestParamInfo<SeparatorCase>& p) {
                           return std::string(p.param.name);
                         });

TEST_F(RecordOutputTest, AnsiRecordsCarryTurkishLettersInCodePage1254) {
  start({fieldOf("A"), fieldOf("A")});
  setValues({QString::fromUtf8("ŞİĞ"), QString::fromUtf8("ışık")});
  ASSERT_TRUE(m_output->writeSaved(m_fields));
  setValues({"", ""});
  ASSERT_TRUE(m_output->writeSaved(m_fields));
  // Each of the seven Turkish letters becomes one byte, then CR LF follows; the second, all-empty
  // record adds only CR LF.
  EXPECT_EQ(fileBytes(dataPath()), QByteArray("\xDE\xDD\xD0\xFD\xFE\xFDk\r\n\r\n"));
}

TEST_F(RecordOutputTest, Utf8RecordsAreAppendedAsBytesAndAnEmptyOneIsJustALineEnd) {
  start({fieldOf("A"), fieldOf("A")}, {}, true);
  // Each record opens the file anew and goes after what it holds.
  ASSERT_TRUE(writeBytes(dataPath(), "ESKI\r\n"));
  setValues({QString::fromUtf8("ğ"), "x"});
  ASSERT_TRUE(m_output->writeSaved(m_fields));
  setValues({"", ""});
  ASSERT_TRUE(m_output->writeSaved(m_fields));
  // "ğ" takes two bytes in UTF-8, then "x" and CR LF; the empty record is a bare CR LF.
  EXPECT_EQ(fileBytes(dataPath()), QByteArray("ESKI\r\n\xC4\x9Fx\r\n\r\n"));
  // Rejected sheets of a UTF-8 layout are counted but written nowhere.
  ASSERT_TRUE(m_output->writeRejected(m_fields, {}));
  EXPECT_EQ(m_counters.ErrorCount, 1);
  // The counter rises from 0 to 1 while the error file is never created.
  EXPECT_FALSE(QFile::exists(dataPath() + ".hat"));
}

TEST_F(RecordOutputTest, TheViewsShowTheSavedSheet) {
  // The Q field "Gizli" appears in no view. The names are 7 characters wide, which sets the ruler
  // padding below.
  QList<FieldDefinition> fields{fieldOf("A", "Ad   : "), fieldOf("Q", "Gizli: "), fieldOf("A", "No   : ")};
  for (const bool names : {false, true}) {
    SCOPED_TRACE(names ? "with names" : "without names");
    // Set before start because start leaves counters alone; one saved sheet turns 4 into 5.
    m_counters.SheetCount = 4;
    start(fields, {.showFieldNames = names});
    setValues({"AL I", "gizli", " 7"});
    ASSERT_TRUE(m_output->writeSaved(m_fields));
    // With names shown, each ruler line moves right by a name's 7 characters so its columns stay
    // over the values.
    const QString pad = names ? QString(7, u' ') : QString();
    const QString text6 = pad + kTens + "\r\n" + pad + kUnits + "\r\n" + (names ? "Ad   : " : "") +
                          "AL I\r\n" + (names ? "No   : " : "") + " 7\r\n";
    EXPECT_EQ(m_views.Text6, text6);
    EXPECT_EQ(m_views.Text14, text6);
    // The values are joined with no separator: "AL I" and " 7" give "AL I 7".
    EXPECT_EQ(m_views.Text8, "AL I 7");
    EXPECT_EQ(m_views.Text7, QString(text6).replace(u' ', u'_'));
    EXPECT_EQ(m_views.Label8, m_views.Text7);
    // With names, 7 padding blanks and the 9 blanks before the ruler's "1" make 16 underscores;
    // without names there are 9 underscores and then "1".
    EXPECT_TRUE(m_views.Label8.startsWith(names ? "_______________" : "_________1"));
    EXPECT_EQ(m_counters.SheetCount, 5);
    // Label2[0] shows the sheet count.
    EXPECT_EQ(m_views.Label2[0], "5");
  }
}

TEST_F(RecordOutputTest, AnEmptiedAnswerGroupBlanksEveryEighthField) {
  QList<FieldDefinition> fields;
  for (int i = 0; i < 350; ++i) fields.append(fieldOf("A"));
  start(fields);
  for (auto& entry : m_fields.entries) entry.FieldValue = "x";
  m_fields.field(345).FieldValue = "E";  // group k = 1
  m_fields.field(346).FieldValue = "e";  // not the marker
  ASSERT_TRUE(m_output->writeSaved(m_fields));
  // Fields 25, 33, … 337 (every eighth from 25) become blanks; the "E" marker and the lowercase
  // "e" beside it keep their values.
  for (int i = 1; i <= 350; ++i) {
    const bool blanked = i >= 25 && i <= 337 && (i - 25) % 8 == 0;
    const QString expected = i == 345 ? "E" : i == 346 ? "e" : blanked ? " " : "x";
    EXPECT_EQ(m_fields.field(i).FieldValue, expected) << "field " << i;
  }
  // (337 − 25) / 8 + 1 = 40 blanked fields. No separator is set and every other value is
  // non-blank, so the record holds exactly 40 blanks.
  EXPECT_EQ(fileBytes(dataPath()).count(' '), 40);
}

TEST_F(RecordOutputTest, TheSideFileHoldsEachRecordAtItsPosition) {
  m_counters.SheetCount = 2;  // two records from an earlier run
  // writeUtf8 turns on the side file geciciUTF8.txt in the run folder.
  start({fieldOf("A"), fieldOf("A")}, {.separatorEnabled = true, .separatorText = ";", .writeUtf8 = true});
  setValues({QString::fromUtf8("Ç"), "1"});
  ASSERT_TRUE(m_output->writeSaved(m_fields));
  setValues({"B", "2"});
  ASSERT_TRUE(m_output->writeSaved(m_fields));
  // The two earlier records' places are empty lines, then each new record follows on its own line
  // in UTF-8 with separators, although the data file here is not UTF-8.
  EXPECT_EQ(fileBytes(m_dir.filePath("geciciUTF8.txt")), QByteArray("\r\n\r\n\xC3\x87;1\r\nB;2\r\n"));

  // Without the setting the side file is left alone.
  start({fieldOf("A")});
  // start left one empty value; the write succeeds and the side file keeps its bytes.
  ASSERT_TRUE(m_output->writeSaved(m_fields));
  EXPECT_EQ(fileBytes(m_dir.filePath("geciciUTF8.txt")), QByteArray("\r\n\r\n\xC3\x87;1\r\nB;2\r\n"));
}

TEST_F(RecordOutputTest, ARejectedSheetIsCountedEjectedAndItsWindowsNamed) {
  struct Case {
    bool usb;
    bool stopOnError;
    const char* windows;
    QStringList deviceLog;
    QStringList boxes;
  };
  // The reader ejects into tray 2 only when USB is selected. The box naming the failing windows
  // appears only when stopOnError is set and the list is not empty.
  const Case cases[] = {
      {true, true, " 2 5", {"OMR_EjectSheet(2)"}, {" 2 5 nolu pencere(ler)de hata var!"}},
      {true, true, "", {"OMR_EjectSheet(2)"}, {}},
      {false, true, " 3", {}, {" 3 nolu pencere(ler)de hata var!"}},
      {true, false, " 3", {"OMR_EjectSheet(2)"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.usb << c.stopOnError << c.windows);
    // The reader log and the transcript outlive start, so each case clears the log and reads only
    // the boxes added after boxesBefore.
    m_reader.clearLog();
    const qsizetype boxesBefore = m_transcript.transcript().size();
    m_counters.ErrorCount = 6;
    // A sentinel: a rejected sheet must leave Label8 untouched.
    m_views.Label8 = "kept";
    start(
        {fieldOf("A"), fieldOf("A")},
        {.separatorEnabled = true, .separatorText = ";", .usbSelected = c.usb, .stopOnError = c.stopOnError});
    setValues({QString::fromUtf8("Ğ1"), "2"});
    ASSERT_TRUE(m_output->writeRejected(m_fields, c.windows));
    // The first letter becomes one byte, followed by "1" and "2" with no separator. The literal is
    // split because "\xD012" would take the following hex digits into the escape.
    EXPECT_EQ(fileBytes(dataPath() + ".hat"), QByteArray("\xD0"
                                                         "12\r\n"));
    EXPECT_EQ(fileBytes(dataPath()), QByteArray());
    EXPECT_EQ(m_counters.ErrorCount, 7);
    // 6 becomes 7, and Label2[3] shows the error count.
    EXPECT_EQ(m_views.Label2[3], "7");
    EXPECT_EQ(m_views.Label8, "kept");
    EXPECT_EQ(m_reader.log(), c.deviceLog);
    QStringList boxes;
    for (qsizetype i = boxesBefore; i < m_transcript.transcript().size(); ++i)
      boxes.append(m_transcript.transcript()[i].text);
    EXPECT_EQ(boxes, c.boxes);
  }
}

// A record the data file cannot take is not counted, the operator hears of
// it once, and the records before it stay.
TEST_F(RecordOutputTest, ARecordThatCannotBeWrittenIsNotCounted) {
  for (const bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "ANSI");
    // Both files stay in the shared folder between the two passes, so they are removed first.
    QFile::remove(dataPath());
    QFile::remove(m_dir.filePath("geciciUTF8.txt"));
    m_counters.SheetCount = 0;
    const qsizetype boxesBefore = m_transcript.transcript().size();
    auto budget = std::make_shared<qint64>(12);  // "AAAA;1\r\n" and 4 bytes more
    start({fieldOf("A"), fieldOf("A")}, {.separatorEnabled = true, .separatorText = ";", .writeUtf8 = true},
          utf8, fullDiskAt(dataPath(), budget));
    setValues({"AAAA", "1"});
    ASSERT_TRUE(m_output->writeSaved(m_fields));
    const QString label8 = m_views.Label8;
    setValues({"BBBB", "2"});
    // The second record, "BBBB;2" plus CR LF, needs 8 bytes but only 4 remain, so writeSaved
    // returns false.
    EXPECT_FALSE(m_output->writeSaved(m_fields));

    EXPECT_EQ(fileBytes(dataPath()), QByteArray("AAAA;1\r\n"));
    // The side file also stops at the first record, so a failed data write adds nothing there.
    EXPECT_EQ(fileBytes(m_dir.filePath("geciciUTF8.txt")), QByteArray("AAAA;1\r\n"));
    EXPECT_EQ(m_counters.SheetCount, 1);
    EXPECT_EQ(m_views.Label2[0], "1");
    EXPECT_EQ(m_views.Label8, label8);
    ASSERT_EQ(m_transcript.transcript().size(), boxesBefore + 1);
    const TranscriptEntry& box = m_transcript.transcript().back();
    EXPECT_EQ(box.kind, "ok");
    // The single "ok" box names the path, then a CR, then the system's error text.
    EXPECT_EQ(box.text, "Dosya yazma hatası: " + dataPath() + "\rNo space left on device");
  }
}

TEST_F(RecordOutputTest, AnErrorLineThatCannotBeWrittenIsNotCounted) {
  // 3 bytes cannot hold "LONG" plus CR LF, which is 6.
  auto budget = std::make_shared<qint64>(3);
  start({fieldOf("A")}, {.usbSelected = true, .stopOnError = true}, false,
        fullDiskAt(dataPath() + ".hat", budget));
  m_counters.ErrorCount = 2;
  setValues({"LONG"});
  EXPECT_FALSE(m_output->writeRejected(m_fields, " 1"));
  EXPECT_EQ(m_counters.ErrorCount, 2);
  EXPECT_EQ(fileBytes(dataPath() + ".hat"), QByteArray());
  EXPECT_EQ(m_reader.log(), QStringList{"OMR_EjectSheet(2)"});  // still out of the way, in tray 2
  // Only the write-error box appears; the window box that stopOnError and " 1" would bring is not
  // shown.
  ASSERT_EQ(m_transcript.transcript().size(), 1);
  EXPECT_EQ(m_transcript.transcript().front().text,
            "Dosya yazma hatası: " + dataPath() + ".hat\rNo space left on device");
}

TEST_F(RecordOutputTest, WritingAfterTheRunClosedItsFilesFailsLoudly) {
  start({fieldOf("A")});
  setValues({"A"});
  ASSERT_TRUE(m_output->writeSaved(m_fields));
  m_runFiles.closeAll();
  // With its file closed, write returns Unwritten, and lastFate reports the same.
  EXPECT_EQ(m_output->write(m_fields, true, {}), SheetFate::Unwritten);
  EXPECT_EQ(m_output->lastFate(), SheetFate::Unwritten);
  EXPECT_EQ(m_counters.SheetCount, 1);
  // The first record stays and nothing follows it; the one box names the data path.
  EXPECT_EQ(fileBytes(dataPath()), QByteArray("A\r\n"));
  ASSERT_EQ(m_transcript.transcript().size(), 1);
  EXPECT_TRUE(m_transcript.transcript().front().text.contains(dataPath()));
}

}  // namespace
