#include "windows/ScoringChoices.h"

#include <QFileInfo>
#include <QSettings>

namespace {

// One group per layout, under "scoring"; the layout's file name is the
// key, so a layout copied to another folder keeps its choices. QSettings
// escapes what a file name may hold.
QString groupOf(const QString& layoutPath) {
  return QStringLiteral("scoring/") + QFileInfo(layoutPath).fileName().toLower();
}

}  // namespace

namespace scoring_choices {

ScoringChoices load(const QString& settingsPath, const QString& layoutPath) {
  if (settingsPath.isEmpty() || layoutPath.trimmed().isEmpty()) return {};
  QSettings file(settingsPath, QSettings::IniFormat);
  file.beginGroup(groupOf(layoutPath));
  return {file.value(QStringLiteral("key")).toString(), file.value(QStringLiteral("rules")).toString(),
          file.value(QStringLiteral("penalty")).toString()};
}

bool save(const QString& settingsPath, const QString& layoutPath, const ScoringChoices& choices) {
  if (settingsPath.isEmpty() || layoutPath.trimmed().isEmpty()) return true;
  QSettings file(settingsPath, QSettings::IniFormat);
  file.beginGroup(groupOf(layoutPath));
  file.setValue(QStringLiteral("key"), choices.keyPath);
  file.setValue(QStringLiteral("rules"), choices.rulesPath);
  file.setValue(QStringLiteral("penalty"), choices.penalty);
  file.endGroup();
  file.sync();
  return file.status() == QSettings::NoError;
}

}  // namespace scoring_choices
