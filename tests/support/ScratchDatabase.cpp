/*
 * Builds a test store on the engine the run picked: SQLite in the temporary home folder, or a
 * fresh database on the PostgreSQL test server whose name is kept in m_serverDatabase. The
 * constructor opens the store and creates every table. Later members branch on whether
 * m_serverDatabase is empty to choose SQL for the engine in use. scalar, numbers and exec run raw
 * statements on the store's connection, and refuse, allow and indexDefinition are built on them.
 */
#include "ScratchDatabase.h"

#include "PostgresTestServer.h"

#include <QSqlError>
#include <QtDebug>

ScratchDatabase::ScratchDatabase(const QString& connectionName)
    : m_store(connectionName)
{
    // When opening fails the store stays closed, so isOpen() reports false, and no tables are
    // created.
    if (const Status opened = open(); !opened) {
        qWarning() << "scratch database:" << opened.error();
        return;
    }
    // The creation markers are kept only on success. On failure the store is closed, so isOpen()
    // turns false.
    const Result<CreatedNowMarkers> created
        = CreateMissingTables(m_store.database(), CreationContext{QDate(2026, 1, 5), m_home.path()});
    if (created)
        m_createdNow = *created;
    else
        m_store.close();
}

ScratchDatabase::~ScratchDatabase()
{
    m_store.close();
    // The store is closed first, so this object holds no connection to the database being dropped.
    // In the SQLite run the name is empty.
    PostgresTestServer::dropDatabase(m_serverDatabase);
}

Status ScratchDatabase::open()
{
    if (!PostgresTestServer::chosen())
        return m_store.openSqlite(m_home.path());
    // The name is stored before it is checked, so the destructor can drop a database that was
    // created even when reaching it then fails.
    m_serverDatabase = PostgresTestServer::createDatabase();
    const std::optional<PostgresTarget> target = PostgresTestServer::server(m_serverDatabase);
    if (m_serverDatabase.isEmpty() || !target)
        return Status::failure(QStringLiteral("no test server (HANVARA_TEST_PG)"));
    return m_store.openPostgres(*target);
}

Status ScratchDatabase::openAnother(DataStore& other) const
{
    // An empty server name means the SQLite run, so the second store opens the same file in the
    // home folder.
    if (m_serverDatabase.isEmpty())
        return other.openSqlite(m_home.path());
    return other.openPostgres(*PostgresTestServer::server(m_serverDatabase));
}

QString ScratchDatabase::indexDefinition(const QString& physicalName) const
{
    // Each engine keeps index definitions in its own catalogue. When no row matches, scalar
    // returns an invalid QVariant, which toString turns into an empty string.
    return scalar(m_serverDatabase.isEmpty()
                      ? QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?")
                      : QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname = ?"),
                  {physicalName})
        .toString();
}

bool ScratchDatabase::refuse(const QString& name, const QString& event, const QString& table,
                             const QString& when, const QString& message) const
{
    if (m_serverDatabase.isEmpty()) {
        // SQLite takes the condition bare after WHEN, while the PostgreSQL branch wraps it in
        // parentheses.
        const QString condition = when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when;
        return exec(
            QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON \"%3\" %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                .arg(name, event, table, condition, message));
    }
    const QString condition = when.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(when);
    // PostgreSQL triggers call a function. One shared function raises the text passed as the
    // trigger's first argument, so each refusal carries its own message. CREATE OR REPLACE lets
    // refuse run more than once on one database.
    return exec(QStringLiteral("CREATE OR REPLACE FUNCTION test_refuse() RETURNS trigger LANGUAGE plpgsql AS "
                               "$$BEGIN RAISE EXCEPTION '%', TG_ARGV[0]; END$$"))
        && exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON \"%3\" FOR EACH ROW %4 "
                               "EXECUTE FUNCTION test_refuse('%5')")
                    .arg(name, event, table, condition, message));
}

bool ScratchDatabase::allow(const QString& name, const QString& table) const
{
    // SQLite needs only the trigger's name, while PostgreSQL triggers belong to a table, so only
    // the second form names it.
    return exec(m_serverDatabase.isEmpty() ? QStringLiteral("DROP TRIGGER %1").arg(name)
                                           : QStringLiteral("DROP TRIGGER %1 ON \"%2\"").arg(name, table));
}

QVariant ScratchDatabase::scalar(const QString& statement, const QVariantList& bound) const
{
    QSqlQuery query(db());
    query.prepare(statement);
    for (const QVariant& value : bound)
        query.addBindValue(value);
    // A failed statement and an empty result both give an invalid QVariant.
    if (!query.exec() || !query.next())
        return {};
    return query.value(0);
}

QList<double> ScratchDatabase::numbers(const QString& statement) const
{
    QSqlQuery query(db());
    // If the statement fails, next() is false at once and the list comes back empty.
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
