#include "app/IniFile.h"
#include "app/LegacyDataImport.h"
#include "app/PasswordHash.h"
#include "app/StartupSequence.h"
#include "common/Clock.h"
#include "data/TableCatalogue.h"
#include "support/LegacyDataFolder.h"
#include "support/TableText.h"
#include "support/TempHome.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QMap<QString, QByteArray> contentsOf(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : filesIn(folder)) {
        QFile f(QDir(folder).filePath(name));
        if (f.open(QIODevice::ReadOnly))
            files.insert(name, f.readAll());
    }
    return files;
}

} // namespace

class TestParadoxImport : public QObject
{
    Q_OBJECT

private slots:
    void init() { Clock::setNowForTesting(QDateTime(QDate(2026, 3, 2), QTime(9, 30))); }
    void cleanup() { Clock::setNowForTesting(std::nullopt); }

    void version3FolderComesOutCurrent();
    void secondStartChangesNothing();
    void missingCustomerTableIsCreatedCurrent_data();
    void missingCustomerTableIsCreatedCurrent();
    void unreadableFileIsReportedOthersImported();
    void failedImportLeavesTheFolderAsItWas();
};

void TestParadoxImport::version3FolderComesOutCurrent()
{
    TempHome home;
    const QString data = home.filePath("Data");
    QVERIFY(LegacyDataFolder::writeVersion3(data));
    QVERIFY(home.writeFile("Hanvara.ini", LegacyDataFolder::oldSettingsFile(3)));
    const QMap<QString, QByteArray> originals = contentsOf(data);
    QVERIFY(LegacyDataImport::isNeeded(data));

    QMap<QString, ParadoxImportProgress> last;
    const Result<ParadoxImportReport> report = LegacyDataImport::run(
        home.path(), data, [&](const ParadoxImportProgress& p) { last.insert(p.table, p); });
    QVERIFY2(report.ok(), qPrintable(report.error()));
    QCOMPARE(report->unreadableFiles, QStringList());
    QCOMPARE(report->passwordResetUsers, QStringList({"관리자", "보조"}));
    QCOMPARE(report->importedTables.size(), 10);
    QCOMPARE(last.value("GoMast").rowsCopied, 3);
    QCOMPARE(last.value("GoMast").rowsInTable, 3);
    QCOMPARE(last.value("Temp").tableCount, 10);
    QCOMPARE(LegacyDataImport::passwordResetMessage(*report),
             QStringLiteral("다음 사용자의 비밀번호가 초기 비밀번호로 바뀌었습니다:\n관리자\n보조"));

    // The old files lie, unchanged, in the sub-folder; the data folder holds our database only.
    QCOMPARE(contentsOf(data + "/Paradox"), originals);
    QCOMPARE(filesIn(data), QStringList({"Hanvara.sqlite3"}));
    QVERIFY(!LegacyDataImport::isNeeded(data));

    DataStore store(QStringLiteral("v3"));
    const Result<PreparedData> prepared = PrepareDataStore(home.path(), store);
    QVERIFY2(prepared.ok(), qPrintable(prepared.error()));
    const QSqlDatabase db = store.database();
    QCOMPARE(prepared->previousVersion, 3);
    QVERIFY(!prepared->createdNow.createdNow("GoMast"));
    QCOMPARE(IniFile(home.filePath("Hanvara.ini")).readInteger("VerInfo", "Ver", 0), 46);
    // The old settings file is still read whole: its other sections stay.
    QCOMPARE(IniFile(home.filePath("Hanvara.ini")).readString("SUREM", "SANGHO"),
             QStringLiteral("동네 미용실"));

    QCOMPARE(columnNames(db, "Zipcode"), TableCatalogue::get("Zipcode").fieldNames());
    QCOMPARE(rowsAsText(db, "SELECT count(*) FROM Zipcode"), QStringList({"0"}));
    QCOMPARE(rowsAsText(db, "SELECT Num, GaejungName, Outpay FROM Account ORDER BY Num"),
             QStringList({"1|매출|0", "2|재료비|12500.5", "3|매출|0"}));
    QCOMPARE(
        rowsAsText(db,
                   "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Account' ORDER BY 1"),
        QStringList({"Account_iGDate", "Account_iGaejungcode"}));
    QCOMPARE(rowsAsText(db, "SELECT type FROM pragma_table_info('Emoticon') WHERE name = 'aText'"),
             QStringList({"VARCHAR(90)"}));
    QCOMPARE(
        rowsAsText(db, "SELECT aText FROM Emoticon ORDER BY Num"),
        QStringList({"생일 축하드립니다! 늘 행복하세요 ^^", "가나다라마바사아자차카타파하가나다라마바"}));

    const QStringList goMast = columnNames(db, "GoMast");
    QCOMPARE(goMast.mid(goMast.size() - 3), QStringList({"Dmyn", "Imgpath", "gLevel"}));
    QCOMPARE(
        rowsAsText(db, "SELECT No, Name, Dmyn, Imgpath, gLevel, Amount, cnt3, Memo FROM GoMast ORDER BY No"),
        QStringList({"1|김영희|허용||실버|150000|2|단골 손님, 커피", "2|박철수|허용||실버|0|0|",
                     "5|Lee Mina|허용||실버|42000.5|1|memo"}));
    QCOMPARE(rowsAsText(db, "SELECT Name, aKey FROM Damdang ORDER BY No"),
             QStringList({"이미용|-1", "최실장|-1"}));
    QCOMPARE(columnNames(db, "Temp"),
             QStringList({"Gdate", "cCashOutPay", "cCreditOutPay", "sCashOutPay", "sCreditOutPay",
                          "cEtcOutPay", "sEtcOutPay"}));
    QCOMPARE(rowsAsText(
                 db,
                 "SELECT CashRate, CreditRate, SCashRate, SCreditRate, EtcRate, CashRate1, CreditRate1, "
                 "EtcRate1, CashRate2, CreditRate2, EtcRate2, SEtcRate, SCashRate1, SCreditRate1, SEtcRate1, "
                 "SCashRate2, SCreditRate2, SEtcRate2, Title FROM Setup"),
             QStringList({"7|3|4|2|5|10|5|5|10|5|5|5|10|5|5|10|5|5|동네 미용실"}));
    QCOMPARE(rowsAsText(db, "SELECT HairGubun FROM Inout ORDER BY No"), QStringList({"퍼머", "컷"}));
    QCOMPARE(rowsAsText(db, "SELECT count(*) FROM Perm"), QStringList({"2"}));
    QCOMPARE(rowsAsText(db, "SELECT count(*) FROM Dye"), QStringList({"7"}));
    QCOMPARE(rowsAsText(db, "SELECT count(*) FROM Sales"), QStringList({"0"}));

    QSqlQuery users(db);
    QVERIFY(users.exec("SELECT dName, Passwd, Level FROM UserList ORDER BY Num"));
    QStringList levels;
    while (users.next()) {
        QVERIFY(VerifyPassword("5173", users.value(1).toString()));
        QVERIFY(!VerifyPassword("a1b2c3", users.value(1).toString()));
        levels << users.value(0).toString() + "|" + users.value(2).toString();
    }
    QCOMPARE(levels, QStringList({"관리자|제한없음", "보조|기능제한"}));
}

void TestParadoxImport::secondStartChangesNothing()
{
    TempHome home;
    const QString data = home.filePath("Data");
    QVERIFY(LegacyDataFolder::writeVersion3(data));
    QVERIFY(home.writeFile("Hanvara.ini", LegacyDataFolder::oldSettingsFile(3)));
    QVERIFY(LegacyDataImport::run(home.path(), data).ok());
    QStringList before;
    {
        DataStore store(QStringLiteral("run1"));
        QVERIFY(PrepareDataStore(home.path(), store).ok());
        before = databaseAsText(store.database());
    }
    const QByteArray settings = home.readFile("Hanvara.ini");

    QVERIFY(!LegacyDataImport::isNeeded(data));
    DataStore store(QStringLiteral("run2"));
    const Result<PreparedData> prepared = PrepareDataStore(home.path(), store);
    QVERIFY(prepared.ok());
    QCOMPARE(prepared->previousVersion, 46);
    QCOMPARE(databaseAsText(store.database()), before);
    QCOMPARE(home.readFile("Hanvara.ini"), settings);
}

void TestParadoxImport::missingCustomerTableIsCreatedCurrent_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("gainsHairGubun");
    QTest::newRow("2") << 2 << true;
    QTest::newRow("3") << 3 << false;
}

void TestParadoxImport::missingCustomerTableIsCreatedCurrent()
{
    QFETCH(int, version);
    QFETCH(bool, gainsHairGubun);
    TempHome home;
    const QString data = home.filePath("Data");
    QVERIFY(LegacyDataFolder::writeOldInout(data));
    QVERIFY(home.writeFile("Hanvara.ini", LegacyDataFolder::oldSettingsFile(version)));
    QVERIFY(LegacyDataImport::run(home.path(), data).ok());

    DataStore store(QStringLiteral("noGoMast"));
    const Result<PreparedData> prepared = PrepareDataStore(home.path(), store);
    QVERIFY(prepared.ok());
    const QSqlDatabase db = store.database();
    QVERIFY(prepared->createdNow.createdNow("GoMast"));
    QVERIFY(!prepared->createdNow.createdNow("Inout"));
    QCOMPARE(columnNames(db, "GoMast"), TableCatalogue::get("GoMast").fieldNames());
    const QStringList inout{"No", "Gono", "Name", "GDate", "HairStyle", "Pay"};
    QCOMPARE(columnNames(db, "Inout"), gainsHairGubun ? inout + QStringList{"HairGubun"} : inout);
    QCOMPARE(rowsAsText(db, "SELECT Name, Pay FROM Inout ORDER BY No"),
             QStringList({"김영희|80000", "박철수|9000"}));
}

void TestParadoxImport::unreadableFileIsReportedOthersImported()
{
    TempHome home;
    const QString data = home.filePath("Data");
    QVERIFY(LegacyDataFolder::writeVersion3(data));
    QVERIFY(home.writeFile("Data/Broken.DB", QByteArray(300, '\x7f') + "not a table"));
    QVERIFY(home.writeFile("Data/Broken.PX", "index"));

    const Result<ParadoxImportReport> report = LegacyDataImport::run(home.path(), data);
    QVERIFY2(report.ok(), qPrintable(report.error()));
    QCOMPARE(report->unreadableFiles, QStringList({"Broken.DB"}));
    QCOMPARE(LegacyDataImport::unreadableFilesMessage(*report),
             QStringLiteral("다음 파일을 읽을 수 없습니다:\nBroken.DB"));
    QCOMPARE(report->importedTables.size(), 10);
    // The unreadable table stays where it was.
    QCOMPARE(filesIn(data), QStringList({"Broken.DB", "Broken.PX", "Hanvara.sqlite3"}));
    QVERIFY(QFileInfo::exists(data + "/Paradox/GoMast.DB"));
}

void TestParadoxImport::failedImportLeavesTheFolderAsItWas()
{
    TempHome home;
    const QString data = home.filePath("Data");
    QVERIFY(LegacyDataFolder::writeVersion3(data));
    const QMap<QString, QByteArray> originals = contentsOf(data);

    ParadoxImport import(data);
    int progressCalls = 0;
    import.setProgressCallback([&](const ParadoxImportProgress&) { ++progressCalls;
});
    import.setPasswordReset("5173", [](const QString&) { return Result<QString>::failure("no memory");
    });
    const Result<ParadoxImportReport> report = import.run();
    QVERIFY(!report.ok());
    QCOMPARE(report.error(), QStringLiteral("no memory"));
    QVERIFY(progressCalls > 0);
    QCOMPARE(contentsOf(data), originals);
    QVERIFY(!QFileInfo::exists(data + "/Paradox"));
    QVERIFY(ParadoxImport::isNeeded(data));
    }

    QTEST_GUILESS_MAIN(TestParadoxImport)
#include "TestParadoxImport.moc"
