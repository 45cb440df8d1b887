#pragma once

#include <QElapsedTimer>
#include <QString>

// The speed and remaining time of a transfer, as the download windows show
// them in their status bar.
class TransferStatus
{
public:
    // Remembers the start; `announced` is the size the server gave (0: none).
    void start(qint64 announced);
    // Bytes received so far, after `elapsedSeconds` since the start.
    void update(qint64 received, double elapsedSeconds);
    void update(qint64 received);

    double speed() const { return m_speed; } // KB/s
    qint64 maximum() const { return m_maximum; }
    // "남은 시간 : hh:mm:ss", each number right-aligned in two places; empty
    // while the speed is 0.
    QString remainingText() const;
    // "Download Speed 12.34 KB/s; " followed by the remaining time.
    QString panelText() const;

private:
    QElapsedTimer m_clock;
    qint64 m_maximum = 0;
    qint64 m_received = 0;
    double m_speed = 0;
};
