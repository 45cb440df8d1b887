/*
 * Tests the import of an old Paradox data folder into the SQLite store. A successful run archives
 * the original files in a Paradox sub-folder, leaves the database as the data folder's only file
 * and resets users' passwords. PrepareDataStore then brings the store and the settings file up to
 * the current data version. A damaged or misplaced table file, a full disk or a failing password
 * reset must leave the folder byte for byte as it was, so isNeeded still asks for the import. init
 * fixes the clock so that every run sees the same time.
 */
#include "app/StartupSequence.h"
#include "common/Clock.h"
#include "data/ParadoxFileLayout.h"
#include "data/ParadoxTableReader.h"
#include "data/StoreErrors.h"
#include "data/TableCatalogue.h"
#include "maintenance/LegacyDataImport.h"
#include "settings/IniFile.h"
#include "settings/PasswordHash.h"
#include "settings/SettingsKeys.h"
#include "support/LegacyDataFolder.h"
#include "support/SmallDisk.h"
#include "support/TableText.h"
#include "support/TempHome.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

QStringList filesIn(const QString& folder)
{
    // Lists only regular files, sorted by name, so sub-folders such as Paradox are left out.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Maps each file name to its bytes, skipping any file that can't be opened. Comparing two maps
// therefore shows any file that was written, added or removed.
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
    void damagedFileStopsTheWholeImport_data();
    void damagedFileStopsTheWholeImport();
    void fileOfAnotherTableIsRefused_data();
    void fileOfAnotherTableIsRefused();
    void randomDamageEndsInImportOrNamedRefusal();
    void fullDiskStopsTheImportAndItRunsLater();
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

    // Keeps only the latest progress for each table, so the counts checked below are the final
    // ones.
    QMap<QString, ParadoxImportProgress> last;
    const Result<ParadoxImportReport> report = LegacyDataImport::run(
        home.path(), data, [&](const ParadoxImportProgress& p) { last.insert(p.table, p); });
    QVERIFY2(report.ok(), qPrintable(report.error()));
    QVERIFY(report->isComplete());
    QCOMPARE(report->passwordResetUsers, QStringList({"관리자", "보조"}));
    // All ten tables of the version 3 folder are imported.
    QCOMPARE(report->importedTables.size(), 10);
    QCOMPARE(last.value("GoMast").rowsCopied, 3);
    QCOMPARE(last.value("GoMast").rowsInTable, 3);
    // Each progress report also carries the total number of tables, here 10.
    QCOMPARE(last.value("Temp").tableCount, 10);
    QCOMPARE(LegacyDataImport::passwordResetMessage(*report),
             QStringLiteral("다음 사용자의 비밀번호가 초기 비밀번호로 바뀌었습니다:\n관리자\n보조\n\n"
                            "처음 로그인할 때 새 비밀번호를 정해야 합니다."));

    // The old files lie, unchanged, in the sub-folder, but for the old users'
    // scrambled passwords; the data folder holds our database only.
    QMap<QString, QByteArray> archived = contentsOf(data + "/Paradox");
    // The archive holds exactly the original file names.
    QCOMPARE(archived.keys(), originals.keys());
    // UserList.DB is the one archived file that differs. take removes it, so the loop compares
    // every other file byte for byte.
    QVERIFY(archived.take("UserList.DB") != originals.value("UserList.DB"));
    for (auto it = archived.cbegin(); it != archived.cend(); ++it)
        QCOMPARE(it.value(), originals.value(it.key()));
    ParadoxTableReader oldUsers;
    QVERIFY(oldUsers.open(data + "/Paradox/UserList.DB"));
    QCOMPARE(oldUsers.rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        QVariantList values;
        QVERIFY(oldUsers.readRow(row, values));
        QCOMPARE(values.at(1).toString(), row == 0 ? QStringLiteral("관리자") : QStringLiteral("보조"));
        // Column 2 of each archived user is null: the old password is cleared in the archived
        // copy.
        QVERIFY(values.at(2).isNull());
    }
    QCOMPARE(filesIn(data), QStringList({"Hanvara.sqlite3"}));
    QVERIFY(!LegacyDataImport::isNeeded(data));

    DataStore store(QStringLiteral("v3"));
    // PrepareDataStore runs after the import and reports the data version the settings file held
    // before it.
    const Result<PreparedData> prepared = PrepareDataStore(home.path(), store);
    QVERIFY2(prepared.ok(), qPrintable(prepared.error()));
    const QSqlDatabase db = store.database();
    QCOMPARE(prepared->previousVersion, 3);
    QVERIFY(!prepared->createdNow.createdNow("GoMast"));
    // The settings file now carries the current data version.
    QCOMPARE(IniFile(home.filePath("Hanvara.ini")).readInteger("VerInfo", "Ver", 0),
             SettingsKeys::currentDataVersion);
    // The old settings file is still read whole: its other sections stay.
    QCOMPARE(IniFile(home.filePath("Hanvara.ini")).readString("SUREM", "SANGHO"),
             QStringLiteral("동네 미용실"));

    // Zipcode exists with the catalogue's fields but has no rows.
    QCOMPARE(columnNames(db, "Zipcode"), TableCatalogue::get("Zipcode").fieldNames());
    QCOMPARE(rowsAsText(db, "SELECT count(*) FROM Zipcode"), QStringList({"0"}));
    // Account's rows come through with their amounts, including the fraction in 12500.5.
    QCOMPARE(rowsAsText(db, "SELECT Num, GaejungName, Outpay FROM Account ORDER BY Num"),
             QStringList({"1|매출|0", "2|재료비|12500.5", "3|매출|0"}));
    QCOMPARE(
        rowsAsText(db,
                   "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Account' ORDER BY 1"),
        QStringList({"Account_iGDate", "Account_iGaejungcode"}));
    // Emoticon's aText is widened to 90, so the 20-character second message is kept whole.
    QCOMPARE(rowsAsText(db, "SELECT type FROM pragma_table_info('Emoticon') WHERE name = 'aText'"),
             QStringList({"VARCHAR(90)"}));
    QCOMPARE(
        rowsAsText(db, "SELECT aText FROM Emoticon ORDER BY Num"),
        QStringList({"생일 축하드립니다! 늘 행복하세요 ^^", "가나다라마바사아자차카타파하가나다라마바"}));

    const QStringList goMast = columnNames(db, "GoMast");
    // The customer table ends with five more columns, filled on imported rows as the next queries
    // show.
    QCOMPARE(goMast.mid(goMast.size() - 5), QStringList({"Dmyn", "Imgpath", "gLevel", "bYun", "mYun"}));
    // No imported birthday lies in a leap month.
    QCOMPARE(rowsAsText(db, "SELECT count(*) FROM GoMast WHERE bYun IS NOT NULL OR mYun IS NOT NULL"),
             QStringList({"0"}));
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
        // Each imported user's stored hash accepts the initial password 5173 and rejects a
        // different one.
        QVERIFY(VerifyPassword("5173", users.value(1).toString()));
        QVERIFY(!VerifyPassword("a1b2c3", users.value(1).toString()));
        levels << users.value(0).toString() + "|" + users.value(2).toString();
    }
    // Names and access levels come through in the old order.
    QCOMPARE(levels, QStringList({"관리자|제한없음", "보조|기능제한"}));
    // They sign in with the initial password once, then choose their own.
    QCOMPARE(rowsAsText(db, "SELECT PwReset FROM UserList ORDER BY Num"), QStringList({"1", "1"}));
}

void TestParadoxImport::secondStartChangesNothing()
{
    TempHome home;
    const QString data = home.filePath("Data");
    QVERIFY(LegacyDataFolder::writeVersion3(data));
    QVERIFY(home.writeFile("Hanvara.ini", LegacyDataFolder::oldSettingsFile(3)));
    // The first import and the first PrepareDataStore set up the state that a second start must
    // keep.
    QVERIFY(LegacyDataImport::run(home.path(), data).ok());
    QStringList before;
    {
        DataStore store(QStringLiteral("run1"));
        QVERIFY(PrepareDataStore(home.path(), store).ok());
        // A snapshot of the prepared database, compared against the one taken after the second
        // start.
        before = databaseAsText(store.database());
    }
    const QByteArray settings = home.readFile("Hanvara.ini");

    // The import has already run, so only preparing the store remains.
    QVERIFY(!LegacyDataImport::isNeeded(data));
    DataStore store(QStringLiteral("run2"));
    const Result<PreparedData> prepared = PrepareDataStore(home.path(), store);
    QVERIFY(prepared.ok());
    // The second start sees the current version and must leave both the database text and the
    // settings bytes unchanged.
    QCOMPARE(prepared->previousVersion, SettingsKeys::currentDataVersion);
    QCOMPARE(databaseAsText(store.database()), before);
    QCOMPARE(home.readFile("Hanvara.ini"), settings);
}

void TestParadoxImport::missingCustomerTableIsCreatedCurrent_data()
{
    QTest::addColumn<int>("version");
    // Inout gains HairGubun only when the old settings say version 2.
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
    // The old folder holds no customer table, so GoMast is made from the catalogue and reported as
    // created now, while Inout is imported.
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

void TestParadoxImport::damagedFileStopsTheWholeImport_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("offset"); // negative: from the start of the first data block
    QTest::addColumn<QByteArray>("bytes"); // empty: the file is cut at offset
    QTest::addColumn<QString>("reason");
    const QByteArray ff4("\xff\xff\xff\xff", 4);
    // Each row changes or cuts one file and names the refusal reason the import must give for it.
    QTest::newRow("encryption word (offset 92)")
        << "GoMast.DB" << 92 << QByteArray("\x01") << ParadoxFileLayout::encryptedFile;
    QTest::newRow("record count FF FF FF FF") << "Inout.DB" << 6 << ff4 << ParadoxFileLayout::damagedHeader;
    QTest::newRow("record count one too low")
        << "Inout.DB" << 6 << QByteArray("\x01\0\0\0", 4) << ParadoxFileLayout::damagedBlocks;
    QTest::newRow("block count beyond the file")
        << "GoMast.DB" << 0x0C << QByteArray("\x40\x00", 2) << ParadoxFileLayout::truncatedFile;
    QTest::newRow("field size") << "GoMast.DB" << 0x79 << QByteArray("\x05")
                                << ParadoxFileLayout::damagedHeader;
    // An offset of -1 resolves to the start of the first data block. The two bytes written there
    // must be refused as damaged blocks.
    QTest::newRow("block chain loops")
        << "GoMast.DB" << -1 << QByteArray("\x01\x00", 2) << ParadoxFileLayout::damagedBlocks;
    QTest::newRow("cut to its header")
        << "Inout.DB" << -1 << QByteArray() << ParadoxFileLayout::truncatedFile;
    QTest::newRow("cut to 88 bytes") << "Inout.DB" << 88 << QByteArray() << ParadoxFileLayout::truncatedFile;
    QTest::newRow("zero length") << "GoMast.DB" << 0 << QByteArray() << ParadoxFileLayout::emptyFile;
    QTest::newRow("not a table") << "Broken.DB" << 0 << QByteArray(300, '\x7f')
                                 << ParadoxFileLayout::truncatedFile;
}

void TestParadoxImport::damagedFileStopsTheWholeImport()
{
    QFETCH(QString, file);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    TempHome home;
    const QString data = home.filePath("Data");
    QVERIFY(LegacyDataFolder::writeVersion3(data));
    QVERIFY(home.writeFile("Hanvara.ini", LegacyDataFolder::oldSettingsFile(3)));
    QByteArray content = home.readFile("Data/" + file);
    // The header size is the little-endian 16-bit value in bytes 2 and 3. For bytes 0x00 0x08 it
    // is 0x0800 = 2048, where the first data block starts.
    if (offset < 0)
        offset = int(quint8(content.at(2)) | quint8(content.at(3)) << 8); // the header's size
    if (bytes.isEmpty())
        content.truncate(offset);
    else
        content.replace(offset, bytes.size(), bytes);
    QVERIFY(home.writeFile("Data/" + file, content));
    const QMap<QString, QByteArray> originals = contentsOf(data);

    // A blocked file isn't a failure of the run. The report comes back ok but incomplete, naming
    // the one file and its reason.
    const Result<ParadoxImportReport> report = LegacyDataImport::run(home.path(), data);
    QVERIFY2(report.ok(), qPrintable(report.error()));
    QVERIFY(!report->isComplete());
    QCOMPARE(report->blockedFileNames(), QStringList({file}));
    QCOMPARE(report->blockedFiles.first().reason, reason);
    QVERIFY(LegacyDataImport::blockedQuestion(*report).contains(file + ": " + reason));
    // Nothing imported, nothing moved: the next start asks again.
    QCOMPARE(contentsOf(data), originals);
    QVERIFY(LegacyDataImport::isNeeded(data));

    // Only when asked: the rest without the file, which stays where it was.
    const Result<ParadoxImportReport> without = LegacyDataImport::run(home.path(), data, {}, {file});
    QVERIFY2(without.ok(), qPrintable(without.error()));
    QVERIFY(without->isComplete());
    QCOMPARE(without->leftOutFiles, QStringList({file}));
    QCOMPARE(LegacyDataImport::leftOutMessage(*without),
             QStringLiteral("다음 파일 없이 이전 자료를 가져왔습니다:\n") + file);
    QVERIFY(filesIn(data).contains("Hanvara.sqlite3"));
    // The left-out file stays in the data folder with its damaged content and is not archived.
    QCOMPARE(home.readFile("Data/" + file), content);
    QVERIFY(!QFileInfo::exists(data + "/Paradox/" + file));
}

void TestParadoxImport::fileOfAnotherTableIsRefused_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("swapped"); // else `from` is copied over `to`
    QTest::addColumn<QStringList>("refusals"); // file, the end of its reason, ...

    QTest::newRow("family and account titles swapped")
        << "Gomast2.DB"
        << "Gaejung.DB" << true
        << QStringList{"Gaejung.DB", "가족 표(Gomast2.DB)의 파일로 보입니다.", "Gomast2.DB",
                       "계정 과목 표(Gaejung.DB)의 파일로 보입니다."};
    QTest::newRow("users and a menu swapped")
        << "UserList.DB"
        << "Perm.DB" << true
        << QStringList{"Perm.DB", "사용자 표(UserList.DB)의 파일로 보입니다.", "UserList.DB",
                       "퍼머 메뉴 표(Perm.DB)의 파일로 보입니다."};
    QTest::newRow("designers copied over messages")
        << "Damdang.DB"
        << "Emoticon.DB" << false << QStringList{"Emoticon.DB", "디자이너 표(Damdang.DB)의 파일로 보입니다."};
    QTest::newRow("a stranger's table")
        << "Other.DB"
        << "Setup.DB" << false << QStringList{"Setup.DB", "아닌 파일로 보입니다(필드 Kind, Memo2)."};
}

void TestParadoxImport::fileOfAnotherTableIsRefused()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, swapped);
    QFETCH(QStringList, refusals);
    using F = ParadoxWriter;
    TempHome home;
    const QString data = home.filePath("Data");
    QVERIFY(LegacyDataFolder::writeVersion3(data));
    // Gomast2.DB and Gaejung.DB are written here with a few fields and one row each, so their
    // contents can be exchanged with other tables' files.
    QVERIFY(F::write(home.filePath("Data/Gomast2.DB"),
                     {F::autoInc("No"), F::alpha("Gono", 8), F::alpha("Name2", 30), F::alpha("Relation", 15)},
                     {{1, "00001", "김하늘", "딸"}}));
    QVERIFY(F::write(
        home.filePath("Data/Gaejung.DB"),
        {F::autoInc("No"), F::alpha("GaejungCode", 4), F::alpha("GaejungName", 30), F::alpha("InorOut", 10)},
        {{1, "0001", "매출", "수입"}}));
    // Other.DB, a table of no known kind, lies outside the data folder, so only its copy over
    // Setup.DB gets imported.
    QVERIFY(F::write(home.filePath("Other.DB"), {F::alpha("Kind", 4), F::alpha("Memo2", 10)}, {{"a", "b"}}));
    const QString source = from == QLatin1String("Other.DB") ? home.filePath(from) : data + "/" + from;
    const QByteArray first = home.readFile(QDir(home.path()).relativeFilePath(source));
    const QByteArray second = home.readFile("Data/" + to);
    // The `to` file gets the `from` file's bytes. When swapped, `from` also gets `to`'s old bytes,
    // so both files are misnamed.
    QVERIFY(home.writeFile("Data/" + to, first));
    if (swapped)
        QVERIFY(home.writeFile("Data/" + from, second));
    const QMap<QString, QByteArray> originals = contentsOf(data);

    const Result<ParadoxImportReport> report = LegacyDataImport::run(home.path(), data);
    QVERIFY2(report.ok(), qPrintable(report.error()));
    QStringList seen;
    // Flattened to file, reason, file, reason, matching the layout of `refusals`.
    for (const ParadoxBlockedFile& blocked : report->blockedFiles)
        seen << blocked.fileName << blocked.reason;
    QCOMPARE(seen.size(), refusals.size());
    for (int i = 0; i < refusals.size(); i += 2) {
        // Refusals may come in any order, so each expected file is looked up and the reason after
        // it is checked by its ending.
        const int at = int(seen.indexOf(refusals.at(i)));
        QVERIFY2(at >= 0 && seen.at(at + 1).endsWith(refusals.at(i + 1)), qPrintable(seen.join('\n')));
    }
    QVERIFY(LegacyDataImport::blockedQuestion(*report).contains(refusals.at(0) + ": "));
    QCOMPARE(contentsOf(data), originals);
    QVERIFY(LegacyDataImport::isNeeded(data));
}

void TestParadoxImport::randomDamageEndsInImportOrNamedRefusal()
{
    TempHome source;
    QVERIFY(LegacyDataFolder::writeVersion3(source.path()));
    const QList<QByteArray> originals{source.readFile("GoMast.DB"), source.readFile("Inout.DB")};
    const QList<int> rowCounts{3, 2};
    // A fixed seed makes the 300 variants the same on every run, so a failure can be reproduced.
    QRandomGenerator random(20261215);
    IsolatedRun::Limits limits;
    limits.idleMs = 3000;
    int imported = 0;
    int refused = 0;
    for (int variant = 0; variant < 300; ++variant) {
        // Even variants damage GoMast.DB and odd ones Inout.DB, which hold 3 and 2 rows, as
        // rowCounts records.
        const int which = variant % 2;
        QByteArray content = originals.at(which);
        const int headerSize = int(quint8(content.at(2)) | quint8(content.at(3)) << 8);
        // One to four bytes get random values. In two cases out of three the position lies within
        // the header; otherwise it can be anywhere in the file.
        const int changes = 1 + int(random.bounded(4));
        for (int c = 0; c < changes; ++c) {
            const int span = random.bounded(3) == 0 ? int(content.size()) : headerSize;
            content[int(random.bounded(span))] = char(random.bounded(256));
        }
        // One variant in six is also cut to a random length shorter than the file.
        if (random.bounded(6) == 0)
            content.truncate(int(random.bounded(content.size())));
        TempHome home;
        QVERIFY(home.writeFile("Data/Table.DB", content));
        // Each variant is imported on its own, as Table.DB in a fresh folder, under the 3-second
        // idle limit.
        ParadoxImport import(home.filePath("Data"));
        import.setLimits(limits);
        const Result<ParadoxImportReport> report = import.run();
        QVERIFY2(report.ok(), qPrintable(report.error()));
        // A damaged file may still import, and then it must bring all its rows. Otherwise it must
        // be refused by name, with a reason, and with no store left behind.
        if (report->isComplete()) {
            ++imported;
            DataStore store(QStringLiteral("variant"));
            QVERIFY(store.openSqlite(home.filePath("Data")));
            QCOMPARE(rowsAsText(store.database(), "SELECT count(*) FROM \"Table\""),
                     QStringList({QString::number(rowCounts.at(which))}));
        } else {
            ++refused;
            QCOMPARE(report->blockedFileNames(), QStringList({"Table.DB"}));
            QVERIFY(!report->blockedFiles.first().reason.isEmpty());
            QVERIFY(!QFileInfo::exists(home.filePath("Data/Hanvara.sqlite3")));
        }
    }
    qInfo("%d variants imported, %d refused", imported, refused);
    // Both outcomes must occur, so the damage reaches the checks that refuse files and also leaves
    // some files importable.
    QVERIFY(imported > 0 && refused > 0);
}

void TestParadoxImport::fullDiskStopsTheImportAndItRunsLater()
{
    // When the small disk can't be mounted, the test is skipped rather than failed.
    SmallDisk disk(1024);
    if (!disk.isMounted())
        QSKIP(SmallDisk::skipReason);
    const QString data = disk.path() + "Data";
    QVERIFY(LegacyDataFolder::writeVersion3(data));
    // Fills the disk so that the import runs out of space.
    QVERIFY(disk.fill(8 * 1024));
    const QMap<QString, QByteArray> originals = contentsOf(data);

    const Result<ParadoxImportReport> full = LegacyDataImport::run(disk.path(), data);
    QVERIFY(!full.ok());
    QCOMPARE(full.error(), StoreErrors::diskFull);
    QCOMPARE(LegacyDataImport::failedMessage(full.error()),
             QStringLiteral("이전 자료를 가져올 수 없습니다.\n") + StoreErrors::diskFull);
    // Neither a store nor a scratch file is left behind, and no table is moved.
    QCOMPARE(contentsOf(data), originals);
    QVERIFY(LegacyDataImport::isNeeded(data));

    // An empty store file left by an older start does not count as a store.
    QFile empty(data + "/Hanvara.sqlite3");
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(LegacyDataImport::isNeeded(data));

    // Once the space is freed, the same folder imports completely and the store file now has
    // content.
    disk.release();
    const Result<ParadoxImportReport> later = LegacyDataImport::run(disk.path(), data);
    QVERIFY2(later.ok(), qPrintable(later.error()));
    QVERIFY(later->isComplete());
    QCOMPARE(later->importedTables.size(), 10);
    QVERIFY(QFileInfo(data + "/Hanvara.sqlite3").size() > 0);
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
    // The password reset callback fails, so the whole run fails with its message even though
    // progress was already reported.
    const Result<ParadoxImportReport> report = import.run();
    QVERIFY(!report.ok());
    QCOMPARE(report.error(), QStringLiteral("no memory"));
    QVERIFY(progressCalls > 0);
    QCOMPARE(contentsOf(data), originals);
    // No archive folder is created and the data folder keeps its original files, so the next start
    // asks for the import again.
    QVERIFY(!QFileInfo::exists(data + "/Paradox"));
    QVERIFY(ParadoxImport::isNeeded(data));
    }

    QTEST_GUILESS_MAIN(TestParadoxImport)
#include "TestParadoxImport.moc"
