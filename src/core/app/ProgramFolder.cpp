/*
 * Decides which folder holds the program's files and makes it ready. currentProgramFolderInputs
 * gathers the candidate folders from the process, and resolveProgramFolder picks one by
 * precedence. prepareProgramFolder creates the chosen folder and, on an installed program's first
 * start in the per-user folder, fills it through copyStarterFiles. inProgramFolder then places
 * relative file names inside the chosen folder.
 */
#include "app/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString resolveProgramFolder(const ProgramFolderInputs& inputs) {
  if (!inputs.commandLineFolder.isEmpty()) return QDir(inputs.commandLineFolder).absolutePath();
  if (!inputs.environmentFolder.isEmpty()) return QDir(inputs.environmentFolder).absolutePath();
  const QFileInfo executable(inputs.executableFolder);
  // The executable's folder is chosen only when no installed samples were found and it exists as a
  // writable directory. Otherwise the per-user folder is returned, and that one may be empty.
  if (inputs.installedSamples.isEmpty() && !inputs.executableFolder.isEmpty() && executable.isDir() &&
      executable.isWritable())
    return executable.absoluteFilePath();
  return inputs.userDataFolder;
}

ProgramFolderInputs currentProgramFolderInputs(const QString& commandLineFolder) {
  ProgramFolderInputs inputs;
  inputs.commandLineFolder = commandLineFolder;
  inputs.environmentFolder = qEnvironmentVariable("KORVEL_HOME");
  inputs.executableFolder = QCoreApplication::applicationDirPath();
  // Named here rather than by the application's name, which differs between
  // the window and the CLI: both must find the same files.
  const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  // This stays empty when the platform has no writable data location. If nothing earlier applies,
  // prepareProgramFolder then reports that there is no folder.
  if (!userData.isEmpty()) inputs.userDataFolder = QDir(userData).filePath(QStringLiteral("korvel"));
  // The samples are looked for relative to the executable, so /usr/bin gives
  // /usr/share/korvel/samples. Only an existing directory there marks the program as installed.
  const QString installed = QDir(inputs.executableFolder).filePath(QStringLiteral("../share/korvel/samples"));
  if (QFileInfo(installed).isDir()) inputs.installedSamples = QDir(installed).absolutePath();
  return inputs;
}

bool copyStarterFiles(const QString& samples, const QString& folder, QString& error) {
  const QStringList patterns{QStringLiteral("*.omrf"), QStringLiteral("sekonic.ini"), QStringLiteral("korvel.ini"),
                             QStringLiteral("arka*.jpg")};
  const QFileInfoList files = QDir(samples).entryInfoList(patterns, QDir::Files, QDir::Name);
  for (const QFileInfo& file : files) {
    const QString target = QDir(folder).filePath(file.fileName());
    if (QFileInfo::exists(target)) continue;
    // Installed files are read-only for the user; the copies are theirs.
    if (!QFile::copy(file.absoluteFilePath(), target) ||
        !QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)) {
      // The first file that fails stops the copying, and the files copied before it stay in place.
      error = QStringLiteral("cannot copy %1 to %2").arg(file.absoluteFilePath(), QDir::toNativeSeparators(folder));
      return false;
    }
  }
  return true;
}

QString prepareProgramFolder(const ProgramFolderInputs& inputs, QString& error) {
  const QString folder = resolveProgramFolder(inputs);
  if (folder.isEmpty()) {
    error = QStringLiteral("no program folder: give one with --folder DIR or KORVEL_HOME");
    return {};
  }
  // This is checked before mkpath, because the folder always exists afterwards. The starter files
  // are copied only when this call is the one that creates the per-user folder.
  const bool firstStart = folder == inputs.userDataFolder && !inputs.installedSamples.isEmpty() &&
                          !QFileInfo::exists(folder);
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(folder)) {
    error = QStringLiteral("cannot use the program folder %1").arg(QDir::toNativeSeparators(folder));
    return {};
  }
  if (firstStart && !copyStarterFiles(inputs.installedSamples, folder, error)) return {};
  return folder;
}

QString inProgramFolder(const QString& programFolder, const QString& fileName) {
  if (QDir::isAbsolutePath(fileName)) return fileName;
  return QDir(programFolder).filePath(fileName);
}
