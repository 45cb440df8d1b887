/*
 * Tests the schema upgrade path on SQLite stores in a temporary home with the clock pinned.
 * Version reading and writing is checked on the settings file alone. UpgradeBeforeCreation and
 * UpgradeAfterCreation are run directly on hand-made tables of the oldest layout. PrepareDataStore
 * is run on a store prepared once, then altered to look like an earlier version, with a settings
 * file naming that version. init gives each test a fresh home and open store, and cleanup drops
 * the store before the home and then unpins the clock. Tests that go through PrepareDataStore
 * reset m_store first and open their own stores.
 */
#include "app/SchemaVersion.h"
#include "app/StartupSequence.h"
#include "common/Clock.h"
#include "customers/EventDays.h"
#include "data/DataStore.h"
#include "data/SchemaUpgrade.h"
#include "data/TableCatalogue.h"
#include "maintenance/LegacyUpgrade.h"
#include "salon/HairFormulas.h"
#include "settings/SetupRow.h"
#include "support/KeptTakings.h"
#include "support/TableText.h"
#include "support/TempHome.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// The Setup rate columns added by upgrades from versions below 43, in the order they are expected
// after the old columns; their count also enters the column total checked later.
const QStringList laterRates{"EtcRate",     "CashRate1",  "CreditRate1",  "EtcRate1",   "CashRate2",
                             "CreditRate2", "EtcRate2",   "SEtcRate",     "SCashRate1", "SCreditRate1",
                             "SEtcRate1",   "SCashRate2", "SCreditRate2", "SEtcRate2"};

} // namespace

class TestSchemaUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void versionsReadAndWritten_data();
    void versionsReadAndWritten();
    void beforeCreationByVersion_data();
    void beforeCreationByVersion();
    void afterCreationByVersion_data();
    void afterCreationByVersion();
    void updatesFollowTheirAlterStatements();
    void tablesCreatedNowAreSkipped();
    void noSettingsFileLeavesCurrentTablesAlone();
    void previousVersionGainsLeapMarks();
    void olderVisitsAreAddedIntoTheKeptTakings();
    void version48StoreGainsThePackageTables();
    void previousVersionGainsFormulasAndPhotos();

private:
    void exec(const QStringList& statements);
    // Tables of the oldest layout, each with a row or two.
    void createOldTables();

    // Made anew by init for each test; cleanup resets the store before the home that holds its
    // file.
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<DataStore> m_store;
};

void TestSchemaUpgrade::init()
{
    // Pins the clock at 2 March 2026, 09:30, so every test sees the same now.
    Clock::setNowForTesting(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
    m_home = std::make_unique<TempHome>();
    m_store = std::make_unique<DataStore>(QStringLiteral("upgrade"));
    // Opened before each test, so a test that fails here runs against no open store.
    QVERIFY(m_store->openSqlite(m_home->path()));
}

void TestSchemaUpgrade::cleanup()
{
    m_store.reset();
    m_home.reset();
    Clock::setNowForTesting(std::nullopt);
}

void TestSchemaUpgrade::exec(const QStringList& statements)
{
    QSqlQuery q(m_store->database());
    // A failing statement ends the helper at once, naming the statement in the message; the
    // statements after it are not run.
    for (const QString& s : statements)
        QVERIFY2(q.exec(s), qPrintable(s));
}

void TestSchemaUpgrade::createOldTables()
{
    // Account has an index so the rename checks can tell whether it was dropped; Temp and Zipcode
    // have no No column at all.
    exec({
        "CREATE TABLE Setup (No INTEGER PRIMARY KEY AUTOINCREMENT, Reader VARCHAR(10), CashRate DOUBLE "
        "PRECISION, "
        "CreditRate DOUBLE PRECISION)",
        "INSERT INTO Setup VALUES (1, 'NONE', 7, 3)",
        "CREATE TABLE Inout (No INTEGER PRIMARY KEY AUTOINCREMENT, Gono VARCHAR(16), Pay DOUBLE PRECISION)",
        "INSERT INTO Inout VALUES (1, '00001', 80000)",
        "CREATE TABLE GoMast (No INTEGER PRIMARY KEY AUTOINCREMENT, Gono VARCHAR(8), Name VARCHAR(30))",
        "INSERT INTO GoMast VALUES (1, '00001', '김영희'), (2, '00002', '박철수')",
        "CREATE TABLE Damdang (No INTEGER PRIMARY KEY AUTOINCREMENT, Code VARCHAR(4), Name VARCHAR(20))",
        "INSERT INTO Damdang VALUES (1, '0001', '이미용'), (2, '0002', '최실장')",
        "CREATE TABLE Temp (Gdate VARCHAR(10), cCashOutPay DOUBLE PRECISION)",
        "INSERT INTO Temp VALUES ('2010-03-02', 50000)",
        "CREATE TABLE Zipcode (Zipcode VARCHAR(7), Dong VARCHAR(25))",
        "INSERT INTO Zipcode VALUES ('135-080', '역삼동')",
        "CREATE TABLE Account (No INTEGER PRIMARY KEY AUTOINCREMENT, GDate VARCHAR(10), Inpay DOUBLE "
        "PRECISION)",
        "CREATE INDEX Account_old ON Account (GDate)",
        "INSERT INTO Account VALUES (1, '2010-03-02', 50000), (2, '2010-03-03', 100)",
        "CREATE TABLE Emoticon (Num INTEGER PRIMARY KEY AUTOINCREMENT, Gubun INTEGER, aText VARCHAR(40))",
        "INSERT INTO Emoticon VALUES (1, 1, '생일 축하드립니다')",
    });
}

void TestSchemaUpgrade::versionsReadAndWritten_data()
{
    QTest::addColumn<QByteArray>("settings"); // empty: no file
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    // Without a file or a version key the store reads as version 4 before creation, and
    // recordCurrent reports 45 as the version to upgrade from.
    QTest::newRow("no settings file") << QByteArray() << 4 << 45;
    QTest::newRow("no version key") << QByteArray("[UPDATE]\nAUTO=1\n") << 4 << 45;
    // A recorded version is returned as it is by both calls, e.g. 3 and 3.
    QTest::newRow("version 3") << QByteArray("[VerInfo]\nVer=3\n") << 3 << 3;
    // Section and key are found whatever their case.
    QTest::newRow("previous") << QByteArray("[verinfo]\nver=46\n") << 46 << 46;
    const int current = SettingsKeys::currentDataVersion;
    QTest::newRow("current") << QStringLiteral("[VerInfo]\nVer=%1\n").arg(current).toLatin1() << current
                             << current;
}

void TestSchemaUpgrade::versionsReadAndWritten()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, before);
    QFETCH(int, after);
    if (!settings.isEmpty())
        QVERIFY(m_home->writeFile("Hanvara.ini", settings));
    Settings file(m_home->path());
    QCOMPARE(SchemaVersion::readBeforeCreation(file), before);
    QCOMPARE(SchemaVersion::recordCurrent(file), after);
    // Whatever was read, the file holds the current version afterwards.
    QCOMPARE(file.readNumber(SettingsKeys::DataVersion), SettingsKeys::currentDataVersion);
}

void TestSchemaUpgrade::beforeCreationByVersion_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("zipcodeDropped");
    QTest::addColumn<bool>("accountRenamed");
    QTest::addColumn<QString>("textType");

    // Zipcode is dropped only for version 3; Account is renamed so its first column becomes Num
    // for versions up to 43; Emoticon's aText is VARCHAR(90) up to 45 and stays VARCHAR(40) at 46.
    QTest::newRow("3") << 3 << true << true << "VARCHAR(90)";
    QTest::newRow("4") << 4 << false << true << "VARCHAR(90)";
    QTest::newRow("43") << 43 << false << true << "VARCHAR(90)";
    QTest::newRow("44") << 44 << false << false << "VARCHAR(90)";
    QTest::newRow("45") << 45 << false << false << "VARCHAR(90)";
    QTest::newRow("46") << 46 << false << false << "VARCHAR(40)";
}

void TestSchemaUpgrade::beforeCreationByVersion()
{
    QFETCH(int, version);
    QFETCH(bool, zipcodeDropped);
    QFETCH(bool, accountRenamed);
    QFETCH(QString, textType);
    createOldTables();
    const QSqlDatabase db = m_store->database();

    SchemaUpgrade::UpgradeBeforeCreation(db, version);

    QCOMPARE(db.tables().contains("Zipcode"), !zipcodeDropped);
    // Only the first column's name changes; both rows keep their values either way.
    QCOMPARE(columnNames(db, "Account"), QStringList({accountRenamed ? "Num" : "No", "GDate", "Inpay"}));
    QCOMPARE(rowsAsText(db, "SELECT * FROM Account ORDER BY 1"),
             QStringList({"1|2010-03-02|50000", "2|2010-03-03|100"}));
    // Renamed: its indexes are gone, for creation to make the catalogue's.
    QCOMPARE(
        rowsAsText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Account'"),
        QStringList({accountRenamed ? "0" : "1"}));
    QCOMPARE(rowsAsText(db, "SELECT type FROM pragma_table_info('Emoticon') WHERE name = 'aText'"),
             QStringList({textType}));
    // The Emoticon row survives the column change intact.
    QCOMPARE(rowsAsText(db, "SELECT * FROM Emoticon"), QStringList({"1|1|생일 축하드립니다"}));
}

void TestSchemaUpgrade::afterCreationByVersion_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("inout");
    QTest::addColumn<QStringList>("goMast");
    QTest::addColumn<QStringList>("damdang");
    QTest::addColumn<QStringList>("temp");

    const QStringList leap{"bYun", "mYun"};
    const QStringList lunar{"LunarCalc"};
    const QStringList allGoMast = QStringList({"Dmyn", "Imgpath", "gLevel"}) + leap;
    const QStringList etc{"cEtcOutPay", "sEtcOutPay"};
    // Each row lists what the upgrade from that version adds to Setup, Inout, GoMast, Damdang and
    // Temp; each higher version adds less, and version 47 adds nothing.
    QTest::newRow("1") << 1 << QStringList({"SCashRate", "SCreditRate"}) + laterRates + lunar
                       << QStringList({"HairGubun"}) << allGoMast << QStringList({"aKey"}) << etc;
    QTest::newRow("2") << 2 << laterRates + lunar << QStringList({"HairGubun"}) << allGoMast
                       << QStringList({"aKey"}) << etc;
    QTest::newRow("3") << 3 << laterRates + lunar << QStringList() << allGoMast << QStringList({"aKey"})
                       << etc;
    QTest::newRow("4") << 4 << laterRates + lunar << QStringList()
                       << QStringList({"Imgpath", "gLevel"}) + leap << QStringList() << etc;
    // Version 41 expects the same columns as version 4.
    QTest::newRow("41") << 41 << laterRates + lunar << QStringList()
                        << QStringList({"Imgpath", "gLevel"}) + leap << QStringList() << etc;
    QTest::newRow("42") << 42 << laterRates + lunar << QStringList() << QStringList({"gLevel"}) + leap
                        << QStringList() << etc;
    QTest::newRow("43") << 43 << lunar << QStringList() << leap << QStringList() << QStringList();
    QTest::newRow("46") << 46 << lunar << QStringList() << leap << QStringList() << QStringList();
    QTest::newRow("47") << 47 << QStringList() << QStringList() << QStringList() << QStringList()
                        << QStringList();
}

void TestSchemaUpgrade::afterCreationByVersion()
{
    QFETCH(int, version);
    QFETCH(QStringList, setup);
    QFETCH(QStringList, inout);
    QFETCH(QStringList, goMast);
    QFETCH(QStringList, damdang);
    QFETCH(QStringList, temp);
    createOldTables();
    const QSqlDatabase db = m_store->database();

    // No table is marked as made now, so every step that applies to the version runs.
    SchemaUpgrade::UpgradeAfterCreation(db, version, CreatedNowMarkers());

    // New columns come after the old ones, in the order of the steps.
    QCOMPARE(columnNames(db, "Setup"), QStringList({"No", "Reader", "CashRate", "CreditRate"}) + setup);
    QCOMPARE(columnNames(db, "Inout"), QStringList({"No", "Gono", "Pay"}) + inout);
    QCOMPARE(columnNames(db, "GoMast"), QStringList({"No", "Gono", "Name"}) + goMast);
    QCOMPARE(columnNames(db, "Damdang"), QStringList({"No", "Code", "Name"}) + damdang);
    QCOMPARE(columnNames(db, "Temp"), QStringList({"Gdate", "cCashOutPay"}) + temp);

    // Columns added now get their starting values on existing rows: Dmyn and gLevel on both
    // customers, aKey of -1 on both staff.
    if (goMast.contains("Dmyn"))
        QCOMPARE(rowsAsText(db, "SELECT Dmyn FROM GoMast"), QStringList({"허용", "허용"}));
    if (goMast.contains("gLevel"))
        QCOMPARE(rowsAsText(db, "SELECT gLevel FROM GoMast"), QStringList({"실버", "실버"}));
    if (damdang.contains("aKey"))
        QCOMPARE(rowsAsText(db, "SELECT aKey FROM Damdang"), QStringList({"-1", "-1"}));
    // The old CashRate 7 and CreditRate 3 are kept, and each new rate column is filled with a
    // fixed value of 5 or 10.
    if (setup.contains("EtcRate")) {
        QCOMPARE(
            rowsAsText(db,
                       "SELECT CashRate, CreditRate, EtcRate, CashRate1, CreditRate1, EtcRate1, CashRate2, "
                       "CreditRate2, EtcRate2, SEtcRate, SCashRate1, SCreditRate1, SEtcRate1, SCashRate2, "
                       "SCreditRate2, SEtcRate2 FROM Setup"),
            QStringList({"7|3|5|10|5|5|10|5|5|5|10|5|5|10|5|5"}));
    }
    // SCashRate and SCreditRate are added empty; two NULLs print as "|".
    if (setup.contains("SCashRate"))
        QCOMPARE(rowsAsText(db, "SELECT SCashRate, SCreditRate FROM Setup"), QStringList({"|"}));
    // Inout's existing row is left as it was by every step.
    QCOMPARE(rowsAsText(db, "SELECT No, Gono, Pay FROM Inout"), QStringList({"1|00001|80000"}));
}

void TestSchemaUpgrade::updatesFollowTheirAlterStatements()
{
    createOldTables();
    // Adds some of the upgrade's columns beforehand with values that are not the starting ones, to
    // see which updates still run over them.
    exec({"ALTER TABLE GoMast ADD COLUMN Dmyn VARCHAR(8)", "ALTER TABLE GoMast ADD COLUMN gLevel VARCHAR(10)",
          "UPDATE GoMast SET Dmyn = '거부', gLevel = 'VIP'", "ALTER TABLE Damdang ADD COLUMN aKey INTEGER",
          "UPDATE Damdang SET aKey = 3", "ALTER TABLE Setup ADD COLUMN EtcRate DOUBLE PRECISION",
          "UPDATE Setup SET EtcRate = 1"});
    const QSqlDatabase db = m_store->database();

    // From version 3, the version whose steps add these columns.
    SchemaUpgrade::UpgradeAfterCreation(db, 3, CreatedNowMarkers());

    // These updates run whether their column was added or not.
    QCOMPARE(rowsAsText(db, "SELECT Dmyn FROM GoMast"), QStringList({"허용", "허용"}));
    QCOMPARE(rowsAsText(db, "SELECT aKey FROM Damdang"), QStringList({"-1", "-1"}));
    // These only after their columns were all added now.
    QCOMPARE(rowsAsText(db, "SELECT gLevel FROM GoMast"), QStringList({"VIP", "VIP"}));
    // EtcRate already existed, so the rate columns were not all added now: EtcRate keeps 1 and
    // CashRate1 and SEtcRate2 stay empty.
    QCOMPARE(rowsAsText(db, "SELECT EtcRate, CashRate1, SEtcRate2 FROM Setup"), QStringList({"1||"}));
    // 4 old columns, the 14 later rates with EtcRate among them, and LunarCalc: 19, so no column
    // was added twice.
    QCOMPARE(columnNames(db, "Setup").size(), 4 + laterRates.size() + 1);
}

void TestSchemaUpgrade::tablesCreatedNowAreSkipped()
{
    createOldTables();
    const QSqlDatabase db = m_store->database();
    // Marking a table as made now makes the upgrade skip its steps; only Inout is left unmarked.
    CreatedNowMarkers markers;
    for (const char* table : {"GoMast", "Setup", "Damdang", "Temp"})
        markers.mark(table);
    exec({"DROP TABLE Zipcode"});

    // From version 1, so every step would apply to a table not marked.
    SchemaUpgrade::UpgradeAfterCreation(db, 1, markers);

    QCOMPARE(columnNames(db, "GoMast"), QStringList({"No", "Gono", "Name"}));
    QCOMPARE(columnNames(db, "Setup"), QStringList({"No", "Reader", "CashRate", "CreditRate"}));
    QCOMPARE(columnNames(db, "Damdang"), QStringList({"No", "Code", "Name"}));
    QCOMPARE(columnNames(db, "Temp"), QStringList({"Gdate", "cCashOutPay"}));
    // Inout, the one table not marked, gains HairGubun.
    QCOMPARE(columnNames(db, "Inout"), QStringList({"No", "Gono", "Pay", "HairGubun"}));
}

void TestSchemaUpgrade::noSettingsFileLeavesCurrentTablesAlone()
{
    // This test opens its own stores, with PrepareDataStore, on the home's database.
    m_store.reset();
    DataStore first(QStringLiteral("first"));
    QVERIFY(PrepareDataStore(m_home->path(), first).ok());
    const QStringList before = databaseAsText(first.database());
    first.close();
    // Removing the settings file makes the second start find no recorded version.
    QVERIFY(QFile::remove(m_home->filePath("Hanvara.ini")));

    DataStore second(QStringLiteral("second"));
    const Result<PreparedData> prepared = PrepareDataStore(m_home->path(), second);
    QVERIFY(prepared.ok());
    // With no version recorded the store counts as 45, yet its current tables are left exactly as
    // they were, and the file then records the current version.
    QCOMPARE(prepared->previousVersion, 45);
    QCOMPARE(databaseAsText(second.database()), before);
    QCOMPARE(IniFile(m_home->filePath("Hanvara.ini")).readInteger("VerInfo", "Ver", 0),
             SettingsKeys::currentDataVersion);
}

// A store of data version 46: the tables as they are now, without the
// leap-month marks and the choice of lunar reckoning.
void TestSchemaUpgrade::previousVersionGainsLeapMarks()
{
    m_store.reset();
    {
        DataStore first(QStringLiteral("first"));
        QVERIFY(PrepareDataStore(m_home->path(), first).ok());
        QSqlQuery q(first.database());
        // Removing these columns makes the prepared store look like version 46; the inserted rows
        // give the upgrade rows to fill.
        for (const char* statement :
             {"ALTER TABLE GoMast DROP COLUMN bYun", "ALTER TABLE GoMast DROP COLUMN mYun",
              "ALTER TABLE Gomast2 DROP COLUMN bYun", "ALTER TABLE Setup DROP COLUMN LunarCalc",
              "INSERT INTO GoMast (Gono, Name, Birthday, bEm) VALUES ('00001', '김영희', '1987-06-10', '음')",
              "INSERT INTO Gomast2 (Gono, Name2, Birthday, bEm) VALUES ('00001', '이세리', '1987-06-10', "
              "'음')"})
            QVERIFY2(q.exec(QString::fromUtf8(statement)), statement);
        // Without these columns the store's own reading of its version gives 45.
        QCOMPARE(LegacyUpgrade::dataVersionOf(first.database()), 45);
    }
    // The settings file names 46 as the version to upgrade from.
    QVERIFY(m_home->writeFile("Hanvara.ini", "[VerInfo]\nVer=46\n"));

    DataStore second(QStringLiteral("second"));
    const Result<PreparedData> prepared = PrepareDataStore(m_home->path(), second);
    QVERIFY(prepared.ok());
    QCOMPARE(prepared->previousVersion, 46);
    const QSqlDatabase db = second.database();
    // Returns the last count column names, to show that the new columns were appended at the end
    // of each table.
    auto lastColumns = [&db](const char* table, int count) {
        const QStringList names = columnNames(db, table);
        return names.mid(names.size() - count);
    };
    QCOMPARE(lastColumns("GoMast", 2), QStringList({"bYun", "mYun"}));
    QCOMPARE(lastColumns("Gomast2", 1), QStringList({"bYun"}));
    QCOMPARE(lastColumns("Setup", 1), QStringList({"LunarCalc"}));
    QCOMPARE(LegacyUpgrade::dataVersionOf(db), SettingsKeys::currentDataVersion);
    QCOMPARE(IniFile(m_home->filePath("Hanvara.ini")).readInteger("VerInfo", "Ver", 0),
             SettingsKeys::currentDataVersion);
    // Older rows are not in a leap month and use the official table.
    QVERIFY(RecomputeEventDays(db, QDate(2025, 3, 1)));
    // bYun is empty on both birth rows after the upgrade, and the recomputed birthday from
    // 1987-06-10 is 2025-07-04 for each.
    QCOMPARE(rowsAsText(db, "SELECT bYun, yBirthday FROM GoMast"), QStringList({"|2025-07-04"}));
    QCOMPARE(rowsAsText(db, "SELECT bYun, yBirthday FROM Gomast2"), QStringList({"|2025-07-04"}));
    // LunarCalc is added with 0.
    QCOMPARE(SetupRow::load(db)->LunarCalc, 0);
}

QTEST_GUILESS_MAIN(TestSchemaUpgrade)
// A store of an earlier release has visits and sales but no kept takings:
// the start that makes the table adds every row into it.
void TestSchemaUpgrade::olderVisitsAreAddedIntoTheKeptTakings()
{
    m_store.reset();
    {
        DataStore first(QStringLiteral("first"));
        QVERIFY(PrepareDataStore(m_home->path(), first).ok());
        QSqlQuery q(first.database());
        // Dropping DayTotal makes the store look as if it had no kept takings yet.
        for (const char* statement :
             {"DROP TABLE DayTotal",
              "INSERT INTO Inout (Gono, Gjong, GDate, GMonth, HairStyle, Pay, paygubun) VALUES "
              "('00001', '시술', '2026-02-27', '2026-02', '커트', 10000, '현금'), "
              "('00002', '시술', '2026-02-27', '2026-02', '커트', 12000, '현금'), "
              "('00002', '서비스', '2026-02-27', '2026-02', '샴푸', 2000, '현금')",
              "INSERT INTO Sales (Gono, Gdate, GMonth, InPay, Paygubun) VALUES "
              "('00001', '2026-02-28', '2026-02', 5000, '신용카드')"})
            QVERIFY2(q.exec(QString::fromUtf8(statement)), statement);
    }
    // The settings file names 47 as the version to upgrade from.
    QVERIFY(m_home->writeFile("Hanvara.ini", "[VerInfo]\nVer=47\n"));

    DataStore second(QStringLiteral("second"));
    QVERIFY(PrepareDataStore(m_home->path(), second).ok());
    // On the 27th the two 시술 visits, 10000 + 12000, count as 2 rows and 22000 by payment and by
    // style, while the 2000 서비스 visit adds nothing; the 5000 card sale on the 28th is one row.
    QCOMPARE(keptTakingsAsText(second.database()),
             QStringList({"2026-02-27|2026-02|P|현금|2|22000", "2026-02-27|2026-02|T|커트|2|22000",
                          "2026-02-28|2026-02|S|신용카드|1|5000"}));
    // The filled table must agree with what the visits and sales themselves sum to.
    QCOMPARE(keptTakingsAsText(second.database()), takingsOfTheRowsAsText(second.database()));
}

// A store of data version 48 has no prepaid packages: the start that
// upgrades it adds their tables, empty, and leaves the rows it had alone.
void TestSchemaUpgrade::version48StoreGainsThePackageTables()
{
    m_store.reset();
    QStringList before;
    {
        DataStore first(QStringLiteral("first"));
        QVERIFY(PrepareDataStore(m_home->path(), first).ok());
        QSqlQuery q(first.database());
        for (const char* statement :
             {"DROP TABLE PkgKind", "DROP TABLE Package", "DROP TABLE PkgUse",
              "INSERT INTO GoMast (Gono, Name, Amount) VALUES ('00001', '김영희', 10000)",
              "INSERT INTO Inout (Gono, Gjong, GDate, GMonth, HairStyle, Pay, paygubun) VALUES "
              "('00001', '시술', '2026-02-27', '2026-02', '커트', 10000, '현금')"})
            QVERIFY2(q.exec(QString::fromUtf8(statement)), statement);
        // The customer and visit rows are taken before the upgrade, to show that it leaves them
        // alone.
        before = rowsAsText(first.database(), "SELECT * FROM GoMast")
            + rowsAsText(first.database(), "SELECT * FROM Inout");
    }
    QVERIFY(m_home->writeFile("Hanvara.ini", "[VerInfo]\nVer=48\n"));

    DataStore second(QStringLiteral("second"));
    const Result<PreparedData> prepared = PrepareDataStore(m_home->path(), second);
    QVERIFY(prepared.ok());
    QCOMPARE(prepared->previousVersion, 48);
    const QSqlDatabase db = second.database();
    for (const char* table : {"PkgKind", "Package", "PkgUse"}) {
        // Each package table is made with exactly the catalogue's columns, in its order, and with
        // no rows.
        QCOMPARE(columnNames(db, table), TableCatalogue::get(QLatin1String(table)).fieldNames());
        QCOMPARE(rowsAsText(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))),
                 QStringList({"0"}));
    }
    QCOMPARE(rowsAsText(db, "SELECT * FROM GoMast") + rowsAsText(db, "SELECT * FROM Inout"), before);
    // The file records 49 after this upgrade from 48.
    QCOMPARE(IniFile(m_home->filePath("Hanvara.ini")).readInteger("VerInfo", "Ver", 0), 49);
}

// A store of data version 48 has visits but no formula, category or photo
// tables: the start makes them, leaves the visits as they were, and an old
// visit takes a formula.
void TestSchemaUpgrade::previousVersionGainsFormulasAndPhotos()
{
    m_store.reset();
    QStringList visitsBefore;
    {
        DataStore first(QStringLiteral("first"));
        QVERIFY(PrepareDataStore(m_home->path(), first).ok());
        QSqlQuery q(first.database());
        for (const char* statement :
             {"DROP TABLE Formula", "DROP TABLE ColorCategory", "DROP TABLE GoPhoto",
              "INSERT INTO GoMast (Gono, Name, Imgpath) VALUES ('00001', '윤아름', '00001.jpg')",
              "INSERT INTO Inout (Gono, Gjong, GDate, GMonth, HairGubun, HairStyle, Pay, paygubun, CntFlag) "
              "VALUES "
              "('00001', '시술', '2026-02-27', '2026-02', '염색', '전체 염색', 80000, '현금', '2')"})
            QVERIFY2(q.exec(QString::fromUtf8(statement)), statement);
        // The visit rows as the catalogue's Inout fields read them, taken before the upgrade.
        visitsBefore = catalogueRowsAsText(first.database(), TableCatalogue::get("Inout"));
    }
    QVERIFY(m_home->writeFile("Hanvara.ini", "[VerInfo]\nVer=48\n"));

    DataStore second(QStringLiteral("second"));
    QVERIFY(PrepareDataStore(m_home->path(), second).ok());
    const QSqlDatabase db = second.database();
    for (const char* table : {"Formula", "ColorCategory", "GoPhoto"})
        QCOMPARE(columnNames(db, QLatin1String(table)),
                 TableCatalogue::get(QLatin1String(table)).fieldNames());
    // Rows read through the catalogue's Inout fields are the same after the upgrade as before.
    QCOMPARE(catalogueRowsAsText(db, TableCatalogue::get("Inout")), visitsBefore);
    QCOMPARE(IniFile(m_home->filePath("Hanvara.ini")).readInteger("VerInfo", "Ver", 0),
             SettingsKeys::currentDataVersion);

    HairFormulas formulas(db);
    const FormulaLine line{"웰라", "7/0", 30, "웰록손", 6, 35, {}};
    // Visit No 1, the one inserted before the upgrade, takes the formula, and lastOf for its
    // customer returns the same single line.
    QVERIFY(formulas.saveForVisit(1, {line}).ok());
    QCOMPARE(*formulas.lastOf("00001"), FormulaLines({line}));
}

#include "TestSchemaUpgrade.moc"
