#include "JournalTestSupport.h"

#include "CliRunner.h"
#include "common/AnsiCodec.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs killed in their middle: the journal's sheets are each in the data
// file already, because a sheet is committed only after its record was
// flushed, and before the next sheet is fed; at most the last
// record written is missing from the journal.
TEST(JournalKill, AfterAKillEverySheetInTheJournalHasItsRecord) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QFile::copy(KORVEL_SAMPLES "/exam.omrf", dir.filePath("exam.omrf")));
  const cli_test::Result deck = cli_test::run({"deck", "--layout", dir.filePath("exam.omrf"), "--sheets",
                                               "4000", "--seed", "11", "--out", dir.filePath("big.deck")});
  ASSERT_EQ(deck.exitCode, 0) << deck.err.constData();
  QFile answers(dir.filePath("answers.txt"));
  ASSERT_TRUE(answers.open(QIODevice::WriteOnly));
  answers.write("Hayır\n");
  answers.close();

  for (const int killedAfter : {37, 300, 1111}) {
    SCOPED_TRACE(killedAfter);
    for (const char* name :
         {"exam.txt", "exam.txt.journal", "exam.txt.journal-wal", "exam.txt.journal-shm"})
      QFile::remove(dir.filePath(name));
    const QByteArray seen = QStringLiteral("sheet %1:").arg(killedAfter).toUtf8();
    QProcess read;
    read.start(KORVEL_CLI,
               {"read", "--folder", dir.path(), "--layout", "EXAM", "--data", dir.filePath("exam"),
                "--reader", "sim:" + dir.filePath("big.deck"), "--answers", answers.fileName()});
    QByteArray out;
    while (!out.contains(seen) && read.waitForReadyRead(60000)) out += read.readAllStandardOutput();
    ASSERT_TRUE(out.contains(seen)) << read.readAllStandardError().constData();
    read.kill();
    ASSERT_TRUE(read.waitForFinished(60000));
    ASSERT_EQ(read.exitStatus(), QProcess::CrashExit);

    const QList<journal_test::SheetRow> rows = journal_test::sheets(dir.filePath("exam.txt.journal"));
    const QByteArray data = cli_test::readFile(dir.filePath("exam.txt"));
    const QByteArray journalled = ansi::encode(journal_test::savedRecords(rows));
    // The sheet reported last may still have been on its way to the journal.
    EXPECT_GE(rows.size(), killedAfter - 1);
    EXPECT_LT(rows.size(), 4000) << "the run ended before the kill";
    EXPECT_TRUE(data.startsWith(journalled));
    EXPECT_LE(data.mid(journalled.size()).count("\r\n"), 1);
  }
}

}  // namespace
