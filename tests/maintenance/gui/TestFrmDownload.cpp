#include "data/TDm.h"
#include "maintenance/TransferStatus.h"
#include "maintenance/gui/TFrmDownload.h"
#include "maintenance/gui/TFrmHelpDown.h"
#include "maintenance/gui/TFrmZipcodeDownload.h"
#include "settings/IniFile.h"
#include "settings/ProgramFolders.h"
#include "support/ParadoxWriter.h"
#include "support/ScratchDatabase.h"
#include "support/TableText.h"
#include "support/TlsFileServer.h"
#include "support/gui/ScriptedDialogs.h"

#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {

const QString zipcodeRows
    = QStringLiteral("SELECT \"Zipcode\", \"Sido\", \"Dong\" FROM \"Zipcode\" ORDER BY \"Num\"");

QByteArray paradoxBook()
{
    TempHome scratch;
    using F = ParadoxWriter;
    const QString file = scratch.filePath("Zipcode.DB");
    const bool written = F::write(file,
                                  {F::alpha("Zipcode", 7), F::alpha("Sido", 4), F::alpha("Gugun", 15),
                                   F::alpha("Dong", 25), F::alpha("Bunji", 20)},
                                  {{"135-080", "서울", "강남구", "역삼동", "1-1"},
                                   {"612-020", "부산", "해운대구", "우동", ""},
                                   {"690-010", "제주", "제주시", "삼도1동", "3"}});
    return written ? scratch.readFile("Zipcode.DB") : QByteArray();
}

} // namespace

// The three download windows against a real HTTPS server on the loopback.
class TestFrmDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void zipcodeBookIsReplaced();
    void failuresWriteNothing_data();
    void failuresWriteNothing();
    void slowServerShowsSpeedAndRemainingTime();
    void onlyOverHttps_data();
    void onlyOverHttps();
    void bookThatIsNoBookKeepsRows_data();
    void bookThatIsNoBookKeepsRows();
    void remainingTime_data();
    void remainingTime();

private:
    void useServer(const QString& base);
    // Presses "다운로드" with Enter and waits for the window's message.
    void download(DownloadWindow& window);

    TlsFileServer m_server;
    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    std::unique_ptr<TempHome> m_program;
    ScriptedDialogs* m_dialogs = nullptr;
};

void TestFrmDownload::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
    QVERIFY(m_server.put("zipcode/Zipcode.DB", paradoxBook()));
    QVERIFY(m_server.put("help/hanvara.chm", QByteArray(300000, 'h')));
    QVERIFY(m_server.put("upfile/hvutil", "#!/bin/sh\necho never run\n"));
}

void TestFrmDownload::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_data->isOpen());
    QVERIFY(m_data->exec(
        "INSERT INTO \"Zipcode\" (\"Zipcode\", \"Sido\", \"Dong\") VALUES ('100-000', '옛날', '옛동')"));
    m_program = std::make_unique<TempHome>();
    ProgramFolders::setProgramFolder(m_program->path());
    ProgramFolders::setDataFolder(m_data->home().path());
    m_dialogs = ScriptedDialogs::install();
    useServer(m_server.baseUrl("ok"));
}

void TestFrmDownload::cleanup()
{
    m_dm.reset();
    m_data.reset();
}

void TestFrmDownload::useServer(const QString& base)
{
    IniFile settings(m_program->filePath("Hanvara.ini"));
    settings.writeString("DOWNLOAD", "SERVER", base);
    settings.writeString("DOWNLOAD", "CAFILE", m_server.certificateFile());
}

void TestFrmDownload::download(DownloadWindow& window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.focusWidget(), window.downloadButton());
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialogs->shown().isEmpty(), 20000);
    QVERIFY(!window.isDownloading());
}

void TestFrmDownload::zipcodeBookIsReplaced()
{
    TFrmZipcodeDownload window(*m_dm);
    QCOMPARE(window.windowTitle(), QStringLiteral("우편번호 다운로드"));
    download(window);
    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("받기가 완료 되었습니다.프로그램을 다시 실행하세요"));
    QCOMPARE(m_dialogs->shown().last().title, QStringLiteral("Status Message"));
    QCOMPARE(rowsAsText(m_data->db(), zipcodeRows),
             (QStringList{"135-080|서울|역삼동", "612-020|부산|우동", "690-010|제주|삼도1동"}));
    QVERIFY(QFileInfo::exists(m_data->home().filePath("Zipcode.DB")));
    QVERIFY(!window.isVisible());
    const QStringList log = window.logLines();
    QVERIFY(log.contains("->> GET /ok/zipcode/Zipcode.DB HTTP/1.1"));
    QVERIFY(log.contains("->> Accept: text/html, */*"));
    QVERIFY(log.contains("<<- HTTP/1.1 200 OK"));
    QCOMPARE(log.last(), QStringLiteral("Transfer Complete."));
}

void TestFrmDownload::failuresWriteNothing_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString fixed = QStringLiteral("서버에 파일[Zipcode.DB]이 없거나, 서버에 연결할 수 없습니다.");
    QTest::newRow("missing") << "missing"
                             << "inform"
                             << "Status Message" << fixed;
    QTest::newRow("redirect") << "redirect"
                              << "error"
                              << "Exception!"
                              << "HTTP/1.1 302 Found";
    QTest::newRow("moved") << "moved"
                           << "inform"
                           << "Status Message" << fixed;
    QTest::newRow("dropped") << "drop"
                             << "inform"
                             << "Status Message" << fixed;
    QTest::newRow("no server") << ""
                               << "inform"
                               << "Status Message" << fixed;
}

void TestFrmDownload::failuresWriteNothing()
{
    QFETCH(QString, mode);
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);
    useServer(mode.isEmpty() ? QStringLiteral("https://127.0.0.1:1") : m_server.baseUrl(mode));
    const QStringList before = QDir(m_data->home().path()).entryList(QDir::Files | QDir::Hidden);
    TFrmZipcodeDownload window(*m_dm);
    download(window);
    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->shown().first().kind, kind);
    QCOMPARE(m_dialogs->shown().first().title, title);
    QCOMPARE(m_dialogs->lastText(), text);
    QCOMPARE(QDir(m_data->home().path()).entryList(QDir::Files | QDir::Hidden), before);
    QCOMPARE(rowsAsText(m_data->db(), zipcodeRows), QStringList{"100-000|옛날|옛동"});
    // The window stays for another try.
    QVERIFY(window.isVisible());
    QVERIFY(window.downloadButton()->isEnabled());
}

void TestFrmDownload::slowServerShowsSpeedAndRemainingTime()
{
    useServer(m_server.baseUrl("slow"));
    TFrmHelpDown window;
    window.show();
    window.downloadButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.statusText().startsWith("Download Speed "), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(window.statusText().contains(QStringLiteral("남은 시간 : ")), 10000);
    QCOMPARE(window.progressBar()->maximum(), 300000);
    QVERIFY(window.progressBar()->value() > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialogs->shown().isEmpty(), 20000);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("받기가  완료 되었습니다."));
    QCOMPARE(m_program->readFile("hanvara.chm"), QByteArray(300000, 'h'));
    QCOMPARE(window.progressBar()->value(), 0);
}

void TestFrmDownload::onlyOverHttps_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("file"); // in the folder it is stored in
    QTest::addColumn<QString>("refused");
    QTest::newRow("postal codes") << "zipcode"
                                  << "Zipcode.DB"
                                  << QStringLiteral(
                                         "서버에 파일[Zipcode.DB]이 없거나, 서버에 연결할 수 없습니다.");
    QTest::newRow("help") << "help"
                          << "hanvara.chm"
                          << QStringLiteral("서버에 파일이 없거나, 서버에 연결할 수 없습니다.");
    QTest::newRow("utility") << "utility"
                             << "hvutil"
                             << QStringLiteral("서버에 파일이 없거나, 서버에 연결할 수 없습니다.");
}

void TestFrmDownload::onlyOverHttps()
{
    QFETCH(QString, window);
    QFETCH(QString, file);
    QFETCH(QString, refused);
    const QString stored
        = window == QLatin1String("zipcode") ? m_data->home().filePath(file) : m_program->filePath(file);
    auto open = [&]() -> std::unique_ptr<DownloadWindow> {
        if (window == QLatin1String("zipcode"))
            return std::make_unique<TFrmZipcodeDownload>(*m_dm);
        if (window == QLatin1String("help"))
            return std::make_unique<TFrmHelpDown>();
        return std::make_unique<TFrmDownload>();
    };
    QString plain = m_server.baseUrl("ok");
    useServer(plain.replace("https://", "http://"));
    {
        const std::unique_ptr<DownloadWindow> refusing = open();
        download(*refusing);
        QCOMPARE(m_dialogs->lastText(), refused);
        QVERIFY(refusing->logLines().last().contains(QStringLiteral("보안 연결(https)")));
        QVERIFY(!QFileInfo::exists(stored));
        QCOMPARE(rowsAsText(m_data->db(), zipcodeRows), QStringList{"100-000|옛날|옛동"});
    }
    m_dialogs->clear();
    useServer(m_server.baseUrl("ok"));
    const std::unique_ptr<DownloadWindow> fetching = open();
    download(*fetching);
    QVERIFY(m_dialogs->lastText().startsWith(QStringLiteral("받기가")));
    const QFileInfo fetched(stored);
    QVERIFY(fetched.exists());
    if (window == QLatin1String("utility"))
        QVERIFY(fetched.isExecutable());
}

void TestFrmDownload::bookThatIsNoBookKeepsRows_data()
{
    using F = ParadoxWriter;
    TempHome scratch;
    QVERIFY(F::write(scratch.filePath("GoMast.DB"),
                     {F::autoInc("No"), F::alpha("Gono", 8), F::alpha("Name", 30), F::alpha("Zipcode", 7)},
                     {{1, "00001", "김영희", "135-080"}}));
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a table") << QByteArray(4096, 'x') << QString();
    QTest::newRow("the customers' table")
        << scratch.readFile("GoMast.DB") << QStringLiteral("고객 표(GoMast.DB)의 파일로 보입니다.");
}

void TestFrmDownload::bookThatIsNoBookKeepsRows()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QVERIFY(m_server.put("broken/zipcode/Zipcode.DB", content));
    useServer(m_server.baseUrl("ok") + "/broken");
    TFrmZipcodeDownload window(*m_dm);
    download(window);
    QCOMPARE(m_dialogs->shown().first().kind, QStringLiteral("error"));
    QVERIFY(m_dialogs->lastText().startsWith(QStringLiteral("우편번호 파일을 읽을 수 없습니다.")));
    QVERIFY2(m_dialogs->lastText().endsWith(reason), qPrintable(m_dialogs->lastText()));
    QCOMPARE(rowsAsText(m_data->db(), zipcodeRows), QStringList{"100-000|옛날|옛동"});
}

void TestFrmDownload::remainingTime_data()
{
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<qint64>("received");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("panel");
    QTest::newRow("no time yet") << qint64(10240) << qint64(1024) << 0.0 << "Download Speed 0.00 KB/s; ";
    QTest::newRow("one KB/s") << qint64(3725 * 1024 + 1024) << qint64(1024) << 1.0
                              << QStringLiteral("Download Speed 1.00 KB/s; 남은 시간 :  1: 2: 5");
    QTest::newRow("no size") << qint64(0) << qint64(2048) << 0.5
                             << QStringLiteral("Download Speed 4.00 KB/s; 남은 시간 :  0: 0: 0");
}

void TestFrmDownload::remainingTime()
{
    QFETCH(qint64, maximum);
    QFETCH(qint64, received);
    QFETCH(double, seconds);
    QFETCH(QString, panel);
    TransferStatus status;
    status.start(maximum);
    status.update(received, seconds);
    QCOMPARE(status.panelText(), panel);
}

QTEST_MAIN(TestFrmDownload)
#include "TestFrmDownload.moc"
