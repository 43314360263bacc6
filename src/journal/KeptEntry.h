#pragma once

#include "app/TranscribingOperator.h"
#include "journal/KeptSheet.h"

#include <QList>

#include <variant>

/// The boxes a run showed before its first sheet, as the journal keeps
/// them: a copy of what the run reported.
struct KeptStart {
  QList<TranscriptEntry> questions;
};

/// What the journal writes, in the order the run told it.
using KeptEntry = std::variant<KeptStart, KeptSheet>;
