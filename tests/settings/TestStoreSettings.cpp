/*
 * Tests the process-wide copy of the Setup row kept for each database. current() reads the row
 * once and then keeps it. store() and SetupRow::save refresh the kept copy, but only for the
 * database written. forget() drops the copies so the next call reads again. When the table cannot
 * be read, current() hands out defaults without keeping them. Because the kept rows outlive each
 * test, cleanup forgets them.
 */
#include "settings/StoreSettings.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

class TestStoreSettings : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void readRowIsKeptUntilStoredThroughHere();
    void forgetReadsTheStoreAgain();
    void rowWrittenByTheCoreIsReadAgain();
    void unreadableStoreGivesDefaultsAndIsNotKept();
};

void TestStoreSettings::cleanup()
{
    // Kept rows are shared state across tests; without this, a later test could see a row kept
    // from an earlier database.
    StoreSettings::forget();
}

void TestStoreSettings::readRowIsKeptUntilStoredThroughHere()
{
    ScratchDatabase data;
    QCOMPARE(StoreSettings::current(data.db()).ReadEnd, 5);
    // A change behind its back is not seen: the row is kept, not read again.
    QVERIFY(data.exec(QStringLiteral("UPDATE \"Setup\" SET \"ReadEnd\" = 7")));
    QCOMPARE(StoreSettings::current(data.db()).ReadEnd, 5);

    SetupRow row = StoreSettings::current(data.db());
    row.ReadEnd = 6;
    row.Title = QString(200, QLatin1Char('x'));
    // The 200-character title exceeds its field, so the kept copy must come from the stored row,
    // not from the row passed in.
    QVERIFY(StoreSettings::store(data.db(), row));
    const SetupRow kept = StoreSettings::current(data.db());
    QCOMPARE(kept.ReadEnd, 6);
    // The next read takes the row as stored: the title cut to its field.
    QVERIFY(kept.Title.size() < row.Title.size());
    QCOMPARE(kept.Title, data.scalar(QStringLiteral("SELECT \"Title\" FROM \"Setup\"")).toString());
}

void TestStoreSettings::forgetReadsTheStoreAgain()
{
    ScratchDatabase data;
    QCOMPARE(StoreSettings::current(data.db()).ReadStart, 1);
    QVERIFY(data.exec(QStringLiteral("UPDATE \"Setup\" SET \"ReadStart\" = 3")));
    StoreSettings::forget();
    QCOMPARE(StoreSettings::current(data.db()).ReadStart, 3);
}

void TestStoreSettings::rowWrittenByTheCoreIsReadAgain()
{
    ScratchDatabase data;
    ScratchDatabase other(QStringLiteral("other"));
    QCOMPARE(StoreSettings::current(data.db()).ReadEnd, 5);
    QCOMPARE(StoreSettings::current(other.db()).ReadEnd, 5);
    QVERIFY(other.exec(QStringLiteral("UPDATE \"Setup\" SET \"ReadEnd\" = 7")));
    SetupRow row = StoreSettings::current(data.db());
    row.ReadEnd = 9;
    // Saving through SetupRow directly, not through StoreSettings, still refreshes the kept copy
    // for data.
    QVERIFY(SetupRow::save(data.db(), row));
    QCOMPARE(StoreSettings::current(data.db()).ReadEnd, 9);
    // Only the written store's row is read again.
    QCOMPARE(StoreSettings::current(other.db()).ReadEnd, 5);
}

void TestStoreSettings::unreadableStoreGivesDefaultsAndIsNotKept()
{
    ScratchDatabase data;
    // Renaming the table away makes reading fail.
    QVERIFY(data.exec(QStringLiteral("ALTER TABLE \"Setup\" RENAME TO \"SetupAway\"")));
    QVERIFY(!StoreSettings::read(data.db()));
    QCOMPARE(StoreSettings::current(data.db()).Reader, QStringLiteral("NONE"));
    QCOMPARE(StoreSettings::current(data.db()).ReadEnd, 5);
    QVERIFY(data.exec(QStringLiteral("ALTER TABLE \"SetupAway\" RENAME TO \"Setup\"")));
    QVERIFY(data.exec(QStringLiteral("UPDATE \"Setup\" SET \"ReadEnd\" = 8")));
    // The defaults were not kept, so once the table is back the stored 8 is read.
    QCOMPARE(StoreSettings::current(data.db()).ReadEnd, 8);
}

QTEST_GUILESS_MAIN(TestStoreSettings)
#include "TestStoreSettings.moc"
