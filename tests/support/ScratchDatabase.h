#pragma once

#include "TempHome.h"
#include "data/DataStore.h"
#include "data/TableCreation.h"

#include <QSqlQuery>

// A data folder with every table created, for tests of the data layer. The
// store is a SQLite file in the folder, or, in a test's PostgreSQL run
// (PostgresTestServer::chosen), a new database of the test server, dropped again
// at the end.
class ScratchDatabase
{
public:
    explicit ScratchDatabase(const QString& connectionName = QStringLiteral("test"));
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    bool isOpen() const { return m_store.isOpen(); }
    QSqlDatabase db() const { return m_store.database(); }
    DataStore& store() { return m_store; }
    const TempHome& home() const { return m_home; }
    const CreatedNowMarkers& createdNow() const { return m_createdNow; }

    // Runs a statement (with bound values) and returns the first column of
    // its first row; an invalid QVariant on failure.
    // Opens `other` on the same store: a second counter's connection.
    Status openAnother(DataStore& other) const;
    // The CREATE INDEX statement of an index as the engine keeps it; empty
    // when there is no such index.
    QString indexDefinition(const QString& physicalName) const;

    // A fault for a test: statements of `event` ("UPDATE", "DELETE",
    // "UPDATE OF \"Janpay\"") on `table` fail from now on (where `when`, a
    // condition on NEW or OLD, holds) with `message`, until allow(name, table).
    bool refuse(const QString& name, const QString& event, const QString& table, const QString& when = {},
                const QString& message = QStringLiteral("refused")) const;
    bool allow(const QString& name, const QString& table) const;

    QVariant scalar(const QString& statement, const QVariantList& bound = {}) const;
    bool exec(const QString& statement) const;
    // The first column of every row of a query, as numbers.
    QList<double> numbers(const QString& statement) const;

private:
    Status open();

    TempHome m_home;
    DataStore m_store;
    QString m_serverDatabase; // the PostgreSQL run's database
    CreatedNowMarkers m_createdNow;
};
