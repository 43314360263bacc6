#include "MarkSheet.h"
#include "ReadingTestSupport.h"

#include "reading/SheetDecoder.h"

#include <gtest/gtest.h>

namespace {

QString u8(const char* text) {
  return QString::fromUtf8(text);
}

// The sample exam sheet, marked as a student would: the number, the name,
// the booklet type and the answers, with a few answers left blank or
// marked twice and some light smudges that are no marks.
class ExamSheet : public testing::Test {
 protected:
  void SetUp() override {
    m_layout = ParseLayoutFile(QStringLiteral(KORVEL_SAMPLES "/exam.omrf"));
    ASSERT_EQ(m_layout.FieldCount, 103);
    ASSERT_EQ(m_layout.FirstBackField, 54);
    ASSERT_EQ(kAnswers.size(), 100);

    const QString number = QStringLiteral("2024001357");
    for (int k = 0; k < number.size(); ++k) m_front.set(4 + number[k].digitValue(), 26 + k, 200);
    const QString letters = u8(" ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
    const QString name = u8("AYŞE ÇELİK");
    for (int k = 0; k < name.size(); ++k)
      m_front.set(4 + static_cast<int>(letters.indexOf(name[k])), 2 + k, 180);
    m_front.set(17, 30, 150);  // booklet C
    m_front.set(17, 27, 200);  // between the booklet choices: not a position

    for (int q = 1; q <= 100; ++q) {
      const FieldDefinition& field = m_layout.field(q + 3);
      MarkSheet& side = q <= 50 ? m_front : m_back;
      const QChar answer = kAnswers[q - 1];
      if (answer == u'*') {
        side.set(field.FieldLineFrom, field.FieldColFrom, 90)
            .set(field.FieldLineFrom, field.FieldColFrom + 3, 90);
      } else if (answer != u' ') {
        side.set(field.FieldLineFrom, field.FieldColFrom + (answer.unicode() - u'A'), 120 + q);
        side.set(field.FieldLineFrom, field.FieldColFrom + (answer.unicode() - u'A' + 1) % 5, 7);  // a smudge
      }
    }
  }

  QStringList decode(const omr::MarkBuffer* back, bool* dropped = nullptr) const {
    return decode(back ? BackSide::read(*back) : BackSide::onFront(), dropped);
  }

  QStringList decode(const BackSide& back, bool* dropped = nullptr, int* firstUnreadField = nullptr) const {
    const SheetDecoder decoder(m_layout, DecodingSettings{});
    RunFieldTable values = RunFieldTable::forLayout(m_layout);
    QString Text6;
    const SheetDecoder::Result decoded = decoder.decode(m_front.marks, back, values, Text6, nullptr);
    if (dropped) *dropped = decoded.dropped;
    if (firstUnreadField) *firstUnreadField = decoded.firstUnreadField;
    QStringList result;
    for (const RunFieldTable::Entry& entry : values.entries) result.append(entry.FieldValue);
    return result;
  }

  static inline const QString kAnswers = QStringLiteral(
      "ABCDEEDCBA AB*CD EEA"
      "CCDDA*BEEABCDEABCDE "
      "BBBBBCCCCCDDDDDEEEEE"
      " ABCD*EDCBAABCDEEDCB"
      "ABCDEABCDEABCDEABCD*");

  LayoutTable m_layout;
  MarkSheet m_front;
  MarkSheet m_back;
};

TEST_F(ExamSheet, BothSidesGiveEveryAnswer) {
  bool dropped = true;
  const QStringList values = decode(&m_back.marks, &dropped);
  EXPECT_FALSE(dropped);
  ASSERT_EQ(values.size(), 103);
  EXPECT_EQ(values[0], u"2024001357");
  EXPECT_EQ(values[1], u8("AYŞE ÇELİK          "));
  EXPECT_EQ(values[2], u"C");
  for (int q = 1; q <= 100; ++q) EXPECT_EQ(values[q + 2], QString(kAnswers[q - 1])) << "question " << q;
}

TEST_F(ExamSheet, WithoutTheBackEveryFieldIsReadFromTheFront) {
  const QStringList both = decode(&m_back.marks);
  const QStringList frontOnly = decode(nullptr);
  ASSERT_EQ(frontOnly.size(), 103);
  for (int i = 0; i < 53; ++i) EXPECT_EQ(frontOnly[i], both[i]) << "field " << i + 1;
  // The back questions read what the front carries in their places: lines
  // 5 to 29 of columns 3 to 7 lie inside the name grid, where the Ç, the E
  // and the Ş of the name stand on the lines of questions 54, 56 and 73.
  for (int q = 51; q <= 100; ++q) {
    const QString expected = QString::fromUtf16(q == 54 ? u"E" : q == 56 ? u"C" : q == 73 ? u"B" : u" ");
    EXPECT_EQ(frontOnly[q + 2], expected) << "question " << q;
  }
}

TEST_F(ExamSheet, AnUnreadBackLeavesItsAnswersBlankAndOutOfTheChecks) {
  const QStringList both = decode(&m_back.marks);
  int firstUnread = 0;
  const QStringList unread = decode(BackSide::unread(), nullptr, &firstUnread);
  EXPECT_EQ(firstUnread, 54);
  ASSERT_EQ(unread.size(), 103);
  for (int i = 0; i < 53; ++i) EXPECT_EQ(unread[i], both[i]) << "field " << i + 1;
  // Blank at each answer's width, not what the front carries there.
  for (int q = 51; q <= 100; ++q) EXPECT_EQ(unread[q + 2], u" ") << "question " << q;
}

// What a question about a field shows: the positions its decoder reads on
// the side it is read from, with their characters and darkness.
TEST_F(ExamSheet, AFieldInQuestionIsDescribedFromTheSideItIsReadFrom) {
  const SheetDecoder decoder(m_layout, DecodingSettings{});
  const int question51 = 54;
  const QChar answer51 = kAnswers[50];

  const std::optional<FieldInQuestion> booklet =
      decoder.describeField(3, m_front.marks, BackSide::read(m_back.marks));
  ASSERT_TRUE(booklet);
  EXPECT_EQ(booklet->number, 3);
  EXPECT_FALSE(booklet->back);
  EXPECT_EQ(booklet->threshold, thresholdFromHex(m_layout.ThresholdHex));
  QStringList seen;
  for (const FieldInQuestion::Position& p : booklet->positions)
    seen << QStringLiteral("%1,%2 %3 %4").arg(p.line).arg(p.column).arg(p.character).arg(p.darkness);
  // Column 27 lies between two choices: marked, but no position.
  EXPECT_EQ(seen, QStringList({"17,26 A 0", "17,28 B 0", "17,30 C 150", "17,32 D 0"}));

  const std::optional<FieldInQuestion> onBack =
      decoder.describeField(question51, m_front.marks, BackSide::read(m_back.marks));
  ASSERT_TRUE(onBack);
  EXPECT_TRUE(onBack->back);
  EXPECT_EQ(onBack->darkestFirst(0).first().character, QString(answer51));
  EXPECT_EQ(onBack->darkestFirst(0).first().darkness, 120 + 51);

  // Without a back unit the same field is read from the front's marks.
  const std::optional<FieldInQuestion> onFront =
      decoder.describeField(question51, m_front.marks, BackSide::onFront());
  ASSERT_TRUE(onFront);
  EXPECT_FALSE(onFront->back);
  EXPECT_EQ(onFront->darkestFirst(0).first().darkness, 0);

  // A side that was not read has nothing to show, nor has a field that is
  // not in the layout.
  EXPECT_FALSE(decoder.describeField(question51, m_front.marks, BackSide::unread()));
  EXPECT_FALSE(decoder.describeField(104, m_front.marks, BackSide::read(m_back.marks)));
}

TEST(BackSideOfRun, FollowsTheReaderAndTheLayout) {
  const omr::MarkBuffer marks{};
  const struct {
    int firstBackField;
    bool backSensorFitted;
    bool backRead;
    BackSide::Kind expected;
  } cases[] = {
      {0, true, false, BackSide::Kind::OnFront},   // no back-side fields
      {54, false, false, BackSide::Kind::OnFront},  // no back unit
      {54, true, true, BackSide::Kind::Read},
      {54, true, false, BackSide::Kind::Unread},    // single-sided sheets
  };
  for (const auto& c : cases) {
    const BackSide side = BackSide::ofRun(c.firstBackField, c.backSensorFitted, c.backRead, marks);
    EXPECT_EQ(side.kind(), c.expected) << c.firstBackField << c.backSensorFitted << c.backRead;
    if (side.kind() == BackSide::Kind::Read) {
      EXPECT_EQ(&side.marks(), &marks);
    }
  }
}

}  // namespace
