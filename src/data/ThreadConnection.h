#pragma once

#include "common/Result.h"

#include <QSqlDatabase>

// A connection to the store for work on another thread: a connection
// belongs to the thread that opened it, so the work opens a copy of the
// window's connection (by its name) and closes it when done.
class ThreadConnection
{
public:
    explicit ThreadConnection(const QString& connectionName);
    ~ThreadConnection();
    ThreadConnection(const ThreadConnection&) = delete;
    ThreadConnection& operator=(const ThreadConnection&) = delete;

    // Whether the copy opened; a failure's text has the engine's words as details.
    const Status& status() const { return m_status; }
    QSqlDatabase database() const { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
    Status m_status = Status::success();
};
