/*
 * Drives the prepaid package dialogs and windows with keys and checks the rows they write in
 * PkgKind, Package, Sales and Inout. init fixes the clock, adds the designer 김수진 and a second
 * customer 00002 to receive a transfer, installs scripted message boxes and resets the counter
 * state. Most tests first sell an amount package directly through PackageSales, then open a screen
 * over it with showActive. The Enter walks reach OK through Keyboard::enterUntil and record the
 * fields passed on the way, so any change in tab order shows up in those lists.
 */
#include "common/Clock.h"
#include "common/gui/DayEdit.h"
#include "customers/gui/CustomerCard.h"
#include "customers/gui/RegisterPanel.h"
#include "data/gui/DataGrid.h"
#include "salon/CounterOperation.h"
#include "salon/PackageKinds.h"
#include "salon/PackageSales.h"
#include "salon/PayKinds.h"
#include "salon/SalonFixture.h"
#include "salon/gui/PackagePayment.h"
#include "salon/gui/TFrmCustomerPackages.h"
#include "salon/gui/TFrmPackageKindInput.h"
#include "salon/gui/TFrmPackageReport.h"
#include "salon/gui/TFrmPackageSale.h"
#include "salon/gui/TFrmSisul.h"
#include "support/TableText.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ScriptedDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The prepaid package screens, driven by keys sent to the focus widget.
class TestFrmPackages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void kindDialogWalksToOkByEnter();
    void saleDialogWalksToOkByEnter();
    void treatmentPaidFromAPackageWithTheRestInCash();
    void treatmentWithoutPackagesSaysSo();
    void refundAndTransferByKeys();
    void reportShowsTheLiability();
    void registerCardShowsOpenPackages();

private:
    // Shows a dialog or window and waits for it to become active so keys reach its focus widget; a
    // failed wait only warns.
    template <typename Dialog> void showActive(Dialog& dialog);
    // Sells a twelve-month amount package to the fixture customer and returns the new package
    // number.
    qint64 sellAmountPackage(double price, double value);

    std::unique_ptr<SalonFixture> m_f;
    ScriptedDialogs* m_dialogs = nullptr;
};

void TestFrmPackages::init()
{
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(16, 42)));
    m_f = std::make_unique<SalonFixture>();
    // The only designer; the Enter-only walks store this name without choosing it.
    m_f->store.insert(TableCatalogue::get("Damdang"), {{"Code", "0001"}, {"Name", "김수진"}});
    // Receives the transfer in refundAndTransferByKeys.
    m_f->store.insert(TableCatalogue::get("GoMast"), {{"Gono", "00002"}, {"Name", "윤하늘"}});
    m_dialogs = ScriptedDialogs::install();
    CounterOperation::reset();
}

void TestFrmPackages::cleanup()
{
    m_f.reset();
    Clock::setNowForTesting(std::nullopt);
}

template <typename Dialog> void TestFrmPackages::showActive(Dialog& dialog)
{
    dialog.show();
    if (!QTest::qWaitForWindowActive(&dialog))
        qWarning("the dialog did not become active");
}

qint64 TestFrmPackages::sellAmountPackage(double price, double value)
{
    PackageKind kind;
    kind.KindName = QStringLiteral("10만원권");
    kind.Unit = PackageUnits::amount;
    kind.Price = price;
    kind.Value = value;
    kind.Months = 12;
    // The saved kind's number goes into the sale entry so the package refers to that kind.
    kind.Num = *PackageKinds(m_f->data.db()).save(kind);
    PackageSaleEntry entry;
    entry.customerNo = m_f->customerNo;
    entry.kind = kind;
    // Sale day 2026-12-01, which falls inside the report range set in reportShowsTheLiability.
    entry.date = QDate(2026, 12, 1);
    entry.price = price;
    entry.payKind = PayKinds::cash;
    // Sold with an empty setup row.
    return *PackageSales(m_f->data.db()).sell(entry, SetupRow());
}

void TestFrmPackages::kindDialogWalksToOkByEnter()
{
    PackageKind kind;
    kind.Unit = PackageUnits::amount;
    TFrmPackageKindInput dialog(m_f->dm, kind);
    showActive(dialog);
    // The name field has focus when the dialog opens.
    QCOMPARE(Keyboard::focusOf(&dialog), dialog.nameEdit());
    Keyboard::type(&dialog, QStringLiteral("컷트 5회"));
    Keyboard::press(&dialog, Qt::Key_Return);
    QVERIFY(Keyboard::focusIn(&dialog, dialog.unitList()));
    Keyboard::press(&dialog, Qt::Key_Down); // 금액 -> 횟수
    Keyboard::press(&dialog, Qt::Key_Return);
    Keyboard::type(&dialog, "40000");
    Keyboard::press(&dialog, Qt::Key_Return);
    Keyboard::type(&dialog, "5");
    Keyboard::press(&dialog, Qt::Key_Return);
    // This 6 is the value the table later shows as Months.
    Keyboard::type(&dialog, "6");
    Keyboard::press(&dialog, Qt::Key_Return);
    QVERIFY(Keyboard::focusIn(&dialog, dialog.categoryList()));
    QStringList passed;
    // At most 5 Enters, and only category and style are passed on the way to OK.
    QVERIFY(Keyboard::enterUntil(&dialog, dialog.okButton(), 5, &passed));
    QCOMPARE(passed, QStringList({"cmbCategory", "edtStyle"}));
    Keyboard::press(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The 횟수 unit is stored with CntFlag 1.
    QCOMPARE(
        rowsAsText(m_f->data.db(), "SELECT \"KindName\", \"Unit\", \"Months\", \"CntFlag\" FROM \"PkgKind\""),
        QStringList({"컷트 5회|횟수|6|1"}));
    QCOMPARE(m_f->data.scalar("SELECT \"Price\" FROM \"PkgKind\"").toDouble(), 40000.0);
}

void TestFrmPackages::saleDialogWalksToOkByEnter()
{
    PackageKind kind;
    kind.KindName = QStringLiteral("50만원권");
    kind.Unit = PackageUnits::amount;
    kind.Price = 500000;
    kind.Value = 550000;
    QVERIFY(PackageKinds(m_f->data.db()).save(kind));
    TFrmPackageSale dialog(m_f->dm, m_f->customerNo);
    showActive(dialog);
    QVERIFY(Keyboard::focusIn(&dialog, dialog.kindList()));
    // The price is prefilled from the kind's 500000, shown with thousands separators.
    QCOMPARE(dialog.priceEdit()->text(), QStringLiteral("500,000"));
    Keyboard::press(&dialog, Qt::Key_Return);
    QCOMPARE(Keyboard::focusOf(&dialog), dialog.priceEdit());
    QStringList passed;
    QVERIFY(Keyboard::enterUntil(&dialog, dialog.okButton(), 10, &passed));
    QCOMPARE(passed.size(), 5); // price, day, pay kind, card company, designer
    Keyboard::press(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // StartDate is the fixed clock day, 2026-12-15.
    QCOMPARE(rowsAsText(m_f->data.db(),
                        "SELECT \"Gono\", \"KindName\", \"StartDate\", \"State\" FROM \"Package\""),
             QStringList({"00001|50만원권|2026-12-15|사용"}));
    // The sale row names the product as 정액권 followed by the kind name, paid in cash, with designer
    // 김수진, all reached by Enter alone.
    QCOMPARE(rowsAsText(m_f->data.db(), "SELECT \"Sangpum\", \"Paygubun\", \"Damdang\" FROM \"Sales\""),
             QStringList({"정액권 50만원권|현금|김수진"}));
}

void TestFrmPackages::treatmentPaidFromAPackageWithTheRestInCash()
{
    // A value of 100000 sold for a price of 90000.
    const qint64 packageNo = sellAmountPackage(90000, 100000);
    // Balance cut to 20000, below the 30000 treatment price, so the package can pay only part of
    // it.
    QVERIFY(m_f->data.exec(QStringLiteral("UPDATE \"Package\" SET \"Balance\" = 20000")));
    const PreparedVisit visit
        = VisitRecording::PrepareVisitRow(m_f->customer(), 1, QStringLiteral("커트"), false);
    TFrmSisul dialog(m_f->dm, visit, m_f->customerNo);
    showActive(dialog);
    // The package list stays hidden until 정액권 is the pay kind.
    QVERIFY(!dialog.packagePayment()->packageList()->isVisible());
    Keyboard::press(&dialog, Qt::Key_Return); // visitor
    Keyboard::press(&dialog, Qt::Key_Return); // kind
    Keyboard::type(&dialog, "30000");
    Keyboard::press(&dialog, Qt::Key_Return);
    QVERIFY(Keyboard::focusIn(&dialog, dialog.payKindList()));
    Keyboard::pressTimes(&dialog, Qt::Key_Down, 4); // 현금 ... 무료, 정액권
    QCOMPARE(dialog.payKindList()->currentText(), PayKinds::package);
    QVERIFY(dialog.packagePayment()->packageList()->isVisible());
    // For a 30000 treatment, 20000 comes from the package and 10000 is left to pay in cash.
    QCOMPARE(dialog.packagePayment()->coverLabel()->text(),
             QStringLiteral("정액권 20,000원, 나머지 10,000원 현금"));
    QStringList passed;
    QVERIFY(Keyboard::enterUntil(&dialog, dialog.okButton(), 10, &passed));
    // The first three stops after the amount are DBComboBox3, the package choice and the pay kind
    // for the rest.
    QCOMPARE(passed.mid(0, 3), QStringList({"DBComboBox3", "cmbPackage", "cmbRestKind"}));
    Keyboard::press(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Two Inout rows, one for each part of the split.
    QCOMPARE(rowsAsText(m_f->data.db(),
                        "SELECT \"paygubun\", CAST(\"Pay\" AS BIGINT) FROM \"Inout\" ORDER BY \"No\""),
             QStringList({"정액권|20000", "현금|10000"}));
    // All 20000 was used, so the balance ends at 0.
    QCOMPARE(
        m_f->data.scalar("SELECT \"Balance\" FROM \"Package\" WHERE \"Num\" = ?", {packageNo}).toDouble(),
        0.0);
}

void TestFrmPackages::treatmentWithoutPackagesSaysSo()
{
    const PreparedVisit visit
        = VisitRecording::PrepareVisitRow(m_f->customer(), 1, QStringLiteral("커트"), false);
    TFrmSisul dialog(m_f->dm, visit, m_f->customerNo);
    showActive(dialog);
    // The pay kind is set directly, without keys.
    dialog.payKindList()->setCurrentText(PayKinds::package);
    QCOMPARE(dialog.packagePayment()->coverLabel()->text(),
             QStringLiteral("사용할 수 있는 정액권이 없습니다."));
    // OK is refused: the message box shows, the dialog stays open and no Inout row is written.
    dialog.okButton()->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("이 고객에게는 사용할 수 있는 정액권이 없습니다."));
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_f->count("Inout"), 0);
}

void TestFrmPackages::refundAndTransferByKeys()
{
    sellAmountPackage(90000, 100000);
    sellAmountPackage(45000, 50000);
    // Makes 00001 the current GoMast record before the window opens.
    m_f->dm.followMaster(QStringLiteral("GoMast"), QStringLiteral("00001"));
    TFrmCustomerPackages window(m_f->dm, m_f->customerNo);
    showActive(window);
    // Both sold packages are listed.
    QCOMPARE(window.grid()->model()->rowCount(), 2);
    window.grid()->setFocus();
    window.grid()->setCurrentIndex(window.grid()->model()->index(0, 1));
    const qint64 first = window.grid()->currentValue("Num").toLongLong();
    // Answers yes to the refund question.
    m_dialogs->setNextAnswer(true);
    Keyboard::press(&window, Qt::Key_F7);
    // The first message asks with the refund amount, and the last one confirms the refund.
    QVERIFY(m_dialogs->shown().at(0).text.contains(QStringLiteral("환불 금액 : ")));
    QVERIFY(m_dialogs->lastText().endsWith(QStringLiteral("원을 환불했습니다.")));
    QCOMPARE(m_f->data.scalar("SELECT \"State\" FROM \"Package\" WHERE \"Num\" = ?", {first}).toString(),
             QStringLiteral("환불"));

    window.grid()->setCurrentIndex(window.grid()->model()->index(1, 1));
    const qint64 second = window.grid()->currentValue("Num").toLongLong();
    QVERIFY(second != first);
    // Customer number typed into the transfer prompt.
    m_dialogs->setNextInput(QStringLiteral("00002"));
    Keyboard::press(&window, Qt::Key_F8);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("고객번호 [00002] 고객에게 양도했습니다."));
    QCOMPARE(m_f->data.scalar("SELECT \"State\" FROM \"Package\" WHERE \"Num\" = ?", {second}).toString(),
             QStringLiteral("양도"));
    // 00002 now holds its own package in state 사용, while the original package is marked 양도.
    QCOMPARE(
        rowsAsText(m_f->data.db(), "SELECT \"Gono\", \"State\" FROM \"Package\" WHERE \"Gono\" = '00002'"),
        QStringList({"00002|사용"}));
}

void TestFrmPackages::reportShowsTheLiability()
{
    sellAmountPackage(90000, 100000);
    TFrmPackageReport window(m_f->dm, m_f->data.home().path());
    showActive(window);
    // A start of 2026-12-01 takes in the sale.
    window.startDateEdit()->setDate(QDate(2026, 12, 1));
    window.btnSearchClick();
    QCOMPARE(window.grid()->model()->rowCount(), 1);
    // The liability is 90000, the price paid, not the 100000 value; the date is the fixed clock
    // day.
    QCOMPARE(window.liabilityLabel()->text(),
             QStringLiteral("2026-12-15 현재 미사용 금액 합계 (선수금) : 90,000원"));
}

void TestFrmPackages::registerCardShowsOpenPackages()
{
    QString error;
    // The data module is opened before the panel is built on it.
    QVERIFY(m_f->dm.open(&error));
    RegisterPanel panel(m_f->dm);
    panel.selectCustomer(QStringLiteral("igono"), m_f->customerNo);
    // No package has been sold yet, so the text is empty.
    QCOMPARE(panel.card()->shownPackages(), QString());
    sellAmountPackage(90000, 100000);
    // The same panel, with no further selectCustomer call, now shows the 100,000 balance (the
    // value, not the 90,000 price) and the end day 2027-11-30.
    QCOMPARE(panel.card()->shownPackages(), QStringLiteral("10만원권 잔액 100,000원 (2027-11-30까지)"));
    QCOMPARE(panel.packageUseGrid()->model()->rowCount(), 1);
}

QTEST_MAIN(TestFrmPackages)
#include "TestFrmPackages.moc"
