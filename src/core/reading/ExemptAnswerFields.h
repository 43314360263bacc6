#pragma once

/// The answer grid some layouts carry: fields 24 to 343, eight to a row,
/// followed by six marker fields, 344 to 349. A marker reading "E" says that
/// its column of the grid (marker 344 + k: fields 24 + k, 32 + k, ...,
/// 336 + k) holds the sheet's separators or markers rather than answers.
/// What was marked there is not an answer: the saved record shows a blank in
/// its place, and the checks do not ask the operator about a double mark in
/// the first column.
namespace exempt_answers {

inline constexpr int kFirstMarkerField = 344;
inline constexpr int kMarkerCount = 6;
/// A marker field's value that exempts its column.
inline constexpr char16_t kExemptMark[] = u"E";
inline constexpr int kFirstGridField = 24;
inline constexpr int kLastRowStart = 336;
inline constexpr int kRowLength = 8;

/// Whether `field` lies in column `column` (0 to kMarkerCount - 1) of the grid.
constexpr bool inColumn(int field, int column) {
  return field >= kFirstGridField + column && field <= kLastRowStart + column &&
         (field - kFirstGridField - column) % kRowLength == 0;
}

}  // namespace exempt_answers
