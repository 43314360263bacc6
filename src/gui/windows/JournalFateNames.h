#pragma once

#include <QString>

/// A sheet's fate as the journal stores it, and as the journal window
/// names it to the operator.
struct JournalFateName {
  const char* stored;
  const char* shown;
};

inline constexpr JournalFateName kJournalFates[] = {
    {"Saved", "Kaydedildi"},
    {"Rejected", "Hatalı"},
    {"Dropped", "Atıldı"},
    {"DroppedNextAtOnce", "Atıldı (sonraki)"},
    {"SkippedAtFault", "Arızada atlandı"},
    {"Unwritten", "Yazılamadı"},
};

/// The operator's name of a fate; one the window does not know is shown as
/// stored.
inline QString journalFateName(const QString& stored) {
  for (const JournalFateName& fate : kJournalFates)
    if (stored == QLatin1String(fate.stored)) return QString::fromUtf8(fate.shown);
  return stored;
}
