#include "app/SchemaVersion.h"
#include "settings/SettingsKeys.h"
#include "settings/StoreDataVersion.h"
#include "support/PostgresTestServer.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

// Where the data version is kept: a shared server's store keeps it itself,
// so a second counter (whatever its Hanvara.ini says) does not upgrade the
// tables again; a SQLite store keeps it in Hanvara.ini.
class TestStoreDataVersion : public QObject
{
    Q_OBJECT

private slots:
    void secondCounterTakesTheStoresVersion();
};

void TestStoreDataVersion::secondCounterTakesTheStoresVersion()
{
    ScratchDatabase data;
    QVERIFY(data.isOpen());
    const bool shared = PostgresTestServer::chosen();
    QCOMPARE(StoreDataVersion::read(data.db()), std::nullopt);
    QVERIFY(StoreDataVersion::write(data.db(), 40));

    // The first counter last ran at version 40; the second one has never
    // run (no Hanvara.ini at all).
    TempHome first;
    Settings firstSettings(first.path());
    QVERIFY(firstSettings.writeNumber(SettingsKeys::DataVersion, 40));
    TempHome second;
    Settings secondSettings(second.path());

    QCOMPARE(SchemaVersion::readBeforeCreation(firstSettings, data.db()), 40);
    QCOMPARE(SchemaVersion::recordCurrent(firstSettings, data.db()), 40);
    QCOMPARE(StoreDataVersion::read(data.db()),
             shared ? std::optional<int>(SettingsKeys::currentDataVersion) : std::nullopt);

    // On a shared store the second counter finds the upgrades done.
    QCOMPARE(SchemaVersion::readBeforeCreation(secondSettings, data.db()),
             shared ? SettingsKeys::currentDataVersion : 4);
    QCOMPARE(SchemaVersion::recordCurrent(secondSettings, data.db()),
             shared ? SettingsKeys::currentDataVersion : 45);
    QCOMPARE(secondSettings.readNumber(SettingsKeys::DataVersion), SettingsKeys::currentDataVersion);
}

QTEST_GUILESS_MAIN(TestStoreDataVersion)
#include "TestStoreDataVersion.moc"
