/*
 * Gives a test its own PostgreSQL server for its lifetime, run by an external script in a folder
 * named after the process id. It swaps HANVARA_TEST_PG so that scratch databases are made on this
 * server, and puts the previous value back on destruction.
 */
#include "OwnPostgresServer.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

// The script's exit code 0 is the only sign of success.
bool pgServer(const char* action, const QString& folder)
{
    return QProcess::execute(QStringLiteral(HANVARA_PG_SERVER_SCRIPT), {QLatin1String(action), folder}) == 0;
}

} // namespace

OwnPostgresServer::OwnPostgresServer()
    : m_folder(QStringLiteral("/tmp/hanvara-restart-%1").arg(QCoreApplication::applicationPid()))
    , m_runServer(qgetenv("HANVARA_TEST_PG"))
{
    m_started = pgServer("start", m_folder);
    qputenv("HANVARA_TEST_PG", m_folder.toUtf8());
}

OwnPostgresServer::~OwnPostgresServer()
{
    // The variable is restored before the server stops.
    qputenv("HANVARA_TEST_PG", m_runServer);
    pgServer("stop", m_folder);
}

bool OwnPostgresServer::halt() const
{
    return pgServer("halt", m_folder);
}

bool OwnPostgresServer::resume() const
{
    return pgServer("resume", m_folder);
}
