#include "app/StartupSequence.h"
#include "common/Clock.h"
#include "data/StoreErrors.h"
#include "data/TableCatalogue.h"
#include "settings/IniFile.h"
#include "settings/ProgramFolders.h"
#include "settings/SellerInfo.h"
#include "settings/SettingsKeys.h"
#include "support/SmallDisk.h"
#include "support/TempHome.h"

#include <QDirIterator>
#include <QSqlQuery>
#include <QtTest>
#include <sys/stat.h>

namespace {

int rowCount(const QSqlDatabase& db, const QString& table)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table));
    return q.next() ? q.value(0).toInt() : -1;
}

// Every file below the folder with its content.
QMap<QString, QByteArray> tree(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files.insert(QDir(folder).relativeFilePath(path),
                     f.open(QIODevice::ReadOnly) ? f.readAll() : "<dir>");
    }
    return files;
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
    void missingStoreOfAnInstallationIsOnlyCreatedWhenConfirmed_data();
    void missingStoreOfAnInstallationIsOnlyCreatedWhenConfirmed();
    void fullDiskIsNamed();
    void duplicateCustomerNumbersAreReportedUntilFixed();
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
    QCOMPARE(IniFile(home.filePath("Hanvara.ini")).readInteger("VerInfo", "Ver", 0),
             SettingsKeys::currentDataVersion);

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

    // The data and the settings are the user's own, whatever the umask.
    const auto mode = [&](const char* name) {
        struct stat info = {};
        ::stat(QFile::encodeName(home.filePath(name)).constData(), &info);
        return info.st_mode & 0777;
    };
    QCOMPARE(mode("Data"), mode_t(0700));
    for (const char* file :
         {"Data/Hanvara.sqlite3", "Data/Hanvara.sqlite3-wal", "Hanvara.ini", "aliases.ini"})
        QVERIFY2(mode(file) == 0600, file);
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
    QCOMPARE(prepared->previousVersion, SettingsKeys::currentDataVersion);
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

void TestStartupSequence::missingStoreOfAnInstallationIsOnlyCreatedWhenConfirmed_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("storeFolder");
    QTest::newRow("empty store file") << "empty"
                                      << "Data";
    QTest::newRow("alias to an unplugged drive") << "unplugged"
                                                 << "Drive/Salon";
    QTest::newRow("damaged aliases.ini") << "aliases"
                                         << "Data";
}

void TestStartupSequence::missingStoreOfAnInstallationIsOnlyCreatedWhenConfirmed()
{
    QFETCH(QString, damage);
    QFETCH(QString, storeFolder);
    TempHome home;
    if (damage == "unplugged") {
        QVERIFY(home.dir().mkpath("Drive"));
        home.writeFile("aliases.ini", "[Tolmar88]\nPATH=" + home.filePath("Drive/Salon").toUtf8() + "\n");
    }
    {
        DataStore store(QStringLiteral("installed"));
        QVERIFY(PrepareDataStore(home.path(), store).ok());
    }
    QCOMPARE(IniFile(home.filePath("Hanvara.ini")).readInteger("VerInfo", "Ver", 0),
             SettingsKeys::currentDataVersion);
    if (damage == "empty") {
        QVERIFY(home.writeFile("Data/Hanvara.sqlite3", {}));
        QFile::remove(home.filePath("Data/Hanvara.sqlite3-wal"));
    } else if (damage == "unplugged") {
        QVERIFY(QDir(home.filePath("Drive/Salon")).removeRecursively());
    } else {
        QVERIFY(home.writeFile("aliases.ini", QByteArray("\0\x13garbage\xff", 11)));
        QVERIFY(QDir(home.filePath("Data")).removeRecursively());
    }
    const QMap<QString, QByteArray> before = tree(home.path());
    const QString storePath = QDir::toNativeSeparators(home.filePath(storeFolder + "/Hanvara.sqlite3"));

    QStringList asked;
    const auto answer = [&](bool yes) {
        return [&asked, yes](const QString& question) {
            asked << question;
            return yes;
        };
    };
    {
        DataStore store(QStringLiteral("refused"));
        const Result<PreparedData> prepared = PrepareDataStore(home.path(), store, {}, answer(false));
        QVERIFY(!prepared.ok());
        QCOMPARE(prepared.error(), QString()); // the user ended it: nothing more to say
        QVERIFY(!store.isOpen());
    }
    QCOMPARE(asked, QStringList({StartupMessages::storeMissingQuestion(storePath)}));
    QVERIFY(asked.first().contains(QStringLiteral("새 빈 데이터 파일을 만들고 시작할까요?")));
    QCOMPARE(tree(home.path()), before);

    DataStore store(QStringLiteral("confirmed"));
    const Result<PreparedData> prepared = PrepareDataStore(home.path(), store, {}, answer(true));
    QVERIFY2(prepared.ok(), qPrintable(prepared.error()));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(rowCount(store.database(), "Setup"), 1);
}

void TestStartupSequence::fullDiskIsNamed()
{
    SmallDisk disk(1024);
    if (!disk.isMounted())
        QSKIP(SmallDisk::skipReason);
    QVERIFY(QDir().mkdir(disk.path() + "Data"));
    QVERIFY(disk.fill(4096));
    DataStore store(QStringLiteral("full"));
    const Result<PreparedData> prepared = PrepareDataStore(disk.path(), store);
    QVERIFY(!prepared.ok());
    QCOMPARE(prepared.error(), StoreErrors::diskFull);
}

void TestStartupSequence::duplicateCustomerNumbersAreReportedUntilFixed()
{
    TempHome home;
    const auto indexCount = [](const QSqlDatabase& db) {
        QSqlQuery q(db);
        q.exec("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'GoMast_uGono'");
        return q.next() ? q.value(0).toInt() : -1;
    };
    {
        // A store of an older release: no unique index, two customers 00075.
        DataStore store(QStringLiteral("older"));
        QVERIFY(PrepareDataStore(home.path(), store).ok());
        QCOMPARE(indexCount(store.database()), 1);
        QSqlQuery q(store.database());
        QVERIFY(q.exec("DROP INDEX \"GoMast_uGono\""));
        for (const char* gono : {"00075", "00075", "00076", "00080", "00080"})
            QVERIFY(q.exec(QStringLiteral("INSERT INTO GoMast (Gono) VALUES ('%1')").arg(gono)));
    }
    {
        DataStore store(QStringLiteral("upgraded"));
        const Result<PreparedData> prepared = PrepareDataStore(home.path(), store);
        QVERIFY2(prepared.ok(), qPrintable(prepared.error()));
        QCOMPARE(prepared->duplicateCustomerNumbers, QStringList({"00075", "00080"}));
        QCOMPARE(StartupMessages::duplicateNumbersMessage(prepared->duplicateCustomerNumbers),
                 QStringLiteral("고객번호가 겹치는 고객이 있습니다:\n00075, 00080\n\n"
                                "고객정보 수정의 \"번호변경\"으로 한 쪽의 번호를 바꾸세요.\n"
                                "바꿀 때까지는 같은 번호가 또 등록되는 것을 막을 수 없습니다."));
        QCOMPARE(indexCount(store.database()), 0);
        QSqlQuery q(store.database());
        QVERIFY(q.exec("UPDATE GoMast SET Gono = '00081' WHERE No = (SELECT MAX(No) FROM GoMast)"));
        QVERIFY(q.exec("UPDATE GoMast SET Gono = '00077' WHERE No = 2"));
    }
    DataStore store(QStringLiteral("fixed"));
    const Result<PreparedData> prepared = PrepareDataStore(home.path(), store);
    QVERIFY(prepared.ok());
    QVERIFY(prepared->duplicateCustomerNumbers.isEmpty());
    QCOMPARE(StartupMessages::duplicateNumbersMessage({}), QString());
    QCOMPARE(indexCount(store.database()), 1);
}

QTEST_GUILESS_MAIN(TestStartupSequence)
#include "TestStartupSequence.moc"
