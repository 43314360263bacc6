#pragma once

#include "app/TranscribingOperator.h"
#include "device/OmrApi.h"
#include "reading/SheetFate.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

struct SheetReport;

/// A sheet as the journal keeps it: a copy of what the run reported, which
/// outlives the report.
struct KeptSheet {
  std::int32_t number = 0;
  /// When the sheet's fate was known, in milliseconds since the epoch (UTC).
  std::int64_t endedAtMs = 0;
  SheetFate fate = SheetFate::Dropped;
  std::int32_t status = 0;
  std::optional<omr::MarkBuffer> front;
  std::int32_t frontLines = 0;
  std::optional<omr::MarkBuffer> back;
  std::int32_t backLines = 0;
  /// The characters the reader returned for the barcode field; empty when
  /// it read none.
  QByteArray barcode;
  /// The values as JSON arrays (values_json), when the sheet had them.
  std::optional<QString> decoded;
  std::optional<QString> written;
  std::optional<QString> record;
  std::optional<std::int64_t> recordOffset;
  QList<TranscriptEntry> questions;

  static KeptSheet of(const SheetReport& report);
};
