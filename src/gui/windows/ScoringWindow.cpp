/*
 * Lets the operator choose a layout, data, key and optional rules file plus a wrong-answer
 * penalty, then runs the scoring and shows its results on four tabs. score() clears the old
 * results, checks the penalty and the files, scores, and then lets showResults fill every table,
 * chooser and chart. The file chooser and warning box can be supplied from outside; otherwise Qt's
 * own dialogs are used. Scored inputs are kept so that saving, the report heading and the
 * remembered choices describe what was scored, not what the fields hold later. Results stay empty
 * until the next successful scoring.
 */
#include "windows/ScoringWindow.h"

#include "scorereport/ScoreCharts.h"
#include "scorereport/ScoreReport.h"
#include "scorereport/ScoreTexts.h"
#include "scoring/ResultsCsv.h"
#include "scoring/ScoreHistogram.h"
#include "windows/CandidateTableModel.h"
#include "windows/JournalMessageLabel.h"
#include "windows/ScoreChartViews.h"
#include "windows/ScoringChoices.h"
#include "windows/ScoringTables.h"
#include "windows/ScoringWindowTexts.h"
#include "windows/WrongPenaltyText.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using Text = ScoringWindowText;

namespace {

// Defaults to QTableWidget; the candidate list passes QTableView because it is fed from a model.
// Rows are one line high with 6 pixels to spare and are chosen one at a time, whole.
template <typename View = QTableWidget>
View* resultTable(const char* name, QWidget* parent) {
  auto* t = new View(parent);
  t->setObjectName(QString::fromLatin1(name));
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setTabKeyNavigation(false);
  t->setWordWrap(false);
  t->setAlternatingRowColors(true);
  t->verticalHeader()->hide();
  t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
  t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  return t;
}

QComboBox* chooser(const char* name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return box;
}

/// A chooser with its label on the left of a row of its own.
QHBoxLayout* choiceRow(QLabel* label, QComboBox* chooser) {
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(chooser);
  row->addStretch(1);
  return row;
}

// Where a file beside `path` would be: its folder, or the home folder.
QString folderOf(const QString& path) {
  // A blank path, or one whose folder does not exist, falls back to the home folder;
  // "/exams/a/data.txt" gives "/exams/a" when that folder exists.
  if (path.trimmed().isEmpty()) return QDir::homePath();
  const QFileInfo file(path);
  return file.absoluteDir().exists() ? file.absolutePath() : QDir::homePath();
}

// A field's path as typed, in the program's separators.
QString pathIn(const QLineEdit* field) { return QDir::fromNativeSeparators(field->text().trimmed()); }

// A name chosen without a suffix gets the file's: the file dialog adds it
// itself, a chooser given to the window may not.
QString withSuffix(const QString& path, const QString& suffix) {
  // "report" becomes "report.pdf", while "report.txt" keeps its own suffix.
  return QFileInfo(path).suffix().isEmpty() ? path + u'.' + suffix : path;
}

// The file dialog's question for each file the window asks for.
struct FileQuestion {
  Text title;
  Text filter;
  /// Empty for a file to open; else the suffix a file saved gets.
  const char* saveSuffix;
};

FileQuestion questionFor(ScoringWindow::FileRole role) {
  using Role = ScoringWindow::FileRole;
  switch (role) {
    case Role::Layout: return {Text::ChooseLayout, Text::LayoutFilter, nullptr};
    case Role::Data: return {Text::ChooseData, Text::DataFilter, nullptr};
    case Role::Key: return {Text::ChooseKey, Text::DataFilter, nullptr};
    case Role::Rules: return {Text::ChooseRules, Text::RulesFilter, nullptr};
    case Role::Csv: return {Text::SaveCsvTitle, Text::CsvFilter, "csv"};
    case Role::Report: return {Text::SaveReportTitle, Text::PdfFilter, "pdf"};
  }
  // Reached only for a value outside the listed roles; it then asks as for a data file.
  return {Text::ChooseData, Text::DataFilter, nullptr};
}

// Qt's own file dialog (the same on every desktop), opened at `start`: a
// file's path selects it in its folder.
QString chooseWithFileDialog(QWidget* owner, ScoringWindow::FileRole role, const QString& start, int language) {
  const FileQuestion question = questionFor(role);
  const QFileInfo startFile(start);
  // A file path, even one not yet written, opens its folder with the file chosen; a folder opens
  // as itself.
  const bool inFolder = !start.isEmpty() && !startFile.isDir();
  QFileDialog dialog(owner, scoringWindowText(question.title, language),
                     inFolder ? startFile.absolutePath() : start, scoringWindowText(question.filter, language));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (question.saveSuffix) {
    // The dialog adds the suffix itself, so it asks before replacing the
    // file that will really be written.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromLatin1(question.saveSuffix));
  } else {
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (inFolder) dialog.selectFile(startFile.fileName());
  // Cancelling, or accepting with nothing selected, gives an empty path, which every caller treats
  // as "no choice".
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

}  // namespace

ScoringWindow::ScoringWindow(int languageIndex, QWidget* parent, Chooser chooser, Warner warner)
    : QDialog(parent), m_chooser(std::move(chooser)), m_warner(std::move(warner)), m_language(languageIndex) {
  setObjectName(QStringLiteral("ScoringWindow"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  // The default chooser reads m_language when it is called, so a language change also reaches the
  // dialogs opened later.
  if (!m_chooser) {
    m_chooser = [this](QWidget* owner, FileRole role, const QString& start) {
      return chooseWithFileDialog(owner, role, start, m_language);
    };
  }
  if (!m_warner) {
    m_warner = [this](QWidget* owner, const QString& text) { QMessageBox::warning(owner, windowTitle(), text); };
  }

  buildInputs();
  buildResults();

  m_saveCsv = new QPushButton(this);
  m_saveCsv->setObjectName(QStringLiteral("ScoringSaveCsv"));
  m_saveReport = new QPushButton(this);
  m_saveReport->setObjectName(QStringLiteral("ScoringSaveReport"));
  m_close = new QPushButton(this);
  m_close->setObjectName(QStringLiteral("ScoringClose"));
  // Only "Puanla" is the default button; without this the other buttons could take Enter for
  // themselves once they had focus.
  for (QPushButton* button : {m_saveCsv, m_saveReport, m_close}) button->setAutoDefault(false);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_saveCsv);
  bottom->addWidget(m_saveReport);
  bottom->addStretch(1);
  bottom->addWidget(m_close);

  auto* inputs = new QGridLayout;
  const QList<QPair<QLabel*, QLineEdit*>> rows = {
      {m_layoutLabel, m_layout}, {m_dataLabel, m_data}, {m_keyLabel, m_key}, {m_rulesLabel, m_rules}};
  // m_browse was filled in this same order (layout, data, key, rules), so m_browse[row] is the
  // chooser of rows[row].
  for (int row = 0; row < rows.size(); ++row) {
    inputs->addWidget(rows[row].first, row, 0);
    inputs->addWidget(rows[row].second, row, 1, 1, 2);
    inputs->addWidget(m_browse[row], row, 3);
  }
  inputs->addWidget(m_penaltyLabel, 4, 0);
  auto* penaltyRow = new QHBoxLayout;
  penaltyRow->addWidget(m_penalty);
  penaltyRow->addStretch(1);
  penaltyRow->addWidget(m_score);
  inputs->addLayout(penaltyRow, 4, 1, 1, 3);
  inputs->setColumnStretch(1, 1);

  auto* window = new QVBoxLayout(this);
  window->addLayout(inputs);
  window->addWidget(m_message);
  window->addWidget(m_pages, 1);
  window->addLayout(bottom);

  // The keyboard goes as the eye does: each file and its chooser, the
  // penalty, "Puanla", the results' tabs and their pages, then the saving.
  QWidget* previous = m_layout;
  // The first row starts from m_layout itself, so only later rows link a field after the previous
  // row's chooser.
  for (int row = 0; row < rows.size(); ++row) {
    if (row > 0) {
      setTabOrder(previous, rows[row].second);
      previous = rows[row].second;
    }
    setTabOrder(previous, m_browse[row]);
    previous = m_browse[row];
  }
  for (QWidget* next :
       {static_cast<QWidget*>(m_penalty), static_cast<QWidget*>(m_score), static_cast<QWidget*>(m_pages),
        static_cast<QWidget*>(m_candidates), static_cast<QWidget*>(m_questionBooklet),
        static_cast<QWidget*>(m_questions), static_cast<QWidget*>(m_figures), static_cast<QWidget*>(m_section),
        static_cast<QWidget*>(m_mapBooklet), static_cast<QWidget*>(m_saveCsv),
        static_cast<QWidget*>(m_saveReport), static_cast<QWidget*>(m_close)}) {
    setTabOrder(previous, next);
    previous = next;
  }

  connect(m_score, &QPushButton::clicked, this, &ScoringWindow::score);
  connect(m_saveCsv, &QPushButton::clicked, this, &ScoringWindow::saveCsv);
  connect(m_saveReport, &QPushButton::clicked, this, &ScoringWindow::saveReport);
  connect(m_close, &QPushButton::clicked, this, &QDialog::close);
  // The two booklet choosers follow each other. Setting the same index again emits no change, so
  // the pair settles after one step.
  connect(m_questionBooklet, &QComboBox::currentIndexChanged, this, [this](int index) {
    showQuestions();
    m_mapBooklet->setCurrentIndex(index);
  });
  connect(m_mapBooklet, &QComboBox::currentIndexChanged, this, [this](int index) {
    showItemMap();
    m_questionBooklet->setCurrentIndex(index);
  });
  connect(m_questions, &QTableWidget::currentCellChanged, this, &ScoringWindow::showChosenQuestion);
  connect(m_section, &QComboBox::currentIndexChanged, this, &ScoringWindow::showHistogram);

  setMinimumSize(720, 520);
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // On a 1024 by 768 fallback screen: width min(1120, 972) = 972 and height min(800, 691) = 691.
  resize(std::min(1120, room.width() * 95 / 100), std::min(800, room.height() * 9 / 10));
  // The questions' figures take the room they need; the chart the rest.
  m_questionSplit->setSizes({width() * 7 / 10, width() * 3 / 10});
  // Texts come after the layout is built, since the tabs are labelled by index; clearResults
  // leaves the save buttons off until something is scored.
  applyTexts();
  clearResults();
}

void ScoringWindow::buildInputs() {
  const auto field = [this](const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setClearButtonEnabled(true);
    return edit;
  };
  m_layoutLabel = new QLabel(this);
  m_layout = field("ScoringLayout");
  m_dataLabel = new QLabel(this);
  m_data = field("ScoringData");
  m_keyLabel = new QLabel(this);
  m_key = field("ScoringKey");
  m_rulesLabel = new QLabel(this);
  m_rules = field("ScoringRules");
  const QList<QPair<QLineEdit*, FileRole>> files = {
      {m_layout, FileRole::Layout}, {m_data, FileRole::Data}, {m_key, FileRole::Key}, {m_rules, FileRole::Rules}};
  for (const auto& [edit, role] : files) {
    auto* browse = new QPushButton(QStringLiteral("…"), this);
    browse->setObjectName(edit->objectName() + QStringLiteral("Browse"));
    browse->setAutoDefault(false);
    // Each chooser button is just wide enough for its ellipsis plus 28 pixels, so the fields keep
    // the room.
    browse->setMaximumWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("…")) + 28);
    // Each button captures its own field and role, so one choose() serves all four file rows.
    connect(browse, &QPushButton::clicked, this, [this, edit = edit, role = role] { choose(edit, role); });
    m_browse.append(browse);
  }
  m_layoutLabel->setBuddy(m_layout);
  m_dataLabel->setBuddy(m_data);
  m_keyLabel->setBuddy(m_key);
  m_rulesLabel->setBuddy(m_rules);

  m_penaltyLabel = new QLabel(this);
  m_penalty = new QComboBox(this);
  m_penalty->setObjectName(QStringLiteral("ScoringPenalty"));
  // Editable with NoInsert: any penalty can be typed without being added to the list. The empty
  // first entry stands for leaving the penalty to the rules.
  m_penalty->setEditable(true);
  m_penalty->setInsertPolicy(QComboBox::NoInsert);
  m_penalty->addItems({QString(), QStringLiteral("0"), QStringLiteral("0.25"), QStringLiteral("1/3"),
                       QStringLiteral("0.5")});
  m_penalty->setMinimumContentsLength(24);
  m_penaltyLabel->setBuddy(m_penalty);

  m_score = new QPushButton(this);
  m_score->setObjectName(QStringLiteral("ScoringScore"));
  // The default button, so pressing Enter in any field scores.
  m_score->setDefault(true);
  QFont bold = m_score->font();
  bold.setBold(true);
  m_score->setFont(bold);
  m_score->setMinimumWidth(120);

  m_message = journalMessageLabel(QStringLiteral("ScoringMessage"), this);
}

void ScoringWindow::buildResults() {
  m_pages = new QTabWidget(this);
  m_pages->setObjectName(QStringLiteral("ScoringPages"));

  // The candidates come from a model: a reading may have a hundred
  // thousand of them.
  m_candidateModel = new CandidateTableModel(this);
  // Sorting goes through a proxy on the model's own sort role, so numbers sort as numbers without
  // touching the model's rows.
  auto* candidateOrder = new QSortFilterProxyModel(this);
  candidateOrder->setSourceModel(m_candidateModel);
  candidateOrder->setSortRole(CandidateTableModel::kSortRole);
  m_candidates = resultTable<QTableView>("ScoringCandidates", this);
  m_candidates->setModel(candidateOrder);
  m_candidates->setSortingEnabled(true);
  m_candidates->sortByColumn(0, Qt::AscendingOrder);

  // A booklet's questions beside the chosen question's choices.
  m_questionsPage = new QWidget(this);
  m_questionBookletLabel = new QLabel(m_questionsPage);
  m_questionBooklet = chooser("ScoringQuestionBooklet", m_questionsPage);
  m_questionBookletLabel->setBuddy(m_questionBooklet);
  m_questions = resultTable("ScoringQuestions", m_questionsPage);
  m_questions->horizontalHeader()->setSortIndicatorShown(true);
  m_questions->horizontalHeader()->setStretchLastSection(true);
  m_choiceBars = new ChoiceBarsView(m_questionsPage);
  m_choiceBars->setObjectName(QStringLiteral("ScoringChoiceBars"));
  // Why the chosen question is flagged, under its choices: the table's
  // column for it is often scrolled out of view.
  m_choiceReason = new QLabel(m_questionsPage);
  m_choiceReason->setObjectName(QStringLiteral("ScoringChoiceReason"));
  m_choiceReason->setWordWrap(true);
  m_choiceReason->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QPalette flagged = m_choiceReason->palette();
  flagged.setColor(QPalette::WindowText, QColor(160, 30, 20));
  m_choiceReason->setPalette(flagged);
  auto* choiceSide = new QWidget(m_questionsPage);
  auto* choiceColumn = new QVBoxLayout(choiceSide);
  choiceColumn->setContentsMargins(0, 0, 0, 0);
  choiceColumn->addWidget(m_choiceBars, 1);
  choiceColumn->addWidget(m_choiceReason);
  m_questionSplit = new QSplitter(Qt::Horizontal, m_questionsPage);
  // Neither side can be dragged shut; at the 2:1 stretch the table takes two thirds of any extra
  // width.
  m_questionSplit->setChildrenCollapsible(false);
  m_questionSplit->addWidget(m_questions);
  m_questionSplit->addWidget(choiceSide);
  m_questionSplit->setStretchFactor(0, 2);
  m_questionSplit->setStretchFactor(1, 1);
  auto* questionsLayout = new QVBoxLayout(m_questionsPage);
  questionsLayout->setContentsMargins(6, 6, 6, 6);
  questionsLayout->addLayout(choiceRow(m_questionBookletLabel, m_questionBooklet));
  questionsLayout->addWidget(m_questionSplit, 1);

  m_figures = resultTable("ScoringFigures", this);
  m_figures->horizontalHeader()->setStretchLastSection(true);

  // A section's score histogram beside a booklet's item map.
  m_chartsPage = new QWidget(this);
  m_sectionLabel = new QLabel(m_chartsPage);
  m_section = chooser("ScoringSection", m_chartsPage);
  m_sectionLabel->setBuddy(m_section);
  m_histogram = new ScoreHistogramView(m_chartsPage);
  m_histogram->setObjectName(QStringLiteral("ScoringHistogram"));
  m_mapBookletLabel = new QLabel(m_chartsPage);
  m_mapBooklet = chooser("ScoringMapBooklet", m_chartsPage);
  m_mapBookletLabel->setBuddy(m_mapBooklet);
  m_itemMap = new ItemMapView(m_chartsPage);
  m_itemMap->setObjectName(QStringLiteral("ScoringItemMap"));
  auto* charts = new QGridLayout(m_chartsPage);
  charts->setContentsMargins(6, 6, 6, 6);
  charts->addLayout(choiceRow(m_sectionLabel, m_section), 0, 0);
  charts->addLayout(choiceRow(m_mapBookletLabel, m_mapBooklet), 0, 1);
  charts->addWidget(m_histogram, 1, 0);
  charts->addWidget(m_itemMap, 1, 1);
  // Only the chart row grows; the chooser row keeps its height.
  charts->setRowStretch(1, 1);

  // Added with empty titles; applyTexts names tabs 0 to 3 by position, so this order must match
  // it.
  m_pages->addTab(m_candidates, QString());
  m_pages->addTab(m_questionsPage, QString());
  m_pages->addTab(m_figures, QString());
  m_pages->addTab(m_chartsPage, QString());
}

void ScoringWindow::applyTexts() {
  const auto text = [this](Text which) { return scoringWindowText(which, m_language); };
  setWindowTitle(text(Text::WindowTitle));
  m_layoutLabel->setText(text(Text::LayoutLabel));
  m_dataLabel->setText(text(Text::DataLabel));
  m_keyLabel->setText(text(Text::KeyLabel));
  m_rulesLabel->setText(text(Text::RulesLabel));
  m_rules->setPlaceholderText(text(Text::RulesNone));
  for (QPushButton* browse : m_browse) browse->setToolTip(text(Text::Browse));
  m_penaltyLabel->setText(text(Text::PenaltyLabel));
  m_penalty->lineEdit()->setPlaceholderText(text(Text::PenaltyFromRules));
  // The whole placeholder in view: it says what an empty penalty means.
  m_penalty->setMinimumWidth(m_penalty->fontMetrics().horizontalAdvance(text(Text::PenaltyFromRules)) + 48);
  m_score->setText(text(Text::ScoreButton));
  m_pages->setTabText(0, text(Text::CandidatesTab));
  m_pages->setTabText(1, text(Text::QuestionsTab));
  m_pages->setTabText(2, text(Text::FiguresTab));
  m_pages->setTabText(3, text(Text::ChartsTab));
  m_questionBookletLabel->setText(text(Text::BookletChooser));
  m_mapBookletLabel->setText(text(Text::BookletChooser));
  m_sectionLabel->setText(text(Text::SectionChooser));
  m_saveCsv->setText(text(Text::SaveCsv));
  m_saveReport->setText(text(Text::SaveReport));
  m_close->setText(text(Text::Close));
}

void ScoringWindow::setLanguage(int languageIndex) {
  // The same language does nothing, so no needless re-render of large results.
  if (languageIndex == m_language) return;
  m_language = languageIndex;
  applyTexts();
  // The results' headers and charts are in the language too.
  if (m_scored) showResults();
}

void ScoringWindow::setSettingsFile(const QString& path) { m_settingsPath = path; }

void ScoringWindow::offerFiles(const QString& layoutPath, const QString& dataPath) {
  // The same pair offered again is ignored, so fields the operator has since edited are not
  // overwritten.
  if (m_offered && layoutPath == m_offeredLayout && dataPath == m_offeredData) return;
  m_offered = true;
  m_offeredLayout = layoutPath;
  m_offeredData = dataPath;
  // Key, rules and penalty come from the settings file under the layout's file name; all are empty
  // when none were kept.
  const ScoringChoices kept = scoring_choices::load(m_settingsPath, layoutPath);
  setInputs(layoutPath, dataPath, kept.keyPath, kept.rulesPath, kept.penalty);
  // Straight to what is still missing: mostly the key.
  for (QLineEdit* field : {m_layout, m_data, m_key}) {
    if (field->text().isEmpty()) {
      field->setFocus();
      return;
    }
  }
  m_score->setFocus();
}

void ScoringWindow::setInputs(const QString& layoutPath, const QString& dataPath, const QString& keyPath,
                              const QString& rulesPath, const QString& penalty) {
  m_layout->setText(QDir::toNativeSeparators(layoutPath));
  m_data->setText(QDir::toNativeSeparators(dataPath));
  m_key->setText(QDir::toNativeSeparators(keyPath));
  m_rules->setText(QDir::toNativeSeparators(rulesPath));
  m_penalty->setEditText(penalty);
}

QString ScoringWindow::startFor(FileRole role) const {
  const QString layout = pathIn(m_layout);
  const QString dataFile = pathIn(m_data);
  const QString key = pathIn(m_key);
  const QString rules = pathIn(m_rules);
  // The saved files are named after the data file: "/exams/class.a.txt" gives
  // "class.a-results.csv" in /exams. Without a data file the name is "results-results.csv" in the
  // home folder.
  const QString base = dataFile.isEmpty() ? QStringLiteral("results") : QFileInfo(dataFile).completeBaseName();
  switch (role) {
    case FileRole::Layout:
      return layout.isEmpty() ? folderOf(dataFile) : layout;
    case FileRole::Data:
      return dataFile.isEmpty() ? folderOf(layout) : dataFile;
    case FileRole::Key:
      return key.isEmpty() ? folderOf(dataFile) : key;
    case FileRole::Rules:
      // With no rules yet, the search starts beside the key, or beside the data when the key is
      // also empty.
      return rules.isEmpty() ? folderOf(key.isEmpty() ? dataFile : key) : rules;
    case FileRole::Csv:
      return QDir(folderOf(dataFile)).filePath(base + QStringLiteral("-results.csv"));
    case FileRole::Report:
      return QDir(folderOf(dataFile)).filePath(base + QStringLiteral("-report.pdf"));
  }
  return QString();
}

void ScoringWindow::choose(QLineEdit* field, FileRole role) {
  const QString chosen = m_chooser(this, role, startFor(role));
  // A cancelled choice leaves the field as it was.
  if (chosen.isEmpty()) return;
  field->setText(QDir::toNativeSeparators(chosen));
  field->setFocus();
}

// A hidden label counts as no message, whatever text it still holds.
QString ScoringWindow::message() const { return m_message->isHidden() ? QString() : m_message->text(); }

void ScoringWindow::setMessage(const QString& text, bool problem) {
  m_problem = problem;
  m_message->setText(text);
  // An empty text hides the bar altogether rather than showing an empty coloured strip.
  m_message->setVisible(!text.isEmpty());
  // A scoring done is good news: not on a warning's colours.
  QPalette colours = m_message->palette();
  colours.setColor(QPalette::Window, problem ? QColor(255, 228, 220) : QColor(222, 240, 222));
  colours.setColor(QPalette::WindowText, problem ? QColor(120, 20, 10) : QColor(20, 70, 20));
  m_message->setPalette(colours);
}

bool ScoringWindow::score() {
  const WrongPenaltyText penalty = readWrongPenalty(m_penalty->currentText());
  // Cleared before any check, so a failed scoring never leaves the previous results on screen or
  // savable.
  clearResults();
  if (!penalty.valid) {
    setMessage(scoringWindowText(Text::BadPenalty, m_language).arg(m_penalty->currentText().trimmed()), true);
    return false;
  }
  // The rules path may be empty here; only layout, data and key are required.
  const scoring::ScoringInputs inputs{pathIn(m_layout), pathIn(m_data), pathIn(m_key), pathIn(m_rules),
                                      penalty.penalty};
  if (inputs.layoutPath.isEmpty() || inputs.dataPath.isEmpty() || inputs.keyPath.isEmpty()) {
    setMessage(scoringWindowText(Text::NeedFiles, m_language), true);
    return false;
  }
  QString problem;
  std::optional<scoring::ScoredFiles> scored;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor when the block ends, even if scoreFiles throws.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    scored = scoring::scoreFiles(inputs, &problem);
  }
  if (!scored) {
    setMessage(scoringWindowText(Text::NotScored, m_language).arg(problem), true);
    return false;
  }
  m_scored = std::move(scored);
  // Kept apart from the fields: later edits to them do not change what saving and the report
  // describe.
  m_scoredInputs = inputs;
  m_histograms = scoring::scoreHistograms(m_scored->results, m_scored->rules, m_scored->key);
  showResults();
  setMessage(scoringWindowText(Text::Scored, m_language)
                 .arg(m_scored->results.candidates.size())
                 .arg(scoredBooklets(m_scored->results).size()),
             false);
  // Called after showResults, while the penalty box still holds the text that was scored.
  rememberChoices();
  return true;
}

void ScoringWindow::rememberChoices() {
  // Only what scored is kept: a key that did not fit is not offered again.
  scoring_choices::save(m_settingsPath, m_scoredInputs.layoutPath,
                        {m_scoredInputs.keyPath, m_scoredInputs.rulesPath, m_penalty->currentText().trimmed()});
}

void ScoringWindow::clearResults() {
  m_scored.reset();
  m_histograms.clear();
  m_candidateModel->clear();
  for (QTableWidget* table : {m_questions, m_figures}) {
    table->setSortingEnabled(false);
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(0);
  }
  for (QComboBox* box : {m_questionBooklet, m_mapBooklet, m_section}) {
    // Blocked, so clearing a chooser does not run showQuestions or showHistogram on results that
    // are already gone.
    const QSignalBlocker quiet(box);
    box->clear();
  }
  m_choiceBars->showItem(std::nullopt, m_language);
  m_choiceReason->clear();
  m_histogram->showHistogram(std::nullopt, m_language);
  m_itemMap->showItems(QString(), {}, m_language);
  m_saveCsv->setEnabled(false);
  m_saveReport->setEnabled(false);
}

void ScoringWindow::showResults() {
  const scoring::Results& results = m_scored->results;
  m_candidateModel->showResults(results, m_language);
  m_candidates->resizeColumnsToContents();
  fillFigureTable(*m_figures, results, m_language);

  const QStringList booklets = scoredBooklets(results);
  // The chosen booklet survives a re-show such as a language change: index 2 with only two
  // booklets becomes 1, and with no booklets -1 leaves nothing chosen.
  const int booklet = std::max(0, m_questionBooklet->currentIndex());
  for (QComboBox* box : {m_questionBooklet, m_mapBooklet}) {
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(booklets);
    box->setCurrentIndex(std::min(booklet, static_cast<int>(booklets.size()) - 1));
  }
  {
    // The total first: it is what is asked for most.
    const QSignalBlocker quiet(m_section);
    // The section is kept by its untranslated name in the item data, so a language change keeps
    // it; if it is gone, findData gives -1 and the first entry is chosen.
    const QString shown = m_section->currentData().toString();
    m_section->clear();
    for (qsizetype index = m_histograms.size() - 1; index >= 0; --index) {
      const QString& name = m_histograms[index].section;
      m_section->addItem(name == u"total" ? score_report::scoreText(score_report::ScoreText::Total, m_language) : name,
                         name);
    }
    m_section->setCurrentIndex(std::max(0, m_section->findData(shown)));
  }
  // The choosers' signals were blocked above, so each view is redrawn here explicitly.
  showQuestions();
  showItemMap();
  showHistogram();
  m_saveCsv->setEnabled(true);
  m_saveReport->setEnabled(true);
}

void ScoringWindow::showQuestions() {
  if (!m_scored) return;
  fillQuestionTable(*m_questions, m_scored->results, m_questionBooklet->currentText(), m_language);
  // Choosing the first row normally shows its choices through currentCellChanged; the direct call
  // below also covers an empty table, where no cell can be chosen.
  if (m_questions->rowCount() > 0) m_questions->setCurrentCell(0, 0);
  showChosenQuestion();
}

void ScoringWindow::showChosenQuestion() {
  const QTableWidgetItem* chosen =
      m_scored && m_questions->currentRow() >= 0 ? m_questions->item(m_questions->currentRow(), 0) : nullptr;
  if (!chosen) {
    m_choiceBars->showItem(std::nullopt, m_language);
    m_choiceReason->clear();
    return;
  }
  // The index stored by fillQuestionTable finds the question whatever the sort order; value()
  // gives a default item if the index is out of range.
  const scoring::ItemResult item = m_scored->results.items.value(chosen->data(kItemIndexRole).toInt());
  m_choiceBars->showItem(item, m_language);
  m_choiceReason->setText(score_report::flagReason(item, m_language));
}

void ScoringWindow::showItemMap() {
  if (!m_scored) return;
  const QString booklet = m_mapBooklet->currentText();
  QList<scoring::ItemResult> items;
  // The map gets only the chosen booklet's questions, in results.items order.
  for (const scoring::ItemResult& item : m_scored->results.items)
    if (item.booklet == booklet) items.append(item);
  m_itemMap->showItems(booklet, items, m_language);
}

void ScoringWindow::showHistogram() {
  const QString section = m_section->currentData().toString();
  for (const scoring::ScoreHistogram& histogram : m_histograms) {
    // Matched by the untranslated section name; when nothing matches (such as with an empty
    // chooser) the chart is cleared.
    if (histogram.section == section) {
      m_histogram->showHistogram(histogram, m_language);
      return;
    }
  }
  m_histogram->showHistogram(std::nullopt, m_language);
}

bool ScoringWindow::saveCsv() {
  if (!m_scored) return false;
  const QString chosen = m_chooser(this, FileRole::Csv, startFor(FileRole::Csv));
  if (chosen.isEmpty()) return false;
  const QString path = withSuffix(chosen, QStringLiteral("csv"));
  const QByteArray csv = scoring::resultsCsv(m_scored->results);
  QSaveFile file(path);
  // QSaveFile writes beside the target and replaces it only on commit, so a failed or short write
  // leaves any earlier file as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit()) {
    m_warner(this, scoringWindowText(Text::CsvNotSaved, m_language)
                       .arg(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString())));
    return false;
  }
  setMessage(scoringWindowText(Text::Saved, m_language).arg(QDir::toNativeSeparators(path)), false);
  return true;
}

bool ScoringWindow::saveReport() {
  if (!m_scored) return false;
  const QString chosen = m_chooser(this, FileRole::Report, startFor(FileRole::Report));
  if (chosen.isEmpty()) return false;
  const QString path = withSuffix(chosen, QStringLiteral("pdf"));
  // The heading names the files that were scored, not what the fields hold now, and is stamped
  // with the time of saving.
  const score_report::ReportHeading heading{m_scoredInputs.dataPath, m_scoredInputs.keyPath,
                                            m_scoredInputs.layoutPath, QDateTime::currentDateTime()};
  QString problem;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    problem = score_report::writeScoreReport(*m_scored, heading, m_language, path);
  }
  // writeScoreReport returns an empty text on success and a description of the problem otherwise.
  if (!problem.isEmpty()) {
    m_warner(this, scoringWindowText(Text::ReportNotSaved, m_language).arg(problem));
    return false;
  }
  setMessage(scoringWindowText(Text::Saved, m_language).arg(QDir::toNativeSeparators(path)), false);
  return true;
}
