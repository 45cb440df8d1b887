#pragma once

#include "app/SystemClockSetter.h"

#include <QDateTime>
#include <QList>

// Keeps the machine's clock out of reach of the code under test: records the
// moments it was asked to set and answers as told (true: the system took
// the change; false: no right to set the clock).
class RecordingClockSetter : public SystemClockSetter
{
public:
    bool setSystemTime(const QDateTime& moment) override
    {
        moments.append(moment);
        return accepts;
    }

    // Installs a fresh recorder that accepts as told and forgets earlier moments.
    static void install(bool accept = true)
    {
        moments.clear();
        accepts = accept;
        SystemClockSetter::install(std::make_unique<RecordingClockSetter>());
    }

    static inline QList<QDateTime> moments;
    static inline bool accepts = true;
};
