#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>

// The one source of "now" and "today". Tests fix the time; the program reads
// the system clock.
class Clock
{
public:
    static QDateTime now();
    static QDate today();

    // Freezes now() at the given moment; std::nullopt returns to the system clock.
    static void setNowForTesting(std::optional<QDateTime> moment);
};
