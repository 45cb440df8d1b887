#pragma once

#include <QObject>

class SntpClient;

// Sets the computer's clock from the time server of the settings file
// ([SNTP] SERVER) in the background: start() returns at once, finished()
// follows the answer or the timeout. Every failure is ignored without a
// message, a refused clock change (no right to set it) too.
class TimeServerSync : public QObject
{
    Q_OBJECT

public:
    explicit TimeServerSync(QObject* parent = nullptr);

    // Asks the server named in the program folder's settings file; nothing
    // when the setting is empty. False when no request was started.
    bool startFromSettings(const QString& programFolder);
    bool start(const QString& server, quint16 port);

    bool isRunning() const;
    // Whether the last answer led to a clock change the system accepted.
    bool clockWasSet() const { return m_clockWasSet; }

signals:
    void finished();

private:
    void answered();

    SntpClient* m_client = nullptr;
    bool m_clockWasSet = false;
};
