#pragma once

#include <QByteArray>
#include <QString>

// A test server of its own, chosen for the scratch databases while it lives,
// for tests that stop and start their server (stopping the run's shared one
// would fail the tests running beside them). Directly under /tmp, where the
// server's own user reaches it when the test runs as root.
class OwnPostgresServer
{
public:
    OwnPostgresServer();
    ~OwnPostgresServer();
    OwnPostgresServer(const OwnPostgresServer&) = delete;
    OwnPostgresServer& operator=(const OwnPostgresServer&) = delete;

    bool started() const { return m_started; }
    // Stops the server as a power cut would, and starts it again.
    bool halt() const;
    bool resume() const;

private:
    QString m_folder;
    QByteArray m_runServer;
    bool m_started = false;
};
