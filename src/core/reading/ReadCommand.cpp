/*
 * Carries out the window-free steps before a reading run: finding the layout file, asking for the
 * data file and giving it the data-file extension, plus the texts these steps show.
 */
#include "reading/ReadCommand.h"

#include "app/AppSettings.h"
#include "app/Operator.h"
#include "layout/LayoutList.h"

namespace read_command {

QString completedDataFilePath(const QString& chosen, const QString& extension) {
  // Only the last four characters are compared, so "notes.DAT" with extension "dat" is kept as it
  // is.
  if (chosen.right(4).toUpper() == u'.' + extension.toUpper()) return chosen;
  return chosen + u'.' + extension;
}

QString Label13Text(const QString& dataFilePath) {
  if (dataFilePath.size() <= 60) return dataFilePath;
  // A path over 60 characters is shown as 25 + 3 + 26 = 54 characters.
  return dataFilePath.left(25) + QStringLiteral("...") + dataFilePath.right(26);
}

QString missingLayoutMessage(int languageIndex) {
  return languageIndex == 0
             ? QStringLiteral("Dosya bulunamadı. Lütfen başka dosya ismi girin ya da yeni form hazırlayınız.")
             : QStringLiteral("File not found. Please select another one or create a new one");
}

std::optional<Request> prepare(const QString& programFolder, const QString& layoutName,
                               const AppSettings& settings, Operator& person,
                               const std::function<QString()>& chooseDataFile) {
  Request request;
  request.layoutPath = findLayoutFile(programFolder, layoutName);
  // The layout is looked for first, so a missing layout ends the command before the operator is
  // asked for a data file.
  if (request.layoutPath.isEmpty()) {
    MessageBoxRequest missing;
    missing.text = missingLayoutMessage(settings.LanguageIndex);
    person.messageBox(missing);
    return std::nullopt;
  }
  const QString chosen = chooseDataFile();
  // An empty path from the chooser means the dialog was cancelled, and the command ends without a
  // request.
  if (chosen.isEmpty()) return std::nullopt;
  request.dataFilePath = completedDataFilePath(chosen, settings.DataFileExtension);
  return request;
}

}  // namespace read_command
