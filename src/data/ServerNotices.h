#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

// On a store shared through a PostgreSQL server, the counters tell each
// other what they wrote: the tables of each commit go out as a notice on
// one channel, and a notice from another counter's connection comes back
// as `received`. On SQLite (one program per store) it does nothing.
class ServerNotices : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* channel = "hanvara_changes";

    explicit ServerNotices(QSqlDatabase db, QObject* parent = nullptr);

    bool isListening() const { return m_listening; }
    // Tells the other counters; after the commit, so that they read what was stored.
    void send(const QStringList& tables);

signals:
    void received(const QStringList& tables);

private:
    QSqlDatabase m_db;
    bool m_listening = false;
};
