/*
 * Tests how the program's data folder is chosen and prepared. resolveProgramFolder is checked for
 * its order of sources: command line, environment, executable folder, then user data folder. It is
 * also checked for falling back when the executable folder cannot be written or does not exist.
 * prepareProgramFolder and copyStarterFiles run against a temporary executable folder and home,
 * with the installed samples set. They are checked for copying only some sample files into the
 * user folder and for never replacing a file already there. inProgramFolder is checked for joining
 * only relative names to the folder.
 */
#include "app/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ProgramFolder, FirstGivenSourceWins) {
  QTemporaryDir exeDir;
  ASSERT_TRUE(exeDir.isValid());
  // Fields in order: command-line folder, environment folder, executable folder, user data folder,
  // installed samples. Clearing each earlier source exposes the next.
  ProgramFolderInputs inputs{"/data/cli", "/data/env", exeDir.path(), "/data/user", {}};
  EXPECT_EQ(resolveProgramFolder(inputs), "/data/cli");
  inputs.commandLineFolder.clear();
  EXPECT_EQ(resolveProgramFolder(inputs), "/data/env");
  inputs.environmentFolder.clear();
  // The executable folder comes back as an absolute path, so it is compared through QDir rather
  // than as given.
  EXPECT_EQ(resolveProgramFolder(inputs), QDir(exeDir.path()).absolutePath());
}

TEST(ProgramFolder, ReadOnlyExecutableFolderFallsBackToUserData) {
  QTemporaryDir exeDir;
  ASSERT_TRUE(exeDir.isValid());
  // Removing the owner's write permission makes the executable folder read-only, except for root.
  QFile::setPermissions(exeDir.path(), QFile::ReadOwner | QFile::ExeOwner);
  const ProgramFolderInputs inputs{{}, {}, exeDir.path(), "/data/user", {}};
  const bool writable = QFileInfo(exeDir.path()).isWritable();  // root can write anyway
  EXPECT_EQ(resolveProgramFolder(inputs), writable ? QDir(exeDir.path()).absolutePath() : "/data/user");
  // Write permission is restored so that QTemporaryDir can remove the folder.
  QFile::setPermissions(exeDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // A missing executable folder also falls back to the user data folder.
  EXPECT_EQ(resolveProgramFolder({{}, {}, "/no/such/folder", "/data/user", {}}), "/data/user");
}

// An installed program: a writable executable folder (root, an unpacked
// package) and the shipped samples beside it.
class InstalledProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(exeDir.isValid() && home.isValid());
    // The user data folder lies under the temporary home, and setting the installed samples is
    // what makes this an installed program.
    inputs = {{}, {}, exeDir.path(), home.filePath("share/korvel"), KORVEL_SAMPLES};
  }
  // Path of a file inside the user data folder.
  QString userFile(const QString& name) const { return QDir(inputs.userDataFolder).filePath(name); }
  QTemporaryDir exeDir, home;
  ProgramFolderInputs inputs;
};

TEST_F(InstalledProgramFolder, FirstStartFillsTheUserFolderWithTheStarterFilesOnly) {
  QString error;
  // The first start returns the user data folder and leaves the executable folder empty. The
  // starter files arrive writable and byte for byte, and the other sample files are skipped.
  ASSERT_EQ(prepareProgramFolder(inputs, error), inputs.userDataFolder) << error.toStdString();
  EXPECT_TRUE(QDir(exeDir.path()).isEmpty());
  const QStringList copied = QDir(inputs.userDataFolder).entryList(QDir::Files, QDir::Name);
  for (const char* name : {"exam.omrf", "registration.omrf", "sekonic.ini", "arka001.jpg"}) {
    EXPECT_TRUE(copied.contains(name)) << name;
    EXPECT_TRUE(QFileInfo(userFile(name)).isWritable()) << name;
  }
  for (const char* name : {"exam-clean.deck", "registration-sekonic.ini", "README.md"})
    EXPECT_FALSE(copied.contains(name)) << name;
  QFile original(QDir(KORVEL_SAMPLES).filePath("exam.omrf")), copy(userFile("exam.omrf"));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(original.readAll(), copy.readAll());
}

TEST_F(InstalledProgramFolder, LaterStartsKeepWhatTheOperatorChanged) {
  QString error;
  ASSERT_FALSE(prepareProgramFolder(inputs, error).isEmpty()) << error.toStdString();
  {
    QFile settings(userFile("sekonic.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write("mine\r\n");
  }
  // Deletes a file the first start copied, to check that a later start does not bring it back.
  ASSERT_TRUE(QFile::remove(userFile("questionnaire.omrf")));
  // The second prepare keeps the edited settings and does not restore the deleted layout, so a
  // later start copies nothing back.
  ASSERT_EQ(prepareProgramFolder(inputs, error), inputs.userDataFolder) << error.toStdString();
  QFile settings(userFile("sekonic.ini"));
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  EXPECT_EQ(settings.readAll(), "mine\r\n");
  EXPECT_FALSE(QFileInfo::exists(userFile("questionnaire.omrf")));
}

TEST_F(InstalledProgramFolder, StarterFilesNeverReplaceTheOperatorsOwn) {
  ASSERT_TRUE(QDir().mkpath(inputs.userDataFolder));
  {
    QFile layout(userFile("exam.omrf"));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.write("own");
  }
  QString error;
  // copyStarterFiles is called directly on a folder that already holds exam.omrf. That file keeps
  // its own bytes, while starter files still missing are copied.
  ASSERT_TRUE(copyStarterFiles(KORVEL_SAMPLES, inputs.userDataFolder, error)) << error.toStdString();
  QFile layout(userFile("exam.omrf"));
  ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
  EXPECT_EQ(layout.readAll(), "own");
  EXPECT_TRUE(QFileInfo::exists(userFile("sekonic.ini")));
}

TEST_F(InstalledProgramFolder, GivenFoldersAndTheBuildTreeAreNeverFilled) {
  QString error;
  ProgramFolderInputs given = inputs;
  given.commandLineFolder = home.filePath("given");
  // A command-line folder is used as given and is left empty.
  EXPECT_EQ(prepareProgramFolder(given, error), given.commandLineFolder);
  EXPECT_TRUE(QDir(given.commandLineFolder).isEmpty());
  ProgramFolderInputs buildTree = inputs;
  buildTree.installedSamples.clear();
  // With no installed samples, the executable folder is used, nothing is copied, and the user
  // folder is never created.
  EXPECT_EQ(prepareProgramFolder(buildTree, error), QDir(exeDir.path()).absolutePath());
  EXPECT_TRUE(QDir(exeDir.path()).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(inputs.userDataFolder));
}

TEST(ProgramFolder, BareNamesResolveInTheProgramFolderOnly) {
  // Only relative names are joined to the folder; an absolute path passes through unchanged, and a
  // relative path with folders is joined whole.
  EXPECT_EQ(inProgramFolder("/opt/k", "sekonic.ini"), "/opt/k/sekonic.ini");
  EXPECT_EQ(inProgramFolder("/opt/k", "/tmp/x.dat"), "/tmp/x.dat");
  EXPECT_EQ(inProgramFolder("/opt/k", "sub/x.dat"), "/opt/k/sub/x.dat");
}

}  // namespace
