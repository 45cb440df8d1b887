/*
 * Runs a crash test in rounds: each round forks a child that runs the writer, lets it run for 100
 * to 499 ms, then kills it with SIGKILL and reaps it. A round fails when the child had already
 * ended before the kill or did not die by a signal. The loop stops at the first round that fails.
 */
#include "KilledWriter.h"

#include <QRandomGenerator>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

bool KillWritersAtRandom(int rounds, const std::function<void(int round)>& writeUntilKilled)
{
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        if (child < 0) {
            QTest::qFail("fork failed", __FILE__, __LINE__);
            return false;
        }
        if (child == 0) {
            writeUntilKilled(round);
            // _exit leaves out the atexit handlers and static destructors the forked copy took
            // over from the test process. The exit code 4 shows up in the failure message.
            _exit(4); // a writer must not return
        }
        QTest::qSleep(100 + QRandomGenerator::global()->bounded(400));
        int status = 0;
        // Taken before the kill: with WNOHANG, waitpid returns 0 only while the child has not yet
        // changed state. This tells a writer that ended by itself apart from one the kill stopped.
        const bool stillWriting = ::waitpid(child, &status, WNOHANG) == 0;
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        if (!stillWriting || !WIFSIGNALED(status)) {
            QTest::qFail(qPrintable(QStringLiteral("writer of round %1 stopped with %2 before it was killed")
                                        .arg(round)
                                        .arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1)),
                         __FILE__, __LINE__);
            return false;
        }
    }
    return true;
}
