/*
 * Tests TimeServerSync against a LoopbackTimeServer on this machine. The clock is pinned with
 * Clock::setNowForTesting, and a RecordingClockSetter captures every clock change so none reaches
 * the system. init installs the recorder and pins the time before each test, and cleanup removes
 * the setter and unpins, so no test sees another's state. Each test starts a sync, waits up to
 * five seconds for finished, then reads the recorded moments and clockWasSet().
 */
#include "app/SystemClockSetter.h"
#include "app/TimeServerSync.h"
#include "common/Clock.h"
#include "support/LoopbackTimeServer.h"
#include "support/RecordingClockSetter.h"
#include "support/TempHome.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

const QDateTime localNow(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC);

} // namespace

class TestTimeServerSync : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        RecordingClockSetter::install();
        Clock::setNowForTesting(localNow);
    }
    void cleanup()
    {
        SystemClockSetter::install(nullptr);
        Clock::setNowForTesting(std::nullopt);
    }

    void answerSetsTheClockWithoutWaiting_data()
    {
        QTest::addColumn<bool>("accepts");
        QTest::newRow("clock set") << true;
        QTest::newRow("no right to set it") << false;
    }

    void answerSetsTheClockWithoutWaiting()
    {
        QFETCH(bool, accepts);
        // The row's flag only decides whether the recorder reports the set as accepted. One moment
        // is recorded in both rows, and only clockWasSet() differs.
        RecordingClockSetter::install(accepts);
        LoopbackTimeServer server(ServerReply::Good);
        TimeServerSync sync;
        QSignalSpy finished(&sync, &TimeServerSync::finished);
        QVERIFY(sync.start(QStringLiteral("127.0.0.1"), server.port()));
        QVERIFY(sync.isRunning()); // start() did not wait for the answer
        QVERIFY(finished.wait(5000));
        QCOMPARE(RecordingClockSetter::moments.size(), 1);
        // An hour ahead, less half the 30 ms of the way there and back.
        const qint64 set = RecordingClockSetter::moments.first().toMSecsSinceEpoch();
        // Clock::now() still returns the pinned time, so the expected moment is that time plus
        // loopbackServerAheadMs, within a 100 ms margin.
        QVERIFY(qAbs(set - (Clock::now().toMSecsSinceEpoch() + loopbackServerAheadMs)) < 100);
        QCOMPARE(sync.clockWasSet(), accepts);
    }

    void silenceChangesNothing()
    {
        // A server that never answers still lets finished arrive within the wait, and no moment is
        // recorded.
        LoopbackTimeServer server(ServerReply::Silent);
        TimeServerSync sync;
        QSignalSpy finished(&sync, &TimeServerSync::finished);
        QVERIFY(sync.start(QStringLiteral("127.0.0.1"), server.port()));
        QVERIFY(finished.wait(5000));
        QVERIFY(RecordingClockSetter::moments.isEmpty());
        QVERIFY(!sync.clockWasSet());
    }

    void settingNamesTheServer()
    {
        TempHome home;
        QVERIFY(home.writeFile("Hanvara.ini", "[SNTP]\nSERVER=\n"));
        TimeServerSync sync;
        // An empty SERVER entry makes startFromSettings refuse and start nothing. The same object
        // starts once the entry names a host.
        QVERIFY(!sync.startFromSettings(home.path()));
        QVERIFY(!sync.isRunning());
        QVERIFY(home.writeFile("Hanvara.ini", "[SNTP]\nSERVER=127.0.0.1\n"));
        QVERIFY(sync.startFromSettings(home.path()));
        QVERIFY(sync.isRunning());
    }
};

QTEST_GUILESS_MAIN(TestTimeServerSync)
#include "TestTimeServerSync.moc"
