#include "data/DailyTotals.h"
#include "data/DataFolderLock.h"
#include "data/DataStore.h"
#include "data/TableCreation.h"
#include "output/ExportSource.h"
#include "output/GridExport.h"
#include "reports/AnalysisQueries.h"
#include "reports/AnalysisSession.h"
#include "support/ArchiveTools.h"
#include "support/LegacyDataFolder.h"
#include "support/TableText.h"
#include "support/TempHome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QtTest>
#include <csignal>

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// A program folder whose store holds three customers with their visits and
// sales, the totals as recording them made them.
class DemoHome
{
public:
    DemoHome()
    {
        QDir().mkpath(dataFolder());
        DataStore store(QStringLiteral("demo-fill"));
        m_ok = store.openSqlite(dataFolder())
            && CreateMissingTables(store.database(), CreationContext{QDate(2026, 12, 1), home.path()})
            && fill(store.database());
    }

    bool isValid() const { return m_ok; }
    QString dataFolder() const { return home.filePath(QStringLiteral("Data")); }
    QString databasePath() const { return DataStore::sqlitePath(dataFolder()); }

    Run admin(const QStringList& arguments) const
    {
        QProcess tool;
        tool.start(QStringLiteral(HANVARA_ADMIN_TOOL), QStringList{"--home", home.path()} + arguments);
        tool.waitForFinished(120000);
        return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
                QString::fromUtf8(tool.readAllStandardOutput()),
                QString::fromUtf8(tool.readAllStandardError())};
    }

    QStringList rows(const QString& statement) const
    {
        DataStore store(QStringLiteral("demo-read"));
        if (!store.openSqlite(dataFolder()))
            return {QStringLiteral("unreadable")};
        return rowsAsText(store.database(), statement);
    }

    bool exec(const QString& statement) const
    {
        DataStore store(QStringLiteral("demo-write"));
        return store.openSqlite(dataFolder()) && QSqlQuery(store.database()).exec(statement);
    }

    TempHome home;

private:
    static bool fill(QSqlDatabase db)
    {
        const QStringList statements{
            "INSERT INTO \"GoMast\" (\"Gono\", \"Name\", \"Amount\", \"Point\", \"Dmyn\") VALUES "
            "('00001', '김하나', 55000, 2500, '허용'), ('00002', '이두리', 30000, 0, '허용'), "
            "('00003', '박세찌', 0, 0, '거부')",
            "INSERT INTO \"Inout\" (\"Gono\", \"Name\", \"Gjong\", \"GDate\", \"GMonth\", \"HairStyle\", "
            "\"Pay\", "
            "\"Point\", \"paygubun\", \"Damdang\") VALUES "
            "('00001', '김하나', '시술', '2026-11-03', '2026-11', '컷트', 20000, 1000, '현금', '수진'), "
            "('00001', '김하나', '시술', '2026-11-20', '2026-11', '퍼머', 30000, 1500, '신용카드', '민호'), "
            "('00001', '김하나', '서비스', '2026-11-21', '2026-11', '드라이', 0, 1000, '기타', '수진'), "
            "('00002', '이두리', '시술', '2026-12-01', '2026-12', '염색', 30000, 0, '현금', '민호')",
            "INSERT INTO \"Sales\" (\"Gono\", \"Name\", \"Gdate\", \"GMonth\", \"Sangpum\", \"OutPay\", "
            "\"InPay\", "
            "\"UsePoint\", \"Paygubun\") VALUES "
            "('00001', '김하나', '2026-11-20', '2026-11', '샴푸', 5000, 5000, 1000, '현금')"};
        QSqlQuery q(db);
        for (const QString& statement : statements) {
            if (!q.exec(statement))
                return false;
        }
        // Written past the row store: the kept daily takings are added up here.
        return DailyTotals::rebuild(db).ok();
    }

    bool m_ok = false;
};

QStringList backupsIn(const QString& folder)
{
    return QDir(folder).entryList({"*.zip"}, QDir::Files, QDir::Name);
}

// Leftovers of staged work beside the data or in the backup folder.
QStringList stagedLeftovers(const DemoHome& demo)
{
    QStringList left = QDir(demo.home.path()).entryList({"Data.*"}, QDir::Dirs | QDir::Hidden);
    left << QDir(demo.home.filePath("Backup")).entryList({".backup-*"}, QDir::Dirs | QDir::Hidden);
    return left;
}

// A large file of random bytes in the data folder, so that packing and
// unpacking last long enough to be interrupted.
bool addBulk(const DemoHome& demo)
{
    QFile file(QDir(demo.dataFolder()).filePath("bulk.bin"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < 120; ++i) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}

const QString everyCustomer
    = QStringLiteral("SELECT \"Gono\", \"Name\", \"Amount\", \"Point\" FROM \"GoMast\" ORDER BY 1");

} // namespace

// hanvara-admin run as the administrator runs it, on a small demo store.
class TestAdminTool : public QObject
{
    Q_OBJECT

private slots:
    void wrongArgumentsGiveUsage_data();
    void wrongArgumentsGiveUsage();
    void everyCommandHasKoreanHelp();
    void backupKeepsTheNewest();
    void checkFindsAndRepairsChangedTotals();
    void checkReportsDamagedStore();
    void restoreRefusedWhileCounterHoldsTheData();
    void restorePutsBackupBack();
    void interruptLeavesStoreAsItWas_data();
    void interruptLeavesStoreAsItWas();
    void exportEqualsTheWindowsSave_data();
    void exportEqualsTheWindowsSave();
    void importLegacyOnlyIntoEmptyFolder();
    void moveOnlyIntoEmptyFolder();
    void lunar_data();
    void lunar();
};

void TestAdminTool::wrongArgumentsGiveUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("usage");
    QTest::newRow("no command") << QStringList{} << "사용법: hanvara-admin [--home 폴더] 명령";
    QTest::newRow("unknown command") << QStringList{"pack"} << "사용법: hanvara-admin [--home 폴더] 명령";
    QTest::newRow("unknown option") << QStringList{"backup", "--bogus"}
                                    << "사용법: hanvara-admin [--home 폴더] backup";
    QTest::newRow("missing value") << QStringList{"backup", "--to"}
                                   << "사용법: hanvara-admin [--home 폴더] backup";
    QTest::newRow("missing archive") << QStringList{"restore"}
                                     << "사용법: hanvara-admin [--home 폴더] restore";
    QTest::newRow("extra argument") << QStringList{"check", "now"}
                                    << "사용법: hanvara-admin [--home 폴더] check";
    QTest::newRow("bad period") << QStringList{"export", "visits",     "--from", "2026-13-01",
                                               "--to",   "2026-12-31", "--out",  "x.csv"}
                                << "--from";
    QTest::newRow("unknown column") << QStringList{"export",    "customers", "--condition",
                                                   "Shoe=1..2", "--out",     "x.csv"}
                                    << "Shoe";
    QTest::newRow("lunar bad date") << QStringList{"lunar", "2026-02-30"} << "YYYY-MM-DD";
    QTest::newRow("move without target") << QStringList{"move"} << "--to";
    QTest::newRow("password in the address")
        << QStringList{"move", "--to", "postgres://salon:secret@db.local/salon"} << "암호";
}

void TestAdminTool::wrongArgumentsGiveUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, usage);
    DemoHome demo;
    QVERIFY(demo.isValid());
    const Run run = demo.admin(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(usage), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

void TestAdminTool::everyCommandHasKoreanHelp()
{
    DemoHome demo;
    const Run all = demo.admin({"--help"});
    QCOMPARE(all.exitCode, 0);
    for (const char* command : {"backup", "restore", "move", "check", "import-legacy", "export", "lunar"}) {
        QVERIFY2(all.out.contains(QLatin1String(command)), command);
        const Run help = demo.admin({command, "--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY2(help.out.startsWith(QStringLiteral("사용법: hanvara-admin [--home 폴더] ") + command),
                 qPrintable(help.out));
        QVERIFY(help.out.contains(QStringLiteral("종료 코드:")));
    }
}

void TestAdminTool::backupKeepsTheNewest()
{
    DemoHome demo;
    QVERIFY(demo.isValid());
    const QString folder = demo.home.filePath("nightly");
    for (const char* old : {"250101_0100.zip", "250102_0100.zip", "250103_0100.zip", "Auto_250101_0000.zip"})
        QVERIFY(demo.home.writeFile(QStringLiteral("nightly/") + old, "old"));

    const Run run = demo.admin({"backup", "--to", folder, "--keep", "2"});
    QCOMPARE(run.exitCode, 0);
    const QString archive = run.out.trimmed();
    QVERIFY2(QFileInfo(archive).isFile(), qPrintable(run.out + run.err));
    QCOMPARE(QFileInfo(archive).absolutePath(), folder);
    QVERIFY(ArchiveTools::entryMethods(archive).contains(QLatin1String(DataStore::sqliteFileName)));
    // Not a terminal: no progress bar, only the report.
    QVERIFY2(!run.err.contains('#') && run.err.contains(QStringLiteral("개의 파일을 압축하였습니다.")),
             qPrintable(run.err));
    QStringList kept{"250103_0100.zip", "Auto_250101_0000.zip", QFileInfo(archive).fileName()};
    kept.sort();
    QCOMPARE(backupsIn(folder), kept);
}

void TestAdminTool::checkFindsAndRepairsChangedTotals()
{
    DemoHome demo;
    QVERIFY(demo.isValid());
    QCOMPARE(demo.admin({"check"}).exitCode, 0);
    // Changed behind the program's back.
    QVERIFY(demo.exec("UPDATE \"GoMast\" SET \"Amount\" = 99000, \"Point\" = 7 WHERE \"Gono\" = '00002'"));

    const Run found = demo.admin({"check"});
    QCOMPARE(found.exitCode, 1);
    QVERIFY2(found.out.contains(QStringLiteral("00002 이두리  매출합계 99000 (내역 30000)")),
             qPrintable(found.out));
    const Run json = demo.admin({"check", "--json"});
    QCOMPARE(json.exitCode, 1);
    const QJsonObject report = QJsonDocument::fromJson(json.out.toUtf8()).object();
    QCOMPARE(report["totals"].toArray().size(), 1);
    QCOMPARE(report["totals"].toArray().at(0)["number"].toString(), QStringLiteral("00002"));
    QCOMPARE(report["totals"].toArray().at(0)["rowsPoint"].toDouble(), 0.0);

    const Run repaired = demo.admin({"check", "--repair"});
    QCOMPARE(repaired.exitCode, 0);
    QVERIFY2(repaired.out.contains(QStringLiteral("고친 고객: 1명")), qPrintable(repaired.out));
    QCOMPARE(backupsIn(demo.home.filePath("Backup")).size(), 1);
    QCOMPARE(demo.rows(everyCustomer),
             (QStringList{"00001|김하나|55000|2500", "00002|이두리|30000|0", "00003|박세찌|0|0"}));
    QCOMPARE(demo.admin({"check"}).exitCode, 0);
}

void TestAdminTool::checkReportsDamagedStore()
{
    DemoHome demo;
    QVERIFY(demo.isValid());
    QVERIFY(demo.exec("CREATE TABLE bulk (b BLOB)"));
    QVERIFY(
        demo.exec("INSERT INTO bulk SELECT randomblob(4000) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                  "SELECT i + 1 FROM n WHERE i < 200) SELECT i FROM n)"));
    QVERIFY(demo.exec("PRAGMA wal_checkpoint(TRUNCATE)"));
    QFile file(demo.databasePath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    file.seek(file.size() / 2);
    file.write(QByteArray(8192, '\x5a'));
    file.close();
    const Run run = demo.admin({"check"});
    QCOMPARE(run.exitCode, 3);
}

void TestAdminTool::restoreRefusedWhileCounterHoldsTheData()
{
    DemoHome demo;
    QVERIFY(demo.isValid());
    const Run backup = demo.admin({"backup"});
    QCOMPARE(backup.exitCode, 0);
    // This test's process holds the lock as a counter's program does.
    DataFolderLock counter;
    QVERIFY(counter.acquire(demo.dataFolder()));
    const Run run = demo.admin({"restore", backup.out.trimmed()});
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.err.contains(QStringLiteral("다른 프로그램이 이 자료를 쓰고 있습니다")),
             qPrintable(run.err));
    QCOMPARE(backupsIn(demo.home.filePath("Backup")).size(), 1); // no safety copy either
}

void TestAdminTool::restorePutsBackupBack()
{
    DemoHome demo;
    QVERIFY(demo.isValid());
    const QStringList before = demo.rows(everyCustomer);
    const Run backup = demo.admin({"backup", "--to", demo.home.filePath("saved")});
    QCOMPARE(backup.exitCode, 0);
    QVERIFY(demo.exec("DELETE FROM \"GoMast\" WHERE \"Gono\" = '00001'"));

    const Run run = demo.admin({"restore", backup.out.trimmed()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(demo.rows(everyCustomer), before);
    const QStringList safety = backupsIn(demo.home.filePath("Backup"));
    QCOMPARE(safety.size(), 1);
    QVERIFY(safety.first().startsWith("Auto_"));
    QVERIFY2(run.err.contains(QStringLiteral("프로그램을 다시 실행하십시오")), qPrintable(run.err));
    QVERIFY(stagedLeftovers(demo).isEmpty());
}

void TestAdminTool::interruptLeavesStoreAsItWas_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("busy"); // what exists while the command works, below the home
    QTest::newRow("backup") << "backup"
                            << "Backup/.backup-*";
    QTest::newRow("restore") << "restore"
                             << "Data.restore";
}

void TestAdminTool::interruptLeavesStoreAsItWas()
{
    QFETCH(QString, command);
    QFETCH(QString, busy);
    DemoHome demo;
    QVERIFY(demo.isValid());
    QVERIFY(addBulk(demo));
    QStringList arguments{"--home", demo.home.path(), command};
    if (command == "restore") {
        const Run backup = demo.admin({"backup", "--to", demo.home.filePath("saved")});
        QCOMPARE(backup.exitCode, 0);
        QVERIFY(demo.exec("DELETE FROM \"GoMast\" WHERE \"Gono\" = '00001'"));
        arguments << backup.out.trimmed();
    }
    const QStringList rowsBefore = demo.rows(everyCustomer);
    const QStringList archivesBefore = backupsIn(demo.home.filePath("Backup"));

    QProcess tool;
    tool.start(QStringLiteral(HANVARA_ADMIN_TOOL), arguments);
    QVERIFY(tool.waitForStarted());
    const QFileInfo busyPath(demo.home.filePath(busy));
    QTRY_VERIFY_WITH_TIMEOUT(
        !QDir(busyPath.path()).entryList({busyPath.fileName()}, QDir::AllEntries | QDir::Hidden).isEmpty(),
        60000);
    ::kill(pid_t(tool.processId()), SIGINT);
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 130);

    QCOMPARE(demo.rows(everyCustomer), rowsBefore);
    QVERIFY2(stagedLeftovers(demo).isEmpty(), qPrintable(stagedLeftovers(demo).join(' ')));
    QStringList archivesAfter = backupsIn(demo.home.filePath("Backup"));
    if (command == "restore") // the safety copy, made before the interruption, stays
        archivesAfter.removeIf([](const QString& name) { return name.startsWith("Auto_"); });
    QCOMPARE(archivesAfter, archivesBefore);
}

void TestAdminTool::exportEqualsTheWindowsSave_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("condition"); // field, low, high
    QTest::newRow("customers with a condition")
        << 0 << QStringList{"customers", "--condition", "매출합계=1,000..60000"} << "Amount|1,000|60000";
    QTest::newRow("visits") << 1 << QStringList{"visits", "--from", "2026-11-01", "--to", "2026-11-30"} << "";
    QTest::newRow("daily takings") << 6 << QStringList{"daily", "--from", "2026-11-01", "--to", "2026-12-31"}
                                   << "";
}

void TestAdminTool::exportEqualsTheWindowsSave()
{
    QFETCH(int, kind);
    QFETCH(QStringList, arguments);
    QFETCH(QString, condition);
    DemoHome demo;
    QVERIFY(demo.isValid());
    const QString toolFile = demo.home.filePath("tool.csv");
    const Run run = demo.admin(QStringList{"export"} + arguments
                               + QStringList{"--format", "csv", "--out", toolFile, "--json"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QJsonObject summary = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(summary["file"].toString(), toolFile);

    // The window's "저장": the session of the report screen, the grid's shown
    // columns, the export layer.
    const QString windowFile = demo.home.filePath("window.csv");
    {
        DataStore store(QStringLiteral("window"));
        QVERIFY(store.openSqlite(demo.dataFolder()));
        AnalysisSession session(store.database());
        session.choose(*AnalysisKinds::fromIndex(kind));
        if (const qsizetype from = arguments.indexOf("--from"); from >= 0)
            session.setPeriod(arguments.value(from + 1), arguments.value(arguments.indexOf("--to") + 1));
        if (!condition.isEmpty()) {
            const QStringList parts = condition.split('|');
            const QList<AnalysisColumn> columns = AnalysisQueries::columns(session.request().kind);
            const auto column = std::find_if(columns.begin(), columns.end(),
                                             [&](const AnalysisColumn& c) { return c.name == parts[0]; });
            QVERIFY(column != columns.end());
            session.conditions().append(*AnalysisCondition::fromTyped(*column, parts[1], parts[2]));
        }
        QVERIFY(session.run());
        QVERIFY(session.countAll());
        QList<int> shown;
        for (int c = 0; c < session.model().columnCount(); ++c) {
            if (!session.model().column(c).hidden)
                shown << c;
        }
        QVERIFY(GridExport::write(ExportSource(session.model(), shown), windowFile, ExportKind::Csv));
        QCOMPARE(summary["rows"].toInt(), session.model().rowCount());
        QVERIFY(session.model().rowCount() > 0);
    }
    QFile tool(toolFile);
    QFile window(windowFile);
    QVERIFY(tool.open(QIODevice::ReadOnly) && window.open(QIODevice::ReadOnly));
    QCOMPARE(tool.readAll(), window.readAll());
}

void TestAdminTool::importLegacyOnlyIntoEmptyFolder()
{
    TempHome old;
    QVERIFY(LegacyDataFolder::writeVersion3(old.path()));
    const QStringList oldFiles = old.dir().entryList(QDir::Files, QDir::Name);
    TempHome fresh;
    QProcess tool;
    tool.start(QStringLiteral(HANVARA_ADMIN_TOOL), {"--home", fresh.path(), "import-legacy", old.path()});
    QVERIFY(tool.waitForFinished(120000));
    QCOMPARE(tool.exitCode(), 0);
    QVERIFY(QString::fromUtf8(tool.readAllStandardOutput()).startsWith(QStringLiteral("가져온 테이블: ")));
    QCOMPARE(old.dir().entryList(QDir::Files, QDir::Name), oldFiles); // only read
    {
        DataStore store(QStringLiteral("imported"));
        QVERIFY(store.openSqlite(fresh.filePath("Data")));
        QSqlQuery q(store.database());
        QVERIFY(q.exec("SELECT count(*) FROM \"GoMast\"") && q.next());
        QVERIFY(q.value(0).toInt() > 0);
    }
    // A second time: the data exists, nothing is imported over it.
    tool.start(QStringLiteral(HANVARA_ADMIN_TOOL), {"--home", fresh.path(), "import-legacy", old.path()});
    QVERIFY(tool.waitForFinished(120000));
    QCOMPARE(tool.exitCode(), 1);
    QVERIFY(QString::fromUtf8(tool.readAllStandardError()).contains(QStringLiteral("이미 자료가 있어")));
}

void TestAdminTool::moveOnlyIntoEmptyFolder()
{
    DemoHome demo;
    QVERIFY(demo.isValid());
    const QString target = demo.home.filePath("moved");
    const Run run = demo.admin({"move", "--to", target});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.trimmed(), DataStore::sqlitePath(target + QLatin1Char('/')));
    QVERIFY2(run.err.contains(QStringLiteral("을 옮겼습니다.")), qPrintable(run.err));
    {
        DataStore moved(QStringLiteral("moved"));
        QVERIFY(moved.openSqlite(target));
        QCOMPARE(rowsAsText(moved.database(), everyCustomer), demo.rows(everyCustomer));
    }
    // The folder holds a store now: a second move is refused and leaves it.
    QVERIFY(demo.exec(QStringLiteral("DELETE FROM \"GoMast\" WHERE \"Gono\" = '00003'")));
    const Run again = demo.admin({"move", "--to", target});
    QCOMPARE(again.exitCode, 1);
    QVERIFY2(again.err.contains(QStringLiteral("자료가 이미 있습니다")), qPrintable(again.err));
    QVERIFY(QDir(target).entryList({".hanvara-copy-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
    DataStore moved(QStringLiteral("moved-again"));
    QVERIFY(moved.openSqlite(target));
    QCOMPARE(rowsAsText(moved.database(), everyCustomer).size(), 3);
}

void TestAdminTool::lunar_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::newRow("solar to lunar") << QStringList{"lunar", "2024-02-10"} << 0 << "2024-01-01";
    QTest::newRow("leap month") << QStringList{"lunar", "2023-04-19"} << 0 << "2023-02-29 윤달";
    QTest::newRow("lunar to solar") << QStringList{"lunar", "--to-solar", "2025-01-01"} << 0 << "2025-01-29";
    QTest::newRow("no such month") << QStringList{"lunar", "--to-solar", "2025-13-01"} << 1 << "";
    QTest::newRow("leap month to solar")
        << QStringList{"lunar", "--to-solar", "2023-02-29", "--leap"} << 0 << "2023-04-19";
    QTest::newRow("no such leap month")
        << QStringList{"lunar", "--to-solar", "2024-02-01", "--leap"} << 1 << "";
}

void TestAdminTool::lunar()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    DemoHome demo;
    const Run run = demo.admin(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out.trimmed(), out);
}

QTEST_GUILESS_MAIN(TestAdminTool)
#include "TestAdminTool.moc"
