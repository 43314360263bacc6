/*
 * Turns a source choice into the reader option string and back, and builds its status line in a
 * language. For scanners and folders, readerOption and fromReaderOption undo each other. Any other
 * option string is read as the mark reader.
 */
#include "app/SheetSourceChoice.h"

#include "app/AddedCaptionTable.h"

#include <QDir>

namespace {

const QString kImagesPrefix = QStringLiteral("images");
const QString kScannerPrefix = QStringLiteral("scanner");

}  // namespace

QString SheetSourceChoice::readerOption() const {
  switch (kind) {
    case Kind::MarkReader:
      return {};
    case Kind::Scanner:
      // An empty device gives the bare prefix, which fromReaderOption reads back as a scanner with
      // an empty place.
      return place.isEmpty() ? kScannerPrefix : kScannerPrefix + u':' + place;
    case Kind::Folder:
      return kImagesPrefix + u':' + place;
  }
  // Reached only for a Kind value outside the enum.
  return {};
}

SheetSourceChoice SheetSourceChoice::fromReaderOption(const QString& option) {
  if (option.startsWith(kImagesPrefix + u':')) return folder(option.mid(kImagesPrefix.size() + 1));
  if (option == kScannerPrefix) return scanner({});
  if (option.startsWith(kScannerPrefix + u':')) return scanner(option.mid(kScannerPrefix.size() + 1));
  return markReader();
}

QString SheetSourceChoice::statusText(int languageIndex) const {
  switch (kind) {
    case Kind::MarkReader:
      return addedCaption(QStringLiteral("StatusMarkReader"), languageIndex);
    case Kind::Scanner:
      // trimmed removes whitespace left at the ends of the caption, as when place is empty.
      return addedCaption(QStringLiteral("StatusScanner"), languageIndex).arg(place).trimmed();
    case Kind::Folder:
      return addedCaption(QStringLiteral("StatusFolder"), languageIndex).arg(QDir::toNativeSeparators(place));
  }
  return {};
}
