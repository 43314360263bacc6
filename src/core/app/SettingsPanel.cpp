/*
 * Implements the panel model behind the header's contract. Fixed tables list the members of each
 * control enum, with their names and captions, in enum order. Each setter stores its value and
 * then runs the matching reaction. The reactions switch the frame visibilities and enabled flags,
 * and they can chain: Text1_Change goes through setCheck, which runs Check9_Click, and choosing
 * Nanhao in Option2_Click goes through selectOption1. The constructor writes the design-time state
 * directly, so no reaction runs during construction.
 */
#include "app/SettingsPanel.h"

namespace {

// Turns an enum class value into its position. This works because no enumerator has an explicit
// value, so a member's order in the enum is its index in every per-control array.
template <typename Enum>
constexpr std::size_t at(Enum value) {
  return static_cast<std::size_t>(value);
}

bool inRange(int index, int count) {
  return index >= 0 && index < count;
}

// setCheck and setCheck5 reject anything outside this range, so every stored box value stays
// within 0 to 2.
bool isCheckValue(int value) {
  return value >= 0 && value <= 2;
}

using Frame = SettingsPanel::Frame;

// The frames of the Sekonic reader's settings, shown by "Sekonic" and hidden
// by "Nanhao".
constexpr std::array kSekonicFrames = {
    Frame::OkumaSurati,  Frame::CiftCikisTepsisi, Frame::CiftYuzluMakine, Frame::ElleBeslemeOptikOkuyucu,
    Frame::KoyulukAyari, Frame::HataDurumunda,    Frame::Barkod,          Frame::Printer,
    Frame::Sr410,
};

// The frames of the Nanhao reader's settings.
constexpr std::array kNanhaoFrames = {
    Frame::YildizAyari,
    Frame::GeciciTxt,
    Frame::OkumaHizi,
    Frame::Mesafe13cm,
};

}  // namespace

// Listed in the CheckBox declaration order, so kAll[i] is the member whose ordinal is i. The
// Check5 array is not listed; it has its own accessors.
const std::array<SettingsPanel::CheckBox, SettingsPanel::kCheckBoxCount>& SettingsPanel::checkBoxes() {
  static constexpr std::array<CheckBox, kCheckBoxCount> kAll = {
      CheckBox::Check1, CheckBox::Check2, CheckBox::Check3, CheckBox::Check4,  CheckBox::Check6,
      CheckBox::Check7, CheckBox::Check8, CheckBox::Check9, CheckBox::Check10, CheckBox::Check11,
  };
  return kAll;
}

const std::array<SettingsPanel::TextBox, SettingsPanel::kTextBoxCount>& SettingsPanel::textBoxes() {
  static constexpr std::array<TextBox, kTextBoxCount> kAll = {
      TextBox::Text1,  TextBox::Text2,  TextBox::Text3,  TextBox::Text5,  TextBox::Text9,
      TextBox::Text10, TextBox::Text11, TextBox::Text12, TextBox::Text13,
  };
  return kAll;
}

const std::array<SettingsPanel::Switchable, SettingsPanel::kSwitchableCount>& SettingsPanel::switchables() {
  static constexpr std::array<Switchable, kSwitchableCount> kAll = {Switchable::Label7, Switchable::Text3,
                                                                    Switchable::Check9, Switchable::Text10};
  return kAll;
}

const std::array<SettingsPanel::Frame, SettingsPanel::kFrameCount>& SettingsPanel::frames() {
  static constexpr std::array<Frame, kFrameCount> kAll = {
      Frame::OkumaSurati,  Frame::CiftCikisTepsisi, Frame::CiftYuzluMakine, Frame::ElleBeslemeOptikOkuyucu,
      Frame::KoyulukAyari, Frame::HataDurumunda,    Frame::Barkod,          Frame::Printer,
      Frame::Sr410,        Frame::YildizAyari,      Frame::GeciciTxt,       Frame::OkumaHizi,
      Frame::Mesafe13cm,   Frame::CiftYuzluKagit,
  };
  return kAll;
}

// The names are indexed by ordinal. std::array::at throws std::out_of_range for a value cast
// outside the enum instead of reading past the table.
QString SettingsPanel::name(CheckBox box) {
  static const std::array<const char*, kCheckBoxCount> kNames = {
      "Check1", "Check2", "Check3", "Check4", "Check6", "Check7", "Check8", "Check9", "Check10", "Check11"};
  return QString::fromLatin1(kNames.at(at(box)));
}

QString SettingsPanel::name(TextBox box) {
  static const std::array<const char*, kTextBoxCount> kNames = {
      "Text1", "Text2", "Text3", "Text5", "Text9", "Text10", "Text11", "Text12", "Text13"};
  return QString::fromLatin1(kNames.at(at(box)));
}

QString SettingsPanel::name(Switchable control) {
  static const std::array<const char*, kSwitchableCount> kNames = {"Label7", "Text3", "Check9", "Text10"};
  return QString::fromLatin1(kNames.at(at(control)));
}

QString SettingsPanel::caption(Frame frame) {
  static const std::array<const char*, kFrameCount> kCaptions = {
      "Okuma Sürati",
      "Çift Çıkış Tepsisi",
      "Çift Yüzlü Makine",
      "Elle Besleme Optik Okuyucu",
      "Koyuluk Ayarı",
      "Hata Durumunda",
      "Barkod",
      "Printer",
      "SR 410",
      "Yıldız Ayarı",
      "Gecici.txt",
      "Okuma Hızı",
      "13 cm mesafe",
      "Çift Yüzlü Kağıt",
  };
  // Decoded as UTF-8 because the Turkish captions contain characters such as "ı" and "ğ" that
  // Latin-1 cannot hold. The control names above are plain ASCII.
  return QString::fromUtf8(kCaptions.at(at(frame)));
}

QStringList SettingsPanel::Combo3List() {
  return {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
          QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06")};
}

SettingsPanel::SettingsPanel() {
  using namespace PanelIndex;
  // One index from each of the five two-option frames of Option2.
  for (const int index : {Option2Baud38400, Option2SecondTrayNo, Option2DuplexMachineNo, Option2DuplexSheetNo,
                          Option2ReaderSekonic})
    m_option2[static_cast<std::size_t>(index)] = true;
  m_option1[Option1Usb] = true;
  m_option3[Option3Normal] = true;
  m_option4[Option4Turkish] = true;
  m_checks[at(CheckBox::Check2)] = 1;
  // Text1 is written directly, not through setText, so Text1_Change does not run here. The enabled
  // flags it would set are written by hand below. Label7 and Text3 stay false from the
  // zero-initialised array, which is what Check1_Click gives when Check1 is cleared.
  m_texts[at(TextBox::Text1)] = QStringLiteral("dat");
  // What the reactions make of that choice: the Sekonic frames without the
  // double-sided sheet, the upper limit off, the separator free.
  for (Frame frame : kSekonicFrames) setVisible(frame, true);
  setEnabled(Switchable::Check9, true);
  setEnabled(Switchable::Text10, true);
}

// An index outside the array reads as not selected rather than throwing.
bool SettingsPanel::Option1(int index) const {
  return inRange(index, kOption1Count) && m_option1[static_cast<std::size_t>(index)];
}
bool SettingsPanel::Option2(int index) const {
  return inRange(index, kOption2Count) && m_option2[static_cast<std::size_t>(index)];
}
bool SettingsPanel::Option3(int index) const {
  return inRange(index, kOption3Count) && m_option3[static_cast<std::size_t>(index)];
}
bool SettingsPanel::Option4(int index) const {
  return inRange(index, kOption4Count) && m_option4[static_cast<std::size_t>(index)];
}

void SettingsPanel::selectOption1(int index) {
  if (!inRange(index, kOption1Count)) return;
  m_option1.fill(false);
  m_option1[static_cast<std::size_t>(index)] = true;
  // Option1 and Option2 run a reaction after storing the choice; selectOption3 and selectOption4
  // only record it.
  Option1_Click(index);
}

void SettingsPanel::selectOption2(int index) {
  if (!inRange(index, kOption2Count)) return;
  // The ten options share one control array but sit in five frames of two;
  // each frame is its own group.
  m_option2[static_cast<std::size_t>(index)] = true;
  // Flipping the lowest bit gives the other option of the same frame. For example, selecting 7
  // clears 6 and leaves options 0 to 5, 8 and 9 untouched.
  m_option2[static_cast<std::size_t>(index ^ 1)] = false;
  Option2_Click(index);
}

void SettingsPanel::clearOption2(int index) {
  // Because no partner option is selected, the frame can end up with neither option set.
  if (inRange(index, kOption2Count)) m_option2[static_cast<std::size_t>(index)] = false;
}

void SettingsPanel::selectOption3(int index) {
  if (!inRange(index, kOption3Count)) return;
  m_option3.fill(false);
  m_option3[static_cast<std::size_t>(index)] = true;
}

void SettingsPanel::selectOption4(int index) {
  if (!inRange(index, kOption4Count)) return;
  m_option4.fill(false);
  m_option4[static_cast<std::size_t>(index)] = true;
}

int SettingsPanel::check(CheckBox box) const {
  return m_checks[at(box)];
}

bool SettingsPanel::setCheck(CheckBox box, int value) {
  // A rejected value returns before anything is stored, so no reaction runs.
  if (!isCheckValue(value)) return false;
  m_checks[at(box)] = value;
  // Only Check1 and Check9 have reactions; the other boxes only store their value.
  if (box == CheckBox::Check1) Check1_Click();
  if (box == CheckBox::Check9) Check9_Click();
  return true;
}

int SettingsPanel::Check5(int index) const {
  // Outside the array this reads as cleared (0).
  return inRange(index, kCheck5Count) ? m_check5[static_cast<std::size_t>(index)] : 0;
}

bool SettingsPanel::setCheck5(int index, int value) {
  if (!inRange(index, kCheck5Count) || !isCheckValue(value)) return false;
  m_check5[static_cast<std::size_t>(index)] = value;
  return true;
}

const QString& SettingsPanel::text(TextBox box) const {
  return m_texts[at(box)];
}

void SettingsPanel::setText(TextBox box, const QString& text) {
  m_texts[at(box)] = text;
  if (box == TextBox::Text1) Text1_Change();
}

bool SettingsPanel::isEnabled(Switchable control) const {
  return m_enabled[at(control)];
}

bool SettingsPanel::isVisible(Frame frame) const {
  return m_frameVisible[at(frame)];
}

void SettingsPanel::setVisible(Frame frame, bool visible) {
  m_frameVisible[at(frame)] = visible;
}

void SettingsPanel::setEnabled(Switchable control, bool enabled) {
  m_enabled[at(control)] = enabled;
}

// The order of these calls matters. Check9_Click sets Text10 from the box first, and Text1_Change
// runs last so the extension has the final word on Text10. For a csv extension, running
// Check9_Click afterwards would enable Text10 again, because Text1_Change has just ticked Check9.
void SettingsPanel::Command3_Click() {
  Check9_Click();
  Check1_Click();
  m_frame4Visible = true;
  Text1_Change();
}

// The port options only record the choice.
void SettingsPanel::Option1_Click(int) {}

void SettingsPanel::Option2_Click(int index) {
  switch (index) {
    // The duplex-sheet frame is shown only when "Evet" is selected under the duplex machine.
    case PanelIndex::Option2ReaderSekonic:
      for (Frame frame : kSekonicFrames) setVisible(frame, true);
      for (Frame frame : kNanhaoFrames) setVisible(frame, false);
      if (Option2(PanelIndex::Option2DuplexMachineYes)) {
        setVisible(Frame::CiftYuzluKagit, true);
        setVisible(Frame::HataDurumunda, true);
      } else {
        setVisible(Frame::CiftYuzluKagit, false);
      }
      break;
    case PanelIndex::Option2ReaderNanhao:
      for (Frame frame : kSekonicFrames) setVisible(frame, false);
      setVisible(Frame::CiftYuzluKagit, false);
      for (Frame frame : kNanhaoFrames) setVisible(frame, true);
      // The Nanhao reader is only connected through USB.
      selectOption1(PanelIndex::Option1Usb);
      break;
    // Hiding the duplex-sheet frame leaves HataDurumunda visible.
    case PanelIndex::Option2DuplexMachineNo:
      setVisible(Frame::CiftYuzluKagit, false);
      break;
    case PanelIndex::Option2DuplexMachineYes:
      setVisible(Frame::CiftYuzluKagit, true);
      setVisible(Frame::HataDurumunda, true);
      break;
    // The baud, tray and duplex-sheet options only record the choice.
    default:
      break;
  }
}

void SettingsPanel::Check1_Click() {
  // Only a ticked box counts. A greyed Check1 (2) disables Label7 and Text3 just as a cleared one
  // does.
  const bool on = check(CheckBox::Check1) == 1;
  setEnabled(Switchable::Label7, on);
  setEnabled(Switchable::Text3, on);
}

void SettingsPanel::Check9_Click() {
  // Any non-zero value enables Text10, so a greyed Check9 (2) enables it too.
  setEnabled(Switchable::Text10, check(CheckBox::Check9) != 0);
}

void SettingsPanel::Text1_Change() {
  // A csv record always separates its fields with ";", so the separator is
  // forced on and locked while the extension is csv.
  if (text(TextBox::Text1).toUpper() == QLatin1String("CSV")) {
    // setCheck runs Check9_Click, which enables Text10. Disabling it therefore has to come after
    // this call.
    setCheck(CheckBox::Check9, 1);
    setEnabled(Switchable::Check9, false);
    m_texts[at(TextBox::Text10)] = QStringLiteral(";");
    setEnabled(Switchable::Text10, false);
  } else {
    setEnabled(Switchable::Check9, true);
    setEnabled(Switchable::Text10, true);
  }
}
