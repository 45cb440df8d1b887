/*
 * Clones the named connection under a name that adds the current thread's id, and opens it. Any
 * open failure is kept in the status, and the destructor closes and removes the clone.
 */
#include "ThreadConnection.h"

#include "StoreHealth.h"

#include <QSqlError>
#include <QThread>

ThreadConnection::ThreadConnection(const QString& connectionName)
    : m_name(QStringLiteral("%1-thread-%2").arg(connectionName).arg(quintptr(QThread::currentThreadId())))
{
    m_db = QSqlDatabase::cloneDatabase(connectionName, m_name);
    if (!m_db.open())
        m_status = Status::failure(QStringLiteral("자료를 열 수 없습니다.\n")
                                   + StoreHealth::note(m_db.lastError()));
}

ThreadConnection::~ThreadConnection()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}
