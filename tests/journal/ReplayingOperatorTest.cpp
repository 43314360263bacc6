/*
 * Checks ReplayingOperator, which answers input and message boxes from a journal's recorded
 * questions. While JournalSheetSource is on a sheet, each recorded answer of that sheet goes once
 * to a box asking the same thing, shown here by field number and default; before the first sheet
 * the run's start answers in order. A box with no such answer goes to the fallback operator, or
 * takes its default when there is none, and is listed in newQuestions with its sheet number.
 * replayed counts the reused answers.
 */
#include "app/ScriptedOperator.h"
#include "journal/JournalSheetSource.h"
#include "journal/ReplayingOperator.h"

#include <gtest/gtest.h>

namespace {

InputBoxRequest yearBox(int field) {
  InputBoxRequest box;
  box.prompt = QStringLiteral("Doğum yılı alanını giriniz");
  box.defaultText = QStringLiteral("2030");
  box.field = FieldInQuestion{};
  box.field->number = field;
  return box;
}

// Members in order: kind, title, text, default, answer and field number; text and default match
// yearBox, so only the field decides a match.
RecordedQuestion yearAnswer(int field, const char* answer) {
  return {QStringLiteral("input"),
          QString::fromUtf16(kProgramTitle),
          QStringLiteral("Doğum yılı alanını giriniz"),
          QStringLiteral("2030"),
          QString::fromUtf8(answer),
          field};
}

// Two sheets: the first asked about field 5 twice, the second once.
class Replaying : public testing::Test {
 protected:
  Replaying() {
    m_sheets = {{1, {}, QStringLiteral("Saved"), {}, {yearAnswer(5, "1985"), yearAnswer(5, "1986")}},
                {2, {}, QStringLiteral("Saved"), {}, {yearAnswer(5, "1990")}}};
  }

  QList<RecordedSheet> m_sheets;
  QList<RecordedQuestion> m_start;
  JournalSheetSource m_source{m_sheets};
};

TEST_F(Replaying, EachRecordedAnswerIsGivenOnceToTheSameBoxAboutTheSameSheet) {
  // Two typed answers; a third question finds nobody and throws OperatorGone.
  ScriptedOperator typed({QStringLiteral("1999"), QStringLiteral("1777")});
  ReplayingOperator person(m_source, m_sheets, m_start, &typed);

  EXPECT_EQ(person.inputBox(yearBox(5)), QStringLiteral("1999"));  // the run's start: no sheet yet
  m_source.next();
  EXPECT_EQ(person.inputBox(yearBox(5)), QStringLiteral("1985"));
  EXPECT_EQ(person.inputBox(yearBox(6)), QStringLiteral("1777"));  // another field
  // The second ask about field 5 on sheet 1 takes that sheet's second recorded answer, 1986.
  EXPECT_EQ(person.inputBox(yearBox(5)), QStringLiteral("1986"));
  m_source.next();
  EXPECT_EQ(person.inputBox(yearBox(5)), QStringLiteral("1990"));
  // The sheet's only answer is used: asked again, the box is new, and
  // nobody is left to answer it.
  EXPECT_THROW(person.inputBox(yearBox(5)), OperatorGone);
  // 1985, 1986 and 1990 were replayed; 1999, 1777 and the ask that threw are new.
  EXPECT_EQ(person.replayed(), 3);

  const QList<NewQuestion>& asked = person.newQuestions();
  ASSERT_EQ(asked.size(), 3);
  EXPECT_EQ(asked[0].sheet, std::nullopt);
  EXPECT_EQ(asked[1].sheet, 1);
  EXPECT_EQ(asked[1].box.answer, QStringLiteral("1777"));
  EXPECT_EQ(asked[2].sheet, 2);
  // The ask that threw is still listed, with no answer.
  EXPECT_EQ(asked[2].box.answer, std::nullopt);
}

TEST_F(Replaying, WithNobodyToAskNewBoxesTakeTheirDefaultsAndTheEmptyHopperEndsTheRun) {
  ReplayingOperator person(m_source, m_sheets, m_start, nullptr);
  m_source.next();
  EXPECT_EQ(person.inputBox(yearBox(7)), QStringLiteral("2030"));
  // A Yes/No box with nobody to ask gets Yes and is logged as not asked, with the answer Evet.
  EXPECT_EQ(person.messageBox({MessageButtons::YesNo, QStringLiteral("Kaydedilsin mi?")}),
            MessageAnswer::Yes);
  ASSERT_EQ(person.newQuestions().size(), 2);
  EXPECT_FALSE(person.newQuestions()[1].asked);
  EXPECT_EQ(person.newQuestions()[1].box.answer, QStringLiteral("Evet"));

  m_source.next();
  // Both sheets are consumed and the source is empty; the question at the empty tray gets No,
  // which ends the run without adding a new question.
  EXPECT_EQ(m_source.next(), std::nullopt);
  EXPECT_EQ(person.messageBox({MessageButtons::YesNo, QStringLiteral("Tepsi Boş \rDevam edilecek mi?")}),
            MessageAnswer::No);
  EXPECT_EQ(person.newQuestions().size(), 2);
}

// The run's start asked a counter's first value twice (two R fields with
// the same label) and an append question; redecode shows its own boxes.
TEST_F(Replaying, BoxesBeforeTheFirstSheetTakeTheStartsAnswersInOrderEachOnce) {
  const auto counterBox = [](const char* byDefault) {
    InputBoxRequest box;
    box.prompt = QStringLiteral("Sıra alanını giriniz (Artan numaralar)");
    box.defaultText = QString::fromUtf8(byDefault);
    return box;
  };
  const auto counterAnswer = [](const char* answer) {
    return RecordedQuestion{QStringLiteral("input"),
                            QString::fromUtf16(kProgramTitle),
                            QStringLiteral("Sıra alanını giriniz (Artan numaralar)"),
                            QStringLiteral("1"),
                            QString::fromUtf8(answer),
                            std::nullopt};
  };
  const MessageBoxRequest append{MessageButtons::YesNoCancel, QStringLiteral("eklensin mi?")};
  m_start = {{QStringLiteral("yesnocancel"), QString::fromUtf16(kProgramTitle),
              QStringLiteral("eklensin mi?"), QString(), QStringLiteral("Hayır"), std::nullopt},
             counterAnswer("100"),
             counterAnswer("200")};
  ScriptedOperator typed({QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")});
  ReplayingOperator person(m_source, m_sheets, m_start, &typed);

  EXPECT_EQ(person.inputBox(counterBox("5")), QStringLiteral("7"));  // another default: a new question
  // Same prompt and default 1, so it takes the start's first counter answer, even though the
  // append answer was recorded before it.
  EXPECT_EQ(person.inputBox(counterBox("1")), QStringLiteral("100"));
  EXPECT_EQ(person.messageBox(append), MessageAnswer::No);
  EXPECT_EQ(person.inputBox(counterBox("1")), QStringLiteral("200"));
  EXPECT_EQ(person.inputBox(counterBox("1")), QStringLiteral("8"));  // the start's answers are used up
  // About a sheet, the start's answers are none of its answers.
  m_source.next();
  // A new operator on sheet 1, which has no counter answer, hands the box to the typed operator.
  ReplayingOperator fresh(m_source, m_sheets, m_start, &typed);
  EXPECT_EQ(fresh.inputBox(counterBox("1")), QStringLiteral("9"));
  // person replayed 100, Hayır and 200; its new questions are 7 and 8, both asked before any
  // sheet.
  EXPECT_EQ(person.replayed(), 3);
  EXPECT_EQ(person.newQuestions().size(), 2);
  EXPECT_EQ(person.newQuestions()[0].sheet, std::nullopt);
}

}  // namespace
