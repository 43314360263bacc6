/*
 * Exercises SettingsPanel only through its public calls, building a fresh panel in each test so
 * that every expectation also pins down the state a new panel starts in. The tests cover exclusive
 * option selection, which frames each reader make shows, the CSV extension forcing and locking the
 * separator, check box values switching their fields on and off, refusal of out-of-range check
 * values, and the refresh done when the panel is opened.
 */
#include "app/SettingsPanel.h"

#include <gtest/gtest.h>

namespace {

using CheckBox = SettingsPanel::CheckBox;
using Frame = SettingsPanel::Frame;
using Switchable = SettingsPanel::Switchable;
using TextBox = SettingsPanel::TextBox;

// Frames that should be shown exactly when the Sekonic reader is selected; the Nanhao list below
// is expected to show in the opposite case.
constexpr std::array kSekonicFrames = {
    Frame::OkumaSurati,  Frame::CiftCikisTepsisi, Frame::CiftYuzluMakine, Frame::ElleBeslemeOptikOkuyucu,
    Frame::KoyulukAyari, Frame::HataDurumunda,    Frame::Barkod,          Frame::Printer,
    Frame::Sr410};
constexpr std::array kNanhaoFrames = {Frame::YildizAyari, Frame::GeciciTxt, Frame::OkumaHizi,
                                      Frame::Mesafe13cm};

// Checks the whole visibility pattern at once: Sekonic frames must match `sekonic`, Nanhao frames
// its negation, and the double-sided sheet frame follows `duplexSheet` on its own. The caption is
// streamed so a failure names the frame.
void expectFrames(const SettingsPanel& panel, bool sekonic, bool duplexSheet) {
  for (Frame frame : kSekonicFrames)
    EXPECT_EQ(panel.isVisible(frame), sekonic) << SettingsPanel::caption(frame).toStdString();
  for (Frame frame : kNanhaoFrames)
    EXPECT_EQ(panel.isVisible(frame), !sekonic) << SettingsPanel::caption(frame).toStdString();
  EXPECT_EQ(panel.isVisible(Frame::CiftYuzluKagit), duplexSheet);
}

TEST(SettingsPanel, Option2SelectsWithinItsFrameOnly) {
  SettingsPanel panel;
  panel.selectOption2(1);  // "19200"
  panel.selectOption2(2);  // "Var"
  panel.selectOption2(6);  // "Evet" under "Çift Yüzlü Kağıt"
  // Each selection clears only the other entries of its own frame. Entries 5 and 9 are never
  // selected here yet stay true, so they are set on a new panel.
  const std::array<bool, 10> expected = {false, true, true, false, false, true, true, false, false, true};
  for (int index = 0; index < 10; ++index) EXPECT_EQ(panel.Option2(index), expected[index]) << index;
  // Indices outside 0..9 must be ignored, leaving every entry as it was.
  panel.selectOption2(10);
  panel.selectOption2(-1);
  for (int index = 0; index < 10; ++index) EXPECT_EQ(panel.Option2(index), expected[index]) << index;
}

TEST(SettingsPanel, ReaderMakeSwitchesTheFramesOfItsReader) {
  SettingsPanel panel;
  // A new panel starts on Sekonic with the double-sided sheet frame hidden.
  expectFrames(panel, true, false);

  panel.selectOption2(4);  // a double-sided machine
  expectFrames(panel, true, true);

  panel.selectOption1(0);
  // Choosing Nanhao also moves Option1 from entry 0 to entry 2.
  panel.selectOption2(8);  // "Nanhao": its frames, no double-sided sheet, USB
  expectFrames(panel, false, false);
  EXPECT_TRUE(panel.Option1(2));
  EXPECT_FALSE(panel.Option1(0));

  // The sheet frame comes back because option 4 is still selected.
  panel.selectOption2(9);  // back to "Sekonic" with the machine still double-sided
  expectFrames(panel, true, true);

  // Option 5 clears the double-sided machine, so returning to Sekonic keeps the sheet frame
  // hidden.
  panel.selectOption2(5);
  expectFrames(panel, true, false);
  panel.selectOption2(9);
  expectFrames(panel, true, false);
}

TEST(SettingsPanel, ErrorFrameShownAgainByTheDoubleSidedMachine) {
  SettingsPanel panel;
  panel.selectOption2(8);
  EXPECT_FALSE(panel.isVisible(Frame::HataDurumunda));
  panel.selectOption2(4);
  EXPECT_TRUE(panel.isVisible(Frame::HataDurumunda));
  EXPECT_TRUE(panel.isVisible(Frame::CiftYuzluKagit));
  // Only some Sekonic frames come back: the double-sided machine restores the error frame but not
  // Printer.
  EXPECT_FALSE(panel.isVisible(Frame::Printer));
}

TEST(SettingsPanel, CsvExtensionLocksTheSeparator) {
  // The extension must match case-insensitively.
  for (const char* csv : {"csv", "CSV", "cSv"}) {
    SettingsPanel panel;
    panel.setText(TextBox::Text10, QStringLiteral("|"));
    panel.setText(TextBox::Text1, QString::fromLatin1(csv));
    EXPECT_EQ(panel.check(CheckBox::Check9), 1) << csv;
    EXPECT_EQ(panel.text(TextBox::Text10), ";") << csv;
    EXPECT_FALSE(panel.isEnabled(Switchable::Check9)) << csv;
    EXPECT_FALSE(panel.isEnabled(Switchable::Text10)) << csv;

    // Leaving CSV unlocks both fields but keeps the values it forced.
    panel.setText(TextBox::Text1, QStringLiteral("dat"));
    EXPECT_EQ(panel.check(CheckBox::Check9), 1) << csv;
    EXPECT_EQ(panel.text(TextBox::Text10), ";") << csv;
    EXPECT_TRUE(panel.isEnabled(Switchable::Check9)) << csv;
    EXPECT_TRUE(panel.isEnabled(Switchable::Text10)) << csv;
  }
  SettingsPanel panel;
  // A trailing space defeats the match, so Check9 keeps its default of 0.
  panel.setText(TextBox::Text1, QStringLiteral("csv "));
  EXPECT_EQ(panel.check(CheckBox::Check9), 0);
  EXPECT_TRUE(panel.isEnabled(Switchable::Check9));
}

TEST(SettingsPanel, CheckBoxesSwitchTheirFields) {
  struct Case {
    int value;
    bool upperLimitEnabled;
    bool separatorEnabled;
  };
  // Check1 enables its fields only at value 1, while Check9 enables Text10 at 1 or 2.
  for (const Case& c : {Case{1, true, true}, Case{2, false, true}, Case{0, false, false}}) {
    SettingsPanel panel;
    ASSERT_TRUE(panel.setCheck(CheckBox::Check1, c.value));
    EXPECT_EQ(panel.isEnabled(Switchable::Label7), c.upperLimitEnabled) << c.value;
    EXPECT_EQ(panel.isEnabled(Switchable::Text3), c.upperLimitEnabled) << c.value;
    ASSERT_TRUE(panel.setCheck(CheckBox::Check9, c.value));
    EXPECT_EQ(panel.isEnabled(Switchable::Text10), c.separatorEnabled) << c.value;
  }
}

TEST(SettingsPanel, CheckValuesOutsideTheBoxStatesAreRefused) {
  SettingsPanel panel;
  ASSERT_TRUE(panel.setCheck(CheckBox::Check1, 1));
  // Values outside 0..2 return false and leave both the value and the enabled fields unchanged.
  EXPECT_FALSE(panel.setCheck(CheckBox::Check1, 3));
  EXPECT_FALSE(panel.setCheck(CheckBox::Check1, -1));
  EXPECT_EQ(panel.check(CheckBox::Check1), 1);
  EXPECT_TRUE(panel.isEnabled(Switchable::Text3));
  ASSERT_TRUE(panel.setCheck5(4, 2));
  EXPECT_FALSE(panel.setCheck5(4, 7));
  // Check5 accepts index 4 but refuses index 5.
  EXPECT_FALSE(panel.setCheck5(5, 1));
  EXPECT_EQ(panel.Check5(4), 2);
}

TEST(SettingsPanel, OpeningRefreshesTheFields) {
  SettingsPanel panel;
  panel.setCheck(CheckBox::Check9, 0);  // Text10 disabled by the box...
  panel.setCheck(CheckBox::Check1, 1);
  // Opening reapplies field enablement from the current values, overriding what the check box set.
  panel.Command3_Click();
  EXPECT_TRUE(panel.Frame4Visible());
  EXPECT_TRUE(panel.isEnabled(Switchable::Text10));  // ...and enabled again by the extension "dat"
  EXPECT_TRUE(panel.isEnabled(Switchable::Text3));

  // An extension typed in while the panel was closed is acted on at opening.
  SettingsPanel csvPanel;
  csvPanel.setText(TextBox::Text1, QStringLiteral("CSV"));
  csvPanel.setCheck(CheckBox::Check9, 0);
  csvPanel.setText(TextBox::Text10, QString());
  // The lock is applied again at opening even though Check9 and Text10 were changed afterwards.
  csvPanel.Command3_Click();
  EXPECT_EQ(csvPanel.check(CheckBox::Check9), 1);
  EXPECT_EQ(csvPanel.text(TextBox::Text10), ";");
  EXPECT_FALSE(csvPanel.isEnabled(Switchable::Text10));
}

}  // namespace
