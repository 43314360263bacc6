#pragma once

#include <QString>

#include <functional>
#include <optional>

class Operator;
struct AppSettings;

/// The steps of the Read command that need no window.
namespace read_command {

/// The data file name with the data-file extension: the name is kept when
/// its last four characters are "." and the extension (any letter case),
/// else "." and the extension are appended ("veri" -> "veri.dat",
/// "veri.txt" -> "veri.txt.dat").
QString completedDataFilePath(const QString& chosen, const QString& extension);

/// The data file as the status label shows it: whole up to 60 characters,
/// else its first 25, "..." and its last 26.
QString Label13Text(const QString& dataFilePath);

/// The message for a layout that does not exist, in the given language.
QString missingLayoutMessage(int languageIndex);

/// What a reading reads: the layout file and the data file.
struct Request {
  QString layoutPath;
  QString dataFilePath;
};

/// The Read command's steps before its run, the same for the window and
/// the CLI: the layout `layoutName` is looked for in the program folder
/// (when it is missing the operator is told so, in the settings' language),
/// the data file is chosen (`chooseDataFile` asks as the Open dialog does
/// and gives the path, empty when cancelled) and given the data-file
/// extension. Nothing when either step ends the command.
std::optional<Request> prepare(const QString& programFolder, const QString& layoutName,
                               const AppSettings& settings, Operator& person,
                               const std::function<QString()>& chooseDataFile);

}  // namespace read_command
