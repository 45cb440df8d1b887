/*
 * Turns typed text, or an open connection, into a copy target and renders a target as text for
 * messages. A target is either a PostgreSQL address split into host, port, user and database, or
 * an absolute data folder path ending in a slash.
 */
#include "StoreCopyTarget.h"

#include "maintenance/ServerDump.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

Result<StoreCopyTarget> StoreCopyTarget::parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Result<StoreCopyTarget>::failure(QStringLiteral("옮겨 갈 곳을 입력하세요."));
    // Any text without the postgres or postgresql scheme is taken as a folder, made absolute
    // against the current folder and given a trailing slash; for example, backup becomes the
    // current folder's path plus /backup/.
    const QUrl url(trimmed);
    if (url.scheme() != QLatin1String("postgres") && url.scheme() != QLatin1String("postgresql"))
        return StoreCopyTarget{std::nullopt, QDir(trimmed).absolutePath() + QLatin1Char('/')};
    if (!url.isValid())
        return Result<StoreCopyTarget>::failure(QStringLiteral("데이터베이스 주소가 잘못되었습니다: ")
                                                + trimmed);
    if (!url.password().isEmpty())
        return Result<StoreCopyTarget>::failure(
            QStringLiteral("주소에 암호를 넣지 마세요. 암호는 PostgreSQL의 암호 파일(~/.pgpass)에 둡니다."));
    PostgresTarget server;
    // A host query item, as a socket folder is given, takes precedence over the address's host
    // part. The port defaults to PostgreSQL's 5432, and the database is the path without its
    // leading slash.
    server.host = QUrlQuery(url).queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    if (server.host.isEmpty())
        server.host = url.host();
    server.port = url.port(5432);
    server.user = url.userName();
    server.database = url.path().mid(1);
    if (server.host.isEmpty() || server.user.isEmpty() || server.database.isEmpty())
        return Result<StoreCopyTarget>::failure(
            QStringLiteral("데이터베이스 주소에 서버, 사용자와 데이터베이스 이름이 모두 있어야 합니다:\n"
                           "postgres://사용자@서버:포트/데이터베이스"));
    return StoreCopyTarget{server, {}};
}

StoreCopyTarget StoreCopyTarget::of(const QSqlDatabase& db)
{
    // A connection on a server is named by that server; otherwise the target is the folder holding
    // its SQLite file.
    if (const std::optional<PostgresTarget> server = ServerDump::serverOf(db))
        return {server, {}};
    return {std::nullopt, QFileInfo(db.databaseName()).absolutePath() + QLatin1Char('/')};
}

QString StoreCopyTarget::description() const
{
    if (!server)
        return QDir::toNativeSeparators(DataStore::sqlitePath(dataFolder));
    return QStringLiteral("PostgreSQL %1@%2:%3/%4")
        .arg(server->user, server->host)
        .arg(server->port)
        .arg(server->database);
}
