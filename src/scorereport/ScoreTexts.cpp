/*
 * Gives each ScoreText its Turkish and English wording from a table indexed by the enum's value.
 * Compile-time checks require one row per value in enum order, so scoreText can index the table
 * directly instead of searching it. A new text needs a row at the same position as its enumerator.
 * If it goes after Page, the first check's bound must move with it.
 */
#include "scorereport/ScoreTexts.h"

#include <array>
#include <iterator>

namespace score_report {
namespace {

// One text in both languages, tagged with its enum value so the order check can compare them.
struct Row {
  ScoreText text;
  const char* turkish;
  const char* english;
};

// In the order of ScoreText, which the compiler checks.
constexpr Row kRows[] = {
    {ScoreText::ReportTitle, "Puanlama raporu", "Scoring report"},
    {ScoreText::DataFile, "Veri dosyası", "Data file"},
    {ScoreText::KeyFile, "Cevap anahtarı", "Answer key"},
    {ScoreText::LayoutFile, "Form dosyası", "Layout file"},
    {ScoreText::Candidates, "Aday", "Candidates"},
    {ScoreText::Booklet, "Kitapçık", "Booklet"},
    {ScoreText::Booklets, "Kitapçıklar", "Booklets"},
    {ScoreText::Questions, "Soru", "Questions"},
    {ScoreText::Question, "Soru", "Question"},
    {ScoreText::Points, "Soru başına puan", "Points per question"},
    {ScoreText::WrongPenalty, "Yanlış başına düşülen", "Taken off per wrong answer"},
    {ScoreText::Section, "Bölüm", "Section"},
    {ScoreText::Total, "Toplam", "Total"},
    {ScoreText::Mean, "Ortalama", "Mean"},
    {ScoreText::StandardDeviation, "Standart sapma", "Standard deviation"},
    {ScoreText::Reliability, "KR-20 güvenirlik", "KR-20 reliability"},
    {ScoreText::Score, "Puan", "Score"},
    {ScoreText::ScoreDistribution, "Puan dağılımı: %1", "Scores: %1"},
    {ScoreText::ItemMap, "Güçlük ve ayırt edicilik: kitapçık %1", "Difficulty and discrimination: booklet %1"},
    {ScoreText::Difficulty, "Güçlük (doğru oranı)", "Difficulty (share right)"},
    {ScoreText::Discrimination, "Ayırt edicilik", "Discrimination"},
    {ScoreText::FlaggedQuestions, "Anahtarı gözden geçirilmesi gereken sorular",
     "Questions whose key needs a look"},
    {ScoreText::NoneFlagged, "Gözden geçirilmesi gereken soru yok.", "No question needs a look."},
    {ScoreText::NegativeDiscrimination, "ayırt edicilik eksi (%1)", "negative discrimination (%1)"},
    {ScoreText::WrongBeatsKey, "%1 şıkkı anahtardan çok işaretlenmiş (%2 / %3)",
     "choice %1 marked more often than the key (%2 / %3)"},
    {ScoreText::Choices, "Şıklar: kitapçık %1", "Choices: booklet %1"},
    {ScoreText::Key, "Anahtar", "Key"},
    {ScoreText::Cancelled, "iptal", "cancelled"},
    {ScoreText::Blank, "Boş", "Blank"},
    {ScoreText::Doubled, "Çift", "Double"},
    {ScoreText::Right, "Doğru", "Right"},
    {ScoreText::Wrong, "Yanlış", "Wrong"},
    {ScoreText::Net, "Net", "Net"},
    {ScoreText::Record, "Kayıt", "Record"},
    {ScoreText::Identity, "Kimlik", "Identity"},
    {ScoreText::Page, "Sayfa %1 / %2", "Page %1 of %2"},
};

// Holds only while Page is the last enumerator: the number of rows must equal Page's value plus
// one.
static_assert(std::size(kRows) == static_cast<std::size_t>(ScoreText::Page) + 1, "a text without a row");

// Evaluated at compile time; for example, swapping the DataFile and KeyFile rows makes it return
// false and stops the build.
constexpr bool rowsInOrder() {
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    if (static_cast<std::size_t>(kRows[i].text) != i) return false;
  return true;
}
static_assert(rowsInOrder(), "the rows follow ScoreText");

}  // namespace

QString scoreText(ScoreText text, int languageIndex) {
  // The asserts guarantee that this row belongs to `text` for every enumerator.
  const Row& row = kRows[static_cast<std::size_t>(text)];
  // The literals are UTF-8, so fromUtf8 keeps the Turkish letters intact.
  return QString::fromUtf8(languageIndex == 1 ? row.english : row.turkish);
}

}  // namespace score_report
