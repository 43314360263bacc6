/*
 * Copies a SheetReport into a KeptSheet that owns its data. The decoded and written values are
 * turned into JSON text, and the barcode characters are taken from the decoded values, so the copy
 * can outlive the report.
 */
#include "journal/KeptSheet.h"

#include "journal/ValuesJson.h"
#include "reading/RunFieldTable.h"
#include "reading/RunObserver.h"

#include <QDateTime>

#include <algorithm>

namespace {

// The characters the reader returned for the sheet's barcode field, up to
// the first zero; empty when it read none.
QByteArray barcodeOf(const RunFieldTable& values) {
  const auto& barcode = values.barcode;
  // Clamps the reported length to between 0 and the buffer's size, so a negative length gives an
  // empty barcode and an oversized one never reads past the array.
  const auto length = static_cast<std::size_t>(std::clamp<int>(barcode.length, 0, int(barcode.data.size())));
  const auto* bytes = reinterpret_cast<const char*>(barcode.data.data());
  return QByteArray(bytes, static_cast<qsizetype>(std::find(bytes, bytes + length, '\0') - bytes));
}

}  // namespace

KeptSheet KeptSheet::of(const SheetReport& report) {
  KeptSheet sheet;
  sheet.number = report.number;
  // The end time is taken when the copy is made, because the report carries none.
  sheet.endedAtMs = QDateTime::currentMSecsSinceEpoch();
  sheet.fate = report.fate;
  sheet.status = report.status;
  if (report.front) {
    sheet.front = *report.front;
    // A line count is copied only with its side, so a side that was not read keeps 0.
    sheet.frontLines = report.frontLines;
  }
  if (report.back) {
    sheet.back = *report.back;
    sheet.backLines = report.backLines;
  }
  if (report.decoded) {
    sheet.decoded = values_json::write(*report.decoded);
    sheet.barcode = barcodeOf(*report.decoded);
  }
  if (report.written) sheet.written = values_json::write(*report.written);
  if (report.record) {
    sheet.record = *report.record;
    sheet.recordOffset = report.recordOffset;
  }
  if (report.questions) sheet.questions = *report.questions;
  return sheet;
}
