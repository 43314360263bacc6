/*
 * Builds a table of added captions from a fixed array of control name, Turkish text and English
 * text, and looks rows up by control name. addedCaptionTable() keeps the built list in a
 * function-local static, so the first call builds it and every later call, including each
 * addedCaption lookup, reads that same list. A lookup is a linear search by exact control name,
 * and the first matching row wins.
 */
#include "app/AddedCaptionTable.h"

#include <algorithm>
#include <iterator>

namespace {

// Turns each row into a Caption. The control name is plain ASCII, so it is read as Latin-1. The
// two texts hold non-ASCII letters such as ı and ğ, so they are decoded as UTF-8.
QList<Caption> buildAddedCaptionTable() {
  struct Row {
    const char* control;
    const char* turkish;
    const char* english;
  };
  // The returned list keeps the order of these rows. A control name given twice would only ever be
  // found at its first row, because the lookup stops at the first match.
  static const Row kRows[] = {
      {"PrintForm", "Form yazdır", "Print form"},
      {"SourceTitle", "Kaynak", "Source"},
      {"SourceKind_0", "Optik okuyucu", "Mark reader"},
      {"SourceKind_1", "Tarayıcı", "Scanner"},
      {"SourceKind_2", "Resim klasörü", "Image folder"},
      {"ScannerRefresh", "Yenile", "Refresh"},
      {"SourceFolder", "Klasör Seç…", "Choose Folder…"},
      {"SheetViewToggle", "Okunan kağıt", "Sheet read"},
      {"StatusMarkReader", "Kaynak: optik okuyucu", "Source: mark reader"},
      {"StatusScanner", "Kaynak: tarayıcı %1", "Source: scanner %1"},
      {"StatusFolder", "Kaynak: klasör %1", "Source: folder %1"},
      {"NoScanner", "Tarayıcı bulunamadı", "No scanner found"},
      {"DefaultScanner", "ilk tarayıcı", "first scanner"},
      {"FolderDialogTitle", "Resim klasörü seçin", "Choose the folder of scanned pages"},
      {"SourceNotOpened", "Kaynak açılamadı: %1", "The source could not be opened: %1"},
      {"StoredSourceGone", "Son seçilen kaynak açılamadı: %1\nOptik okuyucu kullanılıyor.",
       "The source chosen last could not be opened: %1\nThe mark reader is used."},
      {"NoLayoutToPrint", "Yazdırmak için bir form dosyası seçin.", "Choose a layout file to print."},
      {"LayoutNotPrintable", "Form dosyası yazdırılamıyor: %1", "The layout cannot be printed: %1"},
      {"PrintPreviewTitle", "Form yazdır: %1", "Print form: %1"},
      {"SaveAsPdf", "PDF olarak kaydet…", "Save as PDF…"},
      {"PdfNotSaved", "PDF kaydedilemedi: %1", "The PDF could not be saved: %1"},
      {"PrintFailed", "Yazdırılamadı: %1", "Printing failed: %1"},
      {"JournalView", "&Günlük", "&Journal"},
      // Alt+S is the stop button's in English.
      {"ScoreView", "&Puanla", "S&core"},
      {"KeepJournal", "Okuma günlüğü tutulsun", "Keep a reading journal"},
      {"JournalNotOpened", "Okuma günlüğü açılamadı, okuma başlamadı:\n%1",
       "The reading journal could not be opened; the reading did not start:\n%1"},
      {"JournalFailed", "Okuma günlüğü yazılamadı:\n%1", "The reading journal could not be written:\n%1"},
      {"JournalDiffers", "Okuma günlüğü ile veri dosyası uyuşmuyor, okuma sürüyor:\n%1",
       "The reading journal and the data file differ; the reading goes on:\n%1"},
  };
  QList<Caption> table;
  // The row count is known at compile time, so the list is sized once before the rows are
  // appended.
  table.reserve(std::size(kRows));
  for (const Row& row : kRows)
    table.append(
        {QString::fromLatin1(row.control), QString::fromUtf8(row.turkish), QString::fromUtf8(row.english)});
  return table;
}

}  // namespace

const QList<Caption>& addedCaptionTable() {
  // A function-local static is initialised only on the first call, and under C++11 that
  // initialisation is thread-safe.
  static const QList<Caption> table = buildAddedCaptionTable();
  return table;
}

QString addedCaption(const QString& control, int languageIndex) {
  const QList<Caption>& table = addedCaptionTable();
  const auto row = std::find_if(table.begin(), table.end(),
                                [&](const Caption& caption) { return caption.control == control; });
  if (row == table.end()) return control;
  // captionIn picks the text for the language, and when it yields none, the row's Turkish text is
  // used in its place.
  return captionIn(*row, languageIndex).value_or(row->turkish);
}
