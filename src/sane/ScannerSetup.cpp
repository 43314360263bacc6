#include "sane/ScannerSetup.h"

#include <sane/saneopts.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

struct Option {
  SANE_Int index;
  const SANE_Option_Descriptor* descriptor;
};

// Options are looked up again after every change: setting the source or the
// mode may make others appear, vanish or change their ranges.
std::optional<Option> find(SANE_Handle handle, const char* name) {
  SANE_Int count = 0;
  if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return {};
  for (SANE_Int i = 1; i < count; ++i) {
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
    if (d && d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap) &&
        SANE_OPTION_IS_SETTABLE(d->cap))
      return Option{i, d};
  }
  return {};
}

QStringList choices(const SANE_Option_Descriptor* d) {
  QStringList list;
  if (d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST) return list;
  for (const SANE_String_Const* s = d->constraint.string_list; s && *s; ++s)
    list.append(QString::fromUtf8(*s));
  return list;
}

bool setString(SANE_Handle handle, const Option& option, const QByteArray& value) {
  if (option.descriptor->size <= 0 || value.size() >= option.descriptor->size) return false;
  std::vector<char> text(static_cast<std::size_t>(option.descriptor->size), '\0');
  std::memcpy(text.data(), value.constData(), static_cast<std::size_t>(value.size()));
  return sane_control_option(handle, option.index, SANE_ACTION_SET_VALUE, text.data(), nullptr) ==
         SANE_STATUS_GOOD;
}

double toDouble(SANE_Value_Type type, SANE_Word word) {
  return type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : word;
}

SANE_Word toWord(SANE_Value_Type type, double value) {
  return type == SANE_TYPE_FIXED ? SANE_FIX(value) : static_cast<SANE_Word>(std::lround(value));
}

// A number option of one value (an int or a fixed-point number).
bool isNumber(const SANE_Option_Descriptor* d) {
  return (d->type == SANE_TYPE_INT || d->type == SANE_TYPE_FIXED) && d->size == sizeof(SANE_Word);
}

bool setNumber(SANE_Handle handle, const Option& option, double value) {
  SANE_Word word = toWord(option.descriptor->type, value);
  return sane_control_option(handle, option.index, SANE_ACTION_SET_VALUE, &word, nullptr) == SANE_STATUS_GOOD;
}

std::optional<double> number(SANE_Handle handle, const char* name) {
  const std::optional<Option> option = find(handle, name);
  if (!option || !isNumber(option->descriptor)) return {};
  SANE_Word word = 0;
  if (sane_control_option(handle, option->index, SANE_ACTION_GET_VALUE, &word, nullptr) != SANE_STATUS_GOOD)
    return {};
  return toDouble(option->descriptor->type, word);
}

// The value of a number option nearest `wanted` that it takes.
double nearestAllowed(const SANE_Option_Descriptor* d, double wanted) {
  if (d->constraint_type != SANE_CONSTRAINT_RANGE || !d->constraint.range) return wanted;
  const SANE_Range& range = *d->constraint.range;
  const double low = toDouble(d->type, range.min), high = toDouble(d->type, range.max);
  const double quant = toDouble(d->type, range.quant);
  double value = std::clamp(wanted, low, high);
  if (quant > 0) value = std::min(high, low + std::round((value - low) / quant) * quant);
  return value;
}

}  // namespace

bool ScannerSetup::apply(const QList<DeviceOption>& more, QString& error) {
  chooseSource();
  chooseMode();
  chooseResolution();
  chooseArea();
  for (const auto& [name, value] : more)
    if (!setText(name, value, error)) return false;
  m_dpi = number(m_handle, SANE_NAME_SCAN_RESOLUTION).value_or(0);
  return true;
}

void ScannerSetup::chooseSource() {
  const std::optional<Option> option = find(m_handle, SANE_NAME_SCAN_SOURCE);
  // A scanner without a choice of source that calls itself sheet-fed has a
  // feeder and nothing else.
  if (!option) {
    m_feeds = m_deviceType.contains(u"sheetfed", Qt::CaseInsensitive);
    return;
  }
  const auto isFeeder = [](const QString& s) {
    return s.contains(u"ADF", Qt::CaseInsensitive) || s.contains(u"feeder", Qt::CaseInsensitive);
  };
  // The duplex feeder first: the images reader takes a back page after its
  // front as that sheet's back, and a blank page after a front as its empty
  // back, so scanning both sides reads two-sided forms whole and costs
  // single-sided ones nothing. Then a feeder's front side ("ADF Back"
  // alone would read the wrong side of every sheet).
  const QStringList offered = choices(option->descriptor);
  std::optional<QString> chosen;
  for (const QString& s : offered)
    if (!chosen && isFeeder(s) && s.contains(u"duplex", Qt::CaseInsensitive)) chosen = s;
  for (const QString& s : offered)
    if (!chosen && isFeeder(s) && !s.contains(u"back", Qt::CaseInsensitive)) chosen = s;
  if (chosen && setString(m_handle, *option, chosen->toUtf8())) {
    m_source = *chosen;
    m_feeds = true;
  }
}

void ScannerSetup::chooseMode() {
  const std::optional<Option> option = find(m_handle, SANE_NAME_SCAN_MODE);
  if (!option) return;
  // Grey keeps the pencil's shades that lineart would throw away, at a third
  // of colour's bytes; colour is made grey when there is no grey.
  const QStringList offered = choices(option->descriptor);
  std::optional<QString> chosen;
  for (const QString& s : offered)
    if (!chosen && s.compare(QLatin1String(SANE_VALUE_SCAN_MODE_GRAY), Qt::CaseInsensitive) == 0) chosen = s;
  for (const QString& s : offered)
    if (!chosen && (s.contains(u"gray", Qt::CaseInsensitive) || s.contains(u"grey", Qt::CaseInsensitive)))
      chosen = s;
  for (const QString& s : offered)
    if (!chosen && s.contains(u"color", Qt::CaseInsensitive)) chosen = s;
  if (chosen && setString(m_handle, *option, chosen->toUtf8())) m_mode = *chosen;
}

void ScannerSetup::chooseResolution() {
  const std::optional<Option> option = find(m_handle, SANE_NAME_SCAN_RESOLUTION);
  if (!option || !isNumber(option->descriptor)) return;
  const SANE_Option_Descriptor* d = option->descriptor;
  double chosen = kDpi;
  if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list) {
    // The list's first word is its length.
    const SANE_Word count = d->constraint.word_list[0];
    std::optional<double> best, highest;
    for (SANE_Word i = 1; i <= count; ++i) {
      const double value = toDouble(d->type, d->constraint.word_list[i]);
      if (!highest || value > *highest) highest = value;
      if (value >= kLowestDpi && (!best || std::abs(value - kDpi) < std::abs(*best - kDpi))) best = value;
    }
    if (!highest) return;
    chosen = best.value_or(*highest);
  } else {
    chosen = nearestAllowed(d, kDpi);
  }
  setNumber(m_handle, *option, chosen);
}

void ScannerSetup::chooseArea() {
  // The top left corner at the scanner's own origin, the bottom right a
  // page's width and length from it, or as far as the scanner reaches.
  double origin[2] = {0, 0};
  const char* corners[2][2] = {{SANE_NAME_SCAN_TL_X, SANE_NAME_SCAN_TL_Y},
                               {SANE_NAME_SCAN_BR_X, SANE_NAME_SCAN_BR_Y}};
  const double extent[2] = {kPageWidthMm, kPageLengthMm};
  for (int axis = 0; axis < 2; ++axis) {
    const std::optional<Option> topLeft = find(m_handle, corners[0][axis]);
    if (topLeft && isNumber(topLeft->descriptor) && topLeft->descriptor->unit == SANE_UNIT_MM) {
      origin[axis] = nearestAllowed(topLeft->descriptor, 0);
      setNumber(m_handle, *topLeft, origin[axis]);
    }
    const std::optional<Option> bottomRight = find(m_handle, corners[1][axis]);
    if (bottomRight && isNumber(bottomRight->descriptor) && bottomRight->descriptor->unit == SANE_UNIT_MM)
      setNumber(m_handle, *bottomRight, nearestAllowed(bottomRight->descriptor, origin[axis] + extent[axis]));
  }
}

bool ScannerSetup::setText(const QByteArray& name, const QByteArray& value, QString& error) {
  const std::optional<Option> option = find(m_handle, name.constData());
  bool set = false;
  if (option) {
    const SANE_Option_Descriptor* d = option->descriptor;
    if (d->type == SANE_TYPE_STRING) {
      set = setString(m_handle, *option, value);
    } else if (d->type == SANE_TYPE_BOOL) {
      SANE_Bool flag = value == "yes" || value == "true" || value == "1" ? SANE_TRUE : SANE_FALSE;
      set = sane_control_option(m_handle, option->index, SANE_ACTION_SET_VALUE, &flag, nullptr) ==
            SANE_STATUS_GOOD;
    } else if (isNumber(d)) {
      bool ok = false;
      const double number = value.toDouble(&ok);
      set = ok && setNumber(m_handle, *option, number);
    }
  }
  if (!set)
    error = QStringLiteral("the scanner's option %1 cannot be set to %2")
                .arg(QString::fromUtf8(name), QString::fromUtf8(value));
  return set;
}

QString ScannerSetup::description() const {
  QStringList parts;
  parts.append(QStringLiteral("source %1").arg(m_source.isEmpty() ? QStringLiteral("as set") : m_source));
  if (!m_mode.isEmpty()) parts.append(QStringLiteral("mode %1").arg(m_mode));
  if (m_dpi > 0) parts.append(QStringLiteral("%1 dpi").arg(m_dpi));
  return parts.join(QStringLiteral(", "));
}
