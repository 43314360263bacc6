/*
 * Lets the operator open a reading journal, choose one of its runs, browse that run's sheets in a
 * filterable table and inspect the chosen sheet's grids, values and questions. A statistics page
 * for the same run is fed only through the runShown and noRunShown signals. Control runs
 * chooseJournal → openJournal (run list) → showRun (sheet list) → fillSheets → applyFilter →
 * showCurrentSheet → showSheet, and each step asks journal_show for JSON again. The steps share
 * m_path, m_run, m_threshold and m_fieldNames. Each load first forgets the run and empties the
 * table, so a failed load never leaves the previous run on screen.
 */
#include "windows/JournalWindow.h"

#include "journal/JournalShow.h"
#include "windows/JournalFateNames.h"
#include "windows/JournalMessageLabel.h"
#include "windows/JournalGridView.h"
#include "windows/JournalStatisticsView.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The sheet table's columns.
enum SheetColumn { kNumber, kTime, kFate, kStatus, kNote, kRecord, kSheetColumns };

// The sheet's stored fate name sits on the number cell under a role of its own, beside the sheet
// number under Qt::UserRole. The filter compares stored names, not the translated text shown in
// the fate column.
constexpr int kFateRole = Qt::UserRole + 1;

// A row the operator should look at: boxes were shown about the sheet, or a
// value was written other than read.
const QColor kNoticed(255, 240, 200);
// A row that was corrected takes this deeper colour even when it also had questions, because
// fillSheets picks kCorrected before kNoticed.
const QColor kCorrected(255, 224, 140);

// A name as the journal stores it, paired with the Turkish text the window shows for it.
struct Named {
  const char* stored;
  const char* shown;
};

// How runs ended.
constexpr Named kEnds[] = {
    {"Stopped", "durduruldu"},
    {"SheetLimit", "kağıt sınırı"},
    {"ReaderNotReady", "okuyucu hazır değil"},
    {"FaultStop", "okuyucu hatası"},
    {"LineCountStop", "satır sayısı hatası"},
    {"WriteFailed", "kayıt yazılamadı"},
    {"EmptyHopper", "tepsi boş"},
    {"StopValue", "durma değeri"},
    {"ProgramEnd", "program kapandı"},
    {"DataFileUnwritable", "veri dosyası yazılamadı"},
    {"OperatorGone", "yarıda kaldı"},
};

// A linear search through the table. A stored name that is not listed is shown as it stands, so an
// unknown end reason still appears, untranslated. For example, "Stopped" gives "durduruldu" and
// "Other" gives "Other".
template <std::size_t N>
QString shownName(const Named (&names)[N], const QString& stored) {
  for (const Named& name : names)
    if (stored == QLatin1String(name.stored)) return QString::fromUtf8(name.shown);
  return stored;
}

// A time the journal keeps (UTC), in the operator's own time.
QString localTime(const QString& stored, const QString& format) {
  // When the stored text does not parse as an ISO date with milliseconds, it is shown unchanged,
  // so the operator still sees what the journal holds.
  const QDateTime time = QDateTime::fromString(stored, Qt::ISODateWithMs);
  return time.isValid() ? time.toLocalTime().toString(format) : stored;
}

QString statusText(qint64 status) {
  // Eight upper-case hex digits, zero-padded. The cast keeps the low 32 bits, so 255 gives
  // "000000FF" and -1 gives "FFFFFFFF".
  return QStringLiteral("%1").arg(static_cast<quint32>(status), 8, 16, QLatin1Char('0')).toUpper();
}

// Every table in the window is read-only and selects at most one whole row. The Tab key leaves the
// table instead of stepping through its cells, so the window's own tab order holds. Rows are the
// font height plus 6 pixels, and the last column takes the spare width.
QTableWidget* table(const char* name, const QStringList& headers, QWidget* parent) {
  auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  t->setObjectName(QString::fromLatin1(name));
  t->setHorizontalHeaderLabels(headers);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setTabKeyNavigation(false);
  t->verticalHeader()->hide();
  t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
  t->horizontalHeader()->setStretchLastSection(true);
  t->setWordWrap(false);
  return t;
}

// Word wrap is off and columns can cut text short, so the tooltip carries the whole text of the
// cell.
QTableWidgetItem* cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setToolTip(text);
  return item;
}

// A box's text on one line: the run writes line breaks as "\r".
QString oneLine(QString text) {
  // "\r\n" is replaced first, so a two-character break becomes one space rather than two. For
  // example, "A\r\nB\rC\n" gives "A B C".
  return text.replace(QStringLiteral("\r\n"), QStringLiteral(" "))
      .replace(u'\r', u' ')
      .replace(u'\n', u' ')
      .trimmed();
}

// Qt's own file dialog is asked for, not the platform's, and the journal filter comes first.
QString chooseWithFileDialog(QWidget* parent, const QString& startFolder) {
  return QFileDialog::getOpenFileName(parent, QStringLiteral("Okuma günlüğü aç"), startFolder,
                                      QStringLiteral("Okuma günlükleri (*.journal);;Tüm dosyalar (*)"),
                                      nullptr, QFileDialog::DontUseNativeDialog);
}

}  // namespace

// A caller can pass its own chooser. Without one, the window asks with the file dialog.
JournalWindow::JournalWindow(QWidget* parent, Chooser chooser)
    : QDialog(parent), m_chooser(chooser ? std::move(chooser) : Chooser(&chooseWithFileDialog)) {
  setObjectName(QStringLiteral("JournalWindow"));
  setWindowTitle(QStringLiteral("Okuma günlüğü"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);

  // Which journal, and which of its runs.
  auto* pathLabel = new QLabel(QStringLiteral("Günlük:"), this);
  m_pathView = new QLineEdit(this);
  m_pathView->setObjectName(QStringLiteral("JournalPath"));
  m_pathView->setReadOnly(true);
  m_open = new QPushButton(QStringLiteral("&Aç…"), this);
  m_open->setObjectName(QStringLiteral("JournalOpen"));
  auto* runLabel = new QLabel(QStringLiteral("&Okuma:"), this);
  m_runs = new QComboBox(this);
  m_runs->setObjectName(QStringLiteral("JournalRuns"));
  // The run list is at least 30 characters wide but does not grow to fit its longest run text.
  m_runs->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_runs->setMinimumContentsLength(30);
  runLabel->setBuddy(m_runs);
  auto* top = new QGridLayout;
  top->addWidget(pathLabel, 0, 0);
  top->addWidget(m_pathView, 0, 1);
  top->addWidget(m_open, 0, 2);
  top->addWidget(runLabel, 1, 0);
  top->addWidget(m_runs, 1, 1, 1, 2);
  top->setColumnStretch(1, 1);

  // The message line stays hidden while it has no text; see setMessage.
  m_message = journalMessageLabel(QStringLiteral("JournalMessage"), this);

  // The sheets: a fate and a text narrow the table.
  auto* fateLabel = new QLabel(QStringLiteral("&Sonuç:"), this);
  m_fate = new QComboBox(this);
  m_fate->setObjectName(QStringLiteral("JournalFate"));
  m_fate->addItem(QStringLiteral("Tümü"));
  // Each fate carries its stored name as item data. "Tümü" has no data, so applyFilter reads an
  // empty fate and does not filter by fate. "*" stands for sheets with questions or corrections.
  for (const JournalFateName& fate : kJournalFates)
    m_fate->addItem(QString::fromUtf8(fate.shown), QString::fromLatin1(fate.stored));
  m_fate->addItem(QStringLiteral("Sorulu ya da düzeltilmiş"), QStringLiteral("*"));
  // The longest fate need not widen the list: the search field needs the room.
  m_fate->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_fate->setMinimumContentsLength(11);
  fateLabel->setBuddy(m_fate);
  auto* searchLabel = new QLabel(QStringLiteral("A&ra:"), this);
  m_search = new QLineEdit(this);
  m_search->setObjectName(QStringLiteral("JournalSearch"));
  m_search->setClearButtonEnabled(true);
  m_search->setMinimumWidth(120);
  m_search->setPlaceholderText(QStringLiteral("numara, durum, kayıt…"));
  searchLabel->setBuddy(m_search);
  auto* filters = new QHBoxLayout;
  filters->addWidget(fateLabel);
  filters->addWidget(m_fate);
  filters->addSpacing(8);
  filters->addWidget(searchLabel);
  filters->addWidget(m_search, 1);
  // The headers must stay in the order of SheetColumn, because cells are placed and read by those
  // indices.
  m_sheets = table("JournalSheets",
                   {QStringLiteral("No"), QStringLiteral("Saat"), QStringLiteral("Sonuç"),
                    QStringLiteral("Durum"), QStringLiteral("Not"), QStringLiteral("Kayıt")},
                   this);
  m_sheets->setMinimumWidth(300);
  auto* sheetSide = new QWidget(this);
  auto* sheetColumn = new QVBoxLayout(sheetSide);
  sheetColumn->setContentsMargins(0, 0, 0, 0);
  sheetColumn->addLayout(filters);
  sheetColumn->addWidget(m_sheets, 1);

  // The sheet chosen: its grids above, its values and questions below.
  m_sheetTitle = new QLabel(this);
  m_sheetTitle->setObjectName(QStringLiteral("JournalSheetTitle"));
  m_sheetTitle->setWordWrap(true);
  m_sheetTitle->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_front = new JournalGridView(this);
  m_front->setObjectName(QStringLiteral("JournalFront"));
  m_back = new JournalGridView(this);
  m_back->setObjectName(QStringLiteral("JournalBack"));
  m_sides = new QTabWidget(this);
  m_sides->setObjectName(QStringLiteral("JournalSides"));
  m_sides->addTab(m_front, QStringLiteral("Ön yüz"));
  m_sides->addTab(m_back, QStringLiteral("Arka yüz"));
  m_values = table(
      "JournalValues",
      {QStringLiteral("Alan"), QStringLiteral("Ad"), QStringLiteral("Okunan"), QStringLiteral("Yazılan")},
      this);
  m_values->setSelectionMode(QAbstractItemView::NoSelection);
  // A fixed-width font lines up the read and written values character by character.
  m_values->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_questions = table("JournalQuestions",
                      {QStringLiteral("Alan"), QStringLiteral("Soru"), QStringLiteral("Cevap")}, this);
  m_questions->setSelectionMode(QAbstractItemView::NoSelection);
  // The question takes the room; its whole text is in its tool tip.
  m_questions->horizontalHeader()->setStretchLastSection(false);
  m_questions->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  m_questions->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  m_questions->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  m_details = new QTabWidget(this);
  m_details->setObjectName(QStringLiteral("JournalDetails"));
  m_details->addTab(m_values, QStringLiteral("Değerler"));
  m_details->addTab(m_questions, QStringLiteral("Sorular"));
  auto* grids = new QSplitter(Qt::Vertical, this);
  grids->setChildrenCollapsible(false);
  grids->addWidget(m_sides);
  grids->addWidget(m_details);
  grids->setStretchFactor(0, 3);
  grids->setStretchFactor(1, 2);
  auto* detailSide = new QWidget(this);
  auto* detailColumn = new QVBoxLayout(detailSide);
  detailColumn->setContentsMargins(0, 0, 0, 0);
  detailColumn->addWidget(m_sheetTitle);
  detailColumn->addWidget(grids, 1);

  auto* split = new QSplitter(Qt::Horizontal, this);
  split->setChildrenCollapsible(false);
  split->addWidget(sheetSide);
  split->addWidget(detailSide);
  split->setStretchFactor(0, 2);
  split->setStretchFactor(1, 3);
  auto* sheetsPage = new QWidget(this);
  auto* sheetsLayout = new QVBoxLayout(sheetsPage);
  sheetsLayout->setContentsMargins(6, 6, 6, 6);
  sheetsLayout->addWidget(split);

  // The run's statistics come on a page of their own, worked out for the
  // run shown.
  m_statistics = new QWidget(this);
  m_statistics->setObjectName(QStringLiteral("JournalStatistics"));
  m_statisticsLayout = new QVBoxLayout(m_statistics);
  m_statisticsLayout->setContentsMargins(6, 6, 6, 6);

  m_pages = new QTabWidget(this);
  m_pages->setObjectName(QStringLiteral("JournalPages"));
  m_pages->addTab(sheetsPage, QStringLiteral("&Kağıtlar"));
  m_pages->addTab(m_statistics, QStringLiteral("İs&tatistik"));

  m_close = new QPushButton(QStringLiteral("Ka&pat"), this);
  m_close->setObjectName(QStringLiteral("JournalClose"));
  // Neither button is an auto-default, so Enter pressed in the dialog presses neither Close nor
  // Open.
  m_close->setAutoDefault(false);
  m_open->setAutoDefault(false);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(m_close);

  auto* window = new QVBoxLayout(this);
  window->addLayout(top);
  window->addWidget(m_message);
  window->addWidget(m_pages, 1);
  window->addLayout(bottom);

  // The keyboard goes as the eye does: the journal, its run, the filters,
  // the sheets, then the sheet's pages.
  setTabOrder(m_pathView, m_open);
  setTabOrder(m_open, m_runs);
  setTabOrder(m_runs, m_pages);
  setTabOrder(m_pages, m_fate);
  setTabOrder(m_fate, m_search);
  setTabOrder(m_search, m_sheets);
  setTabOrder(m_sheets, m_sides);
  setTabOrder(m_sides, m_front->rows());
  setTabOrder(m_front->rows(), m_back->rows());
  setTabOrder(m_back->rows(), m_details);
  setTabOrder(m_details, m_values);
  setTabOrder(m_values, m_questions);
  setTabOrder(m_questions, m_close);

  // The view is made without a parent; setStatisticsView gives it one and places it in the page.
  // The window reaches it only through these two signals, and runShown carries the journal path
  // and the run id.
  auto* statistics = new JournalStatisticsView;
  setStatisticsView(statistics);
  connect(this, &JournalWindow::runShown, statistics, &JournalStatisticsView::showRun);
  connect(this, &JournalWindow::noRunShown, statistics, &JournalStatisticsView::clear);

  connect(m_open, &QPushButton::clicked, this, &JournalWindow::chooseJournal);
  connect(m_close, &QPushButton::clicked, this, &QDialog::close);
  // Changing the run reloads the sheets. openJournal blocks this signal while it fills the list,
  // so loading a journal does not trigger one reload per item.
  connect(m_runs, &QComboBox::currentIndexChanged, this, &JournalWindow::showRun);
  connect(m_fate, &QComboBox::currentIndexChanged, this, &JournalWindow::applyFilter);
  connect(m_search, &QLineEdit::textChanged, this, &JournalWindow::applyFilter);
  // fillSheets and applyFilter block the table's signals and call showCurrentSheet themselves, so
  // each sheet is read once.
  connect(m_sheets, &QTableWidget::currentCellChanged, this, &JournalWindow::showCurrentSheet);

  setMinimumSize(720, 500);
  // The window fits the screen of its parent, or the primary screen, falling back to 1024×768 when
  // there is none. For example, an available area of 1366×728 gives min(1180, 1297) = 1180 by
  // min(820, 655) = 655.
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  resize(std::min(1180, room.width() * 95 / 100), std::min(820, room.height() * 9 / 10));
  // Set after resize, so the sheet table gets two fifths of the final width and the sheet details
  // three fifths.
  split->setSizes({width() * 2 / 5, width() * 3 / 5});
  // The window opens with no sheet chosen and shows "Kağıt seçilmedi." as the title.
  clearSheet();
}

QString JournalWindow::message() const {
  // Mirrors setMessage, which hides the label whenever its text is empty.
  return m_message->isHidden() ? QString() : m_message->text();
}

void JournalWindow::setMessage(const QString& text) {
  m_message->setText(text);
  m_message->setVisible(!text.isEmpty());
}

void JournalWindow::setStatisticsView(QWidget* view) {
  // Deletes whatever the page already holds, including any view placed earlier, before the new
  // view takes its place.
  while (QLayoutItem* item = m_statisticsLayout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  view->setParent(m_statistics);
  m_statisticsLayout->addWidget(view);
  // The page's own widgets come next after the tabs, as on the sheets page,
  // in the order they keep among themselves.
  QList<QWidget*> inner;
  // Walks the focus chain, which is a cycle, once round from the window back to itself. It
  // collects the view's descendants that take Tab focus, in their own chain order.
  for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain())
    if (view->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus)) inner << widget;
  QWidget* previous = m_pages;
  for (QWidget* widget : inner) {
    setTabOrder(previous, widget);
    previous = widget;
  }
  // Chains those widgets between the page tabs and the fate filter, so Tab goes on from the
  // statistics page's widgets into the sheets page's filters.
  setTabOrder(previous, m_fate);
}

// Once m_run is empty, showSheet reads nothing, and noRunShown empties the statistics page.
void JournalWindow::forgetRun() {
  m_run.reset();
  emit noRunShown();
}

// The state for a session that made no reading. Focus goes to Open, the only useful step left.
void JournalWindow::showNoReading() {
  m_path.clear();
  m_pathView->clear();
  forgetRun();
  {
    // Without the blocker, clearing the list would emit currentIndexChanged and call showRun with
    // -1.
    const QSignalBlocker quiet(m_runs);
    m_runs->clear();
  }
  fillSheets({});
  setMessage(
      QStringLiteral("Bu oturumda okuma yapılmadı. Bir günlük dosyası seçmek için \"Aç…\" düğmesine basın."));
  m_open->setFocus();
}

void JournalWindow::chooseJournal() {
  // Open starts in the current journal's folder. With no journal, the start folder is empty.
  const QString start = m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath();
  const QString chosen = m_chooser(this, start);
  // An empty answer means the choice was cancelled; the current journal stays as it is.
  if (!chosen.isEmpty()) openJournal(chosen);
}

void JournalWindow::openJournal(const QString& path) {
  // The path is kept even when the file is missing, so the next Open starts in its folder.
  m_path = path;
  m_pathView->setText(QDir::toNativeSeparators(path));
  // The cursor goes to the start, so the beginning of a long path stays visible.
  m_pathView->setCursorPosition(0);
  forgetRun();
  {
    const QSignalBlocker quiet(m_runs);
    m_runs->clear();
  }
  fillSheets({});
  if (!QFileInfo(path).isFile()) {
    setMessage(QStringLiteral("Günlük bulunamadı: %1").arg(QDir::toNativeSeparators(path)));
    return;
  }
  // A failed read has no JSON, and its error text goes into the message. The runs come as an array
  // under "runs".
  const journal_show::Result runs = journal_show::runs(path, std::nullopt);
  if (!runs.json) {
    setMessage(QStringLiteral("Günlük okunamadı.\n%1").arg(runs.error));
    return;
  }
  const QJsonArray runList = runs.json->value(QStringLiteral("runs")).toArray();
  if (runList.isEmpty()) {
    setMessage(QStringLiteral("Bu günlükte okuma yok."));
    return;
  }
  setMessage({});
  {
    const QSignalBlocker quiet(m_runs);
    for (const QJsonValue& value : runList) {
      const QJsonObject run = value.toObject();
      const QJsonValue end = run.value(QStringLiteral("end"));
      // Each item shows the run id, its start in local time, its sheet count, and how it ended.
      // "bitmedi" is shown when "end" is not a string. The item data is the run id, which showRun
      // reads.
      m_runs->addItem(QStringLiteral("%1. okuma — %2, %3 kağıt, %4")
                          .arg(run.value(QStringLiteral("id")).toInteger())
                          .arg(localTime(run.value(QStringLiteral("started")).toString(),
                                         QStringLiteral("dd.MM.yyyy HH:mm")))
                          .arg(run.value(QStringLiteral("sheets")).toInteger())
                          .arg(end.isString() ? shownName(kEnds, end.toString()) : QStringLiteral("bitmedi")),
                      run.value(QStringLiteral("id")).toInteger());
      // The run's data file path becomes the item's tooltip.
      m_runs->setItemData(m_runs->count() - 1,
                          QDir::toNativeSeparators(run.value(QStringLiteral("data_file")).toString()),
                          Qt::ToolTipRole);
    }
    // The last run in the list is chosen, still under the blocker, so showRun is called once,
    // explicitly, just below.
    m_runs->setCurrentIndex(m_runs->count() - 1);
  }
  showRun(m_runs->currentIndex());
  m_sheets->setFocus();
}

void JournalWindow::showRun(int runIndex) {
  // The run is forgotten and the table emptied before loading, so a failed load leaves no run and
  // clears the statistics. An index of -1 means the list is empty.
  forgetRun();
  fillSheets({});
  if (runIndex < 0) return;
  const std::int64_t runId = m_runs->itemData(runIndex).toLongLong();
  const journal_show::Result result = journal_show::sheets(m_path, runId);
  if (!result.json) {
    setMessage(QStringLiteral("Günlük okunamadı.\n%1").arg(result.error));
    return;
  }
  setMessage({});
  m_run = runId;
  const QJsonValue threshold = result.json->value(QStringLiteral("threshold"));
  // The threshold is kept only when it is a number; otherwise the grid views get nullopt.
  m_threshold = threshold.isDouble() ? std::optional<int>(threshold.toInt()) : std::nullopt;
  m_fieldNames = result.json->value(QStringLiteral("field_names")).toArray();
  fillSheets(result.json->value(QStringLiteral("sheets")).toArray());
  // Emitted last, and only on success, so the statistics page is told about a run only after its
  // sheets are in the table.
  emit runShown(m_path, runId);
}

void JournalWindow::fillSheets(const QJsonArray& sheets) {
  // Blocked for the whole fill, so clearing cells or moving the current cell does not read a sheet
  // halfway through. The current cell is dropped before the contents go, and applyFilter at the
  // end picks the sheet to show.
  const QSignalBlocker quiet(m_sheets);
  m_sheets->setCurrentCell(-1, -1);
  m_sheets->clearContents();
  m_sheets->setRowCount(static_cast<int>(sheets.size()));
  int row = 0;
  for (const QJsonValue& value : sheets) {
    const QJsonObject sheet = value.toObject();
    const QString fate = sheet.value(QStringLiteral("fate")).toString();
    const qint64 questions = sheet.value(QStringLiteral("questions")).toInteger();
    const bool corrected = sheet.value(QStringLiteral("corrected")).toBool();
    // For example, 2 questions and a correction give the note "2 soru, düzeltildi". A non-empty
    // note is also what the "*" filter tests for.
    QStringList notes;
    if (questions > 0) notes << QStringLiteral("%1 soru").arg(questions);
    if (corrected) notes << QStringLiteral("düzeltildi");
    auto* number = cell(QString::number(sheet.value(QStringLiteral("number")).toInteger()));
    number->setData(Qt::UserRole, sheet.value(QStringLiteral("number")).toInteger());
    number->setData(kFateRole, fate);
    number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_sheets->setItem(row, kNumber, number);
    m_sheets->setItem(
        row, kTime,
        cell(localTime(sheet.value(QStringLiteral("time")).toString(), QStringLiteral("HH:mm:ss"))));
    m_sheets->setItem(row, kFate, cell(journalFateName(fate)));
    m_sheets->setItem(row, kStatus, cell(statusText(sheet.value(QStringLiteral("status")).toInteger())));
    m_sheets->setItem(row, kNote, cell(notes.join(QStringLiteral(", "))));
    m_sheets->setItem(row, kRecord, cell(sheet.value(QStringLiteral("record")).toString()));
    // The whole row is coloured, and a corrected sheet takes the deeper colour even when it also
    // had questions.
    if (!notes.isEmpty())
      for (int column = 0; column < kSheetColumns; ++column)
        m_sheets->item(row, column)->setBackground(corrected ? kCorrected : kNoticed);
    ++row;
  }
  // Every column but Kayıt fits its contents; Kayıt, the last column, takes the rest of the width.
  for (int column = kNumber; column < kRecord; ++column) m_sheets->resizeColumnToContents(column);
  applyFilter();
}

void JournalWindow::applyFilter() {
  // An empty value, from "Tümü", applies no fate filter.
  const QString fate = m_fate->currentData().toString();
  const QString text = m_search->text().trimmed();
  int firstShown = -1;
  for (int row = 0; row < m_sheets->rowCount(); ++row) {
    bool shown = true;
    if (fate == QStringLiteral("*"))
      shown = !m_sheets->item(row, kNote)->text().isEmpty();
    else if (!fate.isEmpty())
      shown = m_sheets->item(row, kNumber)->data(kFateRole).toString() == fate;
    // The search matches any cell's shown text, case-insensitively. It looks at the translated
    // fate and the hex status, so "ff" matches the status "000000FF".
    if (shown && !text.isEmpty()) {
      shown = false;
      for (int column = 0; column < kSheetColumns && !shown; ++column)
        shown = m_sheets->item(row, column)->text().contains(text, Qt::CaseInsensitive);
    }
    m_sheets->setRowHidden(row, !shown);
    if (shown && firstShown < 0) firstShown = row;
  }
  // The sheet shown stays while it passes the filter; else the first that does.
  const int current = m_sheets->currentRow();
  // A current row that is still visible keeps its sheet, so the sheet is not read again.
  if (current >= 0 && !m_sheets->isRowHidden(current)) return;
  {
    const QSignalBlocker quiet(m_sheets);
    // With no visible row, firstShown is -1 and both indices become -1, so no cell is current.
    m_sheets->setCurrentCell(firstShown, firstShown >= 0 ? kNumber : -1);
  }
  // The table's signals were blocked, so the sheet is shown here directly.
  showCurrentSheet();
}

void JournalWindow::showCurrentSheet() {
  const int row = m_sheets->currentRow();
  // The title tells an empty table apart from a filter that hides every row.
  if (row < 0 || m_sheets->isRowHidden(row) || !m_sheets->item(row, kNumber)) {
    clearSheet();
    if (m_sheets->rowCount() > 0) m_sheetTitle->setText(QStringLiteral("Süzgece uyan kağıt yok."));
    return;
  }
  showSheet(m_sheets->item(row, kNumber)->data(Qt::UserRole).toLongLong());
}

void JournalWindow::clearSheet() {
  m_sheetTitle->setText(QStringLiteral("Kağıt seçilmedi."));
  m_front->setNote(QString());
  m_back->setNote(QString());
  m_values->setRowCount(0);
  m_questions->setRowCount(0);
  // The questions tab drops its count along with its rows.
  m_details->setTabText(1, QStringLiteral("Sorular"));
}

void JournalWindow::showSheet(std::int64_t number) {
  // Each sheet is read from the journal again whenever it is chosen; nothing from the sheet table
  // is reused.
  if (!m_run) return;
  const journal_show::Result result = journal_show::sheet(m_path, *m_run, number);
  if (!result.json) {
    clearSheet();
    m_sheetTitle->setText(QStringLiteral("Kağıt %1 okunamadı: %2").arg(number).arg(result.error));
    return;
  }
  const QJsonObject& sheet = *result.json;
  const QString record = sheet.value(QStringLiteral("record")).toString();
  // The title is rich text because of the <b> tags, so the record is HTML-escaped before it goes
  // in.
  m_sheetTitle->setText(QStringLiteral("<b>Kağıt %1</b> — %2, durum %3%4")
                            .arg(number)
                            .arg(journalFateName(sheet.value(QStringLiteral("fate")).toString()),
                                 statusText(sheet.value(QStringLiteral("status")).toInteger()),
                                 record.isEmpty()
                                     ? QString()
                                     : QStringLiteral(", kayıt: <tt>%1</tt>").arg(record.toHtmlEscaped())));

  // A side given as an array of lines is drawn against the run's threshold. A side given as a
  // string means its marks in the journal are unreadable. Anything else means the side was not
  // read.
  const auto showSide = [this](JournalGridView* view, const QJsonValue& grid, const QString& missing) {
    if (grid.isArray()) {
      QStringList lines;
      for (const QJsonValue& line : grid.toArray()) lines << line.toString();
      view->setLines(lines, m_threshold);
    } else if (grid.isString()) {
      view->setNote(QStringLiteral("Bu yüzün işaretleri günlükte bozuk; gösterilemiyor."));
    } else {
      view->setNote(missing);
    }
  };
  showSide(m_front, sheet.value(QStringLiteral("front")), QStringLiteral("Ön yüz okunmadı."));
  showSide(m_back, sheet.value(QStringLiteral("back")), QStringLiteral("Arka yüz okunmadı."));
  // The back tab is disabled only when "back" is JSON null. If the back page was showing, the
  // front takes its place.
  m_sides->setTabEnabled(1, !sheet.value(QStringLiteral("back")).isNull());
  if (!m_sides->isTabEnabled(1)) m_sides->setCurrentIndex(0);

  // The values as the marks gave them and as the record has them; a value
  // the checks or the operator changed stands out.
  const QJsonArray decoded = sheet.value(QStringLiteral("decoded")).toArray();
  const QJsonArray written = sheet.value(QStringLiteral("written")).toArray();
  // There is one row for the longer of the two arrays, and a missing entry reads as empty text. A
  // row is marked only when both arrays have the field and the two differ. For example, read
  // ["12","7"] and written ["12","9"] mark field 2.
  const int fields = static_cast<int>(std::max(decoded.size(), written.size()));
  m_values->setRowCount(fields);
  QFont bold = m_values->font();
  bold.setBold(true);
  int firstCorrected = -1;
  for (int field = 0; field < fields; ++field) {
    const QString before = decoded.at(field).toString();
    const QString after = written.at(field).toString();
    auto* numberItem = cell(QString::number(field + 1));
    numberItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_values->setItem(field, 0, numberItem);
    // A field beyond the list of names gets an empty name.
    m_values->setItem(field, 1, cell(m_fieldNames.at(field).toString()));
    m_values->setItem(field, 2, cell(before));
    m_values->setItem(field, 3, cell(after));
    if (field < decoded.size() && field < written.size() && before != after) {
      for (int column = 0; column < 4; ++column) m_values->item(field, column)->setBackground(kCorrected);
      m_values->item(field, 3)->setFont(bold);
      m_values->item(field, 3)->setToolTip(
          QStringLiteral("Düzeltildi: \"%1\" yerine \"%2\"").arg(before, after));
      if (firstCorrected < 0) firstCorrected = field;
    }
  }
  // A corrected value is what the operator looks for first.
  if (fields > 0)
    m_values->scrollToItem(m_values->item(std::max(firstCorrected, 0), 0),
                           QAbstractItemView::PositionAtCenter);
  // The written-value column is last and stretches, so only the first three columns fit their
  // contents.
  for (int column = 0; column < 3; ++column) m_values->resizeColumnToContents(column);

  const QJsonArray questions = sheet.value(QStringLiteral("questions")).toArray();
  m_questions->setRowCount(static_cast<int>(questions.size()));
  int row = 0;
  for (const QJsonValue& value : questions) {
    const QJsonObject box = value.toObject();
    const QJsonValue field = box.value(QStringLiteral("field"));
    const QJsonValue answer = box.value(QStringLiteral("answer"));
    // The field number is shown only when it is numeric; otherwise the cell is blank.
    auto* fieldItem = cell(field.isDouble() ? QString::number(field.toInteger()) : QString());
    fieldItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_questions->setItem(row, 0, fieldItem);
    m_questions->setItem(row, 1, cell(oneLine(box.value(QStringLiteral("text")).toString())));
    // A question without a string answer is shown as "(cevapsız)".
    m_questions->setItem(row, 2, cell(answer.isString() ? answer.toString() : QStringLiteral("(cevapsız)")));
    ++row;
  }
  // The tab title carries the count, for example "Sorular (3)", so questions are seen without
  // opening the tab.
  m_details->setTabText(1, questions.isEmpty() ? QStringLiteral("Sorular")
                                               : QStringLiteral("Sorular (%1)").arg(questions.size()));
}
