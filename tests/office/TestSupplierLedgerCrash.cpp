/*
 * Checks that killing a process in the middle of ledger writes leaves each supplier's Pay equal to
 * its opening balance plus the purchases and minus the payments still in Import. Six suppliers are
 * created with exact opening balances, the store is closed, and recordUntilKilled runs in rounds
 * through KillWritersAtRandom, each round opening its own connection to the same folder. The
 * reopened database must pass SQLite's integrity check, hold some ledger rows, and match every
 * balance exactly.
 */
#include "data/DataStore.h"
#include "office/SupplierLedger.h"
#include "office/Suppliers.h"
#include "support/KilledWriter.h"
#include "support/ScratchDatabase.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QtTest>
#include <unistd.h>

namespace {

constexpr int suppliers = 6;
constexpr int rounds = 6;

QString codeOf(int i)
{
    // Zero-padded to four digits, so 3 gives 0003, matching the codes newSupplier hands out.
    return QStringLiteral("%1").arg(i, 4, 10, QChar('0'));
}

// The opening balance typed for supplier i.
double openingOf(int i)
{
    // 1000.25 has a quarter as its fraction, so every opening balance is exact in binary.
    return i * 1000.25;
}

// Records purchases and payments, and deletes some of them again, for
// random suppliers until killed. The amounts are exact binary fractions, so
// the sums do not depend on the order of addition.
[[noreturn]] void recordUntilKilled(const QString& dataFolder, int round)
{
    DataStore store(QStringLiteral("child%1").arg(round));
    if (!store.openSqlite(dataFolder))
        _exit(2);
    SupplierLedger ledger(store.database());
    // Seeded by round, so each round repeats its own sequence of suppliers and deletions.
    QRandomGenerator random(round + 1);
    QList<qint64> recorded;
    for (int i = 0;; ++i) {
        const QString code = codeOf(random.bounded(suppliers) + 1);
        const QDate day = QDate(2026, 1, 1).addDays(i / 50);
        Result<qint64> row = Result<qint64>::failure({});
        // Every seventh step removes a random earlier row, which reverses its balance change.
        if (i % 7 == 6 && !recorded.isEmpty()) {
            if (!ledger.remove(recorded.takeAt(random.bounded(int(recorded.size())))))
                _exit(3);
            continue;
        }
        if (i % 3 == 2)
            row = ledger.recordPayment({code, day, {}, 0, 0, 250.5 * (i % 5 + 1), {}});
        else
            row = ledger.recordPurchase({code, day, QStringLiteral("염모제"), 1200.75, i % 4 + 1, 0, {}});
        if (!row)
            _exit(3);
        recorded << *row;
    }
}

} // namespace

class TestSupplierLedgerCrash : public QObject
{
    Q_OBJECT

private slots:
    void killedRecorderLeavesBalancesMatchingTheLedger();
};

void TestSupplierLedgerCrash::killedRecorderLeavesBalancesMatchingTheLedger()
{
    ScratchDatabase data;
    QVERIFY(data.isOpen());
    Suppliers list(data.db());
    for (int i = 1; i <= suppliers; ++i) {
        Supplier s = *list.newSupplier();
        QCOMPARE(s.Code, codeOf(i));
        s.Pay = openingOf(i);
        QVERIFY(list.save(s));
    }
    const QString dataFolder = data.home().path();
    data.store().close();

    QVERIFY(KillWritersAtRandom(rounds, [&dataFolder](int round) { recordUntilKilled(dataFolder, round); }));

    DataStore reopened(QStringLiteral("check"));
    QVERIFY(reopened.openSqlite(dataFolder));
    QSqlQuery query(reopened.database());
    QVERIFY(query.exec("PRAGMA integrity_check") && query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("ok"));
    QVERIFY(query.exec("SELECT COUNT(*) FROM \"Import\"") && query.next());
    QVERIFY2(query.value(0).toInt() > 0, "the recorder stored nothing before it was killed");

    for (int i = 1; i <= suppliers; ++i) {
        double expected = openingOf(i);
        query.prepare("SELECT \"Gubun\", \"Sumpay\" FROM \"Import\" WHERE \"Code\" = ?");
        query.addBindValue(codeOf(i));
        QVERIFY(query.exec());
        // A purchase row adds its Sumpay and any other kind subtracts it; e.g. supplier 2 starts
        // at 2000.5, and a purchase of two at 1200.75 makes 4402.
        while (query.next())
            expected += query.value(0).toString() == QStringLiteral("매입") ? query.value(1).toDouble()
                                                                            : -query.value(1).toDouble();
        query.prepare("SELECT \"Pay\" FROM \"Company\" WHERE \"Code\" = ?");
        query.addBindValue(codeOf(i));
        QVERIFY(query.exec() && query.next());
        // Exact comparison works because every amount is a sum of exact binary fractions.
        QCOMPARE(query.value(0).toDouble(), expected);
    }
}

QTEST_GUILESS_MAIN(TestSupplierLedgerCrash)
#include "TestSupplierLedgerCrash.moc"
