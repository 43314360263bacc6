/*
 * Tests the object that shows message and input boxes for the program. Each test hands
 * ModalAnswerer a callback that gets the box being shown. The callback reads the box's title,
 * text, icon, buttons or field view, then ends it with a button, Enter, Escape, the close button
 * or a rejection. Requests go through messageBox and inputBox, sometimes from a worker thread
 * through runOnWorker while the test thread serves events. The tests check the answer that comes
 * back, the localized button texts picked by setLanguageIndex, the default buttons and box widths,
 * and that OperatorGone is thrown once the owner window is deleted, shut down or never given.
 */
#include "app/GuiOperator.h"

#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

// These declarations let QTest data columns and QFETCH carry the enum and std::optional types used
// in the data tables below.
Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageAnswer)
Q_DECLARE_METATYPE(MessageIcon)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<MessageAnswer>)

namespace {

// Searches every descendant push button and returns the first visible one whose text matches
// exactly. A hidden button with the same text is never returned. On nullptr the callers skip the
// click, so the box stays open and the answerer's timeout reports the failure.
QPushButton* buttonWithText(QWidget* box, const QString& text) {
  const auto buttons = box->findChildren<QPushButton*>();
  for (QPushButton* button : buttons) {
    if (button->text() == text && button->isVisible()) {
      return button;
    }
  }
  return nullptr;
}

// Sorting makes the list independent of how the platform orders the buttons. For example, an
// English yes/no box always yields {"No", "Yes"}, which is what the data rows expect.
QStringList visibleButtonTexts(QWidget* box) {
  QStringList texts;
  const auto buttons = box->findChildren<QPushButton*>();
  for (const QPushButton* button : buttons) {
    if (button->isVisible()) {
      texts.append(button->text());
    }
  }
  texts.sort();
  return texts;
}

void pressEscape(QWidget* box) {
  // Escape goes to the focused child when there is one, since that widget is what receives key
  // events; otherwise it goes to the box itself.
  QWidget* target = box->focusWidget() != nullptr ? box->focusWidget() : box;
  QTest::keyClick(target, Qt::Key_Escape);
}

// What a test saw of a message box before answering it.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QString defaultButton;
};

// Any widget that is not a QMessageBox yields a default SeenBox with empty strings and NoIcon, so
// later comparisons fail instead of dereferencing null.
SeenBox look(QWidget* widget) {
  SeenBox seen;
  auto* box = qobject_cast<QMessageBox*>(widget);
  if (box == nullptr) {
    return seen;
  }
  seen.title = box->windowTitle();
  seen.text = box->text();
  seen.icon = box->icon();
  seen.buttons = visibleButtonTexts(box);
  // A box may have no default button, in which case defaultButton stays an empty string.
  if (box->defaultButton() != nullptr) {
    seen.defaultButton = box->defaultButton()->text();
  }
  return seen;
}

// Runs `ask` on a worker thread while this thread serves the window's events; a worker still waiting after the
// time limit is released through shutDown, so a failure cannot hang the test.
bool runOnWorker(GuiOperator& op, const std::function<void()>& ask) {
  // Atomic because the worker writes it and this thread polls it.
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    ask();
    finished.store(true);
  });
  // qWaitFor keeps processing this thread's events while it polls, and the box asked for from the
  // worker needs those events to be shown and answered. The limit is 10000 ms.
  const bool inTime = QTest::qWaitFor([&] { return finished.load(); }, 10000);
  if (!inTime) {
    op.shutDown();
  }
  // Joined on both paths, because destroying a joinable std::thread calls std::terminate.
  worker.join();
  return inTime;
}

}  // namespace

class GuiOperatorTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls init before each test function and each data row, so every row gets a fresh owner
  // widget and operator.
  void init() {
    m_owner = std::make_unique<QWidget>();
    m_operator = std::make_unique<GuiOperator>(m_owner.get());
  }
  void cleanup() {
    // The operator was given m_owner.get(), so it is destroyed first and never outlives that
    // widget.
    m_operator.reset();
    m_owner.reset();
  }

  void messageBoxShowsTheRequestAndAnswersTheButtonPressed_data() {
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("buttonTexts");
    QTest::addColumn<QString>("press");
    QTest::addColumn<MessageAnswer>("answer");

    // Language index 0 gives the Turkish button texts and index 1 the English ones, as the rows
    // show.
    QTest::newRow("ok, Turkish") << MessageButtons::Ok << 0 << QStringList{"Tamam"} << "Tamam" << MessageAnswer::Ok;
    QTest::newRow("ok, English") << MessageButtons::Ok << 1 << QStringList{"OK"} << "OK" << MessageAnswer::Ok;
    QTest::newRow("yes/no, Turkish, no")
        << MessageButtons::YesNo << 0 << QStringList{"Evet", "Hayır"} << "Hayır" << MessageAnswer::No;
    QTest::newRow("yes/no, English, yes")
        << MessageButtons::YesNo << 1 << QStringList{"No", "Yes"} << "Yes" << MessageAnswer::Yes;
    QTest::newRow("yes/no/cancel, Turkish, cancel")
        << MessageButtons::YesNoCancel << 0 << QStringList{"Evet", "Hayır", "İptal"} << "İptal"
        << MessageAnswer::Cancel;
    QTest::newRow("yes/no/cancel, English, no")
        << MessageButtons::YesNoCancel << 1 << QStringList{"Cancel", "No", "Yes"} << "No" << MessageAnswer::No;
    QTest::newRow("yes/no/cancel, English, yes")
        << MessageButtons::YesNoCancel << 1 << QStringList{"Cancel", "No", "Yes"} << "Yes" << MessageAnswer::Yes;
  }
  void messageBoxShowsTheRequestAndAnswersTheButtonPressed() {
    QFETCH(MessageButtons, buttons);
    QFETCH(int, language);
    QFETCH(QStringList, buttonTexts);
    QFETCH(QString, press);
    QFETCH(MessageAnswer, answer);

    m_operator->setLanguageIndex(language);
    SeenBox seen;
    ModalAnswerer answerer([&](QWidget* box) {
      seen = look(box);
      if (QPushButton* button = buttonWithText(box, press)) {
        button->click();
      }
    });
    // The text's carriage return comes back as a newline (checked below), and "<Ad>" must survive
    // unchanged rather than be taken as markup.
    const MessageAnswer got = m_operator->messageBox(
        {buttons, QStringLiteral("Kağıt 12\rAlan <Ad> boş"), QStringLiteral("Kontrol"), MessageIcon::Warning});

    QVERIFY(!answerer.timedOut());
    QCOMPARE(got, answer);
    QCOMPARE(seen.title, QStringLiteral("Kontrol"));
    QCOMPARE(seen.text, QStringLiteral("Kağıt 12\nAlan <Ad> boş"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.buttons, buttonTexts);
    // The expected default is the request's first button: OK or Tamam for an Ok box, otherwise Yes
    // or Evet.
    const QString first = language == 1 ? (buttons == MessageButtons::Ok ? "OK" : "Yes")
                                        : (buttons == MessageButtons::Ok ? "Tamam" : "Evet");
    QCOMPARE(seen.defaultButton, first);
  }

  // Enter presses the button the window names, else the first one.
  void enterPressesTheDefaultButton_data() {
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<std::optional<MessageAnswer>>("defaultAnswer");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<MessageAnswer>("answer");

    // An empty optional makes the test call the one-argument messageBox, which must default to the
    // first button.
    QTest::newRow("yes/no") << MessageButtons::YesNo << std::optional<MessageAnswer>() << "Evet"
                            << MessageAnswer::Yes;
    QTest::newRow("yes/no, no by default")
        << MessageButtons::YesNo << std::optional(MessageAnswer::No) << "Hayır" << MessageAnswer::No;
    QTest::newRow("yes/no/cancel, cancel by default")
        << MessageButtons::YesNoCancel << std::optional(MessageAnswer::Cancel) << "İptal"
        << MessageAnswer::Cancel;
    // Asking an Ok box for a No default falls back to its only button, Tamam.
    QTest::newRow("ok, a default it does not have")
        << MessageButtons::Ok << std::optional(MessageAnswer::No) << "Tamam" << MessageAnswer::Ok;
  }
  void enterPressesTheDefaultButton() {
    QFETCH(MessageButtons, buttons);
    QFETCH(std::optional<MessageAnswer>, defaultAnswer);
    QFETCH(QString, defaultButton);
    QFETCH(MessageAnswer, answer);

    SeenBox seen;
    ModalAnswerer answerer([&](QWidget* box) {
      seen = look(box);
      // Return in a message box triggers its default button, so the answer shows which button the
      // box made default.
      QTest::keyClick(box, Qt::Key_Return);
    });
    MessageBoxRequest request;
    request.buttons = buttons;
    request.text = QStringLiteral("EXAM.omrf isimli dosya silinecek");
    const MessageAnswer got =
        defaultAnswer ? m_operator->messageBox(request, *defaultAnswer) : m_operator->messageBox(request);

    QVERIFY(!answerer.timedOut());
    QCOMPARE(seen.defaultButton, defaultButton);
    QCOMPARE(got, answer);
  }

  void iconsAndTheDefaultTitle_data() {
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<QMessageBox::Icon>("shown");
    QTest::newRow("none") << MessageIcon::None << QMessageBox::NoIcon;
    QTest::newRow("error") << MessageIcon::Error << QMessageBox::Critical;
    QTest::newRow("question") << MessageIcon::Question << QMessageBox::Question;
    QTest::newRow("information") << MessageIcon::Information << QMessageBox::Information;
  }
  void iconsAndTheDefaultTitle() {
    QFETCH(MessageIcon, icon);
    QFETCH(QMessageBox::Icon, shown);
    SeenBox seen;
    ModalAnswerer answerer([&](QWidget* box) {
      seen = look(box);
      if (QPushButton* button = buttonWithText(box, QStringLiteral("Tamam"))) {
        button->click();
      }
    });
    MessageBoxRequest request;
    request.text = QStringLiteral("Bitti");
    request.icon = icon;
    QCOMPARE(m_operator->messageBox(request), MessageAnswer::Ok);
    QVERIFY(!answerer.timedOut());
    QCOMPARE(seen.icon, shown);
    // A request with no title gets "Okuma Programı".
    QCOMPARE(seen.title, QStringLiteral("Okuma Programı"));
  }

  // A box narrower than its title bar needs has its title cut by the
  // window manager ("Okum… ramı"): every box is at least as wide as its
  // title set in bold, with room beside it for the title bar's icon and
  // buttons.
  void boxesKeepTheirTitleWhole_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("the reader's question") << QStringLiteral("yesno") << QStringLiteral("Okuma Programı");
    QTest::newRow("a short notice") << QStringLiteral("ok") << QStringLiteral("Okuma Programı");
    QTest::newRow("an input box") << QStringLiteral("input") << QStringLiteral("Kitapçık türü için değer");
  }
  void boxesKeepTheirTitleWhole() {
    QFETCH(QString, kind);
    QFETCH(QString, title);
    // Width and font are captured before the box closes, because the widget is gone once the call
    // returns.
    int width = 0;
    QFont font;
    ModalAnswerer answerer([&](QWidget* box) {
      width = box->width();
      font = box->font();
      // done(Rejected) closes both the QMessageBox and the QInputDialog kind the same way, without
      // pressing any button.
      if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->done(QDialog::Rejected);
    });
    if (kind == QStringLiteral("input")) {
      InputBoxRequest request;
      request.prompt = QStringLiteral("Değer");
      request.title = title;
      m_operator->inputBox(request);
    } else {
      MessageBoxRequest request;
      const bool notice = kind == QStringLiteral("ok");
      request.buttons = notice ? MessageButtons::Ok : MessageButtons::YesNo;
      request.text = notice ? QStringLiteral("Bitti") : QStringLiteral("Tepsi Boş \rDevam edilecek mi?");
      request.title = title;
      try {
        m_operator->messageBox(request);
      } catch (const OperatorGone&) {
        // A Yes/No box closed without an answer.
      }
    }
    // answered() proves the callback actually ran; otherwise width would stay 0 and the check
    // below would be meaningless.
    QVERIFY(answerer.answered());
    font.setBold(true);
    // Worked example: a bold title measuring 110 px needs a box at least 230 px wide, leaving 120
    // px for the title bar's icon and buttons.
    const int titleWidth = QFontMetrics(font).horizontalAdvance(title);
    QVERIFY2(width >= titleWidth + 120,
             qPrintable(QStringLiteral("%1 for a title of %2").arg(width).arg(titleWidth)));
  }

  void closingABoxWithoutAButton_data() {
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<bool>("escape");  // else the window's close button
    QTest::addColumn<MessageAnswer>("answer");
    // Closing an Ok box without a button reads as Ok, and closing a yes/no/cancel box reads as
    // Cancel.
    QTest::newRow("ok, escape") << MessageButtons::Ok << true << MessageAnswer::Ok;
    QTest::newRow("ok, closed") << MessageButtons::Ok << false << MessageAnswer::Ok;
    QTest::newRow("yes/no/cancel, escape") << MessageButtons::YesNoCancel << true << MessageAnswer::Cancel;
    QTest::newRow("yes/no/cancel, closed") << MessageButtons::YesNoCancel << false << MessageAnswer::Cancel;
  }
  void closingABoxWithoutAButton() {
    QFETCH(MessageButtons, buttons);
    QFETCH(bool, escape);
    QFETCH(MessageAnswer, answer);
    ModalAnswerer answerer([&](QWidget* box) {
      if (escape) {
        pressEscape(box);
      } else {
        box->close();
      }
    });
    QCOMPARE(m_operator->messageBox({buttons, QStringLiteral("Devam?")}), answer);
    QVERIFY(!answerer.timedOut());
  }

  // "Hayır" may end the program, so a Yes/No box stays until one of its buttons is pressed.
  void yesNoBoxCannotBeDismissed() {
    bool openAfterEscape = false;
    bool openAfterClose = false;
    ModalAnswerer answerer([&](QWidget* box) {
      pressEscape(box);
      // Processing events lets the Escape be handled before the box's visibility is checked.
      QCoreApplication::processEvents();
      // Still open means the box is visible and is still the active modal widget.
      openAfterEscape = box->isVisible() && QApplication::activeModalWidget() == box;
      box->close();
      QCoreApplication::processEvents();
      openAfterClose = box->isVisible() && QApplication::activeModalWidget() == box;
      // Only this click ends the box. If the box had closed earlier, the button search fails and
      // the test sees a different answer.
      if (QPushButton* button = buttonWithText(box, QStringLiteral("Evet"))) {
        button->click();
      }
    });
    QCOMPARE(m_operator->messageBox({MessageButtons::YesNo, QStringLiteral("Okuyucu yok. Devam?")}),
             MessageAnswer::Yes);
    QVERIFY(!answerer.timedOut());
    QVERIFY(openAfterEscape);
    QVERIFY(openAfterClose);
  }

  void inputBox_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");   // typed over the preselected default; empty: left as it is
    QTest::addColumn<QString>("leaveBy");  // the button text, or "escape" / "close"
    QTest::addColumn<QStringList>("buttonTexts");
    QTest::addColumn<std::optional<QString>>("answer");
    const QStringList turkish{"Tamam", "İptal"};
    const QStringList english{"Cancel", "OK"};
    // The typed "42" replaces "101" because the default is preselected (checked below), so
    // keystrokes overwrite it.
    QTest::newRow("typed, Turkish") << 0 << "42" << "Tamam" << turkish << std::optional<QString>("42");
    QTest::newRow("default kept, English") << 1 << "" << "OK" << english << std::optional<QString>("101");
    QTest::newRow("cancel button") << 0 << "42" << "İptal" << turkish << std::optional<QString>();
    // Escape, close and the cancel button all give an empty optional.
    QTest::newRow("escape") << 1 << "" << "escape" << english << std::optional<QString>();
    QTest::newRow("closed") << 0 << "" << "close" << turkish << std::optional<QString>();
  }
  void inputBox() {
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(QString, leaveBy);
    QFETCH(QStringList, buttonTexts);
    QFETCH(std::optional<QString>, answer);

    m_operator->setLanguageIndex(language);
    QString title;
    QString prompt;
    QString selected;
    QStringList shownButtons;
    ModalAnswerer answerer([&](QWidget* box) {
      auto* dialog = qobject_cast<QInputDialog*>(box);
      auto* edit = box->findChild<QLineEdit*>();
      if (dialog == nullptr || edit == nullptr) {
        return;
      }
      title = dialog->windowTitle();
      prompt = dialog->labelText();
      selected = edit->selectedText();
      shownButtons = visibleButtonTexts(box);
      if (!typed.isEmpty()) {
        QTest::keyClicks(edit, typed);
      }
      if (leaveBy == QLatin1String("escape")) {
        pressEscape(box);
      } else if (leaveBy == QLatin1String("close")) {
        box->close();
      } else if (QPushButton* button = buttonWithText(box, leaveBy)) {
        button->click();
      }
    });
    // The braces hold the prompt, the title and the default, in that order, as the checks below
    // confirm.
    const std::optional<QString> got =
        m_operator->inputBox({QStringLiteral("İlk kağıt no\rgiriniz"), QStringLiteral("Başlangıç"),
                              QStringLiteral("101")});

    QVERIFY(!answerer.timedOut());
    QCOMPARE(got, answer);
    QCOMPARE(title, QStringLiteral("Başlangıç"));
    QCOMPARE(prompt, QStringLiteral("İlk kağıt no\ngiriniz"));
    QCOMPARE(selected, QStringLiteral("101"));
    QCOMPARE(shownButtons, buttonTexts);
  }

  // A question about a field shows its marks between the question and the buttons, leaving the text, the
  // buttons and the answer as they are; a scanned page's piece around the field comes above the marks.
  void aQuestionAboutAFieldShowsItsMarks_data() {
    QTest::addColumn<bool>("inputBox");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<QString>("summary");
    QTest::newRow("message box, Turkish") << false << 0 << false << "Eşik 8 · en koyu B 13, sonraki D 12: fark 1";
    QTest::newRow("input box, English, scanned")
        << true << 1 << true << "Threshold 8 · darkest B 13, next D 12: ahead by 1";
  }
  void aQuestionAboutAFieldShowsItsMarks() {
    QFETCH(bool, inputBox);
    QFETCH(int, language);
    QFETCH(bool, withPicture);
    QFETCH(QString, summary);

    FieldInQuestion field;
    field.number = 4;
    field.threshold = 8;
    // Worked example: positions A–E have darkness 3, 13, 0, 12 and 9. The darkest is B at 13 and
    // the next is D at 12, so the lead is 1 against threshold 8, which is the summary each row
    // expects.
    const int darkness[] = {3, 13, 0, 12, 9};
    for (int k = 0; k < 5; ++k) field.positions.append({7, 10 + k, 0, QString(QChar(u'A' + k)), darkness[k]});
    m_operator->setLanguageIndex(language);
    // The piece is 600 px wide and filled with grey 200. It is expected to be shown at 440 px.
    QImage piece(600, 80, QImage::Format_Grayscale8);
    piece.fill(200);
    // The picture source returns the piece only for field 4 and an empty image otherwise.
    if (withPicture) m_operator->setFieldPicture([&](const FieldInQuestion& asked) {
        return asked.number == 4 ? piece : QImage();
      });

    QString shownSummary;
    QString text;
    bool viewAboveButtons = false;
    // Stays -1 when no FieldPicture label exists, which is what the row without a picture expects.
    int pictureWidth = -1;
    ModalAnswerer answerer([&](QWidget* box) {
      const auto* view = box->findChild<QWidget*>(QStringLiteral("FieldMarksView"));
      const auto* buttons = box->findChild<QDialogButtonBox*>();
      // If the view or button box is missing, the callback leaves the box unanswered, so the test
      // fails through its timeout.
      if (view == nullptr || buttons == nullptr) return;
      shownSummary = view->findChild<QLabel*>(QStringLiteral("FieldSummary"))->text();
      // The view counts as above the buttons when its bottom edge is no lower than the button
      // box's top.
      viewAboveButtons = view->isVisible() && view->geometry().bottom() <= buttons->geometry().top();
      if (const auto* picture = view->findChild<QLabel*>(QStringLiteral("FieldPicture")))
        pictureWidth = picture->pixmap().width();
      if (auto* input = qobject_cast<QInputDialog*>(box)) {
        text = input->labelText();
        // Accepting without typing returns the default "*", so the field view must not change the
        // answer.
        input->accept();
      } else if (auto* message = qobject_cast<QMessageBox*>(box)) {
        text = message->text();
        if (QPushButton* yes = buttonWithText(box, language == 1 ? "Yes" : "Evet")) yes->click();
      }
    });
    if (inputBox) {
      InputBoxRequest request{QStringLiteral("Lütfen yazınızSoru 1 Ön Yüz"), QStringLiteral("Okuma"), "*"};
      request.field = field;
      QCOMPARE(m_operator->inputBox(request), std::optional<QString>("*"));
    } else {
      MessageBoxRequest request{MessageButtons::YesNo, QStringLiteral("Hatalı kodlanan alan var! Kaydedilsin mi?")};
      request.field = field;
      QCOMPARE(m_operator->messageBox(request), MessageAnswer::Yes);
    }
    QVERIFY(!answerer.timedOut());
    QCOMPARE(text, inputBox ? QStringLiteral("Lütfen yazınızSoru 1 Ön Yüz")
                            : QStringLiteral("Hatalı kodlanan alan var! Kaydedilsin mi?"));
    QCOMPARE(shownSummary, summary);
    QVERIFY(viewAboveButtons);
    // A wide piece of the page is scaled down to fit the box.
    QCOMPARE(pictureWidth, withPicture ? 440 : -1);
  }

  // The reading run asks from its own thread; the box is shown on the window's thread and the run waits.
  void boxesAskedFromAnotherThread() {
    std::thread::id hookThread;
    // The hook records the thread it runs on. It is compared below with the worker's id to show
    // the hook runs on the asking thread, not the window's.
    m_operator->setBeforeBox([&] { hookThread = std::this_thread::get_id(); });
    std::thread::id workerThread;
    MessageAnswer message = MessageAnswer::Ok;
    std::optional<QString> input;

    {
      // This answerer lives in its own block, so it is destroyed before the input-box answerer
      // below is created.
      ModalAnswerer answerer([&](QWidget* box) {
        if (QPushButton* button = buttonWithText(box, QStringLiteral("Hayır"))) {
          button->click();
        }
      });
      QVERIFY(runOnWorker(*m_operator, [&] {
        workerThread = std::this_thread::get_id();
        message = m_operator->messageBox({MessageButtons::YesNoCancel, QStringLiteral("Kayıt edilsin mi?")});
      }));
      QVERIFY(!answerer.timedOut());
    }
    QCOMPARE(message, MessageAnswer::No);
    QVERIFY(hookThread == workerThread);

    ModalAnswerer answerer([&](QWidget* box) {
      auto* edit = box->findChild<QLineEdit*>();
      if (edit != nullptr) {
        edit->insert(QStringLiteral("Ayşe"));  // QTest types ASCII only
        QTest::keyClick(edit, Qt::Key_Return);
      }
    });
    // The request has an empty title and an empty default, so only the inserted text can come
    // back.
    QVERIFY(runOnWorker(*m_operator, [&] { input = m_operator->inputBox({QStringLiteral("Ad"), {}, {}}); }));
    QVERIFY(!answerer.timedOut());
    QCOMPARE(input, std::optional<QString>(QStringLiteral("Ayşe")));
  }

  void aWindowThatGoesAwayLeavesNoQuestionWaiting_data() {
    QTest::addColumn<bool>("fromWorker");
    QTest::addColumn<bool>("deleteOwner");  // else shutDown
    QTest::newRow("window thread, window deleted") << false << true;
    QTest::newRow("window thread, shut down") << false << false;
    QTest::newRow("worker, window deleted") << true << true;
    QTest::newRow("worker, shut down") << true << false;
  }
  void aWindowThatGoesAwayLeavesNoQuestionWaiting() {
    QFETCH(bool, fromWorker);
    QFETCH(bool, deleteOwner);
    // The first box shown makes the operator go away, either by deleting its owner or by calling
    // shutDown.
    ModalAnswerer answerer([&](QWidget*) {
      if (deleteOwner) {
        m_owner.reset();
      } else {
        m_operator->shutDown();
      }
    });
    // Asks twice. The first call is ended by the answerer; the second is made after the operator
    // is gone and must also throw, so gone counts 2.
    const auto askTwice = [this] {
      int gone = 0;
      for (int i = 0; i < 2; ++i) {
        try {
          m_operator->messageBox({MessageButtons::YesNo, QStringLiteral("Devam?")});
        } catch (const OperatorGone&) {
          ++gone;
        }
      }
      return gone;
    };
    int gone = 0;
    if (fromWorker) {
      QVERIFY(runOnWorker(*m_operator, [&] { gone = askTwice(); }));
    } else {
      gone = askTwice();
    }
    QVERIFY(answerer.answered());
    QVERIFY(!answerer.timedOut());
    QCOMPARE(gone, 2);
    // No modal widget may remain after the operator goes away.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void aQuestionWithoutAWindowIsRefusedAtOnce() {
    // An operator built without an owner throws on both calls straight away, so no answerer is
    // needed.
    GuiOperator orphan(nullptr);
    QVERIFY_THROWS_EXCEPTION(OperatorGone, orphan.messageBox({}));
    QVERIFY_THROWS_EXCEPTION(OperatorGone, orphan.inputBox({}));
  }

 private:
  std::unique_ptr<QWidget> m_owner;
  std::unique_ptr<GuiOperator> m_operator;
};

// QTEST_MAIN creates the application and runs the tests. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(GuiOperatorTest)
#include "GuiOperatorTest.moc"
