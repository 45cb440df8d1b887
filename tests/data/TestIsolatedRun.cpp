/*
 * Tests IsolatedRun::run. It runs the first function in a child process and passes each frame the
 * child sends, a one-character kind with a payload, to the second function in the parent. The
 * tests check that frames arrive whole and in order. They check that a child that hangs, crashes,
 * outgrows its memory allowance or exits with a non-zero code ends with the matching error. They
 * also check that a frame the parent refuses stops the child.
 */
#include "data/IsolatedRun.h"

#include <QElapsedTimer>
#include <QtTest>
#include <csignal>
#include <unistd.h>
#include <vector>

class TestIsolatedRun : public QObject
{
    Q_OBJECT

private slots:
    void framesArriveInOrder();
    void childThatFailsIsStopped_data();
    void childThatFailsIsStopped();
    void refusedFrameEndsTheChild();
};

void TestIsolatedRun::framesArriveInOrder()
{
    QStringList received;
    const Status status = IsolatedRun::run(
        [](IsolatedRun::Sink& sink) {
            // Larger than a pipe's buffer, so that the parent must read while the child writes.
            const QByteArray big(200000, 'b');
            // The chain of sends stops at the first one that returns false, and the child then
            // exits with 1.
            return sink.send('A', "first") && sink.send('B', big) && sink.send('C', QByteArray()) ? 0 : 1;
        },
        [&](char kind, const QByteArray& payload) {
            received << QString(QChar(kind)) + QString::number(payload.size());
            return Status::success();
        },
        {});
    QVERIFY2(status.ok(), qPrintable(status.error()));
    // Each entry is the kind followed by the payload size. "C0" shows that an empty payload still
    // arrives as a frame.
    QCOMPARE(received, QStringList({"A5", "B200000", "C0"}));
}

void TestIsolatedRun::childThatFailsIsStopped_data()
{
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QString>("error");
    QTest::newRow("hangs") << 0 << IsolatedRun::timedOut;
    QTest::newRow("crashes") << 1 << IsolatedRun::crashed;
    QTest::newRow("runs out of memory") << 2 << IsolatedRun::crashed;
    QTest::newRow("ends with an error code") << 3 << IsolatedRun::crashed;
}

void TestIsolatedRun::childThatFailsIsStopped()
{
    QFETCH(int, behaviour);
    QFETCH(QString, error);
    IsolatedRun::Limits limits;
    // 500 ms without a frame ends the hanging child well within the 5-second bound checked below.
    limits.idleMs = 500;
    // 64 MiB of extra memory is far less than the 1 GiB vector of case 2, so that child can't
    // finish and the run reports a crash.
    limits.extraMemoryBytes = qint64(64) << 20;
    QElapsedTimer timer;
    timer.start();
    int frames = 0;
    const Status status = IsolatedRun::run(
        [behaviour](IsolatedRun::Sink& sink) {
            sink.send('S', "started");
            switch (behaviour) {
            case 0:
                for (;;)
                    ::pause();
            case 1:
                std::raise(SIGSEGV);
                break;
            case 2: {
                std::vector<char> huge(size_t(1) << 30, 'x');
                return int(huge.back());
            }
            default:
                break;
            }
            // Case 3 ends normally but with a non-zero code, which the run reports the same way as
            // a crash.
            return 3;
        },
        [&](char, const QByteArray&) {
            ++frames;
            return Status::success();
        },
        limits);
    QVERIFY(!status.ok());
    QCOMPARE(status.error(), error);
    // In every case only the "started" frame arrives before the failure.
    QCOMPARE(frames, 1);
    QVERIFY(timer.elapsed() < 5000);
}

void TestIsolatedRun::refusedFrameEndsTheChild()
{
    int frames = 0;
    QElapsedTimer timer;
    timer.start();
    const Status status = IsolatedRun::run(
        [](IsolatedRun::Sink& sink) {
            for (int i = 0;; ++i) {
                // The child never stops on its own. It ends only when a send fails after the
                // parent has refused a frame.
                if (!sink.send('R', QByteArray::number(i)))
                    return 1;
            }
        },
        [&](char, const QByteArray&) { return ++frames < 3 ? Status::success() : Status::failure("enough"); },
        {});
    QCOMPARE(status.error(), QStringLiteral("enough"));
    // Exactly three frames: the handler saw no frame after the one it refused, and the run returns
    // the handler's own failure text.
    QCOMPARE(frames, 3);
    QVERIFY(timer.elapsed() < 5000);
}

QTEST_GUILESS_MAIN(TestIsolatedRun)
#include "TestIsolatedRun.moc"
