#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "support/TempHome.h"

#include <QProcess>
#include <QtTest>

// Starts the real program on fresh program folders.
class TestProgramRun : public QObject
{
    Q_OBJECT

private slots:
    void firstStartPreparesEverythingAndSecondCopyEndsSilently();

private:
    // The environment of one run: its own lock folder, no screen needed.
    QProcessEnvironment environment() const;
    static bool waitForVersion(const TempHome& home, QProcess& program);

    TempHome m_lockFolder;
};

QProcessEnvironment TestProgramRun::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", m_lockFolder.path());
    env.insert("XDG_RUNTIME_DIR", m_lockFolder.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

bool TestProgramRun::waitForVersion(const TempHome& home, QProcess& program)
{
    for (int i = 0; i < 300; ++i) {
        if (IniFile(home.filePath("Hanvara.ini")).readInteger("VerInfo", "Ver", 0)
            == SettingsKeys::currentDataVersion)
            return true;
        if (program.state() == QProcess::NotRunning)
            return false;
        QTest::qWait(50);
    }
    return false;
}

void TestProgramRun::firstStartPreparesEverythingAndSecondCopyEndsSilently()
{
    TempHome home;
    // No clock synchronisation and no update question in a test.
    home.writeFile("Hanvara.ini", "[SNTP]\nSERVER=\n[UPDATE]\nAUTO=0\n");
    QProcess first;
    first.setProcessEnvironment(environment());
    first.start(HANVARA_PROGRAM, {"--home", home.path()});
    QVERIFY(first.waitForStarted());
    QVERIFY(waitForVersion(home, first));
    QVERIFY(QFileInfo::exists(home.filePath("Data/Hanvara.sqlite3")));
    QCOMPARE(IniFile(home.filePath("aliases.ini")).readString("Tolmar88", "PATH"), home.filePath("Data"));

    TempHome otherHome;
    QProcess second;
    second.setProcessEnvironment(environment());
    second.start(HANVARA_PROGRAM, {"--home", otherHome.path()});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(otherHome.dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QCOMPARE(first.state(), QProcess::Running);

    first.kill();
    QVERIFY(first.waitForFinished());
    const QByteArray aliases = home.readFile("aliases.ini");
    const QByteArray settings = home.readFile("Hanvara.ini");

    QProcess again;
    again.setProcessEnvironment(environment());
    again.start(HANVARA_PROGRAM, {"--home", home.path()});
    QVERIFY(again.waitForStarted());
    QTest::qWait(1500);
    QCOMPARE(again.state(), QProcess::Running);
    QCOMPARE(home.readFile("aliases.ini"), aliases);
    QCOMPARE(home.readFile("Hanvara.ini"), settings);
    again.kill();
    again.waitForFinished();
}

QTEST_GUILESS_MAIN(TestProgramRun)
#include "TestProgramRun.moc"
