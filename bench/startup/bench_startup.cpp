// hanvara_startup_bench HOME [LOOKUPS]
// Opens the program folder HOME as the program does (data store, data module,
// main window with the register), reports the time from process start until
// the register is shown, the peak memory, and the median time of
// LookupCardNumber through the register for random customer numbers.
#include "app/StartupSequence.h"
#include "app/gui/TFrmCustomer.h"
#include "common/gui/Dialogs.h"
#include "customers/gui/RegisterController.h"
#include "customers/gui/RegisterPanel.h"
#include "data/TDm.h"
#include "settings/ProgramFolders.h"
#include "settings/SignInState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Milliseconds since the kernel started this process.
double millisecondsSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
    const double startTicks = fields.value(19).toDouble(); // field 22 of the whole line
    const double uptimeSeconds = uptime.readAll().split(' ').first().toDouble();
    return (uptimeSeconds - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

// The CPU time of the calling thread: the lookups' own, apart from the
// background jobs the window starts and from other processes.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double medianOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

double peakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: hanvara_startup_bench HOME [LOOKUPS]\n");
        return 2;
    }
    const int lookups = argc > 2 ? std::atoi(argv[2]) : 200;
    ProgramFolders::setProgramFolder(QString::fromLocal8Bit(argv[1]));
    DataStore store;
    const Result<PreparedData> prepared = PrepareDataStore(ProgramFolders::programFolder(), store);
    if (!prepared) {
        std::fprintf(stderr, "%s\n", qPrintable(prepared.error()));
        return 1;
    }
    TDm dm(store.database());
    dm.open();
    SignInState::current() = {true, QStringLiteral("마스터"), QStringLiteral("제한없음")};
    TFrmCustomer window(dm, ProgramFolders::programFolder());
    window.show();
    QApplication::processEvents();
    const double shownAt = millisecondsSinceProcessStart();

    QStringList numbers;
    QSqlQuery query(store.database());
    query.exec(QStringLiteral("SELECT \"Gono\" FROM \"GoMast\""));
    while (query.next())
        numbers << query.value(0).toString();
    QList<double> times;
    QList<double> cpuTimes;
    for (int i = 0; i < lookups && !numbers.isEmpty(); ++i) {
        const QString number = numbers.at(QRandomGenerator::global()->bounded(int(numbers.size())));
        QElapsedTimer timer;
        const double cpuBefore = threadCpuMs();
        timer.start();
        window.controller()->LookupCardNumber(number);
        times << timer.nsecsElapsed() / 1e6;
        cpuTimes << threadCpuMs() - cpuBefore;
    }
    const double median = medianOf(times);
    std::printf("| start-up to the register shown | %.0f ms |\n", shownAt);
    std::printf("| peak memory after %d lookups | %.0f MB |\n", lookups, peakMemoryMb());
    std::printf("| LookupCardNumber through the register, median of %d | %.2f ms wall, %.2f ms CPU |\n",
                lookups, median, medianOf(cpuTimes));
    return 0;
}
