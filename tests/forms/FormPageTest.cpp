#include "forms/FormPage.h"
#include "forms/FormRenderer.h"
#include "forms/SheetGeometry.h"
#include "layout/LayoutParser.h"
#include "sim/FieldChoices.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

// Names the side in test names and failures.
void PrintTo(FormPage::Side side, std::ostream* out) {
  *out << FormPage::sideName(side).toStdString();
}

namespace {

using namespace sheet_geometry;

constexpr int kDpi = 200;

struct Spot {
  int field;
  int line;
  int column;
  friend bool operator==(const Spot&, const Spot&) = default;
};

size_t qHash(const Spot& spot, size_t seed = 0) {
  return qHashMulti(seed, spot.field, spot.line, spot.column);
}

// What the decoders read on one side: every choosable position of every
// field of that side, straight from the field's choices.
QList<QList<Spot>> readableUnits(const LayoutTable& layout, FormPage::Side side) {
  QList<QList<Spot>> units;
  for (int index = 1; index <= layout.FieldCount; ++index) {
    const FieldChoices choices(layout, index, true);
    if (choices.onBack() != (side == FormPage::Side::kBack)) continue;
    for (const auto& unit : choices.units()) {
      QList<Spot> spots;
      for (const FieldChoices::Choice& choice : unit)
        if (choice.choosable) spots.append({index, choice.position.line, choice.position.column});
      units.append(spots);
    }
  }
  return units;
}

// A rendered side, read back pixel by pixel at millimetre positions.
class Picture {
 public:
  explicit Picture(const FormPage& page) : m_image(FormRenderer::render(page, kDpi)) {}

  int grey(QPointF mm) const {
    const int x = static_cast<int>(std::floor(mm.x() * kDpi / 25.4));
    const int y = static_cast<int>(std::floor(mm.y() * kDpi / 25.4));
    if (!m_image.valid(x, y)) return 255;
    return qGray(m_image.pixel(x, y));
  }
  // The darkest pixel of a rectangle in millimetres.
  int darkest(const QRectF& mm) const {
    int least = 255;
    for (double y = mm.top(); y <= mm.bottom(); y += 25.4 / kDpi / 2)
      for (double x = mm.left(); x <= mm.right(); x += 25.4 / kDpi / 2) least = std::min(least, grey({x, y}));
    return least;
  }
  const QImage& image() const { return m_image; }

 private:
  QImage m_image;
};

constexpr int kDark = 80;    // timing and orientation marks, label type
constexpr int kLight = 140;  // at most a bubble's own grey
constexpr int kWhite = 245;

LayoutTable exam() {
  return ParseLayoutFile(QStringLiteral(KORVEL_SAMPLES "/exam.omrf"));
}

class ExamSides : public testing::TestWithParam<FormPage::Side> {};

TEST_P(ExamSides, PrintsTheMarksTheReaderLooksFor) {
  const LayoutTable layout = exam();
  ASSERT_EQ(layout.LayoutLineCount, 62);
  ASSERT_GT(layout.FirstBackField, 0);
  const FormPage::Side side = GetParam();
  const bool back = side == FormPage::Side::kBack;
  const FormPage page(layout, QStringLiteral("exam.omrf"), Paper::A4, side);
  const Picture picture(page);
  ASSERT_FALSE(picture.image().isNull());

  for (int line = 1; line <= layout.LayoutLineCount; ++line)
    EXPECT_LT(picture.grey(timingMarkRect(line).center()), kDark) << "timing mark " << line;
  EXPECT_GT(picture.grey(timingMarkRect(layout.LayoutLineCount + 1).center()), kWhite)
      << "one timing mark too many";

  const QList<QRectF> backMarks = orientationMarks(Paper::A4, true);
  ASSERT_EQ(backMarks.size(), 2);
  EXPECT_LT(picture.grey(backMarks[0].center()), kDark);
  if (back)
    EXPECT_LT(picture.grey(backMarks[1].center()), kDark);
  else
    EXPECT_GT(picture.grey(backMarks[1].center()), kWhite) << "the front has one orientation mark";

  const QList<QList<Spot>> units = readableUnits(layout, side);
  QSet<Spot> expected;
  for (const QList<Spot>& unit : units)
    for (const Spot& spot : unit) expected.insert(spot);
  QSet<Spot> printed;
  for (const FormPage::Bubble& bubble : page.bubbles())
    printed.insert({bubble.field, bubble.line, bubble.column});
  EXPECT_EQ(printed, expected);

  for (const Spot& spot : std::as_const(expected)) {
    const QRectF rect = bubbleRect(spot.line, spot.column);
    SCOPED_TRACE(testing::Message() << "field " << spot.field << " line " << spot.line << " column "
                                    << spot.column);
    // Not filled: the character inside is light grey, nothing darker.
    const QRectF inside = rect.adjusted(0.5, 0.4, -0.5, -0.4);
    EXPECT_GE(picture.darkest(inside), kLight);
    EXPECT_LT(picture.darkest(inside), kWhite) << "no character inside";
    // The outline: grey where the ellipse meets the line through its centre.
    const int ring = picture.darkest(QRectF(rect.left() - 0.1, rect.center().y() - 0.1, 0.3, 0.2));
    EXPECT_GE(ring, kLight);
    EXPECT_LE(ring, 215);
    // Nothing near a bubble is darker than the bubble: no label, no mark.
    EXPECT_GE(picture.darkest(rect.adjusted(-0.3, -0.3, 0.3, 0.3)), kLight);
  }

  for (const QList<Spot>& unit : units) {
    for (qsizetype k = 1; k < unit.size(); ++k) {
      const QPointF from = bubbleCentre(unit[k - 1].line, unit[k - 1].column);
      const QPointF to = bubbleCentre(unit[k].line, unit[k].column);
      if (std::abs(from.x() - to.x()) + std::abs(from.y() - to.y()) > kLinePitch + 0.01) continue;
      EXPECT_GT(picture.grey((from + to) / 2), kWhite)
          << "between line " << unit[k].line << " column " << unit[k - 1].column << " and " << unit[k].column;
    }
  }

  // Every field with bubbles is named in full, in dark type, clear of every
  // bubble and of the timing track.
  QSet<int> fields;
  for (const FormPage::Bubble& bubble : page.bubbles()) fields.insert(bubble.field);
  QSet<int> labelled;
  for (const FormPage::Label& label : page.labels()) {
    SCOPED_TRACE(label.text.toStdString());
    labelled.insert(label.field);
    EXPECT_EQ(label.text, layout.field(label.field).FieldLabel);
    EXPECT_LT(picture.darkest(label.rect), kDark);
    EXPECT_GT(label.rect.left(), kTimingMarkX + kTimingMarkWidth / 2);
    for (const FormPage::Bubble& bubble : page.bubbles()) EXPECT_FALSE(label.rect.intersects(bubble.rect));
  }
  EXPECT_EQ(labelled, fields);
  EXPECT_EQ(page.foot(),
            QStringLiteral("Korvel form v1 \u00b7 exam.omrf \u00b7 ") + (back ? "back" : "front"));
  EXPECT_LT(picture.darkest(page.footRect()), kDark);
}

INSTANTIATE_TEST_SUITE_P(FormPage, ExamSides, testing::Values(FormPage::Side::kFront, FormPage::Side::kBack),
                         [](const auto& param) { return FormPage::sideName(param.param).toStdString(); });

// Labels go left of their block, else just above it, else shortened; never
// on a bubble or on another label.
TEST(FormPage, PlacesLabelsLeftThenAboveThenShortened) {
  const LayoutTable layout = ParseLayoutBytes(
      "20=48=8=N=*= =\r\n"
      "05=05=03=07=00=Y=ABCDE==S1=First=\r\n"  // room on the left
      "06=06=03=07=00=Y=ABCDE==S2=Next=\r\n"
      "05=05=10=14=00=Y=ABCDE==S3=Second question=\r\n"      // two free columns on the left, line 4 free
      "06=06=10=14=00=Y=ABCDE==S4=Third question here=\r\n"  // line 5 taken above, two columns left
      "06=06=20=24=00=Y=ABCDE==S5==\r\n"                     // no label: the name stands in
      "08=08=30=34=00=Y=ABCDE=D=S6=Not printed=\r\n"         // not read from marks: no label
      "30=30=03=07=00=Y=ABCDE==S7=Outside=\r\n"              // beyond the layout's lines
      "10=12=03=20=00=Y=0123456789=A=S8=Barcode=\r\n");      // a box, no bubbles
  ASSERT_EQ(layout.FieldCount, 8);
  const FormPage page(layout, QStringLiteral("t.omrf"), Paper::A4, FormPage::Side::kFront);

  enum class Where { kLeft, kAbove };
  const struct {
    int field;
    Where where;
    const char* text;  // ending in "…": shortened, starting with the text before it
  } cases[] = {
      {1, Where::kLeft, "First"},   {2, Where::kLeft, "Next"}, {3, Where::kAbove, "Second question"},
      {4, Where::kLeft, "T\u2026"}, {5, Where::kLeft, "S5"},   {8, Where::kLeft, "Barcode"},
  };
  ASSERT_EQ(page.labels().size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    const auto label = std::find_if(page.labels().begin(), page.labels().end(),
                                    [&](const FormPage::Label& l) { return l.field == c.field; });
    ASSERT_NE(label, page.labels().end());
    const FieldDefinition& field = layout.field(c.field);
    const QRectF first = bubbleRect(field.FieldLineFrom, field.FieldColFrom);
    QString text = QString::fromUtf8(c.text);
    if (text.endsWith(u'\u2026')) {
      text.chop(1);
      EXPECT_TRUE(label->text.startsWith(text) && label->text.endsWith(u'\u2026'))
          << label->text.toStdString();
    } else {
      EXPECT_EQ(label->text, text);
    }
    if (c.where == Where::kLeft) {
      EXPECT_LT(label->rect.right(), first.left());
      EXPECT_TRUE(label->rect.top() < first.center().y() && label->rect.bottom() > first.center().y());
    } else {
      EXPECT_LT(label->rect.bottom(), first.top());
      EXPECT_DOUBLE_EQ(label->rect.left(), first.left());
    }
    for (const FormPage::Label& other : page.labels())
      EXPECT_TRUE(other.field == c.field || !other.rect.intersects(label->rect));
    for (const FormPage::Bubble& bubble : page.bubbles()) EXPECT_FALSE(label->rect.intersects(bubble.rect));
  }
  ASSERT_EQ(page.barcodeBoxes().size(), 1);
  EXPECT_EQ(page.barcodeBoxes()[0].field, 8);
  EXPECT_EQ(page.barcodeBoxes()[0].rect, bubbleRect(10, 3).united(bubbleRect(12, 20)));
  EXPECT_TRUE(std::none_of(page.bubbles().begin(), page.bubbles().end(),
                           [](const FormPage::Bubble& b) { return b.field >= 6; }));
}

// Word lists print the words' first letters, two where one would not tell
// the unit's words apart.
TEST(FormPage, WordListsPrintTheirWordsFirstLetters) {
  const LayoutTable layout = ParseLayoutBytes(
      "20=48=8=N=*= =\r\n"
      "05=05=10=11=00=Y=Evet~Hay\xfdr~=Y=A=Yes or no=\r\n"
      "07=07=10=13=00=Y=Kad\xfdn~Kararl\xfd~Evet~Erkek~=Y=B=Same first letters=\r\n");
  const FormPage page(layout, QStringLiteral("t.omrf"), Paper::A4, FormPage::Side::kFront);
  QStringList captions;
  for (const FormPage::Bubble& bubble : page.bubbles()) captions.append(bubble.caption);
  EXPECT_EQ(captions, (QStringList{"E", "H", "Ka", "Ka", "Ev", "Er"}));
}

}  // namespace
