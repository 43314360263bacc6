#pragma once

#include <QString>

namespace score_report {

/// The texts of the scoring report and the scoring window.
enum class ScoreText {
  ReportTitle,        ///< "Puanlama raporu"
  DataFile,           ///< "Veri dosyası"
  KeyFile,            ///< "Cevap anahtarı"
  LayoutFile,         ///< "Form dosyası"
  Candidates,         ///< "Aday"
  Booklet,            ///< "Kitapçık"
  Booklets,           ///< "Kitapçıklar"
  Questions,          ///< "Soru": how many
  Question,           ///< "Soru": a column of questions
  Points,             ///< "Soru başına puan"
  WrongPenalty,       ///< "Yanlış başına düşülen"
  Section,            ///< "Bölüm"
  Total,              ///< "Toplam"
  Mean,               ///< "Ortalama"
  StandardDeviation,  ///< "Standart sapma"
  Reliability,        ///< "KR-20 güvenirlik"
  Score,              ///< "Puan"
  ScoreDistribution,  ///< "Puan dağılımı: %1"
  ItemMap,            ///< "Güçlük ve ayırt edicilik: kitapçık %1"
  Difficulty,         ///< "Güçlük (doğru oranı)"
  Discrimination,     ///< "Ayırt edicilik"
  FlaggedQuestions,   ///< "Anahtarı gözden geçirilmesi gereken sorular"
  NoneFlagged,        ///< "Gözden geçirilmesi gereken soru yok."
  NegativeDiscrimination,  ///< "ayırt edicilik eksi (%1)"
  WrongBeatsKey,      ///< "%1 şıkkı anahtardan çok işaretlenmiş (%2 / %3)"
  Choices,            ///< "Şıklar: kitapçık %1"
  Key,                ///< "Anahtar"
  Cancelled,          ///< "iptal"
  Blank,              ///< "Boş"
  Doubled,            ///< "Çift"
  Right,              ///< "Doğru"
  Wrong,              ///< "Yanlış"
  Net,                ///< "Net"
  Record,             ///< "Kayıt"
  Identity,           ///< "Kimlik"
  Page,               ///< "Sayfa %1 / %2"
};

/// A text in a language: 0 Turkish, 1 English (any other index, Turkish).
QString scoreText(ScoreText text, int languageIndex);

}  // namespace score_report
