/*
 * Keeps one process-wide optional fixed moment; now() returns it when set, otherwise the system's
 * local time.
 */
#include "Clock.h"

namespace {
std::optional<QDateTime>& fixedMoment()
{
    static std::optional<QDateTime> moment;
    return moment;
}
} // namespace

QDateTime Clock::now()
{
    return fixedMoment().value_or(QDateTime::currentDateTime());
}

QDate Clock::today()
{
    return now().date();
}

void Clock::setNowForTesting(std::optional<QDateTime> moment)
{
    fixedMoment() = std::move(moment);
}
