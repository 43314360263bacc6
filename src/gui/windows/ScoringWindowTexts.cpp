/*
 * Keeps the scoring window's texts as one table of rows, each pairing an enum value with its
 * Turkish and English string, and finds a text by using the enum's numeric value as an index into
 * that table. A compile-time check makes the build fail unless each row sits at its own enum
 * value's position and the table ends with Saved. Adding an enum value without a row, or inserting
 * a row out of order, therefore stops compilation. The lookup gives an empty string for a value
 * past the table, and English only for language index 1.
 */
#include "windows/ScoringWindowTexts.h"

#include <iterator>

namespace {

// One text in both languages; the strings are UTF-8 literals and become QString only when looked
// up.
struct Row {
  // Read only by the compile-time check, which compares it with the row's position; the lookup
  // indexes by position and never reads it.
  ScoringWindowText text;
  const char* turkish;
  const char* english;
};

// In the enum's order, so a text is found by its position.
constexpr Row kRows[] = {
    {ScoringWindowText::WindowTitle, "Puanlama", "Scoring"},
    {ScoringWindowText::LayoutLabel, "&Form dosyası:", "&Layout file:"},
    {ScoringWindowText::DataLabel, "&Veri dosyası:", "&Data file:"},
    {ScoringWindowText::KeyLabel, "Cevap a&nahtarı:", "Answer &key:"},
    {ScoringWindowText::RulesLabel, "Puanlama &dosyası:", "Scoring f&ile:"},
    {ScoringWindowText::RulesNone, "isteğe bağlı (*.json); yoksa formun soruları, kitapçık ve kimlik alanı",
     "optional (*.json); without it the layout's questions, booklet and identity fields"},
    {ScoringWindowText::PenaltyLabel, "&Yanlış başına düşülen:", "&Wrong-answer penalty:"},
    {ScoringWindowText::PenaltyFromRules, "puanlama dosyasındaki (yoksa 0)", "the scoring file's (else 0)"},
    {ScoringWindowText::Browse, "Dosya seç", "Choose a file"},
    {ScoringWindowText::ScoreButton, "&Puanla", "&Score"},
    {ScoringWindowText::CandidatesTab, "&Adaylar", "&Candidates"},
    {ScoringWindowText::QuestionsTab, "&Sorular", "&Questions"},
    {ScoringWindowText::FiguresTab, "İs&tatistik", "S&tatistics"},
    {ScoringWindowText::ChartsTab, "&Grafikler", "C&harts"},
    {ScoringWindowText::BookletChooser, "Kitap&çık:", "&Booklet:"},
    {ScoringWindowText::SectionChooser, "&Bölüm:", "S&ection:"},
    {ScoringWindowText::FlagColumn, "Neden işaretli", "Why flagged"},
    {ScoringWindowText::SaveCsv, "&CSV kaydet…", "Save CS&V…"},
    {ScoringWindowText::SaveReport, "&Rapor kaydet…", "Save &report…"},
    {ScoringWindowText::Close, "&Kapat", "Cl&ose"},
    {ScoringWindowText::ChooseLayout, "Form dosyası seçin", "Choose the layout file"},
    {ScoringWindowText::ChooseData, "Veri dosyası seçin", "Choose the data file"},
    {ScoringWindowText::ChooseKey, "Cevap anahtarının veri dosyasını seçin", "Choose the data file of the answer key"},
    {ScoringWindowText::ChooseRules, "Puanlama dosyası seçin", "Choose the scoring file"},
    {ScoringWindowText::SaveCsvTitle, "Sonuçları CSV olarak kaydet", "Save the results as CSV"},
    {ScoringWindowText::SaveReportTitle, "Puanlama raporunu kaydet", "Save the scoring report"},
    {ScoringWindowText::LayoutFilter, "Form dosyaları (*.omrf *.OMRF);;Tüm dosyalar (*)",
     "Layout files (*.omrf *.OMRF);;All files (*)"},
    {ScoringWindowText::DataFilter, "Veri dosyaları (*.dat *.txt);;Tüm dosyalar (*)",
     "Data files (*.dat *.txt);;All files (*)"},
    {ScoringWindowText::RulesFilter, "Puanlama dosyaları (*.json);;Tüm dosyalar (*)",
     "Scoring files (*.json);;All files (*)"},
    {ScoringWindowText::CsvFilter, "CSV dosyaları (*.csv)", "CSV files (*.csv)"},
    {ScoringWindowText::PdfFilter, "PDF dosyaları (*.pdf)", "PDF files (*.pdf)"},
    {ScoringWindowText::NeedFiles, "Puanlamak için form dosyasını, veri dosyasını ve cevap anahtarını seçin.",
     "Choose the layout file, the data file and the answer key to score."},
    {ScoringWindowText::BadPenalty,
     "Yanlış başına düşülen 0 ya da daha büyük bir sayı olmalı (0,25 ya da 1/3 gibi), \"%1\" değil.",
     "The wrong-answer penalty must be a number of at least 0 (like 0.25 or 1/3), not \"%1\"."},
    {ScoringWindowText::NotScored, "Puanlanamadı:\n%1", "The files could not be scored:\n%1"},
    {ScoringWindowText::Scored, "%1 kayıt puanlandı, %2 kitapçık anahtarı.", "%1 records scored against %2 booklet keys."},
    {ScoringWindowText::CsvNotSaved, "Sonuçlar kaydedilemedi:\n%1", "The results could not be saved:\n%1"},
    {ScoringWindowText::ReportNotSaved, "Rapor kaydedilemedi:\n%1", "The report could not be saved:\n%1"},
    {ScoringWindowText::Saved, "Kaydedildi: %1", "Saved: %1"},
};

// Walks the rows at compile time. Row i must carry enum value i, and the row count must equal
// Saved plus one, so both a gap and a surplus row fail. With the 38 rows here, Saved must be 37.
constexpr bool inEnumOrder() {
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    if (static_cast<std::size_t>(kRows[i].text) != i) return false;
  return static_cast<std::size_t>(ScoringWindowText::Saved) + 1 == std::size(kRows);
}
static_assert(inEnumOrder(), "a row for every text, in the enum's order");

}  // namespace

QString scoringWindowText(ScoringWindowText text, int languageIndex) {
  const auto index = static_cast<std::size_t>(text);
  // A value cast from outside the enum's range gives an empty string instead of reading past the
  // table.
  if (index >= std::size(kRows)) return QString();
  // Only index 1 picks English; 0, negative and any other index fall to Turkish. fromUtf8 keeps
  // letters such as ı and ş intact.
  return QString::fromUtf8(languageIndex == 1 ? kRows[index].english : kRows[index].turkish);
}
