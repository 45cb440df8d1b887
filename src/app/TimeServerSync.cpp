/*
 * Runs one SntpClient, made on the first start and reused, and on its finished signal moves the
 * system clock by the measured offset through the installed SystemClockSetter, then emits its own
 * finished. Failures only leave clockWasSet false.
 */
#include "TimeServerSync.h"

#include "SntpClient.h"
#include "SystemClockSetter.h"
#include "settings/Settings.h"
#include "settings/SettingsKeys.h"

TimeServerSync::TimeServerSync(QObject* parent)
    : QObject(parent)
{
}

bool TimeServerSync::startFromSettings(const QString& programFolder)
{
    const QString server = Settings(programFolder).readText(SettingsKeys::TimeServer).trimmed();
    if (server.isEmpty())
        return false;
    return start(server, SntpClient::defaultPort);
}

bool TimeServerSync::start(const QString& server, quint16 port)
{
    // A start while an exchange runs is refused rather than restarting it.
    if (isRunning())
        return false;
    if (!m_client) {
        m_client = new SntpClient(this);
        connect(m_client, &SntpClient::finished, this, &TimeServerSync::answered);
    }
    // Cleared so that a later failed exchange does not report an earlier success.
    m_clockWasSet = false;
    m_client->start(server, port);
    return true;
}

bool TimeServerSync::isRunning() const
{
    return m_client && m_client->isRunning();
}

void TimeServerSync::answered()
{
    const auto& result = m_client->result();
    // A failed or missing result skips the clock change, but finished is still emitted.
    if (result && result->ok())
        m_clockWasSet = SystemClockSetter::instance().adjustBy(result->value().offsetMs);
    emit finished();
}
