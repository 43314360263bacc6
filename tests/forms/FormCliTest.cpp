/*
 * Runs the program's "form" command as a child process through cli_test and checks what it
 * produces: a JSON list of readable positions and timing marks with --positions, a PDF with one
 * page per printed side, a PNG picture per side, and refusals with exit codes and messages.
 * Expected values come from parsing the same sample layouts with ParseLayoutFile and FieldChoices
 * and from the sheet_geometry functions, so the command is held to the library's own geometry
 * rather than to fixed numbers. Each test writes into the fixture's temporary folder.
 */
#include "forms/SheetGeometry.h"
#include "layout/LayoutParser.h"
#include "sim/FieldChoices.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CliRunner.h"

#include <gtest/gtest.h>

namespace {

using namespace sheet_geometry;

const QString kExam = QStringLiteral(KORVEL_SAMPLES "/exam.omrf");
const QString kQuestionnaire = QStringLiteral(KORVEL_SAMPLES "/questionnaire.omrf");

// Puts the "form" subcommand in front, so each test passes only the options.
cli_test::Result runForm(const QStringList& arguments) {
  return cli_test::run(QStringList{QStringLiteral("form")} + arguments);
}

// Pages of a PDF: the count of its page tree.
int pdfPages(const QByteArray& pdf) {
  const QRegularExpressionMatch count =
      QRegularExpression(QStringLiteral(R"(/Count (\d+))")).match(QString::fromLatin1(pdf));
  return count.hasMatch() ? count.captured(1).toInt() : -1;
}

class FormCli : public testing::Test {
 protected:
  // A temporary folder that could not be made fails the test before any output path is built from
  // it.
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
  // gtest builds a new fixture for each test, so every test starts with an empty folder, deleted
  // when the fixture is destroyed.
  QTemporaryDir m_dir;
};

TEST_F(FormCli, ListsEveryReadablePositionAndTimingMark) {
  const cli_test::Result result = runForm({"--layout", kExam, "--positions"});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  const QJsonObject json = QJsonDocument::fromJson(result.out).object();
  EXPECT_EQ(json["paper"].toObject(), (QJsonObject{{"width_mm", 210.0}, {"height_mm", 297.0}}));

  const LayoutTable layout = ParseLayoutFile(kExam);
  QMap<QString, int> expected;
  for (int index = 1; index <= layout.FieldCount; ++index) {
    const FieldChoices choices(layout, index, true);
    for (const auto& unit : choices.units())
      for (const FieldChoices::Choice& choice : unit)
        if (choice.choosable) ++expected[choices.onBack() ? "back" : "front"];
  }
  // The exam sample must have back-side positions, or the per-side comparison below would not test
  // the back at all.
  ASSERT_GT(expected["back"], 0);
  QMap<QString, int> counted;
  bool sawFirstQuestion = false;
  for (const QJsonValue& value : json["positions"].toArray()) {
    const QJsonObject position = value.toObject();
    ++counted[position["side"].toString()];
    // Field 4 (question 1): line 37, choices A-E on columns 3-7.
    if (position["field"].toInt() == 4 && position["column"].toInt() == 3) {
      sawFirstQuestion = true;
      EXPECT_EQ(position["side"].toString(), "front");
      EXPECT_EQ(position["line"].toInt(), 37);
      // Coordinates must equal the geometry functions exactly, in millimetres.
      EXPECT_DOUBLE_EQ(position["x_mm"].toDouble(), columnX(3));
      EXPECT_DOUBLE_EQ(position["y_mm"].toDouble(), lineY(37));
      EXPECT_DOUBLE_EQ(position["w_mm"].toDouble(), kBubbleWidth);
      EXPECT_DOUBLE_EQ(position["h_mm"].toDouble(), kBubbleHeight);
    }
  }
  EXPECT_TRUE(sawFirstQuestion);
  // Map equality checks per side that the listed positions number exactly the choosable ones:
  // nothing missing and nothing extra, by count.
  EXPECT_EQ(counted, expected);

  QMap<QString, QList<int>> timingLines;
  for (const QJsonValue& value : json["timing_marks"].toArray()) {
    const QJsonObject mark = value.toObject();
    const int line = mark["line"].toInt();
    timingLines[mark["side"].toString()].append(line);
    EXPECT_DOUBLE_EQ(mark["x_mm"].toDouble(), kTimingMarkX);
    EXPECT_DOUBLE_EQ(mark["y_mm"].toDouble(), lineY(line));
  }
  QList<int> allLines;
  for (int line = 1; line <= layout.LayoutLineCount; ++line) allLines.append(line);
  // Both sides must list a timing mark for every line from 1 to LayoutLineCount, in ascending
  // order.
  EXPECT_EQ(timingLines, (QMap<QString, QList<int>>{{"front", allLines}, {"back", allLines}}));
}

TEST_F(FormCli, PrintsOnePdfPagePerSide) {
  const struct {
    QString layout;
    const char* paper;
    int pages;
  } cases[] = {{kExam, "a4", 2}, {kQuestionnaire, "letter", 1}};
  // FirstBackField 0 means the questionnaire has no back fields, which is why it expects one page
  // while the exam expects two.
  ASSERT_EQ(ParseLayoutFile(kQuestionnaire).FirstBackField, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout.toStdString());
    const QString out = path("form.pdf");
    const cli_test::Result result = runForm({"--layout", c.layout, "--out", out, "--paper", c.paper});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QByteArray pdf = cli_test::readFile(out);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdfPages(pdf), c.pages);
    const QRegularExpressionMatch box =
        QRegularExpression(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])").match(QString::fromLatin1(pdf));
    ASSERT_TRUE(box.hasMatch());
    const QSizeF paper = paperSize(QString::fromLatin1(c.paper) == "letter" ? Paper::Letter : Paper::A4);
    // MediaBox is in PDF points, millimetres / 25.4 * 72: A4's 210 mm gives about 595.3 points;
    // the 1.0 tolerance absorbs rounding.
    EXPECT_NEAR(box.captured(1).toDouble(), paper.width() / 25.4 * 72, 1.0);
    EXPECT_NEAR(box.captured(2).toDouble(), paper.height() / 25.4 * 72, 1.0);
  }
}

TEST_F(FormCli, DrawsBothSidesAsPictures) {
  // One --out name yields two files: the given name for the front and the name with "-back" before
  // the extension for the back.
  const cli_test::Result result = runForm({"--layout", kExam, "--out", path("exam.png"), "--dpi", "100"});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  for (const char* name : {"exam.png", "exam-back.png"}) {
    const QImage image(path(name));
    ASSERT_FALSE(image.isNull()) << name;
    // 210 mm at 100 dpi is 826.8 pixels, rounded to 827; 297 mm is 1169.3, rounded to 1169.
    EXPECT_EQ(image.size(), QSize(827, 1169)) << name;  // A4 at 100 dpi
    // A grey of 255 near the corner means the margin is pure white.
    EXPECT_EQ(qGray(image.pixel(2, 2)), 255) << name;
  }
}

// Refusals write nothing; a layout that does not fit says what.
TEST_F(FormCli, RefusesWhatItCannotPrint) {
  // 66 lines: A4 takes them, Letter does not.
  QFile tall(path("tall.omrf"));
  ASSERT_TRUE(tall.open(QIODevice::WriteOnly));
  tall.write("66=48=8=N=*= =\r\n60=60=03=07=00=Y=ABCDE==S1=Soru=\r\n");
  tall.close();
  const struct {
    QStringList arguments;
    int exitCode;
    const char* message;
  } cases[] = {
      {{"--layout", path("tall.omrf"), "--paper", "letter"},
       1,
       "the layout has 66 reading lines; Letter paper"},
      {{"--layout", path("missing.omrf")}, 2, "no such layout file"},
      {{"--layout", kExam, "--paper", "a3"}, 2, "unknown paper \"a3\""},
      {{"--layout", kExam, "--dpi", "71"}, 2, "--dpi must be a whole number from 72 to 1200"},
      {{"--layout", kExam, "--dpi", "1201"}, 2, "--dpi"},
      {{"--layout", kExam, "--dpi", "lots"}, 2, "--dpi"},
  };
  for (const auto& c : cases) {
    // Each refusal is tried with both a PDF and a PNG output name, so both outputs must refuse
    // before writing.
    for (const char* out : {"out.pdf", "out.png"}) {
      SCOPED_TRACE(c.arguments.join(' ').toStdString() + " " + out);
      const cli_test::Result result = runForm(c.arguments + QStringList{"--out", path(out)});
      EXPECT_EQ(result.exitCode, c.exitCode);
      EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
      // Only the layout written above may remain in the folder, which shows that no output file,
      // not even a partial one, was created.
      EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"tall.omrf"});
    }
  }
  // Without --paper the same 66-line layout is accepted, so the Letter refusal above comes from
  // the paper, not from the layout.
  const cli_test::Result fits = runForm({"--layout", path("tall.omrf"), "--out", path("tall.pdf")});
  EXPECT_EQ(fits.exitCode, 0) << fits.err.toStdString();
}

}  // namespace
