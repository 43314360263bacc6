#pragma once

#include "journal/JournalStats.h"

#include <QString>

/// The figures as `journal stats` prints them for the operator: a few
/// short lines and one line per field, ending in a line end.
QString journalStatsText(const JournalStats& stats);
