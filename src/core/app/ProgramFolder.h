#pragma once

#include <QString>

/// Where the program keeps every file it names without a folder
/// (sekonic.ini, layouts, side files, pictures).
///
/// The first that applies wins: the folder given on the command line, the
/// KORVEL_HOME environment variable, the executable's folder when it can be
/// written and the program is not an installed one, the per-user data folder.
struct ProgramFolderInputs {
  QString commandLineFolder;   ///< --folder DIR, empty when not given
  QString environmentFolder;   ///< KORVEL_HOME, empty when unset
  QString executableFolder;    ///< folder of the running executable
  QString userDataFolder;      ///< per-user data folder of the platform
  /// The layouts, settings and pictures an installed program ships
  /// (PREFIX/share/korvel/samples beside PREFIX/bin); empty when the
  /// program runs from its build folder. An installed program never writes
  /// beside its executable, even when it could (root, an unpacked package).
  QString installedSamples;
};

QString resolveProgramFolder(const ProgramFolderInputs& inputs);

/// The inputs of this process: KORVEL_HOME, the application's folder, the
/// per-user data folder (the same for the window and the CLI) and the
/// installed samples. Needs a QCoreApplication.
ProgramFolderInputs currentProgramFolderInputs(const QString& commandLineFolder);

/// The resolved program folder, made ready: when it is the per-user data
/// folder of an installed program and does not exist yet, it is created and
/// filled with the shipped layouts, settings file and background pictures.
/// A folder that exists is left as it is, so whatever the operator changed,
/// added or deleted there stays so. Returns an empty string and sets error
/// when the folder cannot be made.
QString prepareProgramFolder(const ProgramFolderInputs& inputs, QString& error);

/// Copies the files the program folder starts with (*.omrf, sekonic.ini,
/// korvel.ini, arka*.jpg) from samples into folder; a file already in
/// folder is never replaced. False with error when one cannot be copied.
bool copyStarterFiles(const QString& samples, const QString& folder, QString& error);

/// A relative file name resolved in the program folder (never in the current
/// folder); an absolute path is returned unchanged.
QString inProgramFolder(const QString& programFolder, const QString& fileName);
