#include "app/IniFile.h"
#include "app/ProgramFolders.h"
#include "app/SellerInfo.h"
#include "app/StartupSequence.h"
#include "common/Clock.h"
#include "data/TableCatalogue.h"
#include "support/TempHome.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

int rowCount(const QSqlDatabase& db, const QString& table)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table));
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class TestStartupSequence : public QObject
{
    Q_OBJECT

private slots:
    void init() { Clock::setNowForTesting(QDateTime(QDate(2026, 3, 2), QTime(9, 30))); }
    void cleanup() { Clock::setNowForTesting(std::nullopt); }

    void firstStartCreatesAliasFolderTablesAndVersion();
    void secondStartChangesNothing();
    void aliasNamingMissingFolderCreatesIt();
    void aliasNamingUncreatableFolderFails();
    void sellerInfoTakesDefaultsForMissingKeys();
};

void TestStartupSequence::firstStartCreatesAliasFolderTablesAndVersion()
{
    TempHome home;
    DataStore store(QStringLiteral("first"));
    const Result<PreparedData> prepared = PrepareDataStore(home.path(), store);
    QVERIFY2(prepared.ok(), qPrintable(prepared.error()));

    QCOMPARE(prepared->alias.path, home.path() + "Data/");
    QCOMPARE(ProgramFolders::DataFolder(), home.path() + "Data/");
    const IniFile aliases(home.filePath("aliases.ini"));
    QCOMPARE(aliases.readString("Tolmar88", "PATH"), home.filePath("Data"));
    QCOMPARE(IniFile(home.filePath("Hanvara.ini")).readInteger("VerInfo", "Ver", 0), 46);

    const QSqlDatabase db = store.database();
    for (const TableDef& table : TableCatalogue::tables())
        QVERIFY2(rowCount(db, table.name) >= 0, qPrintable(table.name));
    QCOMPARE(rowCount(db, "Setup"), 1);
    QCOMPARE(rowCount(db, "Perm"), 13);
    QCOMPARE(rowCount(db, "UserList"), 0);
    QSqlQuery setup(db);
    QVERIFY(setup.exec("SELECT \"BackupDate\", \"BackupPath\", \"ReadEnd\" FROM \"Setup\"") && setup.next());
    QCOMPARE(setup.value(0).toString(), QStringLiteral("2026-03-02"));
    QCOMPARE(setup.value(1).toString(), home.path() + "Backup");
    QCOMPARE(setup.value(2).toInt(), 5);

    for (const char* table : {"GoMast", "Inout", "Setup", "Damdang", "Temp"})
        QVERIFY2(prepared->createdNow.createdNow(table), table);
    QVERIFY(!prepared->createdNow.createdNow("Perm"));
}

void TestStartupSequence::secondStartChangesNothing()
{
    TempHome home;
    {
        DataStore store(QStringLiteral("run1"));
        QVERIFY(PrepareDataStore(home.path(), store).ok());
        QSqlQuery q(store.database());
        QVERIFY(q.exec("DELETE FROM \"Perm\""));
    }
    const QByteArray aliasesBefore = home.readFile("aliases.ini");
    const QByteArray settingsBefore = home.readFile("Hanvara.ini");

    DataStore store(QStringLiteral("run2"));
    const Result<PreparedData> prepared = PrepareDataStore(home.path(), store);
    QVERIFY(prepared.ok());
    QCOMPARE(home.readFile("aliases.ini"), aliasesBefore);
    QCOMPARE(home.readFile("Hanvara.ini"), settingsBefore);
    QCOMPARE(prepared->previousVersion, 46);
    QVERIFY(!prepared->createdNow.createdNow("GoMast"));
    // An emptied menu table is never refilled.
    QCOMPARE(rowCount(store.database(), "Perm"), 0);
    QCOMPARE(rowCount(store.database(), "Setup"), 1);
}

void TestStartupSequence::aliasNamingMissingFolderCreatesIt()
{
    TempHome home;
    home.writeFile("aliases.ini",
                   "[tolmar88]\nDRIVER=QSQLITE\nPATH=" + home.filePath("Salon").toUtf8() + "\n");
    DataStore store(QStringLiteral("elsewhere"));
    const Result<PreparedData> prepared = PrepareDataStore(home.path(), store);
    QVERIFY2(prepared.ok(), qPrintable(prepared.error()));
    QCOMPARE(prepared->alias.path, home.path() + "Salon/");
    QVERIFY(QFileInfo(home.filePath("Salon/Hanvara.sqlite3")).exists());
    QVERIFY(!QFileInfo::exists(home.filePath("Data")));
}

void TestStartupSequence::aliasNamingUncreatableFolderFails()
{
    TempHome home;
    // Only one level is created: a folder under a missing parent fails.
    home.writeFile("aliases.ini", "[Tolmar88]\nPATH=" + home.filePath("no/such/Data").toUtf8() + "\n");
    DataStore store(QStringLiteral("nowhere"));
    const Result<PreparedData> prepared = PrepareDataStore(home.path(), store);
    QVERIFY(!prepared.ok());
    QCOMPARE(prepared.error(), QStringLiteral("데이터 경로를 만들 수 없습니다."));
    QVERIFY(!home.dir().exists("Hanvara.ini"));
}

void TestStartupSequence::sellerInfoTakesDefaultsForMissingKeys()
{
    TempHome home;
    home.writeFile("SaleInfo.ini", "[SalesInfo]\nName=동네 미용실 대리점\n");
    LoadSellerInfo(home.path());
    const SellerInfo defaults = SellerInfo::builtIn();
    QCOMPARE(SellerInfo::current().Name, QStringLiteral("동네 미용실 대리점"));
    QCOMPARE(SellerInfo::current().Home, defaults.Home);
    QCOMPARE(SellerInfo::current().Email, defaults.Email);
    QCOMPARE(SellerInfo::current().Tel, defaults.Tel);
}

QTEST_GUILESS_MAIN(TestStartupSequence)
#include "TestStartupSequence.moc"
