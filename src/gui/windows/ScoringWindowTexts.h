#pragma once

#include <QString>

/// The scoring window's own texts, in both languages: its labels and
/// buttons (with their Alt letters), its boxes and its messages. The names
/// of the results (right, wrong, difficulty...) come from the report's
/// texts, so the window and the report say the same.
enum class ScoringWindowText {
  WindowTitle,     ///< "Puanlama"
  LayoutLabel,     ///< "&Form dosyası:"
  DataLabel,       ///< "&Veri dosyası:"
  KeyLabel,        ///< "Cevap a&nahtarı:"
  RulesLabel,      ///< "Puanlama &dosyası:"
  RulesNone,       ///< placeholder: the layout's own rules
  PenaltyLabel,    ///< "&Yanlış başına düşülen:"
  PenaltyFromRules,  ///< placeholder: the scoring file's penalty
  Browse,          ///< "…" button's tool tip
  ScoreButton,     ///< "&Puanla"
  CandidatesTab,   ///< "&Adaylar"
  QuestionsTab,    ///< "&Sorular"
  FiguresTab,      ///< "İs&tatistik"
  ChartsTab,       ///< "&Grafikler"
  BookletChooser,  ///< "Kitap&çık:"
  SectionChooser,  ///< "&Bölüm:"
  FlagColumn,      ///< "Neden işaretli"
  SaveCsv,         ///< "&CSV kaydet…"
  SaveReport,      ///< "&Rapor kaydet…"
  Close,           ///< "&Kapat"
  ChooseLayout,    ///< file dialog titles
  ChooseData,
  ChooseKey,
  ChooseRules,
  SaveCsvTitle,
  SaveReportTitle,
  LayoutFilter,    ///< file dialog filters
  DataFilter,
  RulesFilter,
  CsvFilter,
  PdfFilter,
  NeedFiles,       ///< a layout, data or key file not given
  BadPenalty,      ///< "%1": the text typed
  NotScored,       ///< "%1": why the files could not be scored
  Scored,          ///< "%1 kayıt, %2 kitapçık anahtarı": after a scoring
  CsvNotSaved,     ///< "%1": the reason
  ReportNotSaved,  ///< "%1": the reason
  Saved,           ///< "%1": the path written
};

/// A text in a language: 0 Turkish, 1 English (any other index, Turkish).
QString scoringWindowText(ScoringWindowText text, int languageIndex);
