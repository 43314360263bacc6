/*
 * Builds a RunOptions in one pass from the stored AppSettings and the live SettingsPanel. Choices
 * shared by several parts (second tray, USB, the separator text, stop on error) are copied into
 * each part's settings so the parts agree. backSensorFitted is left for cycleFor and checksFor to
 * fill in.
 */
#include "reading/RunOptions.h"

#include "app/AppSettings.h"
#include "app/SettingsPanel.h"

namespace {

using CheckBox = SettingsPanel::CheckBox;
using TextBox = SettingsPanel::TextBox;

// Only the value 1 counts as ticked; 0 and any other value do not.
bool ticked(const SettingsPanel& panel, CheckBox box) {
  return panel.check(box) == 1;
}

bool imprintChoice(const SettingsPanel& panel, PanelIndex::Check5 choice) {
  return panel.Check5(choice) == 1;
}

}  // namespace

RunOptions RunOptions::from(const AppSettings& settings, const SettingsPanel& panel) {
  RunOptions o;
  o.usbSelected = panel.Option1(PanelIndex::Option1Usb);
  o.barcodeEnabled = ticked(panel, CheckBox::Check3);
  o.secondTray = panel.Option2(PanelIndex::Option2SecondTrayYes);
  o.StopAfterSheets = sheetLimitFrom(settings);
  // "Dursun" is read twice, and the two readings differ when the settings
  // file held 2 there: the box is then ticked while the setting stays 2.
  // The box decides whether a front timing-mark error is reported at all;
  // the stored setting decides every other stop on an error.
  const bool stopOnErrorTicked = ticked(panel, CheckBox::Check2);
  // Only a stored 1 counts. The cycle's line-count question and the output's failed-windows box
  // both follow this value, not the box.
  const bool stopOnError = settings.StopOnError == 1;

  o.device.LanguageIndex = settings.LanguageIndex;
  o.device.SecondTray = o.secondTray;
  // "No" and "Yes" under duplex are read separately. If neither option is selected, the reader is
  // not told single-sided and the decoding is not told duplex.
  o.device.SingleSidedSheets = panel.Option2(PanelIndex::Option2DuplexSheetNo);
  o.device.StopOnError = settings.StopOnError;
  o.device.ImprintEnabled = settings.ImprintEnabled;
  o.device.ImprintPosition = settings.ImprintPosition;

  o.decoding.UseDarknessLimit = settings.UseDarknessLimit;
  o.decoding.DarknessUpperLimit = settings.DarknessUpperLimit;
  o.decoding.DuplexSheet = panel.Option2(PanelIndex::Option2DuplexSheetYes);
  o.decoding.BarcodeEnabled = o.barcodeEnabled;

  o.cycle.secondTray = o.secondTray;
  o.cycle.singleSidedSheets = o.device.SingleSidedSheets;
  o.cycle.reportTimingMarkErrors = stopOnErrorTicked;
  o.cycle.askAtWrongLineCount = stopOnError;

  o.checks.secondTray = o.secondTray;
  o.checks.separatorText = panel.text(TextBox::Text10);

  o.imprint.usbSelected = o.usbSelected;
  // The device part keeps the stored number as it is, while the imprint part takes it as a flag
  // that is true only for 1.
  o.imprint.ImprintEnabled = settings.ImprintEnabled == 1;
  o.imprint.sequenceNo = imprintChoice(panel, PanelIndex::Check5SequenceNo);
  o.imprint.readMark = imprintChoice(panel, PanelIndex::Check5ReadMark);
  o.imprint.dateTime = imprintChoice(panel, PanelIndex::Check5DateTime);
  o.imprint.unreadMark = imprintChoice(panel, PanelIndex::Check5UnreadMark);
  o.imprint.fileName = imprintChoice(panel, PanelIndex::Check5FileName);

  // This uses a non-zero test, unlike ticked. A box holding 2 enables the separator but would not
  // count as ticked.
  o.output.separatorEnabled = panel.check(CheckBox::Check9) != 0;
  // Both parts take Text10: the checks separate the characters of an "E" field with it, and the
  // output puts it between record values.
  o.output.separatorText = o.checks.separatorText;
  o.output.showFieldNames = ticked(panel, CheckBox::Check6);
  o.output.writeUtf8 = settings.WriteUtf8 == 1;
  o.output.usbSelected = o.usbSelected;
  o.output.stopOnError = stopOnError;
  return o;
}

std::int16_t RunOptions::sheetLimitFrom(const AppSettings& settings) { return settings.StopAfterSheets; }

// This works on a copy, so the stored cycle settings stay as read. Only backSensorFitted comes
// from the connected reader.
SheetCycle::Settings RunOptions::cycleFor(const ReaderState& reader) const {
  SheetCycle::Settings s = cycle;
  s.backSensorFitted = reader.BackSensorFitted;
  return s;
}

// Same as cycleFor: a copy of the stored checks with the reader's back sensor filled in.
SheetCheckSettings RunOptions::checksFor(const ReaderState& reader) const {
  SheetCheckSettings s = checks;
  s.backSensorFitted = reader.BackSensorFitted;
  return s;
}
