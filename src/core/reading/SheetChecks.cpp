#include "reading/SheetChecks.h"

#include "app/Operator.h"
#include "common/NumericText.h"
#include "layout/SheetPicture.h"
#include "reading/ExemptAnswerFields.h"
#include "reading/RunFieldTable.h"

#include <algorithm>

namespace {

constexpr RgbColour kGreen{0, 128, 64};
constexpr RgbColour kPurple{128, 0, 128};

// The steps of the checks, one rule each. A field's kind letter says which
// apply (kKindRules); they run in the order of SheetChecks::checkField.
enum Rule : std::uint32_t {
  kBase2Number = 1u << 0,
  kBcdByParameter = 1u << 1,
  kBcdByOrientation = 1u << 2,
  kSwitchesGroupOn = 1u << 3,
  kAsksAboutDoubleMark = 1u << 4,
  kAsksAlways = 1u << 5,
  kSeparated = 1u << 6,
  kInRange = 1u << 7,
  kAsksAboutBlank = 1u << 8,
  kAsksAboutDuplicate = 1u << 9,
  kConfirmedEntry = 1u << 10,
  kRunningNumber = 1u << 11,
  kStopValue = 1u << 12,
  kListedUnitWindow = 1u << 13,
  kTrayListedUnitWindow = 1u << 14,
  kTrayDoubleMarkWindow = 1u << 15,
  kTrayUnitWindows = 1u << 16,
  kTrayGroupWindows = 1u << 17,
  kTrayGroupDoubleMarkWindow = 1u << 18,
};
// Windows that can fail only when failed sheets have a tray of their own.
constexpr std::uint32_t kTrayWindows = kTrayListedUnitWindow | kTrayDoubleMarkWindow | kTrayUnitWindows |
                                       kTrayGroupWindows | kTrayGroupDoubleMarkWindow;
constexpr std::uint32_t kDoubleMarkQuestions = kAsksAboutDoubleMark | kAsksAlways;

struct KindRules {
  char16_t kind;
  std::uint32_t rules;
};
// Kinds not listed have no checks. A "U" field with the
// parameter "1" and a third letter is a listed unit (SheetChecks::rulesOf);
// an option "E" separates a field of any kind.
constexpr KindRules kKindRules[] = {
    {u'N', kBase2Number},
    {u'İ', kBcdByParameter},
    {u'I', kBcdByOrientation},
    {u'K', kSwitchesGroupOn},
    {u'Y', kAsksAboutDoubleMark},
    {u'W', kAsksAboutDoubleMark | kAsksAboutBlank},
    {u'G', kAsksAboutDoubleMark | kAsksAboutBlank | kAsksAboutDuplicate},
    {u'A', kAsksAboutDoubleMark | kAsksAboutBlank | kTrayDoubleMarkWindow},
    {u'Ç', kAsksAlways},
    {u'E', kSeparated},
    {u'B', kInRange},
    {u'P', kConfirmedEntry},
    {u'T', kRunningNumber},
    {u'Ş', kStopValue},
    {u'Z', kTrayDoubleMarkWindow},
    {u'Q', kTrayDoubleMarkWindow},
    {u'U', kTrayUnitWindows},
    {u'V', kTrayGroupWindows},
    {u'S', kTrayGroupDoubleMarkWindow},
};

QStringView withoutBlanksAtEnds(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin) == u' ') ++begin;
  while (end > begin && text.at(end - 1) == u' ') --end;
  return text.mid(begin, end - begin);
}

// A character's numeric value as the number conversions read it: a digit
// its value, anything else (a blank, a double mark) nothing.
int digitValue(QChar c) {
  return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

// A bound as the layout stores it; an empty bound does not limit.
std::optional<double> boundOf(const QString& text) {
  if (withoutBlanksAtEnds(text).isEmpty()) return std::nullopt;
  return numeric::leadingValue(text);
}

}  // namespace

SheetChecks::SheetChecks(const LayoutTable& layout, FieldRect rect, Operator& op, QStringList& List1,
                         SheetCheckSettings settings, SheetPicture* picture)
    : m_layout(layout),
      m_rect(std::move(rect)),
      m_operator(op),
      m_list1(List1),
      m_seenValues(List1.cbegin(), List1.cend()),
      m_settings(std::move(settings)),
      m_picture(picture) {
  m_fields.reserve(static_cast<std::size_t>(layout.fields.size()));
  for (const FieldDefinition& definition : layout.fields) {
    Field field;
    const QString& kind = definition.FieldKind;
    field.kind = kind.size() > 0 ? kind.at(0).toUpper() : QChar();
    field.parameter = kind.size() > 1 ? kind.at(1).toUpper() : QChar();
    field.option = kind.size() > 2 ? kind.at(2).toUpper() : QChar();
    field.kindLength = static_cast<int>(definition.FieldKind.size());
    if (field.parameter >= u'A' && field.parameter <= u'Z')
      field.group = field.parameter.unicode();
    else
      field.group = digitValue(field.parameter);
    field.charCount = definition.FieldCharCount;
    field.correctionWidth = definition.FieldAlphabet.contains(u'~')
                                ? numeric::clampedInt(numeric::leadingValue(definition.FieldWordWidth), 0,
                                                      LayoutTable::kMaxFieldCount * 80)
                                : definition.FieldCharCount;
    field.min = boundOf(definition.FieldMin);
    field.max = boundOf(definition.FieldMax);
    field.orient = definition.FieldOrient;
    field.rules = rulesOf(field);
    m_fields.push_back(field);
  }
}

// The sheet being checked, and the field the steps are at.
struct SheetChecks::Sheet {
  RunFieldTable& values;
  std::atomic<bool>& StopRequested;
  SheetVerdict verdict = {};
  int fieldIndex = 0;

  QString& value() { return values.field(fieldIndex).FieldValue; }
  void failWindow() {
    verdict.SheetAccepted = false;
    verdict.ErrorWindowList += numeric::signedForm(fieldIndex);
  }
};

std::uint32_t SheetChecks::rulesOf(const Field& field) const {
  std::uint32_t rules = 0;
  for (const KindRules& kind : kKindRules) {
    if (field.kind == kind.kind) {
      rules = kind.rules;
      break;
    }
  }
  if (field.option == u'E') rules |= kSeparated;
  // A listed unit fails on anything marked, and with a second tray on any
  // value at all; a plain one fails only on a double mark or a blank.
  if (field.kind == u'U' && field.parameter == u'1' && field.kindLength > 2)
    rules = (rules & ~kTrayUnitWindows) | kListedUnitWindow | kTrayListedUnitWindow;
  if (!m_settings.secondTray) rules &= ~kTrayWindows;
  return rules;
}

SheetVerdict SheetChecks::check(RunFieldTable& values, std::atomic<bool>& StopRequested, int firstUnreadField,
                                const FieldQuestions::Describe* describe) {
  GroupActive.fill(false);
  int count = std::min(static_cast<int>(m_fields.size()), static_cast<int>(values.entries.size()));
  // An unread side has nothing to confirm, correct or find wanting.
  if (firstUnreadField > 0) count = std::min(count, firstUnreadField - 1);
  // A layout whose field 344 reads "E" has the sheet's separators or markers,
  // not answers, in every eighth answer field (24, 32, ..., 336), so a double
  // mark there is not worth a question (ExemptAnswerFields.h). The columns
  // of the markers after it are blanked in the record but still asked about.
  const bool firstColumnExempt =
      count >= exempt_answers::kFirstMarkerField &&
      values.field(exempt_answers::kFirstMarkerField).FieldValue == exempt_answers::kExemptMark;

  Sheet sheet{values, StopRequested};
  // The description belongs to this sheet only.
  struct NoFieldAfter {
    FieldQuestions& questions;
    ~NoFieldAfter() { questions.aboutField(0, nullptr); }
  } noFieldAfter{m_operator};
  // Field by field, each finished before the next: a "K" field switches its
  // group on for the fields after it, "G" values enter List1 in field order,
  // and a "Ç" field's question shows the fields before it as checked.
  for (int i = 1; i <= count; ++i) {
    std::uint32_t rules = m_fields[static_cast<std::size_t>(i - 1)].rules;
    if (firstColumnExempt && exempt_answers::inColumn(i, 0)) rules &= ~kDoubleMarkQuestions;
    sheet.fieldIndex = i;
    m_operator.aboutField(i, describe);
    switch (checkField(sheet, rules)) {
      case Step::GoOn:
        break;
      case Step::Drop:
        sheet.verdict.outcome = SheetVerdict::Outcome::Dropped;
        return sheet.verdict;
      case Step::NextAtOnce:
        sheet.verdict.outcome = SheetVerdict::Outcome::NextAtOnce;
        return sheet.verdict;
    }
  }
  return sheet.verdict;
}

SheetChecks::Step SheetChecks::checkField(Sheet& sheet, std::uint32_t rules) {
  // The steps in the order they run on one field: its conversions, the
  // operator's questions, then its window checks. The separators are a
  // conversion but run among the questions, after the double-mark question
  // and before the range check: the operator corrects the value as read,
  // the separators go into the corrected value, and the range is read from
  // the separated one.
  static constexpr struct {
    Rule rule;
    StepRun run;
  } kSteps[] = {
      {kBase2Number, &SheetChecks::toBase2Number},
      {kBcdByParameter, &SheetChecks::toBcdByParameter},
      {kBcdByOrientation, &SheetChecks::toBcdByOrientation},
      {kSwitchesGroupOn, &SheetChecks::switchGroupOn},

      {kAsksAboutDoubleMark, &SheetChecks::askAboutDoubleMark},
      {kAsksAlways, &SheetChecks::askAlways},
      {kSeparated, &SheetChecks::separate},
      {kInRange, &SheetChecks::keepInRange},
      {kAsksAboutBlank, &SheetChecks::askAboutBlank},
      {kAsksAboutDuplicate, &SheetChecks::askAboutDuplicate},
      {kConfirmedEntry, &SheetChecks::askForConfirmedEntry},
      {kRunningNumber, &SheetChecks::takeRunningNumber},
      {kStopValue, &SheetChecks::matchStopValue},

      {kListedUnitWindow, &SheetChecks::listedUnitWindow},
      {kTrayListedUnitWindow, &SheetChecks::trayListedUnitWindow},
      {kTrayDoubleMarkWindow, &SheetChecks::trayDoubleMarkWindow},
      {kTrayUnitWindows, &SheetChecks::trayUnitWindows},
      {kTrayGroupWindows, &SheetChecks::trayGroupWindows},
      {kTrayGroupDoubleMarkWindow, &SheetChecks::trayGroupDoubleMarkWindow},
  };
  const Field& field = m_fields[static_cast<std::size_t>(sheet.fieldIndex - 1)];
  for (const auto& step : kSteps) {
    if ((rules & step.rule) == 0) continue;
    const Step result = (this->*step.run)(sheet, field);
    if (result != Step::GoOn) return result;
  }
  return Step::GoOn;
}

SheetChecks::Step SheetChecks::toBase2Number(Sheet& sheet, const Field&) {
  sheet.value() = base2Number(sheet.value());
  return Step::GoOn;
}

SheetChecks::Step SheetChecks::toBcdByParameter(Sheet& sheet, const Field& field) {
  QString& value = sheet.value();
  if (field.parameter == u'1' || field.parameter == u'2')
    value = bcdGroups(value, field.parameter == u'1');
  else
    value.clear();
  return Step::GoOn;
}

SheetChecks::Step SheetChecks::toBcdByOrientation(Sheet& sheet, const Field& field) {
  QString& value = sheet.value();
  if (field.orient == u"Y")
    value = bcdGroups(value, true);
  else if (field.orient == u"D")
    value = bcdRows(value, field.charCount);
  return Step::GoOn;
}

SheetChecks::Step SheetChecks::switchGroupOn(Sheet& sheet, const Field& field) {
  const QString& value = sheet.value();
  if (value.contains(m_layout.BlankText)) return Step::GoOn;
  // A numbered group switches on by any value without a blank, a lettered
  // group only by its own letter.
  if (field.group <= 10 || (value.size() == 1 && value.at(0).unicode() == field.group))
    GroupActive[static_cast<std::size_t>(field.group)] = true;
  return Step::GoOn;
}

SheetChecks::Step SheetChecks::askAboutDoubleMark(Sheet& sheet, const Field&) {
  if (!sheet.value().contains(m_layout.MultiMarkText)) return Step::GoOn;
  return confirmAndCorrect(sheet.fieldIndex, sheet.value(), label(sheet.fieldIndex));
}

SheetChecks::Step SheetChecks::askAlways(Sheet& sheet, const Field&) {
  QString fieldLabel = label(sheet.fieldIndex);
  for (const RunFieldTable::Entry& other : sheet.values.entries) fieldLabel += u' ' + other.FieldValue;
  return confirmAndCorrect(sheet.fieldIndex, sheet.value(), fieldLabel);
}

SheetChecks::Step SheetChecks::separate(Sheet& sheet, const Field&) {
  QString& value = sheet.value();
  if (value.size() <= 1) return Step::GoOn;
  QString separated;
  for (qsizetype k = 0; k < value.size(); ++k) {
    if (k > 0) separated += m_settings.separatorText;
    separated += value.at(k);
  }
  value = separated;
  return Step::GoOn;
}

SheetChecks::Step SheetChecks::keepInRange(Sheet& sheet, const Field& field) {
  QString& value = sheet.value();
  while (!rangeFits(field, value)) {
    MessageBoxRequest ask;
    ask.buttons = MessageButtons::YesNo;
    ask.text = QStringLiteral("Hatalı kodlanan alanlar var! Kaydedilsin mi?");
    if (m_operator.messageBox(ask) != MessageAnswer::Yes) return Step::NextAtOnce;
    InputBoxRequest input{QStringLiteral("Lütfen yazınız"), QStringLiteral("Okuma"), value};
    const std::optional<QString> answer = m_operator.inputBox(input);
    // Cancelling the correction is a refusal to save, like "Hayır":
    // the loop must not keep asking an operator who types nothing.
    if (!answer) return Step::NextAtOnce;
    value = fitted(*answer, field.charCount);
  }
  return Step::GoOn;
}

SheetChecks::Step SheetChecks::askAboutBlank(Sheet& sheet, const Field&) {
  if (!sheet.value().contains(m_layout.BlankText)) return Step::GoOn;
  return confirmAndCorrect(sheet.fieldIndex, sheet.value(), label(sheet.fieldIndex));
}

SheetChecks::Step SheetChecks::askAboutDuplicate(Sheet& sheet, const Field&) {
  const QString& value = sheet.value();
  if (!m_seenValues.contains(value)) {
    m_seenValues.insert(value);
    m_list1.append(value);
    return Step::GoOn;
  }
  MessageBoxRequest ask;
  ask.buttons = MessageButtons::YesNo;
  ask.text = QStringLiteral("Bu bilgi daha önce kaydedildi, tekrar kaydedilsin mi?");
  if (m_operator.messageBox(ask) != MessageAnswer::Yes) return Step::Drop;
  sheet.verdict.SheetAccepted = true;
  return Step::GoOn;
}

SheetChecks::Step SheetChecks::askForConfirmedEntry(Sheet& sheet, const Field&) {
  QString& value = sheet.value();
  if (withoutBlanksAtEnds(value).isEmpty() || !value.contains(m_layout.BlankText)) return Step::GoOn;
  if (confirm(label(sheet.fieldIndex)) == Step::Drop) return Step::Drop;
  return confirmedEntry(sheet.fieldIndex, value);
}

SheetChecks::Step SheetChecks::takeRunningNumber(Sheet& sheet, const Field& field) {
  if (withoutBlanksAtEnds(sheet.value()).isEmpty())
    sheet.value() = sheet.values.field(sheet.fieldIndex).takeRunningNumber(field.charCount);
  return Step::GoOn;
}

SheetChecks::Step SheetChecks::matchStopValue(Sheet& sheet, const Field&) {
  // An operator who left the stop value empty (or cancelled its box)
  // asked for none; matching it would stop at the first blank field.
  const QString stopValue = sheet.values.field(sheet.fieldIndex).FieldEntered.toUpper();
  if (!withoutBlanksAtEnds(stopValue).isEmpty() &&
      withoutBlanksAtEnds(sheet.value().toUpper()) == withoutBlanksAtEnds(stopValue)) {
    sheet.StopRequested = true;
    sheet.verdict.stopValueMatched = true;
  }
  return Step::GoOn;
}

SheetChecks::Step SheetChecks::listedUnitWindow(Sheet& sheet, const Field&) {
  if (!withoutBlanksAtEnds(sheet.value()).isEmpty()) sheet.failWindow();
  return Step::GoOn;
}

SheetChecks::Step SheetChecks::trayListedUnitWindow(Sheet& sheet, const Field&) {
  if (!sheet.value().isEmpty()) sheet.failWindow();
  return Step::GoOn;
}

SheetChecks::Step SheetChecks::trayDoubleMarkWindow(Sheet& sheet, const Field&) {
  if (sheet.value().contains(m_layout.MultiMarkText)) sheet.failWindow();
  return Step::GoOn;
}

SheetChecks::Step SheetChecks::trayUnitWindows(Sheet& sheet, const Field&) {
  if (sheet.value().contains(m_layout.MultiMarkText)) sheet.failWindow();
  if (sheet.value().contains(m_layout.BlankText)) sheet.failWindow();
  return Step::GoOn;
}

SheetChecks::Step SheetChecks::trayGroupWindows(Sheet& sheet, const Field& field) {
  if (!groupOn(field)) return Step::GoOn;
  if (sheet.value().contains(m_layout.BlankText)) sheet.failWindow();
  if (sheet.value().contains(m_layout.MultiMarkText)) sheet.failWindow();
  return Step::GoOn;
}

SheetChecks::Step SheetChecks::trayGroupDoubleMarkWindow(Sheet& sheet, const Field& field) {
  if (groupOn(field) && sheet.value().contains(m_layout.MultiMarkText)) sheet.failWindow();
  return Step::GoOn;
}

bool SheetChecks::groupOn(const Field& field) const {
  return GroupActive[static_cast<std::size_t>(field.group)];
}

QString SheetChecks::label(int fieldIndex) const {
  // A layout without back-side fields (FirstBackField 0) has none, whatever
  // the reader can do.
  const bool back =
      m_settings.backSensorFitted && m_layout.FirstBackField > 0 && fieldIndex >= m_layout.FirstBackField;
  return m_layout.field(fieldIndex).FieldLabel +
         (back ? QStringLiteral(" Arka Yüz") : QStringLiteral(" Ön Yüz"));
}

SheetChecks::Step SheetChecks::confirmAndCorrect(int fieldIndex, QString& value, const QString& fieldLabel) {
  if (confirm(fieldLabel) == Step::Drop) return Step::Drop;
  return correct(fieldIndex, value, fieldLabel);
}

SheetChecks::Step SheetChecks::confirm(const QString& fieldLabel) {
  for (;;) {
    MessageBoxRequest ask;
    ask.buttons = MessageButtons::YesNo;
    ask.text =
        QStringLiteral("Hatalı kodlanan alan var (") + fieldLabel + QStringLiteral(")! Kaydedilsin mi?");
    if (m_operator.messageBox(ask) == MessageAnswer::Yes) return Step::GoOn;
    MessageBoxRequest drop;
    drop.buttons = MessageButtons::YesNo;
    drop.text = m_settings.secondTray ? QStringLiteral("Hatalı kağıt arasına atılacak onaylıyor musunuz?")
                                      : QStringLiteral("Kaydedilmeyecek onaylıyor musunuz?");
    if (m_operator.messageBox(drop) == MessageAnswer::Yes) return Step::Drop;
  }
}

SheetChecks::Step SheetChecks::correct(int fieldIndex, QString& value, const QString& fieldLabel) {
  mark(fieldIndex, false);
  InputBoxRequest input{QStringLiteral("Lütfen yazınız") + fieldLabel, QStringLiteral("Okuma"), value};
  const std::optional<QString> answer = m_operator.inputBox(input);
  // A cancelled correction keeps the value as read: the operator has just
  // said it may be saved, and blanks in its place would lose it.
  if (answer) value = fitted(*answer, m_fields[static_cast<std::size_t>(fieldIndex - 1)].correctionWidth);
  mark(fieldIndex, true);
  return Step::GoOn;
}

bool SheetChecks::rangeFits(const Field& field, const QString& value) const {
  const double number = numeric::leadingValue(value);
  if (field.min && number < *field.min) return false;
  if (field.max && number > *field.max) return false;
  return true;
}

SheetChecks::Step SheetChecks::confirmedEntry(int fieldIndex, QString& value) {
  const Field& field = m_fields[static_cast<std::size_t>(fieldIndex - 1)];
  const QString fieldLabel = label(fieldIndex);
  mark(fieldIndex, false);
  for (;;) {
    InputBoxRequest input{QStringLiteral("Lütfen yazınız") + fieldLabel, QStringLiteral("Okuma"), value};
    const std::optional<QString> answer = m_operator.inputBox(input);
    // Cancelling the entry is not a confirmation: the sheet is treated as
    // "Onaylamıyorum", so an operator who types nothing is not asked forever.
    if (!answer) return Step::Drop;
    value = fitted(*answer, field.charCount);
    MessageBoxRequest ask;
    ask.buttons = MessageButtons::YesNoCancel;
    ask.text = value + QStringLiteral(
                           " onaylıyormusunuz?\rEvet : Onaylıyorum okumaya devam et\r"
                           "Hayır : Onaylamıyorum hatalı kagit\rİptal : Tekrar düzelteceğim");
    const MessageAnswer confirmed = m_operator.messageBox(ask);
    if (confirmed == MessageAnswer::Yes) {
      mark(fieldIndex, true);
      return Step::GoOn;
    }
    if (confirmed == MessageAnswer::No) return Step::Drop;
  }
}

void SheetChecks::mark(int fieldIndex, bool purple) {
  if (m_picture)
    markFieldBlock(*m_picture, m_layout.LayoutTurn, m_rect.row(fieldIndex), purple ? kPurple : kGreen);
}

QString SheetChecks::base2Number(QStringView value) {
  // Only the last three digits are kept, so the sum is taken modulo 1000:
  // exact for values of any length.
  int sum = 0;
  int weight = 1;
  for (QChar c : value) {
    sum = (sum + digitValue(c) * weight) % 1000;
    weight = weight * 2 % 1000;
  }
  return QStringLiteral("%1").arg(sum, 3, 10, QChar(u'0'));
}

QString SheetChecks::bcdGroups(QStringView value, bool highFirst) {
  QString joined;
  for (qsizetype start = 0; start < value.size(); start += 4) {
    int number = 0;
    for (qsizetype k = 0; k < 4 && start + k < value.size(); ++k) {
      const int weight = highFirst ? 8 >> k : 1 << k;
      number += digitValue(value.at(start + k)) * weight;
    }
    joined += QString::number(number);
  }
  return joined;
}

QString SheetChecks::bcdRows(QStringView value, int charCount) {
  QString joined;
  for (qsizetype k = 0; k < charCount; ++k) {
    int digit = 0;
    for (int row = 0; row < 4; ++row) {
      const qsizetype at = row * static_cast<qsizetype>(charCount) + k;
      if (at < value.size()) digit += digitValue(value.at(at)) << row;
    }
    joined += QString::number(digit);
  }
  return joined;
}

QString SheetChecks::fitted(const QString& answer, int width) {
  if (width <= 0) return {};
  if (answer.size() >= width) return answer.left(width);
  return answer + QString(width - answer.size(), u' ');
}
