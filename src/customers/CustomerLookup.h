#pragma once

#include "common/Result.h"

#include <QSqlDatabase>
#include <QString>

// Finds a customer by number: the counter's most frequent read (a typed
// number, a card swiped), so it reads the counter column alone through a
// statement kept for the life of the connection.
class CustomerLookup
{
public:
    // Native runs on the engine's own handle (SQLite's, or libpq's
    // connection on PostgreSQL); QtSql goes through Qt's driver.
    enum class Engine
    {
        Native,
        QtSql
    };

    explicit CustomerLookup(QSqlDatabase db, Engine engine = Engine::Native);

    // The counter (`No`) of the customer stored first with this number; -1
    // when there is none; a failure when the store cannot be read.
    Result<qint64> counterOf(const QString& gono);

private:
    Result<qint64> nativeCounterOf(const QString& gono);
    Result<qint64> postgresCounterOf(const QString& gono);
    Result<qint64> queryCounterOf(const QString& gono);

    QSqlDatabase m_db;
    Engine m_engine;
};
