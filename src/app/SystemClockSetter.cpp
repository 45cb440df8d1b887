/*
 * Sets the system clock through the platform call, SetSystemTime in UTC on Windows and
 * clock_settime elsewhere, behind a replaceable instance: instance returns it and install swaps
 * it. adjustBy adds an offset to Clock::now and sets that moment.
 */
#include "SystemClockSetter.h"

#include "common/Clock.h"

#include <QtGlobal>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <ctime>
#endif

namespace {
std::unique_ptr<SystemClockSetter>& installed()
{
    // Created on first use as a real setter; install replaces it, and a null argument puts a real
    // one back.
    static std::unique_ptr<SystemClockSetter> setter = std::make_unique<SystemClockSetter>();
    return setter;
}
} // namespace

bool SystemClockSetter::setSystemTime(const QDateTime& moment)
{
    if (!moment.isValid())
        return false;
#if defined(Q_OS_WIN)
    const QDateTime utc = moment.toUTC();
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(utc.date().year());
    st.wMonth = static_cast<WORD>(utc.date().month());
    // Qt counts Monday as 1 to Sunday as 7 and SYSTEMTIME counts Sunday as 0, so % 7 maps 7 to 0.
    st.wDayOfWeek = static_cast<WORD>(utc.date().dayOfWeek() % 7);
    st.wDay = static_cast<WORD>(utc.date().day());
    st.wHour = static_cast<WORD>(utc.time().hour());
    st.wMinute = static_cast<WORD>(utc.time().minute());
    st.wSecond = static_cast<WORD>(utc.time().second());
    st.wMilliseconds = static_cast<WORD>(utc.time().msec());
    return SetSystemTime(&st) != 0;
#else
    const qint64 ms = moment.toMSecsSinceEpoch();
    // Moments before 1970 are refused, returning false without a call.
    if (ms < 0)
        return false;
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ms / 1000);
    // Worked: 1234 ms gives tv_sec 1 and tv_nsec 234000000.
    ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
#endif
}

bool SystemClockSetter::adjustBy(qint64 offsetMs)
{
    // Now comes from Clock, so a test clock shifts the moment set as well.
    return setSystemTime(Clock::now().addMSecs(offsetMs));
}

SystemClockSetter& SystemClockSetter::instance()
{
    return *installed();
}

void SystemClockSetter::install(std::unique_ptr<SystemClockSetter> setter)
{
    installed() = setter ? std::move(setter) : std::make_unique<SystemClockSetter>();
}
