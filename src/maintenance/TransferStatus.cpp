/*
 * Tracks a download's received bytes against its announced size and the time since start. It gives
 * the speed in KB/s and the remaining time as text. start must come first, because update reads
 * the clock it starts.
 */
#include "TransferStatus.h"

#include <cmath>

void TransferStatus::start(qint64 announced)
{
    m_clock.start();
    m_maximum = qMax<qint64>(0, announced);
    m_received = 0;
    m_speed = 0;
}

void TransferStatus::update(qint64 received, double elapsedSeconds)
{
    m_received = received;
    // The speed is the average since start; for example, 512000 bytes after 10 s gives 50 KB/s. A
    // zero elapsed time keeps the previous speed.
    if (elapsedSeconds > 0)
        m_speed = double(received) / 1024.0 / elapsedSeconds;
}

void TransferStatus::update(qint64 received)
{
    update(received, double(m_clock.elapsed()) / 1000.0);
}

QString TransferStatus::remainingText() const
{
    if (m_speed <= 0)
        return {};
    // Remaining seconds are (maximum − received) / 1024 / speed, truncated and floored at 0, so
    // once the received bytes pass an announced size of 0 the time shows zero.
    const qint64 seconds
        = qMax<qint64>(0, qint64(std::trunc(double(m_maximum - m_received) / 1024.0 / m_speed)));
    return QStringLiteral("남은 시간 : %1:%2:%3")
        .arg(seconds / 3600, 2)
        .arg(seconds / 60 % 60, 2)
        .arg(seconds % 60, 2);
}

QString TransferStatus::panelText() const
{
    return QStringLiteral("Download Speed ") + QString::number(m_speed, 'f', 2) + QStringLiteral(" KB/s; ")
        + remainingText();
}
