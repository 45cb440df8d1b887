#include "ServerNotices.h"

#include "SqlDialect.h"
#include "StoreReconnect.h"

#include <QSqlDriver>
#include <QSqlQuery>

ServerNotices::ServerNotices(QSqlDatabase db, QObject* parent)
    : QObject(parent)
    , m_db(std::move(db))
{
    if (!m_db.isOpen() || !SqlDialect(m_db).isPostgres())
        return;
    QSqlDriver* driver = m_db.driver();
    m_listening = driver->subscribeToNotification(QLatin1String(channel));
    if (m_listening)
        StoreReconnect::listenAgain(m_db, QLatin1String(channel));
    connect(driver, &QSqlDriver::notification, this,
            [this](const QString& name, QSqlDriver::NotificationSource source, const QVariant& payload) {
                // Our own notices come back too; what we wrote is announced already.
                if (name != QLatin1String(channel) || source == QSqlDriver::SelfSource)
                    return;
                const QString text = payload.toString();
                emit received(text.isEmpty() ? QStringList() : text.split(QLatin1Char(',')));
            });
}

void ServerNotices::send(const QStringList& tables)
{
    if (!m_listening)
        return;
    QSqlQuery notify(m_db);
    notify.prepare(QStringLiteral("SELECT pg_notify(?, ?)"));
    notify.addBindValue(QLatin1String(channel));
    notify.addBindValue(tables.join(QLatin1Char(',')));
    // A notice that cannot go out costs the other counters a late refresh,
    // never a stored row: nothing to tell the user here.
    notify.exec();
}
