#pragma once

#include "journal/JournalStats.h"

#include <QJsonObject>

/// The figures as `journal stats --json` writes them; the members are
/// listed beside JournalStats.
QJsonObject journalStatsJson(const JournalStats& stats);
