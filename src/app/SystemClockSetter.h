#pragma once

#include <QDateTime>
#include <memory>

// Sets the computer's clock. The installed instance sets the real clock
// (which needs the right to do so; a refusal only returns false); tests
// install one that records the moment instead.
class SystemClockSetter
{
public:
    virtual ~SystemClockSetter() = default;

    virtual bool setSystemTime(const QDateTime& moment);
    // Moves the clock by the measured offset from now (as Clock reads it).
    bool adjustBy(qint64 offsetMs);

    static SystemClockSetter& instance();
    static void install(std::unique_ptr<SystemClockSetter> setter);
};
