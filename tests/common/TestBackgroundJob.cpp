/*
 * Each test starts a BackgroundJob under a local QObject owner with a work lambda, which receives
 * a JobControl, and a done lambda. It then runs the event loop through QTRY macros until the done
 * lambda has run. The work lambdas use JobControl's progress, pause, ask and cancelled; the test
 * side reads progressed signals, calls cancel or deletes the owner. Locals that the work thread
 * polls while the test thread writes them are std::atomic. Values set in the done lambda are read
 * only after it has run on the test thread.
 */
#include "common/BackgroundJob.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>

// Work runs on another thread, starting returns at once, progress and the
// result arrive on the starting thread, and cancelling or closing the owner
// stops the work.
class TestBackgroundJob : public QObject
{
    Q_OBJECT

private slots:
    void startReturnsAtOnceAndDeliversOnTheStartingThread();
    void progressArrivesAsTheLatestValue();
    void cancelStopsAPauseAndTheResultStillArrives();
    void questionIsAnsweredOnTheStartingThread();
    void closingTheOwnerStopsTheWorkAndDropsTheResult();
};

void TestBackgroundJob::startReturnsAtOnceAndDeliversOnTheStartingThread()
{
    QObject owner;
    // Holds the work in its loop until the test has checked that start returned.
    std::atomic<bool> release{false};
    QThread* workThread = nullptr;
    QThread* doneThread = nullptr;
    int result = 0;
    BackgroundJob::start<int>(
        &owner,
        [&](JobControl&) {
            workThread = QThread::currentThread();
            while (!release)
                QThread::yieldCurrentThread();
            return 42;
        },
        [&](const int& value) {
            doneThread = QThread::currentThread();
            result = value;
        });
    // The work is held until now: a start that waited for it would never get here.
    QCOMPARE(result, 0);
    release = true;
    QTRY_COMPARE(result, 42);
    QCOMPARE(doneThread, QThread::currentThread());
    QVERIFY(workThread != QThread::currentThread());
    // The finished job is removed from the owner's children after delivery, so this is polled and
    // not checked at once.
    QTRY_VERIFY(owner.findChildren<BackgroundJob*>().isEmpty());
}

void TestBackgroundJob::progressArrivesAsTheLatestValue()
{
    QObject owner;
    bool done = false;
    BackgroundJob* job = BackgroundJob::start<bool>(
        &owner,
        [](JobControl& control) {
            for (int i = 1; i <= 1000; ++i)
                control.progress(i, 1000, QStringLiteral("%1건").arg(i));
            return true;
        },
        [&](const bool&) { done = true; });
    // Connected right after start and before the event loop runs, so every report delivered
    // through that loop is caught.
    QSignalSpy spy(job, &BackgroundJob::progressed);
    QTRY_VERIFY(done);
    QVERIFY(!spy.isEmpty());
    // Reports are merged, never reordered: the last one shown is the last one made.
    QVERIFY(spy.size() < 1000);
    // Arguments come in the order passed to progress: 1000, 1000 and the text 1000건.
    QCOMPARE(spy.last().at(0).toInt(), 1000);
    QCOMPARE(spy.last().at(1).toInt(), 1000);
    QCOMPARE(spy.last().at(2).toString(), QStringLiteral("1000건"));
}

void TestBackgroundJob::cancelStopsAPauseAndTheResultStillArrives()
{
    QObject owner;
    std::optional<bool> pauseEnded;
    // A 60-second pause that only cancel can end within the test's timeout.
    BackgroundJob* job = BackgroundJob::start<bool>(
        &owner, [](JobControl& control) { return control.pause(60'000); },
        [&](const bool& ended) { pauseEnded = ended; });
    QVERIFY(job->isRunning());
    job->cancel();
    QTRY_VERIFY(pauseEnded.has_value());
    // pause returns false when cancel cuts it short, and the done lambda still runs.
    QCOMPARE(*pauseEnded, false);
}

void TestBackgroundJob::questionIsAnsweredOnTheStartingThread()
{
    QObject owner;
    QThread* askedOn = nullptr;
    std::optional<int> answer;
    BackgroundJob::start<int>(
        &owner,
        [&](JobControl& control) {
            // ask runs its lambda on the starting thread and hands its 7 back to the work, which
            // returns it as the result.
            return control.ask<int>(
                [&] {
                    askedOn = QThread::currentThread();
                    return 7;
                },
                -1);
        },
        [&](const int& value) { answer = value; });
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(*answer, 7);
    QCOMPARE(askedOn, QThread::currentThread());
}

void TestBackgroundJob::closingTheOwnerStopsTheWorkAndDropsTheResult()
{
    // Created on the heap so it can be deleted while the work is still running.
    auto* owner = new QObject;
    std::atomic<bool> stopped{false};
    bool delivered = false;
    BackgroundJob::start<int>(
        owner,
        [&](JobControl& control) {
            // Asked, but never answered: the owner goes first.
            const int answer = control.ask<int>([] { return 1; }, -1);
            while (!control.cancelled())
                QThread::yieldCurrentThread();
            stopped = true;
            return answer;
        },
        [&](const int&) { delivered = true; });
    // stopped is checked right after the delete with no polling, so deleting the owner must wait
    // until the work has seen cancelled and returned.
    delete owner;
    QVERIFY(stopped);
    // Any queued result would be handled here, and the done lambda must still not have run.
    QCoreApplication::processEvents();
    QVERIFY(!delivered);
}

QTEST_GUILESS_MAIN(TestBackgroundJob)
#include "TestBackgroundJob.moc"
