#pragma once

#include "common/Result.h"
#include "data/DataStore.h"

#include <QStringList>
#include <libpq-fe.h>
#include <memory>

class QTemporaryDir;

// The benchmark data set on a PostgreSQL server on the loopback, reached
// through both paths: the program's connection (Qt's QPSQL driver) and a
// plain libpq connection to the same database.
//
// The server is the one a test run starts (tests/tools/pg-server.sh start
// DIR; HANVARA_TEST_PG=DIR). A data set is generated as hanvara_datagen
// makes it, sized by HANVARA_BENCH_CUSTOMERS and HANVARA_BENCH_VISITS
// (20000 and 400000 by default), or read from HANVARA_BENCH_HOME's data
// folder, and copied into a new database of the server (COPY), dropped at
// the end.
class PostgresBenchData
{
public:
    static constexpr int sampleSize = 512;

    static Status open();
    static void close();
    static PostgresBenchData& instance();
    ~PostgresBenchData();

    QSqlDatabase database() const { return m_store.database(); }
    PGconn* raw() const { return m_raw; }
    // The server and database, for a connection of one's own.
    const PostgresTarget& target() const { return m_target; }
    // Existing customer numbers and their counters, in a fixed random order.
    const QStringList& numbers() const { return m_numbers; }
    const QList<qint64>& counters() const { return m_counters; }
    QString description() const { return m_description; }

private:
    PostgresBenchData();
    Status load();
    Status copyTable(const QString& sqliteFile, const QString& table);
    Status pickCustomers();

    std::unique_ptr<QTemporaryDir> m_temporary;
    PostgresTarget m_target;
    DataStore m_store;
    PGconn* m_raw = nullptr;
    QStringList m_numbers;
    QList<qint64> m_counters;
    QString m_description;
};
