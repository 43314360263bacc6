#pragma once

#include <QString>

/// Where the window's sheets come from: the mark reader the program was
/// started with, a document scanner, or a folder of scanned pages.
struct SheetSourceChoice {
  enum class Kind { MarkReader, Scanner, Folder };

  Kind kind = Kind::MarkReader;
  /// The scanner's device name (empty: the first scanner found) or the
  /// folder; empty for the mark reader.
  QString place;

  static SheetSourceChoice markReader() { return {}; }
  static SheetSourceChoice scanner(const QString& device) { return {Kind::Scanner, device}; }
  static SheetSourceChoice folder(const QString& path) { return {Kind::Folder, path}; }

  /// The reader option that opens it, as --reader takes it ("scanner:DEVICE",
  /// "images:FOLDER"); empty for the mark reader.
  QString readerOption() const;
  /// What a --reader option chooses: images:PATH a folder, scanner[:DEVICE]
  /// a scanner, anything else (sim:, vendor, nothing) the mark reader.
  static SheetSourceChoice fromReaderOption(const QString& option);

  /// The status line's text, "Kaynak: klasör /path", in a language.
  QString statusText(int languageIndex) const;

  bool operator==(const SheetSourceChoice&) const = default;
};
