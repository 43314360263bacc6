#pragma once

#include "app/AppSettings.h"
#include "app/FocusConfinement.h"
#include "app/GuiOperator.h"
#include "app/MainControls.h"
#include "app/MainWindowControls.h"
#include "app/RunController.h"
#include "app/SettingsPanel.h"
#include "app/SheetSourceChoice.h"
#include "app/SheetSources.h"
#include "device/OmrApi.h"
#include "device/ReaderConnection.h"
#include "layout/FieldRect.h"
#include "layout/LayoutPreview.h"
#include "reading/ReadingRun.h"
#include "reading/RunViews.h"
#include "scan/LastSheetPictures.h"
#include "windows/OpenDialog.h"

#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QPointer>
#include <QUrl>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class JournalWindow;
class RunJournal;
class ScoringWindow;
class SettingsPanelWidget;
class BackgroundWidget;
class UpdateCheck;

/// Lists the document scanners there are, each as its device name and a
/// description for the operator.
using ScannerLister = std::function<QList<QPair<QString, QString>>()>;

/// What the main window is started with.
struct MainWindowOptions {
  QString programFolder;
  /// The mark reader: the reader the program was started with (the vendor's
  /// library, or the simulated reader). It is the source "Optik okuyucu".
  std::unique_ptr<OmrApi> reader;
  /// The mark reader as it was chosen ("simulated reader: exam.deck"), as a
  /// reading's journal records it; empty: "mark reader".
  QString markReaderDescription;
  /// Opens the reader of another source from its reader option
  /// ("images:FOLDER", "scanner:DEVICE"); empty: the mark reader alone.
  SheetSources::Opener openReader;
  /// The scanners the operator can choose from; empty: none is listed.
  ScannerLister listScanners;
  /// The source the command line chose, which wins over the one kept in
  /// korvel.ini and is not kept there; none: the one kept there.
  std::optional<SheetSourceChoice> commandLineSource;
  /// The reader already opened for a command-line source that is no mark
  /// reader; when null the window opens it.
  std::unique_ptr<OmrApi> commandLineSourceReader;
  /// Where the readers of scanned pages leave each sheet's pictures (the
  /// ones openReader opens were made with it); null: no sheet is shown.
  std::shared_ptr<LastSheetPictures> lastSheet;
  /// The Open dialog's chooser; empty: the real file dialog.
  OpenDialog::Chooser chooser;
  /// The page the status labels open; empty: none.
  QUrl supportPage;
  /// The page announcing the newest build; empty: no update check at all.
  QUrl updatePage;
  /// Whether the window starts other programs (file manager, browser,
  /// picture viewer); tests turn it off.
  bool startDesktopPrograms = true;
};

/// The program's main window: the layout list with its preview, the Read
/// and Stop buttons, the counters and the last saved record, the settings
/// panel shown over the window, and the commands that open the other
/// windows. It owns the program's state for the program's lifetime; a
/// reading run works on that state on a thread of its own (RunController).
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(MainWindowOptions options, QWidget* parent = nullptr);
  ~MainWindow() override;

  const AppSettings& settings() const { return m_settings; }
  const RunCounters& counters() const { return m_counters; }
  const QString& programFolder() const { return m_programFolder; }
  const QString& CurrentDataFilePath() const { return m_currentDataFilePath; }
  bool isRunning() const { return m_runs.isRunning(); }
  RunController& runs() { return m_runs; }
  PictureSurface& picture() { return *m_c.Picture1; }
  /// Where the sheets come from now.
  const SheetSourceChoice& source() const { return m_sources.choice(); }
  /// The last density reading (the density window shows it).
  const DensityResult& density() const { return m_density; }

  /// The activation steps, run when the window first becomes the active one
  /// and whenever the operator comes back to it from another of the
  /// program's windows (not from another application).
  void Form_Activate();

 signals:
  /// The program ends (the exit button, or a path of a run or of the
  /// connection that ends it); main() quits on it.
  void programEnded();
  /// A reading or density run has ended and the window shows its result.
  void runEnded();

 protected:
  bool event(QEvent* event) override;
  /// The first show fits the window to its screen.
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void connectControls();
  void Combo1_Change();
  void fillLayoutList();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();
  void Command12_Click();
  void Command13_Click();
  void Command14_Click();
  void Command15_Click();
  void Check10_Click();
  /// "Form yazdır": the print preview of the chosen layout's blank form.
  void PrintForm_Click();
  /// "&Günlük": the journal window, on the journal of the last reading.
  void JournalView_Click();
  /// "&Puanla": the scoring window, on the chosen layout and the data file
  /// of the last reading.
  void ScoreView_Click();
  void KeepJournal_Toggled(bool keep);

  /// The operator picked a kind of source in the list.
  void SourceKind_Activated(int index);
  /// Lists the scanners again, keeping the one chosen where it is still there.
  void listScanners();
  /// The folder dialog; a folder chosen becomes the source.
  bool chooseSourceFolder();
  /// Makes `choice` the source, keeps it in korvel.ini and connects its
  /// reader; tells the operator when it does not open.
  void changeSource(const SheetSourceChoice& choice);
  /// Connects the current source's reader as at the first activation;
  /// "&Oku" stays out of reach when no reader answers.
  void connectSource();
  /// Puts the current source on the source controls and the status line.
  void showSource();
  void applyAddedCaptions();
  /// The sheet read last over the layout's positions, when it is shown.
  void showLastSheet();
  void SheetViewToggle_Toggled(bool sheetShown);
  void Text13_LostFocus();
  /// What leaving Text13 saves, once the focus has arrived where it went.
  void saveStopAfter();
  void panelConfirmed();

  /// The panel's "&Tamam" and the exit button: the idle window, the panel
  /// hidden, the settings saved.
  void confirmSettings();
  /// Saves the settings with the layout list's text; tells the operator when
  /// the file could not be written.
  void saveSettings();
  void ApplyCaptions();
  void ApplyAppearance();
  void applyBackground();
  /// Puts the buttons' and the layout list's state (m_controls) on the
  /// widgets, and keeps the other commands out of reach during a run.
  void applyControls();
  /// While the settings panel is shown, the keyboard works in it only.
  void applyPanelFocus();
  /// Shows what the run shows: the views, the counters, the reader's model.
  void showRunViews(const RunSnapshot& snapshot);
  RunSnapshot currentViews() const;
  void runFinished(RunOutcome outcome, const QString& message);
  /// Starts `job` on the run's thread; false (the operator told why) when
  /// the source's reader could not be got ready.
  bool startRun(std::function<void(RunEnvironment&)> job);
  /// Gets the source's reader ready for a run; false, the operator told
  /// why, when it cannot be.
  bool prepareSource();
  /// Starts `job` on the run's thread, `journal` (when there is one)
  /// hearing the run beside the window.
  void launchRun(std::function<void(RunEnvironment&)> job, RunJournal* journal);
  /// The reading's journal beside `dataFilePath`, when one is kept; false,
  /// the operator told why, when it cannot be opened.
  bool openJournal(const QString& dataFilePath, const QString& layoutPath);
  /// The reader as a journal records it.
  QString journalReader() const;
  void showDensityWindow();
  void endProgram();

  QString m_programFolder;
  SheetSources m_sources;
  ScannerLister m_listScanners;
  /// Why the source kept in korvel.ini could not be opened, told at the
  /// first activation.
  QString m_sourceProblem;
  std::shared_ptr<LastSheetPictures> m_lastSheet;
  QString m_markReaderDescription;
  /// The journal of the reading under way; closed when the run ends.
  std::unique_ptr<RunJournal> m_journal;
  QPointer<JournalWindow> m_journalWindow;
  QPointer<ScoringWindow> m_scoringWindow;
  std::uint64_t m_shownSheet = 0;
  /// The positions of the run's layout, front and back, and its threshold,
  /// for drawing the sheet read.
  QList<QPoint> m_frontPositions;
  QList<QPoint> m_backPositions;
  int m_sheetThreshold = 0;
  QUrl m_supportPage;
  QUrl m_updatePage;
  UpdateCheck* m_updateCheck = nullptr;
  bool m_startDesktopPrograms = true;

  AppSettings m_settings;
  SettingsPanel m_panel;
  /// Switched on the window's thread only, and only to one of its states
  /// (but for a reader missing at the first activation).
  MainControls m_controls;
  RunViews m_views;
  RunCounters m_counters;
  ReaderState m_readerState;
  std::atomic<bool> m_stopRequested{false};
  bool m_firstActivationDone = false;
  bool m_inActivation = false;
  /// The window last lost the focus to another application, and no other
  /// window of the program has had it since.
  bool m_awayInOtherProgram = false;
  bool m_closeAfterRun = false;
  /// The window is closing or the program ends: leaving Text13 saves nothing more.
  bool m_closing = false;
  /// "&Oku" is asking for its data file; the run has not started yet.
  bool m_readStarting = false;
  bool m_densityRunning = false;
  bool m_placedOnScreen = false;
  QString m_currentDataFilePath;
  FieldRect m_fieldRect;
  LayoutPreview m_preview;
  DensityResult m_density;

  BackgroundWidget* m_central = nullptr;
  MainWindowControls m_c;
  SettingsPanelWidget* m_panelWidget = nullptr;
  FocusConfinement m_panelFocus;
  GuiOperator m_operator;
  OpenDialog m_openDialog;
  RunController m_runs;
  QPointer<QDialog> m_about;
};
