/*
 * Drives the visit-entry dialog TFrmSisul through its fields, keys and OK/Cancel paths against a
 * SalonFixture store, and checks both what the widgets show and what lands in the Inout table and
 * the customer row. init pins the clock to 2026-12-15 16:42 and seeds two Gomast2 visitor names
 * and two Damdang designers before every test, so dates, times and list contents are fixed;
 * cleanup lifts the clock again. Every test builds its dialog through open(), which prepares the
 * visit row first. CounterOperation's posted flag is reset in init and read after OK or Cancel to
 * see whether a visit was posted.
 */
#include "common/Clock.h"
#include "common/gui/DayEdit.h"
#include "salon/CounterOperation.h"
#include "salon/SalonFixture.h"
#include "salon/gui/TFrmSisul.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestFrmSisul : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensWithTheCustomersLists();
    void serviceShowsTheDeduction();
    void okStoresTheVisitAndUpdatesTheCustomer();
    void cancelStoresNothing();
    void refusedEntryKeepsTheDialogOpen_data();
    void refusedEntryKeepsTheDialogOpen();
    void enterAloneWalksToOkAndStores();
    void impossibleDateIsRefusedAndKept();
    void payKindFollowsTheKindForTheArrowKeys();

private:
    std::unique_ptr<TFrmSisul> open(bool styleTyped = false);

    // Rebuilt in every init, so each test starts from the same customer and rows.
    std::unique_ptr<SalonFixture> m_f;
    // Message boxes go to this recorder instead of the screen; tests read the last message text
    // from it.
    ScriptedDialogs* m_dialogs = nullptr;
};

void TestFrmSisul::init()
{
    // Fixing now makes the dialog's default date 2026-12-15 and the stored GTime 16:42, whatever
    // date a test then picks in the date edit.
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(16, 42)));
    m_f = std::make_unique<SalonFixture>();
    // Gono 00002 belongs to another customer; the visitor list checked in
    // opensWithTheCustomersLists holds two names, and 남의가족 is not one of them.
    m_f->store.insert(TableCatalogue::get("Gomast2"), {{"Gono", "00001"}, {"Name2", "윤하늘"}});
    m_f->store.insert(TableCatalogue::get("Gomast2"), {{"Gono", "00002"}, {"Name2", "남의가족"}});
    // The first designer, 김수진, is what the designer list shows when nothing is chosen.
    m_f->store.insert(TableCatalogue::get("Damdang"), {{"Code", "0001"}, {"Name", "김수진"}});
    m_f->store.insert(TableCatalogue::get("Damdang"), {{"Code", "0002"}, {"Name", "박민호"}});
    m_dialogs = ScriptedDialogs::install();
    // Clearing the flag here means LastOpPosted reflects only what this test's dialog did.
    CounterOperation::reset();
}

void TestFrmSisul::cleanup()
{
    m_f.reset();
    // Later code and tests see the real time again.
    Clock::setNowForTesting(std::nullopt);
}

std::unique_ptr<TFrmSisul> TestFrmSisul::open(bool styleTyped)
{
    // With styleTyped, the style is empty and the flag is passed, which makes the style edit
    // writable and focused; otherwise the style is fixed to 일반 퍼머 and the edit is read-only.
    const PreparedVisit visit = VisitRecording::PrepareVisitRow(
        m_f->customer(), 7, styleTyped ? QString() : QStringLiteral("일반 퍼머"), styleTyped);
    auto dialog = std::make_unique<TFrmSisul>(m_f->dm, visit, m_f->customerNo);
    dialog->show();
    // A window that never activates only warns here, so a failure shows up later in the caller's
    // focus assertions.
    if (!QTest::qWaitForWindowActive(dialog.get()))
        qWarning("the dialog did not become active");
    return dialog;
}

void TestFrmSisul::opensWithTheCustomersLists()
{
    auto dialog = open();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("시술"));
    // The default date is the pinned today.
    QCOMPARE(dialog->dateEdit()->date(), QDate(2026, 12, 15));
    QVERIFY(dialog->styleEdit()->isReadOnly());
    QCOMPARE(dialog->styleEdit()->text(), QStringLiteral("일반 퍼머"));
    // Two names: the customer's own 윤아름, which is selected, and 윤하늘 at index 1; 남의가족 under Gono
    // 00002 is left out.
    QCOMPARE(dialog->visitorList()->count(), 2);
    QCOMPARE(dialog->visitorList()->itemText(1), QStringLiteral("윤하늘"));
    QCOMPARE(dialog->visitorList()->currentText(), QStringLiteral("윤아름"));
    QCOMPARE(dialog->designerList()->itemText(1), QStringLiteral("박민호"));
    QCOMPARE(dialog->designerList()->currentText(), QStringLiteral("김수진"));
    QCOMPARE(dialog->kindList()->currentText(), QStringLiteral("시술"));
    QCOMPARE(dialog->payKindList()->currentText(), QStringLiteral("현금"));
    // The deduction field stays hidden while the kind is 시술.
    QVERIFY(!dialog->deductionEdit()->isVisible());
    // Without a typed style, the focus starts on the visitor list.
    QVERIFY(dialog->visitorList()->hasFocus());

    // A second dialog, opened while the first one is still alive, for the typed-style case.
    auto typed = open(true);
    QVERIFY(!typed->styleEdit()->isReadOnly());
    QVERIFY(typed->styleEdit()->hasFocus());
    // Enter and Down move on, Up moves back.
    QTest::keyClick(typed->styleEdit(), Qt::Key_Return);
    QVERIFY(typed->visitorList()->hasFocus());
    // Up from the amount lands on the kind list, so in this walk the kind comes just before the
    // amount.
    typed->amountEdit()->setFocus();
    QTest::keyClick(typed->amountEdit(), Qt::Key_Up);
    QVERIFY(typed->kindList()->hasFocus());
}

void TestFrmSisul::serviceShowsTheDeduction()
{
    auto dialog = open();
    // Choosing 서비스 switches the pay kind to 무료 and shows the deduction field.
    dialog->kindList()->setCurrentText(QStringLiteral("서비스"));
    QCOMPARE(dialog->payKindList()->currentText(), QStringLiteral("무료"));
    QVERIFY(dialog->deductionEdit()->isVisible());
    dialog->deductionEdit()->setText(QStringLiteral("2,000"));
    dialog->okButton()->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // A customer Point of 100.5 before the visit gives 100.5 − 2,000 = -1899.5. The same start
    // also gives 717.75 = 100.5 + 617.25 in okStoresTheVisitAndUpdatesTheCustomer.
    QCOMPARE(m_f->field("Point").toDouble(), -1899.5);
    // The service visit leaves cnt7 at 0, while a paid 시술 visit brings it to 3.
    QCOMPARE(m_f->field("cnt7").toInt(), 0);
    // Reassigning destroys the first dialog; the fresh one checks that switching back undoes the
    // change.
    dialog = open();
    dialog->kindList()->setCurrentText(QStringLiteral("서비스"));
    // Going back to 시술 restores 현금 and hides the deduction field again.
    dialog->kindList()->setCurrentText(QStringLiteral("시술"));
    QCOMPARE(dialog->payKindList()->currentText(), QStringLiteral("현금"));
    QVERIFY(!dialog->deductionEdit()->isVisible());
}

void TestFrmSisul::okStoresTheVisitAndUpdatesTheCustomer()
{
    auto dialog = open();
    // A date two days back. GDate takes it, while GTime keeps the clock's 16:42. GWeek is 일
    // because 2026-12-15 is a Tuesday (화 in TestFrmYeyak).
    dialog->dateEdit()->setDate(QDate(2026, 12, 13));
    dialog->visitorList()->setCurrentText(QStringLiteral("윤하늘"));
    dialog->amountEdit()->setFocus();
    QTest::keyClicks(dialog->amountEdit(), QStringLiteral("12345"));
    // Leaving the amount field formats it with thousands separators, which the next line checks.
    dialog->payKindList()->setFocus();
    QCOMPARE(dialog->amountEdit()->text(), QStringLiteral("12,345"));
    dialog->payKindList()->setCurrentText(QStringLiteral("신용카드"));
    dialog->cardList()->setCurrentText(QStringLiteral("아무카드"));
    dialog->memoEdit()->setText(QStringLiteral("첫 방문"));
    dialog->okButton()->click();

    QVERIFY(!dialog->isVisible());
    // An accepted visit sets the posted flag.
    QVERIFY(CounterOperation::LastOpPosted());
    const QVariantMap visit
        = *m_f->store.fetchOne(TableCatalogue::get("Inout"), "No", dialog->storedVisitNo());
    QCOMPARE(visit.value("Name").toString(), QStringLiteral("윤하늘"));
    QCOMPARE(visit.value("GDate").toString(), QStringLiteral("2026-12-13"));
    QCOMPARE(visit.value("GWeek").toString(), QStringLiteral("일"));
    QCOMPARE(visit.value("GTime").toString(), QStringLiteral("16:42"));
    QCOMPARE(visit.value("HairStyle").toString(), QStringLiteral("일반 퍼머"));
    QCOMPARE(visit.value("CardSa").toString(), QStringLiteral("아무카드"));
    QCOMPARE(visit.value("bigo").toString(), QStringLiteral("첫 방문"));
    // 617.25 equals 5% of 12,345.
    QCOMPARE(visit.value("Point").toDouble(), 617.25);
    // 13,345 is a 1,000 base plus this visit's 12,345; the same base gives 26,000 in
    // enterAloneWalksToOkAndStores. Incount goes from 3 (kept in impossibleDateIsRefusedAndKept)
    // to 4.
    QCOMPARE(m_f->field("Amount").toDouble(), 13345.0);
    QCOMPARE(m_f->field("Point").toDouble(), 717.75);
    QCOMPARE(m_f->field("Incount").toDouble(), 4.0);
    QCOMPARE(m_f->field("LastVisit").toString(), QStringLiteral("2026-12-13"));
    QCOMPARE(m_f->field("cnt7").toInt(), 3);
}

void TestFrmSisul::cancelStoresNothing()
{
    // Setting the flag first means the false read after Cancel proves that Cancel clears it,
    // rather than just leaving it untouched.
    CounterOperation::setPosted(true);
    const QVariantMap before = m_f->customer();
    auto dialog = open();
    // An amount that would change the customer if anything were stored.
    dialog->amountEdit()->setText(QStringLiteral("50000"));
    dialog->cancelButton()->click();
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!CounterOperation::LastOpPosted());
    QCOMPARE(m_f->count("Inout"), 0);
    // The whole customer row is compared, so no field may change.
    QCOMPARE(m_f->customer(), before);
}

void TestFrmSisul::refusedEntryKeepsTheDialogOpen_data()
{
    // Kind and pay kind are set as edit text, so values outside the lists, such as 할인 and 외상,
    // reach the check on OK. focused names the widget that must hold focus after the refusal.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("payKind");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::newRow("kind") << "할인"
                          << "현금"
                          << "100"
                          << "시술 구분을 선택하세요"
                          << "DBComboBox2";
    QTest::newRow("pay kind") << "시술"
                              << "외상"
                              << "100"
                              << "입금구분을 선택하세요"
                              << "DBComboBox3";
    QTest::newRow("empty amount") << "시술"
                                  << "현금"
                                  << ""
                                  << "입금금액에 숫자를 입력하세요.\r''은(는) 숫자가 아닙니다."
                                  << "DBEdit2";
    // 기타 is a pay kind the list offers, so only the letters in the amount fail.
    QTest::newRow("letters") << "시술"
                             << "기타"
                             << "만원"
                             << "입금금액에 숫자를 입력하세요.\r'만원'은(는) 숫자가 아닙니다."
                             << "DBEdit2";
}

void TestFrmSisul::refusedEntryKeepsTheDialogOpen()
{
    QFETCH(QString, kind);
    QFETCH(QString, payKind);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    const QVariantMap before = m_f->customer();
    auto dialog = open();
    dialog->kindList()->setEditText(kind);
    dialog->payKindList()->setEditText(payKind);
    dialog->amountEdit()->setText(amount);
    dialog->okButton()->click();
    // The refusal message is recorded rather than shown, so the text can be compared exactly.
    QCOMPARE(m_dialogs->lastText(), message);
    QVERIFY(dialog->isVisible());
    // Focus moves to the field that failed, identified by its objectName.
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QVERIFY(!CounterOperation::LastOpPosted());
    QCOMPARE(m_f->count("Inout"), 0);
    QCOMPARE(m_f->customer(), before);
}

void TestFrmSisul::enterAloneWalksToOkAndStores()
{
    auto dialog = open();
    QVERIFY(Keyboard::focusIn(dialog.get(), dialog->visitorList()));
    // Down picks 윤하늘 over the default 윤아름, as the stored Name shows.
    Keyboard::press(dialog.get(), Qt::Key_Down); // the next visitor name, the focus stays
    // Return moves on from the visitor list to the kind list.
    Keyboard::press(dialog.get(), Qt::Key_Return);
    QVERIFY(Keyboard::focusIn(dialog.get(), dialog->kindList()));
    // Return on the kind list moves to the amount.
    Keyboard::press(dialog.get(), Qt::Key_Return);
    QCOMPARE(Keyboard::focusOf(dialog.get()), dialog->amountEdit());
    Keyboard::type(dialog.get(), "25000");
    QStringList passed;
    // Enter is pressed, up to the limit of 10, until OK holds focus, and each control passed is
    // recorded.
    QVERIFY(Keyboard::enterUntil(dialog.get(), dialog->okButton(), 10, &passed));
    QCOMPARE(passed.size(), 5); // amount, pay kind, card company, designer, remark
    Keyboard::press(dialog.get(), Qt::Key_Return);

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    const QVariantMap visit
        = *m_f->store.fetchOne(TableCatalogue::get("Inout"), "No", dialog->storedVisitNo());
    QCOMPARE(visit.value("Name").toString(), QStringLiteral("윤하늘"));
    QCOMPARE(visit.value("Pay").toDouble(), 25000.0);
    QCOMPARE(visit.value("paygubun").toString(), QStringLiteral("현금"));
    // Untouched fields keep their defaults: pay kind 현금 and designer 김수진.
    QCOMPARE(visit.value("Damdang").toString(), QStringLiteral("김수진"));
    // The 1,000 base plus 25,000.
    QCOMPARE(m_f->field("Amount").toDouble(), 26000.0);
}

void TestFrmSisul::payKindFollowsTheKindForTheArrowKeys()
{
    auto dialog = open();
    // The dialog opens with focus on the visitor list; Return moves it to the kind list, where
    // Down then acts.
    Keyboard::press(dialog.get(), Qt::Key_Return);
    Keyboard::press(dialog.get(), Qt::Key_Down); // 시술 -> 서비스
    QCOMPARE(dialog->kindList()->currentText(), QStringLiteral("서비스"));
    QCOMPARE(dialog->payKindList()->currentText(), QStringLiteral("무료"));
    dialog->payKindList()->setFocus();
    Keyboard::press(dialog.get(), Qt::Key_Up); // from 무료, not from 현금
    // 기타, just above 무료, shows that the automatic switch moved the combo's index and not only its
    // text.
    QCOMPARE(dialog->payKindList()->currentText(), QStringLiteral("기타"));
    dialog->kindList()->setFocus();
    Keyboard::press(dialog.get(), Qt::Key_Up); // back to 시술
    // Going back to 시술 resets the pay kind to 현금, and Down from there gives 신용카드.
    QCOMPARE(dialog->payKindList()->currentText(), QStringLiteral("현금"));
    dialog->payKindList()->setFocus();
    Keyboard::press(dialog.get(), Qt::Key_Down);
    QCOMPARE(dialog->payKindList()->currentText(), QStringLiteral("신용카드"));
}

void TestFrmSisul::impossibleDateIsRefusedAndKept()
{
    auto dialog = open();
    // Shift+Tab from the visitor back over the item name to the date.
    Keyboard::press(dialog.get(), Qt::Key_Tab, Qt::ShiftModifier);
    Keyboard::press(dialog.get(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Keyboard::focusOf(dialog.get()), dialog->dateEdit());
    // February has no 31st, so this day cannot exist.
    Keyboard::type(dialog.get(), "2026-02-31");
    // Each key that would leave the field or act on the form must be refused in the same way.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_F9}) {
        // Clearing first proves that each key raises the refusal on its own.
        m_dialogs->clear();
        Keyboard::press(dialog.get(), key);
        QCOMPARE(m_dialogs->lastText(), DayEdit::refusalMessage("2026-02-31"));
        QCOMPARE(Keyboard::focusOf(dialog.get()), dialog->dateEdit());
    }
    // The text stays as typed; it is not corrected.
    QCOMPARE(dialog->dateEdit()->displayText(), QStringLiteral("2026-02-31"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_f->count("Inout"), 0);
    // Incount is still 3, so the customer row was not touched.
    QCOMPARE(m_f->field("Incount").toDouble(), 3.0);
}

QTEST_MAIN(TestFrmSisul)
#include "TestFrmSisul.moc"
