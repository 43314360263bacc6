#include "CliRunner.h"
#include "SaneTestBackend.h"
#include "sane/ScannerReaderKind.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// SANE's test backend now and then leaks the buffer of a page whose reader
// thread it ends as the page's last bytes are read. The tests suppress that
// leak by the backend's name, but korvel-cli unloads the backend at SANE's
// exit, so in its report the leak has no name: for the reading run's
// korvel-cli alone the sanitizer build does not look for leaks.
class NoLeakCheckInChildren {
 public:
  NoLeakCheckInChildren()
      : m_before(qgetenv("ASAN_OPTIONS")), m_wasSet(qEnvironmentVariableIsSet("ASAN_OPTIONS")) {
    qputenv("ASAN_OPTIONS", m_before + (m_before.isEmpty() ? "" : ":") + "detect_leaks=0");
  }
  ~NoLeakCheckInChildren() {
    if (m_wasSet)
      qputenv("ASAN_OPTIONS", m_before);
    else
      qunsetenv("ASAN_OPTIONS");
  }
  NoLeakCheckInChildren(const NoLeakCheckInChildren&) = delete;
  NoLeakCheckInChildren& operator=(const NoLeakCheckInChildren&) = delete;

 private:
  QByteArray m_before;
  bool m_wasSet;
};

// "scanner" takes the first scanner found, "scanner:DEVICE" the one named;
// a name SANE does not know is refused with the names it does.
TEST(ScannerReader, ChoosesTheScannerNamedOrTheFirstFound) {
  {
    // The scanner is open while its reader lives: one at a time.
    const ReaderSelection first = ReaderSelection::open(QStringLiteral("scanner"), {scannerReaderKind()});
    ASSERT_TRUE(first.reader) << first.error.toStdString();
    EXPECT_TRUE(first.description.contains(u"test:0")) << first.description.toStdString();
  }
  const ReaderSelection named =
      ReaderSelection::open(QStringLiteral("scanner:test:0"), {scannerReaderKind()});
  ASSERT_TRUE(named.reader) << named.error.toStdString();

  const ReaderSelection unknown =
      ReaderSelection::open(QStringLiteral("scanner:nosuch:7"), {scannerReaderKind()});
  EXPECT_FALSE(unknown.reader);
  EXPECT_TRUE(unknown.error.contains(u"nosuch:7")) << unknown.error.toStdString();
  EXPECT_TRUE(unknown.error.contains(u"found: test:0")) << unknown.error.toStdString();
}

TEST(ScannerReader, ScannersCommandListsTheScannersAsJson) {
  const cli_test::Result result = cli_test::run({"scanners"});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  const QList<QByteArray> lines = result.out.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 1) << result.out.toStdString();
  const QJsonObject device = QJsonDocument::fromJson(lines.first()).object();
  EXPECT_EQ(device.value(u"name").toString(), u"test:0");
  EXPECT_EQ(device.value(u"vendor").toString(), u"Noname");
  EXPECT_EQ(device.value(u"model").toString(), u"frontend-tester");
  EXPECT_EQ(device.value(u"type").toString(), u"virtual device");
}

// A whole reading run from the scanner's feeder: its pages of a grid have
// no timing track, faults the operator lets go by; the feeder running empty
// is the empty hopper, going on there reads the next batch, and stopping at
// the next empty hopper ends the run.
TEST(ScannerReader, ReadingRunThroughTheCommandLine) {
  QTemporaryDir program;
  QFile layout(program.filePath("form.omrf"));
  ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
  layout.write("10=48=8=N=*= =\r\n02=02=01=05=00=Y=ABCDE=Y=SORU1=Soru 1=\r\n");
  layout.close();
  QByteArray answers;
  for (int i = 0; i < sane_test::kFeederPages; ++i) answers += "Evet\n";
  answers += "Evet\n";  // the empty hopper: go on with the next batch
  for (int i = 0; i < sane_test::kFeederPages; ++i) answers += "Evet\n";
  answers += "Hayır\n";  // the empty hopper again: stop
  QFile answersFile(program.filePath("answers.txt"));
  ASSERT_TRUE(answersFile.open(QIODevice::WriteOnly));
  answersFile.write(answers);
  answersFile.close();

  const NoLeakCheckInChildren noLeakCheck;
  const cli_test::Result result = cli_test::run(
      {"read", "--folder", program.path(), "--layout", "FORM", "--data", program.filePath("veri"), "--reader",
       "scanner:test:0", "--answers", answersFile.fileName(), "--transcript", program.filePath("t.jsonl")});
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_TRUE(result.out.contains("run ended at the empty hopper")) << result.out.toStdString();
  EXPECT_TRUE(result.out.contains("skipped at a reader fault 20")) << result.out.toStdString();
  const QString transcript = QString::fromUtf8(cli_test::readFile(program.filePath("t.jsonl")));
  EXPECT_EQ(transcript.count(u"Ön Yüz Okuma Çizgisi Hatası"), 2 * sane_test::kFeederPages)
      << transcript.toStdString();
  EXPECT_EQ(transcript.count(u"Tepsi Boş"), 2) << transcript.toStdString();
}

}  // namespace
