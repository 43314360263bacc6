#include "app/MainWindow.h"

#include "app/AddedCaptionTable.h"
#include "app/AppearanceColours.h"
#include "app/BackgroundWidget.h"
#include "app/CaptionTable.h"
#include "app/DesktopLinks.h"
#include "app/JournalSetting.h"
#include "app/PictureSurface.h"
#include "app/RecordView.h"
#include "app/ScrollBarStyle.h"
#include "app/SettingsColour.h"
#include "app/SettingsFile.h"
#include "app/SettingsPanelWidget.h"
#include "app/SheetImageView.h"
#include "app/SourceSettings.h"
#include "app/UpdateCheck.h"
#include "app/WindowPlacement.h"
#include "common/AnsiCodec.h"
#include "forms/FormPage.h"
#include "journal/JournalSchema.h"
#include "journal/RunJournal.h"
#include "journal/RunJournalOpening.h"
#include "layout/LayoutList.h"
#include "layout/LayoutParser.h"
#include "reading/FieldDecoding.h"
#include "reading/ReadCommand.h"
#include "reading/RunObservers.h"
#include "reading/RunOptions.h"
#include "windows/AboutWindow.h"
#include "windows/AppearanceWindow.h"
#include "windows/DensityWindow.h"
#include "windows/FieldPiece.h"
#include "windows/FormPrintPreview.h"
#include "windows/FormPrinting.h"
#include "windows/JournalWindow.h"
#include "windows/ScoringWindow.h"
#include "windows/SheetOverlay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QTextBrowser>
#include <QWindow>

#include <algorithm>

namespace {

const QUrl kInformationPage(QStringLiteral("qrc:/korvel/info.html"));

// The lines of the last saved record shown at once while the raw view below
// shows the whole sheet.
constexpr int kRecordLinesBesideRawView = 6;

// The window's size where the screen has room for it.
constexpr QSize kPreferredSize(1100, 720);

// What a window manager's title bar and borders commonly take; the real
// frame is often known only after the window has been placed.
constexpr QMargins kFrameAllowance(6, 34, 6, 6);

// Only the roles of the control's own surface and text: a palette set on a
// widget passes to its children, and the edit fields must keep theirs.
void paint(QWidget* widget, const QColor& background, const QColor& text) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::WindowText, text);
  if (qobject_cast<QCheckBox*>(widget)) {
    // The box itself is drawn in the colours of an edit field: a white face
    // and a black tick stand out from any status colour dark enough for
    // light text, and a light one still shows the box's border.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
  }
  widget->setPalette(palette);
}

// The positions a layout reads on one side, as (column, line).
QList<QPoint> layoutPositions(const LayoutTable& layout, FormPage::Side side) {
  QList<QPoint> positions;
  if (layout.FieldCount == 0 || !FormPage::sidesOf(layout).contains(side)) return positions;
  const FormPage page(layout, QString(), sheet_geometry::Paper::A4, side);
  for (const FormPage::Bubble& bubble : page.bubbles()) positions.append(QPoint(bubble.column, bubble.line));
  return positions;
}

// The source kinds in the order of the list.
constexpr int kMarkReaderItem = 0;
constexpr int kScannerItem = 1;
constexpr int kFolderItem = 2;

int itemOf(SheetSourceChoice::Kind kind) {
  switch (kind) {
    case SheetSourceChoice::Kind::MarkReader:
      return kMarkReaderItem;
    case SheetSourceChoice::Kind::Scanner:
      return kScannerItem;
    case SheetSourceChoice::Kind::Folder:
      return kFolderItem;
  }
  return kMarkReaderItem;
}

}  // namespace

MainWindow::MainWindow(MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent),
      m_programFolder(std::move(options.programFolder)),
      m_sources(std::move(options.reader), std::move(options.openReader)),
      m_listScanners(std::move(options.listScanners)),
      m_lastSheet(std::move(options.lastSheet)),
      m_markReaderDescription(std::move(options.markReaderDescription)),
      m_supportPage(std::move(options.supportPage)),
      m_updatePage(std::move(options.updatePage)),
      m_startDesktopPrograms(options.startDesktopPrograms),
      m_operator(this),
      m_openDialog(std::move(options.chooser)),
      m_runs(m_views, m_counters, m_readerState) {
  setObjectName(QStringLiteral("MainWindow"));
  m_central = new BackgroundWidget(this);
  setCentralWidget(m_central);
  m_c = MainWindowControls::build(m_central);
  m_c.WebBrowser1->setSource(kInformationPage);
  m_panelWidget = new SettingsPanelWidget(m_panel, m_central);
  m_panelWidget->hide();
  ScrollBarStyle::applyTo(m_central);
  for (QLabel* label : m_c.Label2) label->installEventFilter(this);
  m_c.Text13->installEventFilter(this);
  m_updateCheck = new UpdateCheck(this);
  m_updateCheck->setObjectName(QStringLiteral("UpdateCheck"));
  // The notice is only ever replaced by a newer one, never cleared.
  connect(m_updateCheck, &UpdateCheck::noticeFound, m_c.Label2[7], &QLabel::setText);
  m_operator.setBeforeBox([this] { m_runs.publish(); });
  // A question about a field of a scanned sheet shows the field's piece of
  // the page: the sheet in hand is the one its reader fed last.
  m_operator.setFieldPicture([this](const FieldInQuestion& field) {
    if (!m_lastSheet || m_sources.choice().kind == SheetSourceChoice::Kind::MarkReader) return QImage();
    const std::optional<LastSheetPictures::Sheet> sheet = m_lastSheet->latest();
    return sheet ? fieldPiece(*sheet, field) : QImage();
  });
  resize(kPreferredSize);

  // Start-up: the counters at zero, the settings loaded (the panel's
  // reactions run as they are applied), captions and colours, the layout
  // list and the last layout's preview.
  m_views.Label2[0] = m_views.Label2[3] = QStringLiteral("0");
  LoadSettings(m_programFolder, m_settings, m_panel);
  // The source: the command line's, else the one chosen last. One that no
  // longer opens leaves the mark reader, and the operator is told why at
  // the first activation.
  if (options.commandLineSource && options.commandLineSourceReader) {
    m_sources.adopt(*options.commandLineSource, std::move(options.commandLineSourceReader));
  } else {
    const SheetSourceChoice wanted =
        options.commandLineSource.value_or(source_settings::load(m_programFolder));
    const QString problem = m_sources.choose(wanted);
    if (!problem.isEmpty()) m_sourceProblem = QStringLiteral("%1: %2").arg(wanted.readerOption(), problem);
  }
  ApplyCaptions();
  ApplyAppearance();
  m_panelWidget->refreshFromModel();
  m_c.Text1->setText(m_panel.text(SettingsPanel::TextBox::Text1));
  m_c.Text13->setText(m_panel.text(SettingsPanel::TextBox::Text13));
  m_c.Check6->setChecked(m_panel.check(SettingsPanel::CheckBox::Check6) == 1);
  m_c.KeepJournal->setChecked(journal_setting::load(m_programFolder));
  fillLayoutList();
  connectControls();
  showSource();
  if (!m_settings.LastLayoutName.isEmpty()) m_c.Combo1->setEditText(m_settings.LastLayoutName);
  Combo1_Change();
  applyControls();
  showRunViews(currentViews());

  connect(&m_runs, &RunController::published, this, [this] { showRunViews(currentViews()); });
  // Another window of the program taking the focus (the window may have
  // lost it to another application before) makes the next return one from
  // the program.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
    if (focused && focused != windowHandle()) m_awayInOtherProgram = false;
  });
  connect(&m_runs, &RunController::finished, this, &MainWindow::runFinished);
  connect(&m_runs, &RunController::sheetEnded, this, &MainWindow::showLastSheet);
}

MainWindow::~MainWindow() {
  m_stopRequested = true;
  m_operator.shutDown();
  m_runs.wait();
}

void MainWindow::connectControls() {
  connect(m_c.Command1, &QPushButton::clicked, this, &MainWindow::Command1_Click);
  connect(m_c.Command2, &QPushButton::clicked, this, &MainWindow::Command2_Click);
  connect(m_c.Command3, &QPushButton::clicked, this, &MainWindow::Command3_Click);
  connect(m_c.Command5, &QPushButton::clicked, this, &MainWindow::Command5_Click);
  connect(m_c.Command6, &QPushButton::clicked, this, &MainWindow::Command6_Click);
  connect(m_c.Command7, &QPushButton::clicked, this, &MainWindow::Command7_Click);
  connect(m_c.Command12, &QPushButton::clicked, this, &MainWindow::Command12_Click);
  connect(m_c.Command13, &QPushButton::clicked, this, &MainWindow::Command13_Click);
  connect(m_c.Command14, &QPushButton::clicked, this, &MainWindow::Command14_Click);
  connect(m_c.Command15, &QPushButton::clicked, this, &MainWindow::Command15_Click);
  connect(m_c.Check10, &QCheckBox::clicked, this, &MainWindow::Check10_Click);
  connect(m_c.Combo1, &QComboBox::editTextChanged, this, &MainWindow::Combo1_Change);
  // Enter in the sheet limit leaves the field, which saves it.
  connect(m_c.Text13, &QLineEdit::returnPressed, m_c.Text13, [this] { m_c.Text13->clearFocus(); });
  connect(m_c.Text1, &QLineEdit::textEdited, this, [this](const QString& text) {
    m_panel.setText(SettingsPanel::TextBox::Text1, text);
    m_panelWidget->refreshFromModel();
  });
  // The run reads the option for every sheet's raw view: the change is
  // made where the run takes window events.
  connect(m_c.Check6, &QCheckBox::clicked, this, [this](bool ticked) {
    m_runs.post([this, ticked] { m_panel.setCheck(SettingsPanel::CheckBox::Check6, ticked ? 1 : 0); });
  });
  connect(m_panelWidget, &SettingsPanelWidget::confirmed, this, &MainWindow::panelConfirmed);
  connect(m_c.PrintForm, &QPushButton::clicked, this, &MainWindow::PrintForm_Click);
  connect(m_c.JournalView, &QPushButton::clicked, this, &MainWindow::JournalView_Click);
  connect(m_c.ScoreView, &QPushButton::clicked, this, &MainWindow::ScoreView_Click);
  // Only the operator's own clicks are kept: start-up sets the box too.
  connect(m_c.KeepJournal, &QCheckBox::clicked, this, &MainWindow::KeepJournal_Toggled);
  // Only the operator's own picks: the list is also set to show the source.
  connect(m_c.SourceKind, &QComboBox::activated, this, &MainWindow::SourceKind_Activated);
  connect(m_c.ScannerDevice, &QComboBox::activated, this, [this](int index) {
    const QVariant device = m_c.ScannerDevice->itemData(index);
    if (device.isValid()) changeSource(SheetSourceChoice::scanner(device.toString()));
  });
  connect(m_c.ScannerRefresh, &QPushButton::clicked, this, &MainWindow::listScanners);
  connect(m_c.SourceFolder, &QPushButton::clicked, this, &MainWindow::chooseSourceFolder);
  connect(m_c.SheetViewToggle, &QCheckBox::toggled, this, &MainWindow::SheetViewToggle_Toggled);
}

bool MainWindow::event(QEvent* event) {
  // Coming back from the file manager, the browser or the picture viewer
  // changes nothing the activation steps show; running them would wipe the
  // points a check drew, scroll the information page to its top and fetch
  // the update page again.
  if (event->type() == QEvent::WindowActivate && !m_awayInOtherProgram) Form_Activate();
  if (event->type() == QEvent::WindowDeactivate)
    m_awayInOtherProgram = QApplication::activeWindow() == nullptr;
  return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (m_placedOnScreen || event->spontaneous() || !screen()) return;
  m_placedOnScreen = true;
  // The frame as far as it is known yet, and at least what window managers
  // commonly take.
  const QRect inside = geometry();
  const QRect outside = frameGeometry();
  const QMargins frame(std::max(inside.left() - outside.left(), kFrameAllowance.left()),
                       std::max(inside.top() - outside.top(), kFrameAllowance.top()),
                       std::max(outside.right() - inside.right(), kFrameAllowance.right()),
                       std::max(outside.bottom() - inside.bottom(), kFrameAllowance.bottom()));
  // The size given before the first show (the preferred one, unless a
  // caller chose another) where it fits.
  const WindowPlacement placement =
      placeWindow(size(), minimumSizeHint(), screen()->availableGeometry(), frame);
  setGeometry(placement.geometry);
  // On a small screen the window manager gives the window all the room
  // there is; without one the window has already been made to fit.
  if (placement.fillsScreen) setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::Form_Activate() {
  // Looked for on every activation, during a run too: the answer only ever
  // sets the notice label, and a fetch under way is not started twice.
  if (!m_updatePage.isEmpty()) m_updateCheck->check(m_updatePage);
  // A box closed during a run activates the window too; the preview then
  // keeps the points the run drew.
  if (m_inActivation || m_runs.isRunning()) return;
  m_inActivation = true;
  Combo1_Change();
  if (m_panel.Option2(PanelIndex::Option2ReaderSekonic))
    m_panel.Option2_Click(PanelIndex::Option2ReaderSekonic);
  m_panelWidget->refreshFromModel();
  m_c.WebBrowser1->setSource(kInformationPage);
  m_c.WebBrowser1->reload();
  if (!m_panel.Frame4Visible()) m_c.Combo1->setFocus();
  applyBackground();
  if (!m_firstActivationDone) {
    m_firstActivationDone = true;
    if (!m_sourceProblem.isEmpty()) {
      MessageBoxRequest told;
      told.icon = MessageIcon::Warning;
      told.text =
          addedCaption(QStringLiteral("StoredSourceGone"), m_settings.LanguageIndex).arg(m_sourceProblem);
      m_sourceProblem.clear();
      try {
        m_operator.messageBox(told);
      } catch (const OperatorGone&) {
      }
    }
    connectSource();
    if (m_closing) {
      m_inActivation = false;
      return;
    }
    showRunViews(currentViews());
  }
  m_inActivation = false;
}

void MainWindow::connectSource() {
  try {
    const DeviceSettings deviceSettings = RunOptions::from(m_settings, m_panel).device;
    ReaderConnection connection(m_sources.reader(), m_operator, deviceSettings, m_readerState);
    if (!connection.ConnectReader()) {
      m_controls.Command1Enabled = false;
      applyControls();
    }
  } catch (const ProgramEnd&) {
    endProgram();
  } catch (const OperatorGone&) {
  }
}

void MainWindow::showSource() {
  const SheetSourceChoice& source = m_sources.choice();
  const int language = m_settings.LanguageIndex;
  const QString status = source.statusText(language);
  m_c.SourceStatus->setText(status);
  m_c.SourceStatus->setToolTip(status);
  const int shownItem = m_c.SourceKind->currentIndex();
  // A scanner list asked for but with no scanner chosen yet stays open.
  if (!(shownItem == kScannerItem && source.kind != SheetSourceChoice::Kind::Scanner &&
        !m_c.ScannerDevice->isHidden()))
    m_c.SourceKind->setCurrentIndex(itemOf(source.kind));
  const bool scanners = m_c.SourceKind->currentIndex() == kScannerItem;
  m_c.ScannerDevice->setVisible(scanners);
  m_c.ScannerRefresh->setVisible(scanners);
  m_c.SourceFolder->setVisible(source.kind == SheetSourceChoice::Kind::Folder);
  if (source.kind == SheetSourceChoice::Kind::Scanner) {
    const int index = m_c.ScannerDevice->findData(source.place);
    if (index >= 0) m_c.ScannerDevice->setCurrentIndex(index);
  }
  // The sheet read is there to show only where sheets are pictures.
  const bool pictures =
      m_lastSheet && (source.kind != SheetSourceChoice::Kind::MarkReader || m_lastSheet->latestNumber() > 0);
  m_c.SheetViewToggle->setEnabled(pictures);
  if (!pictures && m_c.SheetViewToggle->isChecked()) m_c.SheetViewToggle->setChecked(false);
}

void MainWindow::SourceKind_Activated(int index) {
  if (m_runs.isRunning()) return;
  switch (index) {
    case kMarkReaderItem:
      changeSource(SheetSourceChoice::markReader());
      return;
    case kScannerItem:
      m_c.ScannerDevice->setVisible(true);
      listScanners();
      if (m_sources.choice().kind != SheetSourceChoice::Kind::Scanner && m_c.ScannerDevice->count() > 0 &&
          m_c.ScannerDevice->itemData(0).isValid())
        changeSource(SheetSourceChoice::scanner(m_c.ScannerDevice->itemData(0).toString()));
      showSource();
      return;
    case kFolderItem:
      if (!chooseSourceFolder()) showSource();
      return;
    default:
      return;
  }
}

void MainWindow::listScanners() {
  const QString chosen = m_sources.choice().kind == SheetSourceChoice::Kind::Scanner
                             ? m_sources.choice().place
                             : m_c.ScannerDevice->currentData().toString();
  m_c.ScannerDevice->clear();
  const QList<QPair<QString, QString>> devices =
      m_listScanners ? m_listScanners() : QList<QPair<QString, QString>>{};
  for (const auto& [name, description] : devices) {
    const QString shown = description.isEmpty() || description == name
                              ? name
                              : QStringLiteral("%1 (%2)").arg(description, name);
    m_c.ScannerDevice->addItem(shown, name);
  }
  if (devices.isEmpty())
    m_c.ScannerDevice->addItem(addedCaption(QStringLiteral("NoScanner"), m_settings.LanguageIndex));
  m_c.ScannerDevice->setEnabled(!devices.isEmpty() && !m_runs.isRunning());
  const int index = m_c.ScannerDevice->findData(chosen);
  m_c.ScannerDevice->setCurrentIndex(index >= 0 ? index : 0);
}

bool MainWindow::chooseSourceFolder() {
  if (m_runs.isRunning()) return false;
  const SheetSourceChoice& source = m_sources.choice();
  const QString start = source.kind == SheetSourceChoice::Kind::Folder ? source.place : m_programFolder;
  QFileDialog dialog(this, addedCaption(QStringLiteral("FolderDialogTitle"), m_settings.LanguageIndex),
                     start);
  dialog.setObjectName(QStringLiteral("SourceFolderDialog"));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  changeSource(SheetSourceChoice::folder(QDir::cleanPath(dialog.selectedFiles().first())));
  return m_sources.choice().kind == SheetSourceChoice::Kind::Folder;
}

void MainWindow::changeSource(const SheetSourceChoice& choice) {
  if (m_runs.isRunning()) return;
  const int language = m_settings.LanguageIndex;
  if (const QString problem = m_sources.choose(choice); !problem.isEmpty()) {
    showSource();
    MessageBoxRequest failure;
    failure.icon = MessageIcon::Warning;
    failure.text = addedCaption(QStringLiteral("SourceNotOpened"), language).arg(problem);
    m_operator.messageBox(failure);
    return;
  }
  showSource();
  QString error;
  if (!source_settings::save(m_programFolder, choice, error)) {
    MessageBoxRequest failure;
    failure.icon = MessageIcon::Warning;
    failure.text = error;
    m_operator.messageBox(failure);
  }
  m_controls = MainControls::idle();
  connectSource();
  showRunViews(currentViews());
}

void MainWindow::SheetViewToggle_Toggled(bool sheetShown) {
  m_c.Picture1->setVisible(!sheetShown);
  m_c.SheetView->setVisible(sheetShown);
  if (sheetShown) {
    m_shownSheet = 0;  // drawn afresh: sheets may have come while hidden
    showLastSheet();
  }
}

void MainWindow::showLastSheet() {
  if (!m_lastSheet) return;
  // The mark reader's sheets leave no pictures; a first picture makes the
  // sheet read worth showing.
  if (!m_c.SheetViewToggle->isEnabled() && m_lastSheet->latestNumber() > 0) showSource();
  if (!m_c.SheetViewToggle->isChecked()) return;
  const std::optional<LastSheetPictures::Sheet> sheet = m_lastSheet->latest();
  if (!sheet || sheet->number == m_shownSheet) return;
  m_shownSheet = sheet->number;
  const auto drawn = [this](const LastSheetPictures::Page& page) {
    return sheetOverlay(page.picture, page.analysis, page.analysis.back ? m_backPositions : m_frontPositions,
                        m_sheetThreshold);
  };
  m_c.SheetView->setSheet(drawn(sheet->front), sheet->back ? drawn(*sheet->back) : QImage());
}

void MainWindow::PrintForm_Click() {
  if (m_runs.isRunning()) return;
  const int language = m_settings.LanguageIndex;
  const QString name = m_c.Combo1->currentText();
  form_printing::PrintableLayout printable = form_printing::findPrintableLayout(m_programFolder, name);
  if (!printable.problem.isEmpty()) {
    MessageBoxRequest refusal;
    refusal.icon = MessageIcon::Warning;
    refusal.text = name.trimmed().isEmpty()
                       ? addedCaption(QStringLiteral("NoLayoutToPrint"), language)
                       : addedCaption(QStringLiteral("LayoutNotPrintable"), language).arg(printable.problem);
    m_operator.messageBox(refusal);
    return;
  }
  FormPrintPreview preview(std::move(printable), language, this);
  preview.exec();
}

void MainWindow::JournalView_Click() {
  if (m_runs.isRunning()) return;
  // One journal window: a second press shows the one already open, on the
  // journal of the last reading.
  if (!m_journalWindow) {
    m_journalWindow = new JournalWindow(this);
    m_journalWindow->setAttribute(Qt::WA_DeleteOnClose);
  }
  if (!m_currentDataFilePath.isEmpty())
    m_journalWindow->openJournal(journal_schema::pathFor(m_currentDataFilePath));
  else if (m_journalWindow->journalPath().isEmpty())
    m_journalWindow->showNoReading();
  m_journalWindow->show();
  m_journalWindow->raise();
  m_journalWindow->activateWindow();
}

void MainWindow::ScoreView_Click() {
  if (m_runs.isRunning()) return;
  // One scoring window: a second press shows the one already open, on the
  // data file of a reading made since.
  if (!m_scoringWindow) {
    m_scoringWindow = new ScoringWindow(m_settings.LanguageIndex, this);
    m_scoringWindow->setAttribute(Qt::WA_DeleteOnClose);
    m_scoringWindow->setSettingsFile(source_settings::filePath(m_programFolder));
  }
  m_scoringWindow->offerFiles(findLayoutFile(m_programFolder, m_c.Combo1->currentText()), m_currentDataFilePath);
  m_scoringWindow->show();
  m_scoringWindow->raise();
  m_scoringWindow->activateWindow();
}

void MainWindow::KeepJournal_Toggled(bool keep) {
  QString error;
  if (journal_setting::save(m_programFolder, keep, error)) return;
  MessageBoxRequest failure;
  failure.icon = MessageIcon::Warning;
  failure.text = error;
  m_operator.messageBox(failure);
}

void MainWindow::applyBackground() {
  const QString chosen = QDir(m_programFolder).filePath(QStringLiteral("arkaplan.jpg"));
  if (m_settings.UseBackgroundPicture) {
    QImage picture;
    if (QFileInfo::exists(chosen) && picture.load(chosen)) m_central->setPicture(picture);
  } else {
    m_central->setPicture(BackgroundWidget::builtInPicture());
  }
}

void MainWindow::Combo1_Change() {
  if (m_runs.isRunning()) return;
  m_c.Picture1->reset();
  m_preview = readLayoutPreview(m_programFolder, m_c.Combo1->currentText(), m_fieldRect);
  if (m_preview.found) drawLayoutPreview(*m_c.Picture1, m_preview, m_fieldRect);
}

void MainWindow::fillLayoutList() {
  const QSignalBlocker quiet(m_c.Combo1);
  m_c.Combo1->clear();
  m_c.Combo1->addItems(layoutListEntries(m_programFolder));
  m_c.Combo1->setEditText(QString());
}

void MainWindow::applyControls() {
  m_c.Command1->setEnabled(m_controls.Command1Enabled);
  m_c.Command2->setEnabled(m_controls.Command2Enabled);
  m_c.Command3->setEnabled(m_controls.Command3Enabled);
  m_c.Command5->setEnabled(m_controls.Command5Enabled);
  m_c.Command12->setEnabled(m_controls.Command12Enabled);
  m_c.Combo1->setEnabled(m_controls.Combo1Enabled);
  // Beside the buttons of the reading state, a run also keeps the commands
  // that would change what it works on out of reach, so a second run can
  // never start while one is active.
  const bool running = m_runs.isRunning();
  for (QWidget* command : {static_cast<QWidget*>(m_c.Command7), static_cast<QWidget*>(m_c.Command13),
                           static_cast<QWidget*>(m_c.Text1), static_cast<QWidget*>(m_c.KeepJournal)})
    command->setEnabled(!running);
  // The density reading reads the panel's choices while it runs: not while
  // the operator is still changing them.
  m_c.Command6->setEnabled(!running && !m_panel.Frame4Visible());
  // The source changes only between runs, and not under the settings panel;
  // printing opens boxes of its own, which must not meet a run's questions.
  const bool sourceFree = !running && !m_panel.Frame4Visible();
  for (QWidget* source : {static_cast<QWidget*>(m_c.SourceKind), static_cast<QWidget*>(m_c.ScannerRefresh),
                          static_cast<QWidget*>(m_c.SourceFolder), static_cast<QWidget*>(m_c.PrintForm),
                          static_cast<QWidget*>(m_c.JournalView), static_cast<QWidget*>(m_c.ScoreView)})
    source->setEnabled(sourceFree);
  m_c.ScannerDevice->setEnabled(sourceFree && m_c.ScannerDevice->itemData(0).isValid());
}

void MainWindow::showRunViews(const RunSnapshot& snapshot) {
  const RunViews& views = snapshot.views;
  for (int index : {0, 3}) m_c.Label2[index]->setText(views.Label2[static_cast<std::size_t>(index)]);
  for (int index = 0; index < 10; ++index)
    m_c.Label2[index]->setVisible(views.Label2Visible[static_cast<std::size_t>(index)]);
  m_c.Label8->setText(views.Label8);
  m_c.Label13->setText(views.Label13);
  m_c.Label12->setText(snapshot.MachineName.trimmed());
  const QString raw = m_c.Check10->isChecked() ? ansi::asCyrillic(views.Text14) : views.Text14;
  if (m_c.Text14->toPlainText() != raw) m_c.Text14->setPlainText(raw);
  m_c.Text14->setVisible(views.Text14Visible);
  m_c.Label8View->setLinesShown(views.Text14Visible ? kRecordLinesBesideRawView : 0);
}

RunSnapshot MainWindow::currentViews() const {
  // While a run works on the state, the window shows the run's copies.
  if (m_runs.isRunning()) return m_runs.snapshot();
  return {m_views, m_counters, m_readerState.MachineName};
}

bool MainWindow::startRun(std::function<void(RunEnvironment&)> job) {
  if (!prepareSource()) return false;
  launchRun(std::move(job), nullptr);
  return true;
}

bool MainWindow::prepareSource() {
  const QString problem = m_sources.prepareRun();
  if (problem.isEmpty()) return true;
  MessageBoxRequest failure;
  failure.icon = MessageIcon::Warning;
  failure.text = addedCaption(QStringLiteral("SourceNotOpened"), m_settings.LanguageIndex).arg(problem);
  m_operator.messageBox(failure);
  return false;
}

void MainWindow::launchRun(std::function<void(RunEnvironment&)> job, RunJournal* journal) {
  // What the sheets read are drawn over: the chosen layout's positions.
  const QString layoutPath = findLayoutFile(m_programFolder, m_c.Combo1->currentText());
  const LayoutTable layout = layoutPath.isEmpty() ? LayoutTable() : ParseLayoutFile(layoutPath);
  m_frontPositions = layoutPositions(layout, FormPage::Side::kFront);
  m_backPositions = layoutPositions(layout, FormPage::Side::kBack);
  m_sheetThreshold = thresholdFromHex(layout.ThresholdHex);
  // The window alone switches its buttons: the run's thread never touches
  // them, and runFinished brings the idle window back.
  m_controls = MainControls::reading();
  OmrApi& reader = m_sources.reader();
  m_runs.start([this, &reader, journal, job = std::move(job)](RunObserver& observer) {
    // The journal hears each sheet first: its commit follows the sheet's
    // record as closely as it can.
    RunObservers observers{journal, &observer};
    RunEnvironment environment{reader,          m_operator,   m_settings, m_panel,
                               m_readerState,   m_views,      m_counters, m_programFolder,
                               m_stopRequested, m_c.Picture1, &observers};
    job(environment);
  });
  applyControls();
}

bool MainWindow::openJournal(const QString& dataFilePath, const QString& layoutPath) {
  m_journal.reset();
  if (!m_c.KeepJournal->isChecked()) return true;
  auto journal = std::make_unique<RunJournal>();
  QString notice;
  const bool opened = openRunJournal(*journal, journalReader(), m_programFolder, dataFilePath, layoutPath, &notice);
  if (!notice.isEmpty()) {
    MessageBoxRequest differs;
    differs.icon = MessageIcon::Information;
    differs.text = addedCaption(QStringLiteral("JournalDiffers"), m_settings.LanguageIndex).arg(notice);
    m_operator.messageBox(differs);
  }
  if (opened) {
    m_journal = std::move(journal);
    return true;
  }
  MessageBoxRequest failure;
  failure.icon = MessageIcon::Warning;
  failure.text =
      addedCaption(QStringLiteral("JournalNotOpened"), m_settings.LanguageIndex).arg(journal->failure());
  m_operator.messageBox(failure);
  return false;
}

QString MainWindow::journalReader() const {
  const SheetSourceChoice& source = m_sources.choice();
  if (source.kind != SheetSourceChoice::Kind::MarkReader) return source.readerOption();
  return m_markReaderDescription.isEmpty() ? QStringLiteral("mark reader") : m_markReaderDescription;
}

void MainWindow::Command1_Click() {
  if (m_runs.isRunning()) return;
  const QScopedValueRollback<bool> starting(m_readStarting, true);
  // Asking for the data file is the start of the run.
  m_controls = MainControls::reading();
  applyControls();
  const auto restore = [this] {
    m_controls = MainControls::idle();
    applyControls();
  };

  const auto request = read_command::prepare(m_programFolder, m_c.Combo1->currentText(), m_settings, m_operator, [this] {
    // Bare names belong in the program folder: until a file has been chosen
    // the dialog starts there, not wherever the program was launched from.
    const QString startFolder = m_openDialog.FileName().isEmpty() ? m_programFolder : QString();
    const QString chosen = m_openDialog.ShowOpen(this, QStringLiteral("Dosya Aç"), startFolder,
                                                 OpenDialog::readCommandFilter(), 0);
    return chosen.isEmpty() ? chosen : QDir(m_programFolder).absoluteFilePath(chosen);
  });
  if (!request) {
    restore();
    return;
  }
  m_currentDataFilePath = request->dataFilePath;
  const QString layoutPath = request->layoutPath;
  const QString dataPath = request->dataFilePath;
  // The journal is opened once the reader is ready: a run that cannot
  // start leaves no run in it.
  if (!prepareSource() || !openJournal(dataPath, layoutPath)) {
    restore();
    return;
  }
  RunJournal* journal = m_journal.get();
  launchRun(
      [this, journal, layoutPath, dataPath](RunEnvironment& environment) {
        // However the run ends, its row in the journal says how.
        QString endName = QStringLiteral("ProgramEnd");
        const auto endJournal = qScopeGuard([&] {
          if (journal)
            journal->endRun(endName, m_readerState.MachineName.trimmed(), m_readerState.BackSensorFitted);
        });
        try {
          endName = journalEndName(ReadingRun(environment).Reader(layoutPath, dataPath).end);
        } catch (const DataFileUnwritable&) {
          endName = QStringLiteral("DataFileUnwritable");
          throw;
        } catch (const OperatorGone&) {
          endName = QStringLiteral("OperatorGone");
          throw;
        }
      },
      journal);
}

void MainWindow::Command6_Click() {
  if (m_runs.isRunning()) return;
  const bool started = startRun([this](RunEnvironment& environment) {
    // A reading that read no sheet leaves the last sheet's grid to show.
    const DensityResult latest = ReadingRun(environment).densityRun();
    if (latest.sheetRead) m_density = latest;
  });
  if (!started) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_densityRunning = true;
}

void MainWindow::Command12_Click() { m_stopRequested = true; }

void MainWindow::runFinished(RunOutcome outcome, const QString& message) {
  const bool density = m_densityRunning;
  m_densityRunning = false;
  if (density) QApplication::restoreOverrideCursor();
  // However the run ended, on the window's thread, after the run's thread
  // is done with the state.
  m_controls = MainControls::idle();
  applyControls();
  showRunViews(currentViews());
  // The journal is closed with its run. A failure the run has not shown
  // already (the last sheet's, or the run's end) is told once it is over;
  // every record is in the data file.
  QString journalFailure;
  if (m_journal && !m_journal->failureTold()) journalFailure = m_journal->failure();
  m_journal.reset();
  m_c.Command1->setDefault(true);
  m_c.Combo1->setFocus();
  emit runEnded();
  if (m_closeAfterRun) {
    close();
    return;
  }
  switch (outcome) {
    case RunOutcome::ProgramEnds: endProgram(); return;
    case RunOutcome::Failed: {
      MessageBoxRequest failure;
      failure.icon = MessageIcon::Error;
      failure.text = message;
      m_operator.messageBox(failure);
      return;
    }
    case RunOutcome::OperatorGone: return;
    case RunOutcome::Ended: break;
  }
  if (!journalFailure.isEmpty()) {
    MessageBoxRequest failure;
    failure.icon = MessageIcon::Warning;
    failure.text = addedCaption(QStringLiteral("JournalFailed"), m_settings.LanguageIndex).arg(journalFailure);
    m_operator.messageBox(failure);
  }
  if (density) showDensityWindow();
}

void MainWindow::showDensityWindow() {
  DensityWindowOptions options;
  options.openViewer = m_startDesktopPrograms;
  if (m_preview.found) options.threshold = thresholdFromHex(m_preview.ThresholdHex);
  DensityWindow window(m_density, m_programFolder, options, this);
  connect(&window, &DensityWindow::programEndRequested, this, &MainWindow::endProgram);
  window.exec();
}

void MainWindow::Command2_Click() {
  if (m_runs.isRunning()) return;
  confirmSettings();
  endProgram();
}

void MainWindow::endProgram() {
  m_closing = true;
  emit programEnded();
  hide();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The close box saves nothing; a run is first stopped between sheets.
  if (m_runs.isRunning()) {
    m_stopRequested = true;
    m_closeAfterRun = true;
    event->ignore();
    return;
  }
  m_closing = true;
  event->accept();
}

void MainWindow::Command3_Click() {
  m_panel.Command3_Click();
  m_controls = MainControls::settingsOpen();
  applyControls();
  m_panelWidget->refreshFromModel();
  m_panelWidget->adjustSize();
  m_panelWidget->move(24, 16);
  m_panelWidget->raise();
  applyPanelFocus();
}

void MainWindow::applyPanelFocus() {
  // The panel lies over most of the window: a control beneath it must not
  // take keys the operator meant for the panel.
  if (m_panel.Frame4Visible())
    m_panelFocus.confine(this, m_panelWidget);
  else
    m_panelFocus.release();
}

void MainWindow::panelConfirmed() {
  confirmSettings();
  m_c.Combo1->setFocus();
}

void MainWindow::confirmSettings() {
  // Back to the idle window before the file is written: a file that cannot
  // be written is reported, but the operator's choices hold all the same.
  m_controls = MainControls::idle();
  m_panel.hide();
  saveSettings();
}

void MainWindow::Text13_LostFocus() {
  // Moving the focus on to the layout list from inside a focus change would
  // fight it, and a box about a failed save must not open in the middle of
  // one: the save waits for the next turn of the event loop, and then acts
  // on what the focus went to (the panel opened, a run started).
  QMetaObject::invokeMethod(this, &MainWindow::saveStopAfter, Qt::QueuedConnection);
}

void MainWindow::saveStopAfter() {
  if (m_closing) return;
  const QString text = m_c.Text13->text();
  // The layout the operator picked, read here: the run's thread must not
  // read the list.
  const QString layout = m_c.Combo1->currentText();
  if (!m_runs.isRunning()) {
    m_panel.setText(SettingsPanel::TextBox::Text13, text);
    // The panel's choices are not confirmed yet; its "Tamam" writes them
    // with this value.
    if (m_panel.Frame4Visible()) return;
    // A save like the panel's "&Tamam" brings the idle window back, but
    // while "&Oku" asks for the data file its buttons stay as they are.
    if (!m_readStarting) m_controls = MainControls::idle();
    saveSettings();
    m_c.Combo1->setFocus();
    return;
  }
  // During a run only the file is written; the run's buttons stay.
  m_runs.post([this, text, layout] {
    m_panel.setText(SettingsPanel::TextBox::Text13, text);
    const SettingsSaveResult result = SaveSettings(m_programFolder, m_settings, m_panel, layout);
    if (!result.saved) {
      MessageBoxRequest failure;
      failure.icon = MessageIcon::Warning;
      failure.text = result.message;
      m_operator.messageBox(failure);
    }
  });
}

void MainWindow::saveSettings() {
  const SettingsSaveResult result =
      SaveSettings(m_programFolder, m_settings, m_panel, m_c.Combo1->currentText());
  ApplyAppearance();
  ApplyCaptions();
  m_panelWidget->refreshFromModel();
  m_c.Text1->setText(m_panel.text(SettingsPanel::TextBox::Text1));
  applyControls();
  applyPanelFocus();
  if (!result.saved) {
    MessageBoxRequest failure;
    failure.icon = MessageIcon::Warning;
    failure.text = result.message;
    m_operator.messageBox(failure);
  }
}

void MainWindow::Command5_Click() {
  const QString name = m_c.Combo1->currentText();
  if (name.isEmpty()) return;
  MessageBoxRequest question;
  question.buttons = MessageButtons::YesNo;
  question.icon = MessageIcon::Question;
  question.text = layoutDeletionQuestion(name);
  // The file is gone for good: Enter must not delete it.
  if (m_operator.messageBox(question, MessageAnswer::No) != MessageAnswer::Yes) return;
  if (findLayoutFile(m_programFolder, name).isEmpty()) return;
  deleteLayoutFile(m_programFolder, name);
  m_c.Picture1->reset();
  fillLayoutList();
}

void MainWindow::Command13_Click() {
  const QString caption = m_c.Command13->text();
  if (caption == QStringLiteral("&English")) {
    m_settings.LanguageIndex = 1;
    m_panel.selectOption4(PanelIndex::Option4English);
  } else if (caption == QStringLiteral("&Türkçe")) {
    m_settings.LanguageIndex = 0;
    m_panel.selectOption4(PanelIndex::Option4Turkish);
  }
  ApplyCaptions();
  Command3_Click();
}

void MainWindow::Command7_Click() {
  AppearanceWindow appearance(m_settings, m_programFolder, this);
  appearance.exec();
  // A new arkaplan.jpg or a changed check box shows at once, not only at
  // the next activation.
  ApplyAppearance();
  applyBackground();
}

void MainWindow::Command14_Click() {
  // One About window: a second press shows the one already open.
  if (!m_about) {
    m_about = new AboutWindow(this);
    m_about->setAttribute(Qt::WA_DeleteOnClose);
  }
  m_about->show();
  m_about->raise();
  m_about->activateWindow();
}

void MainWindow::Command15_Click() {
  const QString target = m_currentDataFilePath.isEmpty()
                             ? QDir(m_programFolder).filePath(QFileInfo(QApplication::applicationFilePath()).fileName())
                             : m_currentDataFilePath;
  if (m_startDesktopPrograms) showInFileManager(target);
}

void MainWindow::Check10_Click() {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  m_c.Text14->setFont(font);
  showRunViews(currentViews());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Every loss of the focus saves, edited or not; a context menu opened
  // on the field does not take it away.
  if (watched == m_c.Text13 && event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    Text13_LostFocus();
    return false;
  }
  if (event->type() == QEvent::MouseButtonRelease && m_c.Label2.contains(qobject_cast<QLabel*>(watched))) {
    if (m_startDesktopPrograms && m_supportPage.isValid()) openWebPage(m_supportPage);
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::applyAddedCaptions() {
  const int language = m_settings.LanguageIndex;
  for (const Caption& row : addedCaptionTable()) {
    const std::optional<QString> text = captionIn(row, language);
    if (!text) return;
    const qsizetype underscore = row.control.lastIndexOf(u'_');
    if (underscore > 0) {
      if (auto* list = findChild<QComboBox*>(row.control.left(underscore)))
        list->setItemText(row.control.mid(underscore + 1).toInt(), *text);
      continue;
    }
    QWidget* widget = findChild<QWidget*>(row.control);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      button->setText(*text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
      label->setText(*text);
  }
  if (m_c.ScannerDevice->count() == 1 && !m_c.ScannerDevice->itemData(0).isValid())
    m_c.ScannerDevice->setItemText(0, addedCaption(QStringLiteral("NoScanner"), language));
  showSource();
}

void MainWindow::ApplyCaptions() {
  const int language = m_settings.LanguageIndex;
  m_operator.setLanguageIndex(language);
  applyAddedCaptions();
  if (m_scoringWindow) m_scoringWindow->setLanguage(language);
  for (const Caption& row : captionTable()) {
    const std::optional<QString> text = captionIn(row, language);
    if (!text) return;
    if (row.control == QStringLiteral("MainWindow")) {
      setWindowTitle(*text);
      continue;
    }
    QWidget* widget = findChild<QWidget*>(row.control);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(*text);
    else if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(*text);
    else if (auto* frame = qobject_cast<QGroupBox*>(widget)) frame->setTitle(*text);
  }
}

void MainWindow::ApplyAppearance() {
  const AppearanceColours colours = appearanceColours(m_settings);
  const QColor base = colourOf(colours.base);
  const QColor text = colourOf(colours.text);
  QPalette window = m_central->palette();
  window.setColor(QPalette::Window, base);
  m_central->setPalette(window);
  QList<QWidget*> status;
  for (int index : {0, 1, 2, 3, 4, 5, 7, 8, 9}) status.append(m_c.Label2[index]);
  status << m_c.Label3 << m_c.Label5 << m_c.Label12 << m_c.Label13 << m_c.Check6 << m_c.Check10
         << m_c.SourceTitle << m_c.SourceStatus << m_c.SheetViewToggle << m_c.KeepJournal;
  for (QWidget* widget : status) paint(widget, base, text);
  // The record's view too, for the corner between its scroll bars.
  for (QWidget* record : {static_cast<QWidget*>(m_c.Label8), static_cast<QWidget*>(m_c.Label9),
                          static_cast<QWidget*>(m_c.Label8View)})
    paint(record, colourOf(colours.highlight), colourOf(colours.highlightText));
}
