/*
 * Finds the PostgreSQL server for the tests from the server.env file in the folder named by
 * HANVARA_TEST_PG, and makes and drops scratch databases on it. All lookups read the file again on
 * every call, so a change of the variable, such as the one OwnPostgresServer makes, takes effect
 * at once. Without the variable or the file, server() has no target, and the database calls fail.
 */
#include "PostgresTestServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

namespace {

// Reads KEY=VALUE lines. A line without '=' or starting with it is skipped, and the value is
// everything after the first '='.
QHash<QString, QString> serverFile()
{
    QHash<QString, QString> values;
    const QString folder = qEnvironmentVariable("HANVARA_TEST_PG");
    QFile file(folder + QStringLiteral("/server.env"));
    if (folder.isEmpty() || !file.open(QIODevice::ReadOnly))
        return values;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            values.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    }
    return values;
}

// Runs one statement on the server's own database.
bool onServer(const QString& statement)
{
    // Uses server()'s default database argument as the database to connect to.
    const std::optional<PostgresTarget> target = PostgresTestServer::server();
    if (!target)
        return false;
    const QString name = QStringLiteral("test-postgres-admin");
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(target->host);
        db.setPort(target->port);
        db.setDatabaseName(target->database);
        db.setUserName(target->user);
        if (db.open()) {
            QSqlQuery query(db);
            done = query.exec(statement);
            if (!done)
                qWarning() << statement << query.lastError().text();
        } else {
            qWarning() << "test server:" << db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

} // namespace

bool PostgresTestServer::chosen()
{
    return qEnvironmentVariable("HANVARA_TEST_ENGINE") == QLatin1String("postgres");
}

std::optional<PostgresTarget> PostgresTestServer::server(const QString& database)
{
    const QHash<QString, QString> file = serverFile();
    if (file.isEmpty())
        return std::nullopt;
    // The SOCKET entry goes in as the host name, so the driver connects through the Unix socket.
    // serverByTcp uses HOST instead. The password stays empty here; password() reads it apart.
    return PostgresTarget{file.value(QStringLiteral("SOCKET")), file.value(QStringLiteral("PORT")).toInt(),
                          database, file.value(QStringLiteral("USER")), QString()};
}

std::optional<PostgresTarget> PostgresTestServer::serverByTcp(const QString& database)
{
    const QHash<QString, QString> file = serverFile();
    if (file.isEmpty())
        return std::nullopt;
    return PostgresTarget{file.value(QStringLiteral("HOST")), file.value(QStringLiteral("PORT")).toInt(),
                          database, file.value(QStringLiteral("USER")), QString()};
}

QString PostgresTestServer::password()
{
    return serverFile().value(QStringLiteral("PASSWORD"));
}

QString PostgresTestServer::createDatabase()
{
    static int made = 0;
    // The counter lives for the whole process. For example, the third call in process 4242 asks
    // for scratch_4242_3.
    const QString name = QStringLiteral("scratch_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    // template0 allows a UTF8 encoding whatever the encoding of template1. An empty name means the
    // statement failed.
    return onServer(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name))
        ? name
        : QString();
}

void PostgresTestServer::dropDatabase(const QString& name)
{
    if (!name.isEmpty())
        onServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}
