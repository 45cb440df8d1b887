/*
 * Tests suppliers in the Company table and their ledger in the Import table, where each purchase
 * or payment row moves the supplier's Pay balance. A purchase adds unit price times quantity, a
 * payment subtracts its amount, and deleting a ledger row reverses its effect. ScratchDatabase's
 * refuse makes a chosen statement fail on a table, which lets the last two tests check that a row
 * and its balance change are stored or dropped together. addSupplier stores an opening balance in
 * Pay, and purchase and payment build the two kinds of LedgerEntry for a code.
 */
#include "office/SupplierLedger.h"
#include "office/Suppliers.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

class TestSupplierLedger : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void codesRunUpToTheLast();
    void openingBalanceIsStoredAsTyped();
    void purchaseAddsAndItsDeletionTakesOff();
    void paymentLowersAndItsDeletionRestores();
    void supplierDeletionRemovesItsLedgerOnly();
    void failedBalanceChangeStoresNoRow();
    void failedRowDeletionKeepsTheBalance();

private:
    qint64 addSupplier(const QString& name, double opening = 0);
    // Dereferences find without a check, so it needs a supplier that exists.
    double pay(qint64 num) const { return m_suppliers->find(num)->Pay; }
    int ledgerRows(const QString& code) const
    {
        return m_data->scalar("SELECT COUNT(*) FROM \"Import\" WHERE \"Code\" = ?", {code}).toInt();
    }
    static LedgerEntry purchase(const QString& code, double danga, int qty)
    {
        // The unit price and quantity go in the fourth and fifth fields, and the payment amount, 0
        // here, in the sixth.
        return {code, QDate(2026, 12, 15), QStringLiteral("샴푸"), danga, qty, 0, QStringLiteral("비고")};
    }
    static LedgerEntry payment(const QString& code, double amount)
    {
        return {code, QDate(2026, 12, 16), {}, 0, 0, amount, {}};
    }

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<Suppliers> m_suppliers;
    std::unique_ptr<SupplierLedger> m_ledger;
};

void TestSupplierLedger::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    m_suppliers = std::make_unique<Suppliers>(m_data->db());
    m_ledger = std::make_unique<SupplierLedger>(m_data->db());
}

void TestSupplierLedger::cleanup()
{
    m_ledger.reset();
    m_suppliers.reset();
    m_data.reset();
}

qint64 TestSupplierLedger::addSupplier(const QString& name, double opening)
{
    Result<Supplier> fresh = m_suppliers->newSupplier();
    if (!fresh)
        return 0;
    Supplier s = *fresh;
    s.Sangho = name;
    s.Pay = opening;
    const Result<qint64> num = m_suppliers->save(s);
    return num ? *num : 0;
}

void TestSupplierLedger::codesRunUpToTheLast()
{
    // newSupplier stores nothing, so asking twice still gives 0001 with a zero balance.
    QCOMPARE(m_suppliers->newSupplier()->Code, QStringLiteral("0001"));
    QCOMPARE(m_suppliers->newSupplier()->Pay, 0.0);
    QVERIFY(m_data->exec("INSERT INTO \"Company\" (\"Code\") VALUES ('9998')"));
    QCOMPARE(m_suppliers->newSupplier()->Code, QStringLiteral("9999"));
    QVERIFY(m_data->exec("INSERT INTO \"Company\" (\"Code\") VALUES ('9999')"));
    // With 9999 taken the highest code has no successor, and newSupplier fails with a message.
    const Result<Supplier> none = m_suppliers->newSupplier();
    QVERIFY(!none);
    QCOMPARE(none.error(), QStringLiteral("매입처 코드가 9999까지 모두 사용되었습니다."));
}

void TestSupplierLedger::openingBalanceIsStoredAsTyped()
{
    const qint64 num = addSupplier("한빛상사", 50000.5);
    Supplier s = *m_suppliers->find(num);
    QCOMPARE(s.Code, QStringLiteral("0001"));
    QCOMPARE(s.Sangho, QStringLiteral("한빛상사"));
    QCOMPARE(s.Pay, 50000.5);
    s.Pay = -10; // the balance may be overwritten when editing
    s.Tel = "02-123-4567";
    QCOMPARE(*m_suppliers->save(s), num);
    QCOMPARE(pay(num), -10.0);
    QCOMPARE(m_suppliers->find(num)->Tel, QStringLiteral("02-123-4567"));
}

void TestSupplierLedger::purchaseAddsAndItsDeletionTakesOff()
{
    const qint64 num = addSupplier("한빛상사", 1000);
    const Result<qint64> row = m_ledger->recordPurchase(purchase("0001", 12000, 3));
    QVERIFY2(row, qPrintable(row.error()));
    // 1000 opening plus 12000 x 3 = 37000; the row's Sumpay holds the 36000 alone.
    QCOMPARE(pay(num), 37000.0);
    QCOMPARE(m_data->scalar("SELECT \"Sumpay\" FROM \"Import\"").toDouble(), 36000.0);
    QCOMPARE(m_data->scalar("SELECT \"Gubun\" FROM \"Import\"").toString(), QStringLiteral("매입"));
    // The date is stored as ISO text.
    QCOMPARE(m_data->scalar("SELECT \"GDate\" FROM \"Import\"").toString(), QStringLiteral("2026-12-15"));
    QCOMPARE(m_data->scalar("SELECT \"Qty\" FROM \"Import\"").toInt(), 3);

    // A purchase without a quantity stores 0 and changes nothing.
    QVERIFY(m_ledger->recordPurchase(purchase("0001", 12000, 0)));
    QCOMPARE(pay(num), 37000.0);

    QVERIFY(m_ledger->remove(*row));
    QCOMPARE(pay(num), 1000.0);
    // Removing the first purchase takes its 36000 off, back to 1000; the zero-quantity row
    // remains.
    QCOMPARE(ledgerRows("0001"), 1);
}

void TestSupplierLedger::paymentLowersAndItsDeletionRestores()
{
    const qint64 num = addSupplier("한빛상사");
    QVERIFY(m_ledger->recordPurchase(purchase("0001", 12000, 3)));
    const Result<qint64> paid = m_ledger->recordPayment(payment("0001", 50000));
    QVERIFY(paid);
    QCOMPARE(pay(num), -14000.0); // a payment above the balance is taken as it is
    QCOMPARE(m_data->scalar("SELECT \"Gubun\" FROM \"Import\" WHERE \"Num\" = ?", {*paid}).toString(),
             QStringLiteral("결제"));
    QVERIFY(m_ledger->remove(*paid));
    // Deleting the 50000 payment adds it back: -14000 + 50000 = 36000.
    QCOMPARE(pay(num), 36000.0);
}

void TestSupplierLedger::supplierDeletionRemovesItsLedgerOnly()
{
    const qint64 first = addSupplier("한빛상사");
    const qint64 second = addSupplier("누리유통");
    QVERIFY(m_ledger->recordPurchase(purchase("0001", 100, 1)));
    QVERIFY(m_ledger->recordPayment(payment("0001", 50)));
    QVERIFY(m_ledger->recordPurchase(purchase("0002", 200, 2)));
    QVERIFY(m_suppliers->remove(first));
    QVERIFY(!m_suppliers->find(first));
    QCOMPARE(ledgerRows("0001"), 0);
    QCOMPARE(ledgerRows("0002"), 1);
    // 0002's 200 x 2 = 400 is untouched by the removal of 0001 and its two rows.
    QCOMPARE(pay(second), 400.0);
}

void TestSupplierLedger::failedBalanceChangeStoresNoRow()
{
    const qint64 num = addSupplier("한빛상사");
    QVERIFY(m_data->refuse("refuse", "UPDATE", "Company"));
    // With balance updates refused, neither entry leaves an Import row, so the row insert and the
    // Pay update go together.
    QVERIFY(!m_ledger->recordPurchase(purchase("0001", 12000, 3)));
    QVERIFY(!m_ledger->recordPayment(payment("0001", 100)));
    QCOMPARE(ledgerRows("0001"), 0);
    QCOMPARE(pay(num), 0.0);
    // A ledger row for a supplier that does not exist is refused too.
    QVERIFY(!m_ledger->recordPurchase(purchase("0042", 1, 1)));
    QCOMPARE(ledgerRows("0042"), 0);
}

void TestSupplierLedger::failedRowDeletionKeepsTheBalance()
{
    const qint64 num = addSupplier("한빛상사");
    const qint64 row = *m_ledger->recordPurchase(purchase("0001", 12000, 3));
    QVERIFY(m_data->refuse("keep", "DELETE", "Import"));
    // The refused delete leaves the row, and its 36000 stays in Pay.
    QVERIFY(!m_ledger->remove(row));
    QCOMPARE(pay(num), 36000.0);
    // Supplier removal fails too while its ledger rows cannot be deleted, keeping both the
    // supplier and its row.
    QVERIFY(!m_suppliers->remove(num));
    QVERIFY(m_suppliers->find(num));
    QCOMPARE(ledgerRows("0001"), 1);
}

QTEST_GUILESS_MAIN(TestSupplierLedger)
#include "TestSupplierLedger.moc"
