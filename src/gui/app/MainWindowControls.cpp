/*
 * Builds every widget of the main window on the central widget and arranges them in three columns:
 * the command buttons on the left; the layout, source, status, last-record, raw-record and browser
 * rows in the middle; and the picture and sheet view on the right. Each widget is created with
 * `central` as its parent, and each layout is nested into a parent layout. Only the outer row at
 * the end is given `central`, which installs the whole tree at once. build hands the widget
 * pointers back in a MainWindowControls value, so the window reaches every control through that
 * struct.
 */
#include "app/MainWindowControls.h"

#include "app/PictureSurface.h"
#include "app/RecordView.h"
#include "app/SheetImageView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Sets the Qt object name and returns the same pointer, so a widget can be created, named and
// stored in one expression.
template <typename T>
T* named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Every button is at least 30 pixels high; the Read and Stop buttons are raised to 44 below.
QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
  auto* b = named(new QPushButton(caption, parent), name);
  b->setMinimumHeight(30);
  return b;
}

// The status labels paint their own background so the window's colours
// show behind the text wherever the background picture is.
QLabel* statusLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAutoFillBackground(true);
  label->setMargin(3);
  return label;
}

}  // namespace

// Widgets and layouts are made in reading order. The returned struct holds plain pointers, and the
// widgets belong to `central` through their parent.
MainWindowControls MainWindowControls::build(QWidget* central) {
  MainWindowControls c;

  c.Command1 = button("Command1", QStringLiteral("&Oku"), central);
  c.Command12 = button("Command12", QStringLiteral("&Dur"), central);
  // Read and Stop stand out: bold, and 1.2 times the default size, so a 9 pt font becomes 10.8 pt.
  for (QPushButton* big : {c.Command1, c.Command12}) {
    big->setMinimumHeight(44);
    QFont font = big->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    big->setFont(font);
  }
  c.Command3 = button("Command3", QStringLiteral("&Ayarlar"), central);
  c.Command6 = button("Command6", QStringLiteral("&Yoğunluk"), central);
  c.Command7 = button("Command7", QStringLiteral("&Özelleştir"), central);
  c.Command5 = button("Command5", QStringLiteral("FMT Dosyasını &Sil"), central);
  c.Command13 = button("Command13", QStringLiteral("&English"), central);
  c.Command14 = button("Command14", QStringLiteral("Hakkımızda"), central);
  c.Command15 = button("Command15", QStringLiteral("Klasöre Git"), central);
  c.Command2 = button("Command2", QStringLiteral("Çı&kış"), central);
  c.PrintForm = button("PrintForm", QStringLiteral("Form yazdır"), central);
  c.JournalView = button("JournalView", QStringLiteral("&Günlük"), central);
  c.ScoreView = button("ScoreView", QStringLiteral("&Puanla"), central);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(c.Command1);
  buttons->addWidget(c.Command12);
  buttons->addSpacing(12);
  // The column shows the buttons in this list's order. The stretch that follows pushes the exit
  // button to the bottom of the column.
  for (QPushButton* b :
       {c.Command3, c.Command6, c.Command7, c.Command5, c.PrintForm, c.JournalView, c.ScoreView, c.Command13, c.Command14,
        c.Command15})
    buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(c.Command2);

  c.Label5 = statusLabel(QStringLiteral("Label5"), QStringLiteral("Form Dosyası "), central);
  // The layout list is editable, but with NoInsert, pressing Enter on typed text does not add that
  // text as a new item.
  c.Combo1 = named(new QComboBox(central), "Combo1");
  c.Combo1->setEditable(true);
  c.Combo1->setInsertPolicy(QComboBox::NoInsert);
  c.Combo1->setMinimumWidth(220);
  c.Label3 = statusLabel(QStringLiteral("Label3"), QStringLiteral("Dosya Uzantısı"), central);
  c.Text1 = named(new QLineEdit(QStringLiteral("dat"), central), "Text1");
  c.Text1->setMaximumWidth(70);
  auto* formRow = new QHBoxLayout;
  formRow->addWidget(c.Label5);
  formRow->addWidget(c.Combo1, 1);
  formRow->addSpacing(16);
  formRow->addWidget(c.Label3);
  formRow->addWidget(c.Text1);

  c.SourceTitle = statusLabel(QStringLiteral("SourceTitle"), QStringLiteral("Kaynak"), central);
  c.SourceKind = named(new QComboBox(central), "SourceKind");
  // The item order fixes each source kind's index in the list: mark reader 0, scanner 1, image
  // folder 2.
  c.SourceKind->addItems(
      {QStringLiteral("Optik okuyucu"), QStringLiteral("Tarayıcı"), QStringLiteral("Resim klasörü")});
  c.ScannerDevice = named(new QComboBox(central), "ScannerDevice");
  // A minimum of 12 characters lets the device list shrink to that width, whatever the length of
  // the device names.
  c.ScannerDevice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c.ScannerDevice->setMinimumContentsLength(12);
  c.ScannerRefresh = named(new QPushButton(QStringLiteral("Yenile"), central), "ScannerRefresh");
  c.SourceFolder = named(new QPushButton(QStringLiteral("Klasör Seç…"), central), "SourceFolder");
  auto* sourceRow = new QHBoxLayout;
  sourceRow->addWidget(c.SourceTitle);
  sourceRow->addWidget(c.SourceKind);
  sourceRow->addWidget(c.ScannerDevice, 1);
  sourceRow->addWidget(c.ScannerRefresh);
  sourceRow->addWidget(c.SourceFolder);
  sourceRow->addStretch(0);
  c.KeepJournal = named(new QCheckBox(QStringLiteral("Okuma günlüğü tutulsun"), central), "KeepJournal");
  sourceRow->addSpacing(12);
  sourceRow->addWidget(c.KeepJournal);

  // The ten captions of Label2_0 to Label2_9, in index order. Entries 0 and 3 are the counters.
  // Entries 4 and 5 frame Text13 as "read … sheets, then stop". Entry 6 is the fixed line, entry 7
  // is empty and wraps, and entries 9 and 8 caption Check6 and Check10. The loop bound must match
  // the array size. fromUtf8 is used because the captions contain Turkish letters.
  static const char* const kLabel2Texts[10] = {
      "0", "Kağıt Sayısı", "Hatalı Sayısı", "0", "Okunan Kağıt Sayısı", "olunca dur.",
      "Korvel optik form okuma programı", "", "Kiril", "Alan Adları Görünsün"};
  for (int i = 0; i < 10; ++i)
    c.Label2.append(statusLabel(QStringLiteral("Label2_%1").arg(i), QString::fromUtf8(kLabel2Texts[i]), central));
  // The two counters are bold and 1.6 times the default size. They are right-aligned within at
  // least 90 pixels, so a growing number extends leftward.
  for (int counter : {0, 3}) {
    QFont font = c.Label2[counter]->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.6);
    c.Label2[counter]->setFont(font);
    c.Label2[counter]->setMinimumWidth(90);
    c.Label2[counter]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  c.Label2[7]->setWordWrap(true);
  // The fixed line keeps its own colours whatever the appearance.
  QPalette fixedLine = c.Label2[6]->palette();
  fixedLine.setColor(QPalette::Window, QColor(16, 28, 60));
  fixedLine.setColor(QPalette::WindowText, QColor(214, 222, 240));
  c.Label2[6]->setPalette(fixedLine);
  // Every Label2 label shows the pointing hand, as the status labels are the ones that open the
  // support page.
  for (QLabel* link : c.Label2) link->setCursor(Qt::PointingHandCursor);

  c.Text13 = named(new QLineEdit(QStringLiteral("0"), central), "Text13");
  c.Text13->setMaximumWidth(70);
  c.Check6 = named(new QCheckBox(QStringLiteral("Görünsün"), central), "Check6");
  c.Check10 = named(new QCheckBox(central), "Check10");
  c.Label12 = statusLabel(QStringLiteral("Label12"), QString(), central);
  c.Label13 = statusLabel(QStringLiteral("Label13"), QString(), central);

  // Row 0 holds the sheet and error counts and Label12. Row 1 holds the stop limit in columns 0–3
  // and the two options in columns 4–5. Rows 2 and 3 hold Label13 and the source line across all
  // six columns. Column 5 takes the spare width.
  auto* status = new QGridLayout;
  status->setHorizontalSpacing(6);
  status->addWidget(c.Label2[1], 0, 0);
  status->addWidget(c.Label2[0], 0, 1);
  status->addWidget(c.Label2[2], 0, 2);
  status->addWidget(c.Label2[3], 0, 3);
  status->addWidget(c.Label12, 0, 4, 1, 2);
  auto* limit = new QHBoxLayout;
  limit->addWidget(c.Label2[4]);
  limit->addWidget(c.Text13);
  limit->addWidget(c.Label2[5]);
  limit->addStretch(1);
  status->addLayout(limit, 1, 0, 1, 4);
  auto* options = new QHBoxLayout;
  options->addWidget(c.Label2[9]);
  options->addWidget(c.Check6);
  options->addSpacing(10);
  options->addWidget(c.Label2[8]);
  options->addWidget(c.Check10);
  options->addStretch(1);
  status->addLayout(options, 1, 4, 1, 2);
  status->addWidget(c.Label13, 2, 0, 1, 6);
  c.SourceStatus = statusLabel(QStringLiteral("SourceStatus"), QString(), central);
  // A long folder never widens the window; the whole text is in its tool tip.
  c.SourceStatus->setMinimumWidth(1);
  // With the Ignored policy and a minimum width of 1, the layout never asks for the source text's
  // width and simply cuts the text off.
  c.SourceStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  status->addWidget(c.SourceStatus, 3, 0, 1, 6);
  status->setColumnStretch(5, 1);

  c.Label9 = statusLabel(QStringLiteral("Label9"), QStringLiteral("Son Kaydedilen"), central);
  c.Label8 = statusLabel(QStringLiteral("Label8"), QString(), central);
  // The last saved record can be selected with the mouse, so the operator can copy it.
  c.Label8->setTextInteractionFlags(Qt::TextSelectableByMouse);
  c.Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  c.Label8->setFont(fixed);
  // The record is shown as the run lays it out, a line per field: the first
  // lines are what the operator glances at, the rest is a scroll away.
  c.Label8View = new RecordView(c.Label8, central);
  auto* lastRecord = new QHBoxLayout;
  lastRecord->addWidget(c.Label9, 0, Qt::AlignTop);
  lastRecord->addWidget(c.Label8View, 1);

  // The raw view is read-only, in the fixed-width font, and unwrapped, so columns of a record line
  // stay aligned and long lines scroll sideways.
  c.Text14 = named(new QPlainTextEdit(central), "Text14");
  c.Text14->setReadOnly(true);
  c.Text14->setFont(fixed);
  c.Text14->setLineWrapMode(QPlainTextEdit::NoWrap);
  c.Text14->setMinimumHeight(150);

  c.WebBrowser1 = named(new QTextBrowser(central), "WebBrowser1");
  // Links in the browser open in the desktop's browser instead of replacing the page shown.
  c.WebBrowser1->setOpenExternalLinks(true);
  c.WebBrowser1->setMinimumHeight(110);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(c.Label2[6], 1);
  bottom->addWidget(c.Label2[7], 1);

  auto* middle = new QVBoxLayout;
  middle->addLayout(formRow);
  middle->addLayout(sourceRow);
  middle->addLayout(status);
  // Where the raw view is hidden (UTF-8 layouts) the record takes its room.
  middle->addLayout(lastRecord, 3);
  middle->addWidget(c.Text14, 3);
  middle->addWidget(c.WebBrowser1, 2);
  middle->addLayout(bottom);

  // Picture1 and SheetView share the right column with equal stretch. SheetView starts hidden, so
  // the layout preview shows until the sheet view is switched on.
  c.Picture1 = new PictureSurface(central);
  c.SheetView = new SheetImageView(central);
  c.SheetView->hide();
  c.SheetViewToggle = named(new QCheckBox(QStringLiteral("Okunan kağıt"), central), "SheetViewToggle");
  auto* picture = new QVBoxLayout;
  picture->addWidget(c.SheetViewToggle);
  picture->addWidget(c.Picture1, 1);
  picture->addWidget(c.SheetView, 1);

  // Giving `central` to this row installs it as the central widget's layout, and the nested
  // layouts come with it.
  auto* window = new QHBoxLayout(central);
  window->setContentsMargins(10, 10, 10, 10);
  window->setSpacing(12);
  window->addLayout(buttons);
  window->addLayout(middle, 1);
  window->addLayout(picture);
  return c;
}
