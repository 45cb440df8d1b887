/*
 * Keeps one program-wide count of failed sign-ins and the earliest moment of the next try, read
 * from Clock; each failure lengthens the pause and a success clears both.
 */
#include "SignInThrottle.h"

#include "common/Clock.h"

namespace {
constexpr int freeFailures = 3;
constexpr qint64 longestPauseMs = 300 * 1000;
} // namespace

SignInThrottle& SignInThrottle::shared()
{
    static SignInThrottle throttle;
    return throttle;
}

int SignInThrottle::secondsToWait() const
{
    if (!m_nextTry.isValid())
        return 0;
    const qint64 ms = Clock::now().msecsTo(m_nextTry);
    // Rounded up, so 1 ms left shows as 1 second, not 0.
    return ms <= 0 ? 0 : int((ms + 999) / 1000);
}

void SignInThrottle::recordFailure()
{
    ++m_failures;
    const int doublings = qMin(m_failures - freeFailures, 20);
    // Worked: failures 1 to 3 give 1000 ms, the 4th gives 1000<<1 = 2 s, the 11th 256 s, and the
    // 12th on hit the 300 s cap; capping doublings at 20 keeps the shift small after many
    // failures.
    const qint64 pause = doublings <= 0 ? 1000 : qMin<qint64>(1000LL << doublings, longestPauseMs);
    m_nextTry = Clock::now().addMSecs(pause);
}

void SignInThrottle::recordSuccess()
{
    m_failures = 0;
    m_nextTry = QDateTime();
}

QString SignInThrottle::waitCaption(int seconds)
{
    return QStringLiteral("%1초 후에 다시 하세요.").arg(seconds);
}
