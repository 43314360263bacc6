/*
 * Tests the read_command helpers used before a reading: completing a chosen data-file name with
 * its extension, shortening long paths for the status label, the missing-layout message in each
 * language, and prepare(), which looks up the layout in a folder and then asks for a data file
 * through a callback, speaking to the operator only through the given operator object.
 */
#include "reading/ReadCommand.h"

#include "app/AppSettings.h"
#include "app/ScriptedOperator.h"
#include "app/TranscribingOperator.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Case does not matter: VERI.DAT keeps its name, and .csv matches the extension CSV.
TEST(ReadCommand, DataFileNameGetsTheExtensionOnce) {
  const struct {
    const char* chosen;
    const char* extension;
    const char* path;
  } cases[] = {
      {"/d/veri", "dat", "/d/veri.dat"},         {"/d/veri.dat", "dat", "/d/veri.dat"},
      {"/d/VERI.DAT", "dat", "/d/VERI.DAT"},     {"/d/veri.txt", "dat", "/d/veri.txt.dat"},
      {"/d/veri.csv", "CSV", "/d/veri.csv"},     {"/d/veri.da", "da", "/d/veri.da.da"},  // four characters compared
  };
  for (const auto& c : cases)
    EXPECT_EQ(read_command::completedDataFilePath(c.chosen, c.extension), QString(c.path)) << c.chosen;
}

// Sixty characters is the longest path shown whole.
TEST(ReadCommand, LongDataFilePathsAreShortenedForTheStatusLabel) {
  const QString sixty(60, u'a');
  EXPECT_EQ(read_command::Label13Text(sixty), sixty);
  // Sixty-one characters: the first 25 and last 26 stay, the 10 between become "...".
  const QString sixtyOne = QString(25, u'b') + QString(10, u'x') + QString(26, u'e');
  EXPECT_EQ(read_command::Label13Text(sixtyOne), QString(25, u'b') + "..." + QString(26, u'e'));
}

TEST(ReadCommand, MissingLayoutMessageInBothLanguages) {
  // Index 0 picks the Turkish text and 1 the English one.
  EXPECT_EQ(read_command::missingLayoutMessage(0),
            QString::fromUtf8("Dosya bulunamadı. Lütfen başka dosya ismi girin ya da yeni form hazırlayınız."));
  EXPECT_EQ(read_command::missingLayoutMessage(1), "File not found. Please select another one or create a new one");
}

// The steps before a reading, as both front ends take them: a missing
// layout is told and asks for no data file; a cancelled choice ends the
// command; a chosen file gets its extension.
TEST(ReadCommand, PreparationFindsTheLayoutThenAsksForTheDataFile) {
  QTemporaryDir folder;
  // An empty file is enough, and the layout name EXAM must find this lower-case name.
  QFile layout(folder.filePath("exam.omrf"));
  ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
  layout.close();
  AppSettings settings;
  settings.DataFileExtension = "dat";
  const struct {
    const char* name;
    const char* layoutName;
    const char* chosen;
    bool asked;
    bool prepared;
    const char* dataFile;
    int boxes;
  } cases[] = {
      {"missing layout", "YOK", "/d/veri", false, false, "", 1},
      {"cancelled", "EXAM", "", true, false, "", 0},
      {"chosen", "EXAM", "/d/veri", true, true, "/d/veri.dat", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A Tamam answer is scripted only when a box is expected; the transcript records every box
    // shown.
    ScriptedOperator script(c.boxes ? QStringList{"Tamam"} : QStringList{});
    TranscribingOperator person(script);
    bool asked = false;
    // The callback stands in for the file chooser; an empty return counts as cancelling.
    const auto request = read_command::prepare(folder.path(), c.layoutName, settings, person, [&] {
      asked = true;
      return QString::fromUtf8(c.chosen);
    });
    EXPECT_EQ(asked, c.asked);
    ASSERT_EQ(request.has_value(), c.prepared);
    EXPECT_EQ(person.transcript().size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(person.transcript().front().text, read_command::missingLayoutMessage(0));
    }
    if (!request) continue;
    EXPECT_EQ(request->layoutPath, folder.filePath("exam.omrf"));
    EXPECT_EQ(request->dataFilePath, QString::fromUtf8(c.dataFile));
  }
}

}  // namespace
