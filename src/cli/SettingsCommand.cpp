/*
 * Loads a program folder's settings into AppSettings and SettingsPanel and prints both as one JSON
 * object; with --save it then writes them back through SaveSettings. settingsJson copies each
 * AppSettings field under its own name. panelJson walks the panel's option groups, check boxes,
 * text boxes, enabled states and frame visibility. The JSON is printed before saving, so it shows
 * the loaded state even when the save fails.
 */
#include "CliCommands.h"
#include "JsonOutput.h"

#include "app/AppSettings.h"
#include "app/SettingsFile.h"
#include "app/SettingsPanel.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonObject>

namespace {

const char kUsage[] = "usage: korvel-cli settings --folder DIR [--save]";

// Each key is the field's own name. QJsonObject keeps its keys sorted, so the printed order is
// alphabetical, not the order of this list.
QJsonObject settingsJson(const AppSettings& s) {
  return {
      {"PortIndex", s.PortIndex},
      {"BaudIndex", s.BaudIndex},
      {"SecondTray", s.SecondTray},
      {"DuplexMachine", s.DuplexMachine},
      {"DuplexSheet", s.DuplexSheet},
      {"DataFileExtension", s.DataFileExtension},
      {"FormWaitSeconds", s.FormWaitSeconds},
      {"UseDarknessLimit", s.UseDarknessLimit},
      {"DarknessUpperLimit", s.DarknessUpperLimit},
      {"StopOnError", s.StopOnError},
      {"SpareNumber", s.SpareNumber},
      {"BarcodeEnabled", s.BarcodeEnabled},
      {"ImprintEnabled", s.ImprintEnabled},
      {"ImprintPosition", s.ImprintPosition},
      {"ImprintSequenceNo", s.ImprintSequenceNo},
      {"ImprintReadMark", s.ImprintReadMark},
      {"ImprintDateTime", s.ImprintDateTime},
      {"ReaderMake", s.ReaderMake},
      {"Sr410Mode", s.Sr410Mode},
      {"StarSetting", s.StarSetting},
      {"UseOtherTempFile", s.UseOtherTempFile},
      {"ReadingSpeed", s.ReadingSpeed},
      {"ReadingLine13cm", s.ReadingLine13cm},
      {"SeparatorEnabled", s.SeparatorEnabled},
      {"SeparatorText", s.SeparatorText},
      {"PortNumberText", s.PortNumberText},
      {"LanguageIndex", s.LanguageIndex},
      {"ImprintUnreadMark", s.ImprintUnreadMark},
      {"ImprintFileName", s.ImprintFileName},
      {"ImprintText", s.ImprintText},
      {"StopAfterSheets", s.StopAfterSheets},
      {"LastLayoutName", s.LastLayoutName},
      {"WriteUtf8", s.WriteUtf8},
      {"BackRed", s.BackRed},
      {"BackGreen", s.BackGreen},
      {"BackBlue", s.BackBlue},
      {"TextColor", s.TextColor},
      {"HighlightRed", s.HighlightRed},
      {"HighlightGreen", s.HighlightGreen},
      {"HighlightBlue", s.HighlightBlue},
      {"HighlightTextColor", s.HighlightTextColor},
      {"UseBackgroundPicture", s.UseBackgroundPicture},
  };
}

// Builds a JSON array of selected(0) to selected(count - 1); a count of 0 gives an empty array.
template <typename Selected>
QJsonArray options(int count, Selected selected) {
  QJsonArray array;
  for (int index = 0; index < count; ++index) array.append(selected(index));
  return array;
}

// Check boxes and text boxes sit at the top level under their panel names. Enabled states are
// nested under "enabled" and frame visibility under "frames", while Frame4's visibility is a
// separate top-level entry.
QJsonObject panelJson(const SettingsPanel& panel) {
  QJsonObject object;
  object.insert("Option1", options(SettingsPanel::kOption1Count, [&](int i) { return panel.Option1(i); }));
  object.insert("Option2", options(SettingsPanel::kOption2Count, [&](int i) { return panel.Option2(i); }));
  object.insert("Option3", options(SettingsPanel::kOption3Count, [&](int i) { return panel.Option3(i); }));
  object.insert("Option4", options(SettingsPanel::kOption4Count, [&](int i) { return panel.Option4(i); }));
  for (SettingsPanel::CheckBox box : SettingsPanel::checkBoxes())
    object.insert(SettingsPanel::name(box), panel.check(box));
  object.insert("Check5", options(SettingsPanel::kCheck5Count, [&](int i) { return panel.Check5(i); }));
  for (SettingsPanel::TextBox box : SettingsPanel::textBoxes())
    object.insert(SettingsPanel::name(box), panel.text(box));
  object.insert("Combo3", panel.Combo3());
  QJsonObject enabled;
  for (SettingsPanel::Switchable control : SettingsPanel::switchables())
    enabled.insert(SettingsPanel::name(control), panel.isEnabled(control));
  object.insert("enabled", enabled);
  QJsonObject frames;
  // Frames are keyed by caption, so two frames with the same caption would leave only the later
  // one's visibility.
  for (SettingsPanel::Frame frame : SettingsPanel::frames())
    frames.insert(SettingsPanel::caption(frame), panel.isVisible(frame));
  object.insert("frames", frames);
  object.insert("Frame4", panel.Frame4Visible());
  return object;
}

}  // namespace

// QCommandLineParser::parse treats arguments[0] as the program name, which matches main's argument
// list with the command name already removed.
int runSettingsCommand(const QStringList& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption folderOption(QStringLiteral("folder"), QStringLiteral("program folder"),
                                        QStringLiteral("DIR"));
  const QCommandLineOption saveOption(QStringLiteral("save"), QStringLiteral("save as the panel's OK does"));
  parser.addOption(folderOption);
  parser.addOption(saveOption);
  // Rejected when parsing fails, when a stray positional argument is given, or when --folder is
  // missing or empty.
  if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty() || !parser.isSet(folderOption) ||
      parser.value(folderOption).isEmpty()) {
    // errorText is only non-empty when parse itself failed; the other cases print just the usage
    // line.
    if (!parser.errorText().isEmpty()) printError(parser.errorText());
    printError(QString::fromLatin1(kUsage));
    return kExitUsage;
  }
  const QString folder = parser.value(folderOption);

  AppSettings settings;
  SettingsPanel panel;
  LoadSettings(folder, settings, panel);
  // Start-up puts the last layout into the layout list once it is filled,
  // so saving keeps it.
  const QString combo1Text = settings.LastLayoutName;

  printJson({{"AppSettings", settingsJson(settings)}, {"panel", panelJson(panel)}});

  if (parser.isSet(saveOption)) {
    // The saved layout list text is the last layout name read from the file, as the start-up code
    // would have filled it.
    const SettingsSaveResult result = SaveSettings(folder, settings, panel, combo1Text);
    // A failed save prints SaveSettings' own message and exits with kExitFailure, after the JSON
    // has already gone to standard output.
    if (!result.saved) {
      printError(result.message);
      return kExitFailure;
    }
  }
  return kExitOk;
}
