#pragma once

#include "common/Result.h"
#include "data/DataStore.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// A store as "자료 이전" names it: a PostgreSQL database, or a data folder
// (that gets a new SQLite file when a copy goes there).
struct StoreCopyTarget
{
    std::optional<PostgresTarget> server;
    QString dataFolder; // when there is no server

    // "postgres://사용자@호스트:포트/데이터베이스" (a socket folder as
    // "?host=/폴더"), or a folder. A password in the address is refused: it
    // would stay in the shell's history; libpq's password file gives it.
    static Result<StoreCopyTarget> parse(const QString& text);
    // The store an open connection works on.
    static StoreCopyTarget of(const QSqlDatabase& db);
    QString description() const;
};
