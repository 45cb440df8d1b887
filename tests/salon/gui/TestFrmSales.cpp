/*
 * Checks the product sale dialog TFrmSales and the gift dialog TFrmSaunpum, both built from rows
 * that SaleRecording prepares for the fixture customer on 2026-12-01. Each test builds its own
 * SalonFixture, whose customer starts with Amount 1000 and Point 100.5, as the refused and cancel
 * tests show. OK is judged by what lands in Sales and on the customer, and by CounterOperation's
 * posted flag. Refused input and cancel must store no Sales row. Two tests repeat the sale and the
 * gift using Enter alone.
 */
#include "common/gui/DayEdit.h"
#include "salon/CounterOperation.h"
#include "salon/SalonFixture.h"
#include "salon/gui/TFrmSales.h"
#include "salon/gui/TFrmSaunpum.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ScriptedDialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestFrmSales : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void saleOkStoresAndUpdatesTheCustomer();
    void giftOkChangesOnlyThePoints();
    void refusedSaleKeepsTheDialogOpen_data();
    void refusedSaleKeepsTheDialogOpen();
    void cancelStoresNothing();
    void escapeDoesNothing();
    void saleByEnterAlone();
    void giftByEnterAlone();

private:
    ScriptedDialogs* m_dialogs = nullptr;
};

void TestFrmSales::init()
{
    // Fresh scripted boxes and counter state for each test.
    m_dialogs = ScriptedDialogs::install();
    CounterOperation::reset();
}

void TestFrmSales::saleOkStoresAndUpdatesTheCustomer()
{
    SalonFixture f;
    TFrmSales dialog(f.dm, SaleRecording::prepareSaleRow(f.customer(), QDate(2026, 12, 1)), f.customerNo);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("상품 판매"));
    QCOMPARE(dialog.gonoEdit()->text(), QStringLiteral("00001"));
    QVERIFY(dialog.gonoEdit()->isReadOnly());
    dialog.productEdit()->setText(QStringLiteral("샴푸"));
    dialog.amountEdit()->setText(QStringLiteral("30,000"));
    // 3,000 points spent, so InPay is 30000 - 3000 = 27000.
    dialog.pointsEdit()->setText(QStringLiteral("-3,000"));
    dialog.okButton()->click();
    QVERIFY(!dialog.isVisible());
    // OK posted the counter operation.
    QVERIFY(CounterOperation::LastOpPosted());
    QCOMPARE(f.data.scalar("SELECT \"InPay\" FROM \"Sales\"").toDouble(), 27000.0);
    QCOMPARE(f.data.scalar("SELECT \"Sangpum\" FROM \"Sales\"").toString(), QStringLiteral("샴푸"));
    // The customer's Amount rises from 1000 to 31000 by the full 30000, not by the 27000 paid.
    QCOMPARE(f.field("Amount").toDouble(), 31000.0);
    // Point goes from 100.5 to -199.5, a net change of -300 against the 3000 spent, so the sale
    // also adds points.
    QCOMPARE(f.field("Point").toDouble(), -199.5);
}

void TestFrmSales::giftOkChangesOnlyThePoints()
{
    SalonFixture f;
    TFrmSaunpum dialog(f.dm, SaleRecording::prepareGiftRow(f.customer(), QDate(2026, 12, 1)), f.customerNo);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("사은품 지급"));
    dialog.pointsEdit()->setText(QStringLiteral("-100"));
    dialog.okButton()->click();
    QVERIFY(!dialog.isVisible());
    // A gift leaves Amount at 1000, and Point becomes 100.5 - 100 = 0.5.
    QCOMPARE(f.field("Amount").toDouble(), 1000.0);
    QCOMPARE(f.field("Point").toDouble(), 0.5);
}

void TestFrmSales::refusedSaleKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("payKind");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    // 무료 is refused as the pay kind for a sale.
    QTest::newRow("pay kind") << "무료"
                              << "100"
                              << "입금구분을 선택하세요";
    // An empty amount is refused, and the message joins its two lines with a CR.
    QTest::newRow("amount") << "현금"
                            << ""
                            << "판매 금액에 숫자를 입력하세요.\r''은(는) 숫자가 아닙니다.";
}

void TestFrmSales::refusedSaleKeepsTheDialogOpen()
{
    QFETCH(QString, payKind);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    SalonFixture f;
    TFrmSales dialog(f.dm, SaleRecording::prepareSaleRow(f.customer(), QDate(2026, 12, 1)), f.customerNo);
    dialog.show();
    dialog.payKindList()->setEditText(payKind);
    dialog.amountEdit()->setText(amount);
    dialog.okButton()->click();
    QCOMPARE(m_dialogs->lastText(), message);
    QVERIFY(dialog.isVisible());
    // Nothing was stored: no Sales row, and Amount is still 1000.
    QCOMPARE(f.count("Sales"), 0);
    QCOMPARE(f.field("Amount").toDouble(), 1000.0);
}

void TestFrmSales::cancelStoresNothing()
{
    SalonFixture f;
    // Set first, so the check below shows that cancel clears it.
    CounterOperation::setPosted(true);
    TFrmSaunpum dialog(f.dm, SaleRecording::prepareGiftRow(f.customer(), QDate(2026, 12, 1)), f.customerNo);
    dialog.show();
    dialog.pointsEdit()->setText(QStringLiteral("-100"));
    dialog.cancelButton()->click();
    QVERIFY(!CounterOperation::LastOpPosted());
    QCOMPARE(f.count("Sales"), 0);
    // Point is still 100.5; the -100 typed was dropped.
    QCOMPARE(f.field("Point").toDouble(), 100.5);
}

void TestFrmSales::escapeDoesNothing()
{
    SalonFixture f;
    TFrmSaunpum dialog(f.dm, SaleRecording::prepareGiftRow(f.customer(), QDate(2026, 12, 1)), f.customerNo);
    dialog.show();
    dialog.pointsEdit()->setFocus();
    Keyboard::press(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    // Escape neither closed the dialog nor set a result.
    QCOMPARE(dialog.result(), 0);
}

void TestFrmSales::saleByEnterAlone()
{
    SalonFixture f;
    // The only designer, so the Enter walk stores this name without choosing it.
    f.store.insert(TableCatalogue::get("Damdang"), {{"Code", "0001"}, {"Name", "김수진"}});
    TFrmSales dialog(f.dm, SaleRecording::prepareSaleRow(f.customer(), QDate(2026, 12, 1)), f.customerNo);
    dialog.show();
    // The date edit before the first field: Down and Enter leave it.
    QWidget* visitor = Keyboard::focusOf(&dialog);
    // Each key is tried from the date edit: Shift+Tab moves back to it, and the key must return
    // focus to the visitor field.
    for (Qt::Key leave : {Qt::Key_Down, Qt::Key_Return}) {
        Keyboard::press(&dialog, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(Keyboard::focusIn(&dialog, dialog.dateEdit()));
        Keyboard::press(&dialog, leave);
        QCOMPARE(Keyboard::focusOf(&dialog), visitor);
    }
    // Neither key changed the date.
    QCOMPARE(dialog.dateEdit()->date(), QDate(2026, 12, 1));
    Keyboard::press(&dialog, Qt::Key_Return); // visitor list
    QCOMPARE(Keyboard::focusOf(&dialog), dialog.productEdit());
    Keyboard::type(&dialog, QStringLiteral("샴푸"));
    Keyboard::press(&dialog, Qt::Key_Return);
    Keyboard::type(&dialog, "30000");
    Keyboard::pressTimes(&dialog, Qt::Key_Return, 3); // amount, pay kind, card company
    QCOMPARE(Keyboard::focusOf(&dialog), dialog.pointsEdit());
    // Ctrl+A selects the prefilled points so the typing replaces them.
    Keyboard::press(&dialog, Qt::Key_A, Qt::ControlModifier);
    Keyboard::type(&dialog, "-3000");
    // OK is reached within 3 Enters.
    QVERIFY(Keyboard::enterUntil(&dialog, dialog.okButton(), 3));
    Keyboard::press(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.data.scalar("SELECT \"Sangpum\" FROM \"Sales\"").toString(), QStringLiteral("샴푸"));
    QCOMPARE(f.data.scalar("SELECT \"InPay\" FROM \"Sales\"").toDouble(), 27000.0);
    QCOMPARE(f.data.scalar("SELECT \"Damdang\" FROM \"Sales\"").toString(), QStringLiteral("김수진"));
    QCOMPARE(f.field("Point").toDouble(), -199.5);
}

void TestFrmSales::giftByEnterAlone()
{
    SalonFixture f;
    TFrmSaunpum dialog(f.dm, SaleRecording::prepareGiftRow(f.customer(), QDate(2026, 12, 1)), f.customerNo);
    dialog.show();
    // Leaves the visitor field for the product field.
    Keyboard::press(&dialog, Qt::Key_Return);
    Keyboard::type(&dialog, QStringLiteral("우산"));
    Keyboard::press(&dialog, Qt::Key_Return);
    QCOMPARE(Keyboard::focusOf(&dialog), dialog.pointsEdit());
    Keyboard::press(&dialog, Qt::Key_A, Qt::ControlModifier);
    Keyboard::type(&dialog, "-100");
    QVERIFY(Keyboard::enterUntil(&dialog, dialog.okButton(), 3));
    Keyboard::press(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.data.scalar("SELECT \"Sangpum\" FROM \"Sales\"").toString(), QStringLiteral("우산"));
    // Same point result as the clicked gift.
    QCOMPARE(f.field("Point").toDouble(), 0.5);
}

QTEST_MAIN(TestFrmSales)
#include "TestFrmSales.moc"
