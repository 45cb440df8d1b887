#include "ScratchDatabase.h"

#include <QSqlError>

ScratchDatabase::ScratchDatabase(const QString& connectionName)
    : m_store(connectionName)
{
    if (!m_store.openSqlite(m_home.path()))
        return;
    const Result<CreatedNowMarkers> created
        = CreateMissingTables(m_store.database(), CreationContext{QDate(2026, 1, 5), m_home.path()});
    if (created)
        m_createdNow = *created;
    else
        m_store.close();
}

QVariant ScratchDatabase::scalar(const QString& statement, const QVariantList& bound) const
{
    QSqlQuery query(db());
    query.prepare(statement);
    for (const QVariant& value : bound)
        query.addBindValue(value);
    if (!query.exec() || !query.next())
        return {};
    return query.value(0);
}

QList<double> ScratchDatabase::numbers(const QString& statement) const
{
    QSqlQuery query(db());
    query.exec(statement);
    QList<double> values;
    while (query.next())
        values << query.value(0).toDouble();
    return values;
}

bool ScratchDatabase::exec(const QString& statement) const
{
    QSqlQuery query(db());
    return query.exec(statement);
}
