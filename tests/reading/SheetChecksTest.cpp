/*
 * Tests SheetChecks, which runs each field's rule code over a decoded sheet and asks the operator
 * about double marks, blanks, ranges, duplicates, running numbers and stop values. It returns a
 * verdict: an outcome, whether the sheet is accepted, and the list of failing windows. The static
 * conversions are tested on their own. RunCheckTest and the SheetChecksRun tests drive whole runs
 * through CheckRunRig with a scripted operator and compare the data and error files, the boxes and
 * the run counters. The remaining tests call check directly on a built layout and value table.
 * Boxes are compared as joined strings, so their order and exact text matter.
 */
#include "reading/SheetChecks.h"

#include "RunRig.h"
#include "app/ScriptedOperator.h"
#include "app/TranscribingOperator.h"
#include "reading/RunFieldTable.h"

#include <gtest/gtest.h>

namespace {

// A mark of darkness 14 (the forms' threshold is 8).
QByteArray at(int line, int column) {
  // One deck mark line: at(2, 1) gives "2 1 14" and a line feed.
  return QByteArray::number(line) + ' ' + QByteArray::number(column) + " 14\n";
}

// Raised when the hopper runs empty; every run ending on EmptyHopper closes with it.
const QString kTrayEmpty = QString::fromUtf8("Tepsi Boş \rDevam edilecek mi?");
// Title of the yes/no, ok and yes/no/cancel boxes, and of the inputs asked at the run's start;
// correction inputs carry "Okuma" instead.
const QString kTitle = QString::fromUtf8("Okuma Programı");

QString box(const char* kind, const QString& title, const char* text, const char* defaultText,
            const char* answer) {
  return QStringList{kind, title, QString::fromUtf8(text), QString::fromUtf8(defaultText),
                     QString::fromUtf8(answer)}
      .join('|');
}
QString ask(const char* text, const char* answer) {
  // A yes/no box with the program title and no default.
  return box("yesno", kTitle, text, "", answer);
}
QString input(const char* prompt, const char* defaultText, const char* answer) {
  // A correction box titled "Okuma", with the value as read as its default.
  return box("input", "Okuma", prompt, defaultText, answer);
}

struct ConversionCase {
  // Picks one of the static conversions in Converts.
  const char* rule;
  QString value;
  QString expected;
};
void PrintTo(const ConversionCase& c, std::ostream* os) {
  *os << c.rule << " " << c.value.toStdString();
}

class ConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, Converts) {
  const ConversionCase& c = GetParam();
  const QString rule = c.rule;
  QString got;
  // An unknown rule leaves got empty, which fails against any non-empty expectation.
  if (rule == "N") got = SheetChecks::base2Number(c.value);
  if (rule == "BCD8421") got = SheetChecks::bcdGroups(c.value, true);
  if (rule == "BCD1248") got = SheetChecks::bcdGroups(c.value, false);
  if (rule == "Rows3") got = SheetChecks::bcdRows(c.value, 3);
  if (rule == "Fit4") got = SheetChecks::fitted(c.value, 4);
  EXPECT_EQ(got, c.expected);
}

// "N" weighs characters 1, 2, 4, … from the left and keeps three digits, so "1101" is 1 + 2 + 8 =
// 11, giving "011". BCD8421 weighs each group of four as 8, 4, 2, 1, so "0001" and "1001" give
// "19"; BCD1248 weighs 1, 2, 4, 8 and gives "89". The short last group "11" weighs 8 + 4 = 12,
// giving "112". Rows3 on "100 010 001 000" gives 1, 2, 4; rows of all ones give 1 + 2 + 4 + 8 = 15
// per digit. Fit4 pads with blanks or cuts to four.
INSTANTIATE_TEST_SUITE_P(
    Rules, ConversionTest,
    testing::Values(
        // The first character weighs 1: 1 + 2 + 8.
        ConversionCase{"N", "1101", "011"}, ConversionCase{"N", "", "000"},
        ConversionCase{"N", "0000000001", "512"},
        // 1023 keeps its last three digits; so does a value far too long
        // for any integer.
        ConversionCase{"N", "1111111111", "023"}, ConversionCase{"N", QString(200, u'1'), "375"},
        // Blanks and double marks weigh nothing.
        ConversionCase{"N", "1 *1", "009"}, ConversionCase{"BCD8421", "00011001", "19"},
        ConversionCase{"BCD1248", "00011001", "89"},
        ConversionCase{"BCD8421",
                       "1111"
                       "0000"
                       "1010",
                       "15010"},
        // A last group of fewer than four characters weighs from the left.
        ConversionCase{"BCD8421", "000111", "112"},
        // Rows of three: digit k sums row r's k-th character times 2^r.
        ConversionCase{"Rows3",
                       "100"
                       "010"
                       "001"
                       "000",
                       "124"},
        ConversionCase{"Rows3",
                       "111"
                       "111"
                       "111"
                       "111",
                       "151515"},
        ConversionCase{"Rows3", "1", "100"},  // a short value: missing rows weigh nothing
        ConversionCase{"Fit4", "ab", "ab  "}, ConversionCase{"Fit4", "abcd", "abcd"},
        ConversionCase{"Fit4", "abcdef", "abcd"}));

// One whole run over CheckRunRig's form with the given field lines and deck text.
struct RunCase {
  const char* name;
  QStringList fields;
  QByteArray deck;
  bool secondTray;
  QStringList answers;  // the empty tray's "Hayır" is added for runs that reach it
  QByteArray data;
  QByteArray errors;  // "<none>" when the run has no error file
  QStringList boxes;  // the empty tray's box left out
  // Compared with RunSavedCount, RunRejectedCount and RunDroppedCount.
  int saved, rejected, dropped;
  // Runs ending otherwise get no extra answer and have no tray box to strip.
  RunEnd end = RunEnd::EmptyHopper;
};
void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name;
}

class RunCheckTest : public testing::TestWithParam<RunCase> {};

TEST_P(RunCheckTest, SheetsThroughTheRun) {
  const RunCase& c = GetParam();
  CheckRunRig rig(c.fields);
  if (c.secondTray) rig.panel.selectOption2(PanelIndex::Option2SecondTrayYes);
  // "-" becomes the separator between values, as "1-2-3E" in the Separators case shows.
  rig.panel.setText(SettingsPanel::TextBox::Text10, "-");
  QStringList answers = c.answers;
  // "Hayır" to the tray-empty box ends the run; leftover answers fail RunRig::read.
  if (c.end == RunEnd::EmptyHopper) answers << QString::fromUtf8("Hayır");
  EXPECT_EQ(rig.read(c.deck, answers).end, c.end);
  EXPECT_EQ(rig.data(), c.data);
  EXPECT_EQ(rig.errors(), c.errors);
  QStringList boxes = rig.boxes();
  if (c.end == RunEnd::EmptyHopper) {
    ASSERT_FALSE(boxes.isEmpty());
    // The last box must be the tray-empty one; removing it means c.boxes need not list it.
    EXPECT_TRUE(boxes.takeLast().contains(kTrayEmpty));
  }
  EXPECT_EQ(boxes, c.boxes);
  EXPECT_EQ(rig.counters.RunSavedCount, c.saved);
  EXPECT_EQ(rig.counters.RunRejectedCount, c.rejected);
  EXPECT_EQ(rig.counters.RunDroppedCount, c.dropped);
}

const QString kY1 = "02=02=01=05=00=Y=ABCDE=%1=S1=Soru 1=";
const QString kY2 = "03=03=01=05=00=Y=ABCDE=%1=S2=Soru 2=";
// Three digits: lines 3 to 12 hold 0 to 9, columns 1 to 3.
const QString kDigits3 = "03=12=01=03=00=D=0123456789=%1=0=0=Numara";
// Two digits between 10 and 50.
const QString kAge = "03=12=01=02=00=D=0123456789=B=10=50=Yaş";
// A digit d in column c of the digit fields.
QByteArray digit(int d, int column) {
  return at(3 + d, column);
}

// RangeCorrected reads "07", below 10, and asks; the typed "4" is fitted to "4 " and asked about
// again, and "42" passes. RangeRefused drops 60, over 50, and saves the next sheet's 42.
// RunningNumberIfEmpty starts at the typed 7, keeps the marked sheet's "444" and gives 008 to the
// next empty one. StopValue saves the sheet whose field reads C and ends the run, leaving the
// third sheet unsaved.
INSTANTIATE_TEST_SUITE_P(
    Rules, RunCheckTest,
    testing::Values(
        RunCase{"DoubleMarkCorrected",
                {kY1.arg("Y")},
                "sheet\n" + at(2, 1) + at(2, 2),
                false,
                {"Evet", "C"},
                "C\r\n",
                "<none>",
                {ask("Hatalı kodlanan alan var (Soru 1 Ön Yüz)! Kaydedilsin mi?", "Evet"),
                 input("Lütfen yazınızSoru 1 Ön Yüz", "*", "C")},
                1,
                0,
                0},
        // A cancelled correction keeps the value as read.
        RunCase{"DoubleMarkCorrectionCancelled",
                {kY1.arg("Y")},
                "sheet\n" + at(2, 1) + at(2, 2),
                false,
                {"Evet", "<cancel>"},
                "*\r\n",
                "<none>",
                {ask("Hatalı kodlanan alan var (Soru 1 Ön Yüz)! Kaydedilsin mi?", "Evet"),
                 input("Lütfen yazınızSoru 1 Ön Yüz", "*", "<none>")},
                1,
                0,
                0},
        // "Ç" asks about a clean value too, naming every field's value;
        // "Hayır" twice comes back to the same question.
        RunCase{"CedillaAlwaysAsks",
                {kY1.arg("Ç"), kY2.arg("Y")},
                "sheet\n" + at(2, 2) + at(3, 1),
                false,
                {"Hayır", "Hayır", "Evet", "D"},
                "DA\r\n",
                "<none>",
                {ask("Hatalı kodlanan alan var (Soru 1 Ön Yüz B A)! Kaydedilsin mi?", "Hayır"),
                 ask("Kaydedilmeyecek onaylıyor musunuz?", "Hayır"),
                 ask("Hatalı kodlanan alan var (Soru 1 Ön Yüz B A)! Kaydedilsin mi?", "Evet"),
                 input("Lütfen yazınızSoru 1 Ön Yüz B A", "B", "D")},
                1,
                0,
                0},
        RunCase{"BlankDropped",
                {kY1.arg("W")},
                "sheet\n",
                false,
                {"Hayır", "Evet"},
                "",
                "<none>",
                {ask("Hatalı kodlanan alan var (Soru 1 Ön Yüz)! Kaydedilsin mi?", "Hayır"),
                 ask("Kaydedilmeyecek onaylıyor musunuz?", "Evet")},
                0,
                0,
                1},
        RunCase{"BlankDroppedSecondTray",
                {kY1.arg("G")},
                "sheet\n",
                true,
                {"Hayır", "Evet"},
                "",
                "",
                {ask("Hatalı kodlanan alan var (Soru 1 Ön Yüz)! Kaydedilsin mi?", "Hayır"),
                 ask("Hatalı kağıt arasına atılacak onaylıyor musunuz?", "Evet")},
                0,
                0,
                1},
        // The typed answer is fitted and tested again until it lies in range.
        RunCase{
            "RangeCorrected",
            {kAge},
            "sheet\n" + digit(0, 1) + digit(7, 2),
            false,
            {"Evet", "4", "Evet", "42"},
            "42\r\n",
            "<none>",
            {ask("Hatalı kodlanan alanlar var! Kaydedilsin mi?", "Evet"), input("Lütfen yazınız", "07", "4"),
             ask("Hatalı kodlanan alanlar var! Kaydedilsin mi?", "Evet"),
             input("Lütfen yazınız", "4 ", "42")},
            1,
            0,
            0},
        RunCase{"RangeRefused",
                {kAge},
                "sheet\n" + digit(6, 1) + digit(0, 2) + "sheet\n" + digit(4, 1) + digit(2, 2),
                false,
                {"Hayır"},
                "42\r\n",
                "<none>",
                {ask("Hatalı kodlanan alanlar var! Kaydedilsin mi?", "Hayır")},
                1,
                0,
                1},
        RunCase{"RangeCorrectionCancelled",
                {kAge},
                "sheet\n" + digit(6, 1) + digit(0, 2),
                false,
                {"Evet", "<cancel>"},
                "",
                "<none>",
                {ask("Hatalı kodlanan alanlar var! Kaydedilsin mi?", "Evet"),
                 input("Lütfen yazınız", "60", "<none>")},
                0,
                0,
                1},
        RunCase{"Separators",
                {kDigits3.arg("E"), kY2.arg("Y1E")},
                "sheet\n" + digit(1, 1) + digit(2, 2) + digit(3, 3) + at(3, 5),
                false,
                {},
                "1-2-3E\r\n",
                "<none>",
                {},
                1,
                0,
                0},
        RunCase{"DuplicateDropped",
                {kY1.arg("G")},
                "sheet\n" + at(2, 2) + "sheet\n" + at(2, 2),
                false,
                {"Hayır"},
                "B\r\n",
                "<none>",
                {ask("Bu bilgi daha önce kaydedildi, tekrar kaydedilsin mi?", "Hayır")},
                1,
                0,
                1},
        // "Evet" to a duplicate saves the sheet although an earlier window failed.
        RunCase{"DuplicateYesOverridesWindow",
                {kY1.arg("U1A"), kY2.arg("G")},
                "sheet\n" + at(2, 2) + at(3, 1) + "sheet\n" + at(2, 2) + at(3, 1),
                false,
                {"Tamam", "Evet"},
                "BA\r\n",
                "<none>",
                {box("ok", kTitle, " 1 nolu pencere(ler)de hata var!", "", "Tamam"),
                 ask("Bu bilgi daha önce kaydedildi, tekrar kaydedilsin mi?", "Evet")},
                1,
                1,
                0},
        RunCase{"ConfirmedEntry",
                {kDigits3.arg("P")},
                "sheet\n" + digit(1, 1) + digit(3, 3),
                false,
                {"Evet", "12", "İptal", "123", "Evet"},
                "123\r\n",
                "<none>",
                {ask("Hatalı kodlanan alan var (Numara Ön Yüz)! Kaydedilsin mi?", "Evet"),
                 input("Lütfen yazınızNumara Ön Yüz", "1 3", "12"),
                 box("yesnocancel", kTitle,
                     "12  onaylıyormusunuz?\rEvet : Onaylıyorum okumaya devam et\rHayır : Onaylamıyorum "
                     "hatalı kagit\r"
                     "İptal : Tekrar düzelteceğim",
                     "", "İptal"),
                 input("Lütfen yazınızNumara Ön Yüz", "12 ", "123"),
                 box("yesnocancel", kTitle,
                     "123 onaylıyormusunuz?\rEvet : Onaylıyorum okumaya devam et\rHayır : Onaylamıyorum "
                     "hatalı kagit\r"
                     "İptal : Tekrar düzelteceğim",
                     "", "Evet")},
                1,
                0,
                0},
        RunCase{"ConfirmedEntryRefused",
                {kDigits3.arg("P")},
                "sheet\n" + digit(1, 1) + digit(3, 3),
                false,
                {"Evet", "103", "Hayır"},
                "",
                "<none>",
                {ask("Hatalı kodlanan alan var (Numara Ön Yüz)! Kaydedilsin mi?", "Evet"),
                 input("Lütfen yazınızNumara Ön Yüz", "1 3", "103"),
                 box("yesnocancel", kTitle,
                     "103 onaylıyormusunuz?\rEvet : Onaylıyorum okumaya devam et\rHayır : Onaylamıyorum "
                     "hatalı kagit\r"
                     "İptal : Tekrar düzelteceğim",
                     "", "Hayır")},
                0,
                0,
                1},
        // An empty field takes the running number; a marked one leaves it.
        RunCase{"RunningNumberIfEmpty",
                {kDigits3.arg("T")},
                "sheet\nsheet\n" + digit(4, 1) + digit(4, 2) + digit(4, 3) + "sheet\n",
                false,
                {"7"},
                "007\r\n444\r\n008\r\n",
                "<none>",
                {box("input", kTitle, "Numara alanını giriniz (Boş ise artan numaralar)", "", "7")},
                3,
                0,
                0},
        // A start number typed with blanks is still a number.
        RunCase{"RunningNumberTypedWithBlanks",
                {kDigits3.arg("T")},
                "sheet\nsheet\n",
                false,
                {" 7 "},
                "007\r\n008\r\n",
                "<none>",
                {box("input", kTitle, "Numara alanını giriniz (Boş ise artan numaralar)", "", " 7 ")},
                2,
                0,
                0},
        // The matching sheet is saved, then the run stops.
        RunCase{"StopValue",
                {kY1.arg("Ş")},
                "sheet\n" + at(2, 1) + "sheet\n" + at(2, 3) + "sheet\n" + at(2, 2),
                false,
                {" c "},
                "A\r\nC\r\n",
                "<none>",
                {box("input", kTitle, "Soru 1 alanını giriniz (Boş ise artan numaralar)", "", " c ")},
                2,
                0,
                0,
                RunEnd::StopValue},
        // No stop value (left empty or cancelled): blank fields read on.
        RunCase{"EmptyStopValue",
                {kY1.arg("Ş")},
                "sheet\nsheet\n",
                false,
                {""},
                " \r\n \r\n",
                "<none>",
                {box("input", kTitle, "Soru 1 alanını giriniz (Boş ise artan numaralar)", "", "")},
                2,
                0,
                0},
        RunCase{"CancelledStopValue",
                {kY1.arg("Ş")},
                "sheet\nsheet\n",
                false,
                {"<cancel>"},
                " \r\n \r\n",
                "<none>",
                {box("input", kTitle, "Soru 1 alanını giriniz (Boş ise artan numaralar)", "", "<none>")},
                2,
                0,
                0},
        // A double mark in a "Q" field fails its window, but the field
        // stays out of the error line.
        RunCase{"KindQChecksButIsNotWritten",
                {kY1.arg("Q"), kY2.arg("Y")},
                "sheet\n" + at(2, 1) + at(2, 2) + at(3, 1),
                true,
                {"Tamam"},
                "",
                "A\r\n",
                {box("ok", kTitle, " 1 nolu pencere(ler)de hata var!", "", "Tamam")},
                0,
                1,
                0},
        // With one tray only the listed "U" field fails; "Z" cannot.
        RunCase{"WindowsOneTray",
                {kY1.arg("U1A"), kY2.arg("Z")},
                "sheet\n" + at(2, 2) + at(3, 1) + at(3, 2),
                false,
                {"Tamam"},
                "",
                "<none>",
                {box("ok", kTitle, " 1 nolu pencere(ler)de hata var!", "", "Tamam")},
                0,
                1,
                0},
        RunCase{"WindowsSecondTray",
                {kY1.arg("U1A"), kY2.arg("Z"), "04=04=01=05=00=Y=ABCDE=U=U=Soru 3="},
                "sheet\n" + at(2, 2) + at(3, 1) + at(3, 2),
                true,
                {"Tamam"},
                "",
                "B* \r\n",
                {box("ok", kTitle, " 1 1 2 3 nolu pencere(ler)de hata var!", "", "Tamam")},
                0,
                1,
                0},
        // "V" and "S" count only in a group a "K" field switched on; a group
        // above 10 only by the letter of its own code.
        RunCase{"Groups",
                {kY1.arg("K1"), kY2.arg("V1"), "04=04=01=05=00=Y=ABCDE=V2=V=V2=",
                 "05=05=01=05=00=Y=ABCDE=KC=K=KC=", "06=06=01=05=00=Y=ABCDE=SC=S=SC="},
                "sheet\n" + at(2, 1) + at(5, 2) + at(6, 1) + at(6, 2) + "sheet\n" + at(5, 3) + at(6, 1) +
                    at(6, 2) + "sheet\n" + at(5, 3) + at(6, 1),
                true,
                {"Tamam", "Tamam"},
                "   CA\r\n",
                "A  B*\r\n   C*\r\n",
                {box("ok", kTitle, " 2 nolu pencere(ler)de hata var!", "", "Tamam"),
                 box("ok", kTitle, " 5 nolu pencere(ler)de hata var!", "", "Tamam")},
                1,
                2,
                0}));

TEST(SheetChecksRun, RefusedRangeDoesNotCountTowardsTheSheetLimit) {
  CheckRunRig rig({kAge});
  // The first sheet (60) is refused and dropped without counting; the second (42) is saved and
  // reaches the limit, so the third is never written.
  rig.settings.StopAfterSheets = 1;
  const QByteArray deck = "sheet\n" + digit(6, 1) + digit(0, 2) + "sheet\n" + digit(4, 1) + digit(2, 2) +
                          "sheet\n" + digit(3, 1) + digit(3, 2);
  EXPECT_EQ(rig.read(deck, {"Hayır"}).end, RunEnd::SheetLimit);
  EXPECT_EQ(rig.data(), "42\r\n");
  EXPECT_EQ(rig.counters.RunSheetCount, 1);
}

TEST(SheetChecksRun, ASheetLimitOfOneEndsAfterARejectedOrDroppedFirstSheet) {
  const struct {
    const char* name;
    QString field;
    QByteArray sheet;
    QStringList answers;
    int rejected, dropped;
  } cases[] = {
      {"rejected", kY1.arg("U1A"), "sheet\n" + at(2, 1), {"Tamam"}, 1, 0},
      {"dropped", kY1.arg("W"), "sheet\n", {"Hayır", "Evet"}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CheckRunRig rig({c.field});
    rig.settings.StopAfterSheets = 1;
    // Three identical sheets; with a limit of one, the run feeds once, whether that sheet was
    // rejected or dropped.
    EXPECT_EQ(rig.read(c.sheet + c.sheet + c.sheet, c.answers).end, RunEnd::SheetLimit);
    EXPECT_EQ(rig.log().count("OMR_FeedSheet()"), 1);
    // The run ends by ejecting into tray 1 and then calling OMR_MoveHopper(0).
    EXPECT_EQ(rig.log().mid(rig.log().size() - 2), QStringList({"OMR_EjectSheet(1)", "OMR_MoveHopper(0)"}));
    EXPECT_EQ(rig.data(), "");
    EXPECT_EQ(rig.counters.RunRejectedCount, c.rejected);
    EXPECT_EQ(rig.counters.RunDroppedCount, c.dropped);
  }
}

TEST(SheetChecksRun, DuplicateListOutlivesTheRun) {
  CheckRunRig rig({kY1.arg("G")});
  // The only answer is for the tray box; the sheet reads "D", is saved, and joins the list.
  rig.read("sheet\n" + at(2, 4), {"Hayır"});
  EXPECT_EQ(rig.views.List1, QStringList{"D"});
  // A new data file, the same program: the value is still known.
  QFile::remove(rig.dataPath());
  // "Hayır" to the duplicate question drops the sheet, and the second "Hayır" answers the tray
  // box.
  rig.read("sheet\n" + at(2, 4), {"Hayır", "Hayır"});
  EXPECT_EQ(rig.boxes().first(), ask("Bu bilgi daha önce kaydedildi, tekrar kaydedilsin mi?", "Hayır"));
  EXPECT_EQ(rig.data(), "");
}

TEST(SheetChecksRun, CorrectedFieldIsMarkedGreenThenPurple) {
  // For both turn codes a corrected field is painted point by point over its area, first green and
  // then purple.
  for (const QString turn : {"N", "T"}) {
    SCOPED_TRACE(turn.toStdString());
    CheckRunRig rig({"02=03=04=05=00=K=AB=W=S1=Soru 1="}, turn);
    // "Evet" and "A" correct the blank field; "Hayır" answers the tray box.
    rig.read("sheet\n", {"Evet", "A", "Hayır"});
    const RgbColour green{0, 128, 64};
    const RgbColour purple{128, 0, 128};
    QList<PointLog::Point> expected;
    for (RgbColour colour : {green, purple}) {
      for (int line = 2; line <= 3; ++line) {
        for (int column = 4; column <= 5; ++column) {
          if (turn == "T")
            expected.append({1500 - 30 * column - 150, 1200 - 30 * line - 150, colour});
          else
            expected.append({30 * column, 30 * line, colour});
        }
      }
    }
    EXPECT_EQ(rig.picture.points, expected);
  }
}

TEST(SheetChecksRun, BackSideFieldsAreLabelledSo) {
  // A leading "/" puts the field on the back side, so its label ends in "Arka Yüz" and not "Ön
  // Yüz".
  CheckRunRig rig({kY1.arg("Y"), "/02=02=01=05=00=Y=ABCDE=W=A1=Arka 1="});
  // Both duplex options are selected, and the deck's equipment line and "back" block supply back
  // marks.
  rig.panel.selectOption2(PanelIndex::Option2DuplexMachineYes);
  rig.panel.selectOption2(PanelIndex::Option2DuplexSheetYes);
  rig.read("equipment 00010000\nsheet\n" + at(2, 1) + "back\n", {"Evet", "<cancel>", "Hayır"});
  // The first box is about the blank back field; the front field, marked once, raises none.
  EXPECT_EQ(rig.boxes().first(), ask("Hatalı kodlanan alan var (Arka 1 Arka Yüz)! Kaydedilsin mi?", "Evet"));
}

// A layout of `count` one-character fields of kind `kind`.
LayoutTable plainLayout(int count, const QString& kind) {
  // Each field gets only its kind, a width of 1 and a label F1, F2, …; FieldCount is set to match
  // the list.
  LayoutTable layout;
  for (int i = 1; i <= count; ++i) {
    FieldDefinition field;
    field.FieldKind = kind;
    field.FieldCharCount = 1;
    field.FieldLabel = QStringLiteral("F%1").arg(i);
    layout.fields.append(field);
  }
  layout.FieldCount = static_cast<std::int16_t>(count);
  return layout;
}

TEST(SheetChecks, BlankAnswerGroupsSkipTheDoubleMarkQuestion) {
  // 344 one-wide Y fields, with double marks in 16, 24, 25 and 336 and the group flag in field
  // 344.
  const LayoutTable layout = plainLayout(344, "Y");
  for (const char* flag : {"E", "H"}) {
    SCOPED_TRACE(flag);
    RunFieldTable values;
    values.entries.resize(344);
    for (int i : {16, 24, 25, 336}) values.field(i).FieldValue = "*";
    // With "E", every eighth field from 24 on is spared the double-mark question; with "H", none
    // is.
    values.field(344).FieldValue = flag;
    // Four rounds of "Evet" and the correction "x", enough for all four questions when none is
    // spared.
    ScriptedOperator script({"Evet", "x", "Evet", "x", "Evet", "x", "Evet", "x"});
    TranscribingOperator op(script);
    QStringList list;
    SheetChecks checks(layout, FieldRect::fromLayout(layout), op, list, {}, nullptr);
    std::atomic<bool> stop{false};
    checks.check(values, stop);
    QStringList asked;
    for (const TranscriptEntry& entry : op.transcript())
      if (entry.kind == "yesno") asked << entry.text;
    // 16 lies below 24; 24 and 336 are every eighth field of the groups.
    const QStringList exempt = {"F16", "F25"};
    // With "H" all four are asked, in field order.
    const QStringList all = {"F16", "F24", "F25", "F336"};
    QStringList expected;
    for (const QString& name : QString(flag) == "E" ? exempt : all)
      expected << QString::fromUtf8("Hatalı kodlanan alan var (%1 Ön Yüz)! Kaydedilsin mi?").arg(name);
    EXPECT_EQ(asked, expected);
  }
}

// Only the double-mark question is spared: a blank in an exempt field is
// still asked about.
TEST(SheetChecks, BlankAnswerGroupsStillAskAboutBlanks) {
  // W fields: F24 is blank and F32 double marked, with "E" in field 344.
  const LayoutTable layout = plainLayout(344, "W");
  RunFieldTable values;
  values.entries.resize(344);
  values.field(24).FieldValue = " ";
  values.field(32).FieldValue = "*";
  values.field(344).FieldValue = "E";
  ScriptedOperator script({"Evet", "x"});
  TranscribingOperator op(script);
  QStringList list;
  SheetChecks checks(layout, FieldRect::fromLayout(layout), op, list, {}, nullptr);
  std::atomic<bool> stop{false};
  // F32 lies on the eighth-field step from 24, so its double mark passes unasked and stays "*";
  // F24's blank is asked about and corrected to "x".
  EXPECT_EQ(checks.check(values, stop).outcome, SheetVerdict::Outcome::Output);
  QStringList asked;
  for (const TranscriptEntry& entry : op.transcript()) asked << entry.text;
  EXPECT_EQ(asked, QStringList({QString::fromUtf8("Hatalı kodlanan alan var (F24 Ön Yüz)! Kaydedilsin mi?"),
                                QString::fromUtf8("Lütfen yazınızF24 Ön Yüz")}));
  EXPECT_EQ(values.field(24).FieldValue, "x");
  EXPECT_EQ(values.field(32).FieldValue, "*");
}

// One sheet checked directly: a field per kind, two characters wide, with
// a lower bound of 5 that only kind "B" reads; the separator is "-".
struct SheetCase {
  const char* name;
  // One kind per field; every field is two wide.
  QStringList kinds;
  // Values before the check, one per field.
  QStringList values;
  bool secondTray;
  QStringList answers;
  QStringList boxes;  // "kind|text|default" for every box, in order
  // Each field's value after check, showing what corrections, conversions and separators left.
  QStringList valuesAfter;
  SheetVerdict::Outcome outcome;
  bool accepted;
  // Failing windows, each number after a blank, for example " 3".
  QString ErrorWindowList;
};
void PrintTo(const SheetCase& c, std::ostream* os) {
  *os << c.name;
}

QString doubleMarkBox(const char* fieldLabel) {
  // Boxes here are "kind|text|default", without title or answer; a yes/no box's default is empty.
  return QString::fromUtf8("yesno|Hatalı kodlanan alan var (%1)! Kaydedilsin mi?|")
      .arg(QString::fromUtf8(fieldLabel));
}
// The field label follows the prompt with no space between them.
QString correctionBox(const char* fieldLabel, const char* value) {
  return QString::fromUtf8("input|Lütfen yazınız%1|%2")
      .arg(QString::fromUtf8(fieldLabel), QString::fromUtf8(value));
}
// Asked after a field's question is answered "Hayır" when no second tray is set.
const QString kDropBox = QString::fromUtf8("yesno|Kaydedilmeyecek onaylıyor musunuz?|");
// Asked when a G field's value is already in the list.
const QString kDuplicateBox =
    QString::fromUtf8("yesno|Bu bilgi daha önce kaydedildi, tekrar kaydedilsin mi?|");
// The range question, which names no field.
const QString kRangeBox = QString::fromUtf8("yesno|Hatalı kodlanan alanlar var! Kaydedilsin mi?|");

class SheetCheckTest : public testing::TestWithParam<SheetCase> {};

// The rules of one field run in a fixed order, and each field is finished
// before the next one starts: these cases fail when either order slips.
TEST_P(SheetCheckTest, FieldsInOrder) {
  const SheetCase& c = GetParam();
  LayoutTable layout;
  for (qsizetype i = 0; i < c.kinds.size(); ++i) {
    FieldDefinition field;
    field.FieldKind = c.kinds[i];
    field.FieldCharCount = 2;
    // Every field gets this bound, so only its kind decides whether it is tested.
    field.FieldMin = "5";
    field.FieldLabel = QStringLiteral("F%1").arg(i + 1);
    layout.fields.append(field);
  }
  layout.FieldCount = static_cast<std::int16_t>(c.kinds.size());
  RunFieldTable values;
  for (const QString& value : c.values) {
    RunFieldTable::Entry entry;
    entry.FieldValue = value;
    values.entries.append(entry);
  }
  ScriptedOperator script(c.answers);
  TranscribingOperator op(script);
  QStringList list;
  SheetCheckSettings settings;
  settings.secondTray = c.secondTray;
  // The separator shows up in the values of the cases with "E" in their code.
  settings.separatorText = "-";
  SheetChecks checks(layout, FieldRect::fromLayout(layout), op, list, settings, nullptr);
  std::atomic<bool> stop{false};
  // The list starts empty, so any duplicate comes from an earlier field of the same sheet.
  const SheetVerdict verdict = checks.check(values, stop);

  QStringList boxes;
  for (const TranscriptEntry& entry : op.transcript())
    boxes << entry.kind + u'|' + entry.text + u'|' + entry.defaultText;
  EXPECT_EQ(boxes, c.boxes);
  QStringList valuesAfter;
  for (const RunFieldTable::Entry& entry : values.entries) valuesAfter << entry.FieldValue;
  EXPECT_EQ(valuesAfter, c.valuesAfter);
  EXPECT_EQ(verdict.outcome, c.outcome);
  EXPECT_EQ(verdict.SheetAccepted, c.accepted);
  EXPECT_EQ(verdict.ErrorWindowList, c.ErrorWindowList);
}

// In CorrectedIntoADuplicate, F2's "*" is corrected to "BB", which F1 had already listed, so the
// duplicate question follows. In DoubleMarkThenBlankThenWindow, the typed " " is itself a blank
// and is asked about again with default "  ", and "C" is fitted to "C ". In
// GroupOnForLaterFieldsOnly, F1's "*" passes because K1 comes after it, while F3's fails window 3.
// In AlwaysAskedNames, F1 already shows "011" and F3 its raw "11".
INSTANTIATE_TEST_SUITE_P(
    Rules, SheetCheckTest,
    testing::Values(
        // "A": the double mark first, then the blank the correction left,
        // then the window, which the corrected value passes.
        SheetCase{"DoubleMarkThenBlankThenWindow",
                  {"A"},
                  {"*"},
                  true,
                  {"Evet", " ", "Evet", "C"},
                  {doubleMarkBox("F1 Ön Yüz"), correctionBox("F1 Ön Yüz", "*"), doubleMarkBox("F1 Ön Yüz"),
                   correctionBox("F1 Ön Yüz", "  ")},
                  {"C "},
                  SheetVerdict::Outcome::Output,
                  true,
                  ""},
        SheetCase{"UncorrectedDoubleMarkFailsItsWindow",
                  {"A"},
                  {"*"},
                  true,
                  {"Evet", "<cancel>"},
                  {doubleMarkBox("F1 Ön Yüz"), correctionBox("F1 Ön Yüz", "*")},
                  {"*"},
                  SheetVerdict::Outcome::Output,
                  false,
                  " 1"},
        // The duplicate test sees the corrected value.
        SheetCase{"CorrectedIntoADuplicate",
                  {"G", "G"},
                  {"BB", "*"},
                  false,
                  {"Evet", "BB", "Evet"},
                  {doubleMarkBox("F2 Ön Yüz"), correctionBox("F2 Ön Yüz", "*"), kDuplicateBox},
                  {"BB", "BB"},
                  SheetVerdict::Outcome::Output,
                  true,
                  ""},
        // The operator corrects the value as read; the separators go into
        // the corrected one.
        SheetCase{"SeparatedAfterTheCorrection",
                  {"Y1E"},
                  {"A*"},
                  false,
                  {"Evet", "BC"},
                  {doubleMarkBox("F1 Ön Yüz"), correctionBox("F1 Ön Yüz", "A*")},
                  {"B-C"},
                  SheetVerdict::Outcome::Output,
                  true,
                  ""},
        // "1-2" reads as 1, below the bound.
        SheetCase{"SeparatedBeforeTheRange",
                  {"B1E"},
                  {"12"},
                  false,
                  {"Evet", "7"},
                  {kRangeBox, correctionBox("", "1-2")},
                  {"7 "},
                  SheetVerdict::Outcome::Output,
                  true,
                  ""},
        // The label names earlier fields as converted, later ones as read.
        SheetCase{"AlwaysAskedNamesTheSheetSoFar",
                  {QString::fromUtf8("N"), QString::fromUtf8("Ç"), "N"},
                  {"1101", "A", "11"},
                  false,
                  {"Evet", "<cancel>"},
                  {doubleMarkBox("F2 Ön Yüz 011 A 11"), correctionBox("F2 Ön Yüz 011 A 11", "A")},
                  {"011", "A", "003"},
                  SheetVerdict::Outcome::Output,
                  true,
                  ""},
        // A "K" field switches its group on for the fields after it only.
        SheetCase{"GroupOnForLaterFieldsOnly",
                  {"V1", "K1", "V1"},
                  {"*", "A", "*"},
                  true,
                  {},
                  {},
                  {"*", "A", "*"},
                  SheetVerdict::Outcome::Output,
                  false,
                  " 3"},
        // A dropped sheet is left as it was from the dropping field on.
        SheetCase{"DropEndsTheSheet",
                  {"W", "T"},
                  {" ", " "},
                  false,
                  {"Hayır", "Evet"},
                  {doubleMarkBox("F1 Ön Yüz"), kDropBox},
                  {" ", " "},
                  SheetVerdict::Outcome::Dropped,
                  true,
                  ""}));

TEST(SheetChecks, EmptyBoundDoesNotLimit) {
  LayoutTable layout = plainLayout(2, "B");
  layout.fields[0].FieldMax = " 5";  // no lower bound
  layout.fields[1].FieldMin = " 5";  // no upper bound
  RunFieldTable values;
  values.entries.resize(2);
  // -3 would fall below a lower bound and 999 above an upper one, but neither bound is tested
  // here.
  values.field(1).FieldValue = "-3";
  values.field(2).FieldValue = "999";
  // No answers are scripted, so the check must finish without raising a box.
  ScriptedOperator script({});
  QStringList list;
  SheetChecks checks(layout, FieldRect::fromLayout(layout), script, list, {}, nullptr);
  std::atomic<bool> stop{false};
  const SheetVerdict verdict = checks.check(values, stop);
  EXPECT_EQ(verdict.outcome, SheetVerdict::Outcome::Output);
  EXPECT_TRUE(verdict.SheetAccepted);
}

}  // namespace
