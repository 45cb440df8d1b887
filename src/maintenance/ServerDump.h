#pragma once

#include "ArchiveProgress.h"
#include "common/Result.h"
#include "data/DataStore.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// A PostgreSQL store's backup with the server's own tools: pg_dump's custom
// format into one file, and pg_restore from it in one transaction. The
// password never goes on their command line: libpq's password file
// (~/.pgpass or PGPASSFILE) gives it, or, when it was typed at start-up, a
// password file of the moment that only this user can read.
namespace ServerDump {

// The name of the dump inside a backup archive.
inline constexpr const char* fileName = "Hanvara.pgdump";

// The server an open connection works on; nullopt for a SQLite file. The
// password typed at start-up comes along.
std::optional<PostgresTarget> serverOf(const QSqlDatabase& db);

// Writes the whole database into `file`; `stop` ends pg_dump and fails.
Status dump(const PostgresTarget& server, const QString& file, const StopRequest& stop = {});
// The file is a dump pg_restore can read.
Status check(const QString& file);
// Replaces the database's tables with those of the dump, all or nothing.
Status restore(const PostgresTarget& server, const QString& file);

} // namespace ServerDump
