/*
 * Checks StoreHealth's handling of two store failures. In the first test, a GoMast table is filled
 * and 16 bytes of its root page are overwritten on disk. Reads then fail with the damaged message,
 * and that message reaches the listener only once. After that, every write is refused with one
 * message: through customer records, postings, menus, the postal code book, the row store and
 * transactions. In the second test, a small disk is filled; the full-disk error gives a Korean
 * sentence and keeps SQLite's text in the details, without marking the store damaged. cleanup
 * resets the health state after each test.
 */
#include "common/ErrorDetails.h"
#include "customers/CustomerRecords.h"
#include "customers/ZipcodeBook.h"
#include "data/CatalogueQueryModel.h"
#include "data/RowStore.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "data/TableCreation.h"
#include "data/Transaction.h"
#include "salon/CustomerPosting.h"
#include "salon/TreatmentMenus.h"
#include "support/ScratchDatabase.h"
#include "support/SmallDisk.h"

#include <QtTest>

// A store with a damaged page: reads fail with a message, never as "no row",
// and nothing more is written.
class TestStoreHealth : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { StoreHealth::resetForTesting(); }
    void damagedPageIsAnErrorAndStopsWriting();
    void fullDiskIsToldInKorean();
};

void TestStoreHealth::damagedPageIsAnErrorAndStopsWriting()
{
    ScratchDatabase data;
    RowStore rows(data.db());
    // Numbers are five-digit and zero-padded, so i = 75 gives 00075, the number looked up after
    // the damage.
    for (int i = 1; i <= 300; ++i)
        QVERIFY(rows.insert(TableCatalogue::get("GoMast"),
                            {{"Gono", QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))},
                             {"Name", QStringLiteral("고객%1").arg(i)},
                             {"Addr1", QString(30, QLatin1Char('x'))}}));
    // rootpage counts pages from 1, so the page starts at byte (root - 1) * pageSize; for example,
    // root 2 with 4096-byte pages starts at byte 4096.
    const int root = data.scalar("SELECT rootpage FROM sqlite_master WHERE name = 'GoMast'").toInt();
    const int pageSize = data.scalar("PRAGMA page_size").toInt();
    QVERIFY(root > 1);
    // The connection is closed before the file is edited, so the edit is made while the store has
    // the file closed.
    data.store().close();
    {
        QFile file(data.home().filePath("Hanvara.sqlite3"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(qint64(root - 1) * pageSize));
        // The 16 bytes of 0xff overwrite the start of the table's root page, which root > 1 keeps
        // clear of the file header on page 1.
        QCOMPARE(file.write(QByteArray(16, '\xff')), 16);
    }
    QVERIFY(data.store().openSqlite(data.home().path()));
    QStringList reported;
    // The listener collects every message StoreHealth reports, so the test can count how many
    // times it spoke.
    StoreHealth::setListener([&](const QString& message) { reported << message; });

    CustomerRecords records(data.db());
    const Result<QVariantMap> found = records.findCustomerByNumber("00075");
    // A damaged read is an error, unlike a missing customer, which would not be.
    QVERIFY(!found.ok());
    QCOMPARE(found.error(), StoreHealth::damagedMessage());
    QCOMPARE(reported, QStringList({StoreHealth::damagedMessage()}));

    // Reading on reports nothing new; every write is refused.
    CatalogueQueryModel model(TableCatalogue::get("GoMast"), data.db());
    // The model's read also fails, yet the listener still holds only the first message.
    QVERIFY(!model.refresh());
    QCOMPARE(reported.size(), 1);
    // The operations that say "try again" on other failures say what is wrong here.
    ZipcodeBook book(data.db());
    CustomerPosting posting(data.db());
    // Each pair names its operation, so a failing QVERIFY2 says which write gave which error.
    const QList<QPair<const char*, QString>> refusals{
        {"new customer", records.insertCustomer({{"Gono", "00075"}}).error()},
        {"visit", posting.post(TableCatalogue::get("Inout"), {{"Gono", "00001"}}, 1, {}).error()},
        {"menu item", TreatmentMenus::addItem(data.db(), TreatmentMenus::all().first(), "새 항목").error()},
        {"postal code", book.add({{"Zipcode", "135-080"}}).error()},
    };
    for (const auto& [operation, error] : refusals)
        QVERIFY2(error == StoreHealth::writeRefused(), qPrintable(QLatin1String(operation) + ": " + error));
    const Result<qint64> designer = rows.insert(TableCatalogue::get("Damdang"), {{"Name", "새 디자이너"}});
    QCOMPARE(designer.error(), StoreHealth::writeRefused());
    Transaction transaction(data.db());
    // On a damaged store the transaction does not even begin, and committing it returns the
    // refusal.
    QVERIFY(!transaction.isActive());
    QCOMPARE(transaction.commit().error(), StoreHealth::writeRefused());
    // The refused designer insert left no row behind.
    QCOMPARE(data.scalar("SELECT COUNT(*) FROM Damdang").toInt(), 0);
}

// SQLite's "database or disk is full" goes only into the message's details.
void TestStoreHealth::fullDiskIsToldInKorean()
{
    SmallDisk disk(1024);
    // Where the small disk cannot be mounted, the test is skipped rather than failed.
    if (!disk.isMounted())
        QSKIP(SmallDisk::skipReason);
    DataStore store(QStringLiteral("full"));
    QVERIFY(store.openSqlite(disk.path()));
    // All tables are created first, so the later failures come from a lack of space, not from
    // missing tables.
    QVERIFY(CreateMissingTables(store.database(), CreationContext{QDate(2026, 1, 5), disk.path()}));
    QVERIFY(disk.fill(0));
    RowStore rows(store.database());
    // The Result starts as a success so that the loop runs; the loop stops at the first failed
    // insert or after 5000 rows.
    Result<qint64> inserted = qint64(0);
    for (int i = 0; i < 5000 && inserted; ++i)
        inserted = rows.insert(TableCatalogue::get("GoMast"),
                               {{"Gono", QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))},
                                {"Addr1", QString(30, QChar(0xAC00))}});
    QVERIFY(!inserted);
    // sentence is the part shown to the user; the SQLite text lives only in details.
    QCOMPARE(ErrorDetails::sentence(inserted.error()), "디스크 공간이 부족하여 자료를 저장하지 못했습니다.");
    QVERIFY2(ErrorDetails::details(inserted.error()).contains("full"), qPrintable(inserted.error()));
    // A full disk is not damage, so later writes are not refused on its account.
    QVERIFY(!StoreHealth::isDamaged());
    store.close();
}

QTEST_GUILESS_MAIN(TestStoreHealth)
#include "TestStoreHealth.moc"
