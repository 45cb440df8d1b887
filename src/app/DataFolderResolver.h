#pragma once

#include "common/Result.h"
#include "data/DataStore.h"

#include <QString>
#include <functional>
#include <optional>

// Finds the data folder through the database alias Tolmar88, kept in
// aliases.ini beside the program:
//   [Tolmar88]
//   DRIVER=QSQLITE
//   PATH=/path/to/Data
// or, for a store shared by several counters on a PostgreSQL server,
//   DRIVER=QPSQL, HOST=, PORT=, DATABASE=, USER= (the password is never
//   kept here: libpq's password file, or asked at start-up)
// where PATH is still the local folder of photos and the program's files.
// On first start the alias is created pointing to the folder "Data" under the
// program folder. A failure carries the message the user is shown before the
// program ends (empty when the user chose to end it).
//
// When the settings file records a data version but the folder holds no
// data store (and no older tables to import), confirmNewStore is asked
// before anything is created; without it, or when it says no, start-up ends
// and nothing is changed.
struct DatabaseAlias
{
    QString driver;
    QString path; // the data folder, with a trailing separator
    std::optional<PostgresTarget> server; // set when the store is on a server
};

namespace StoreAlias {
inline const QString sqliteDriver = QStringLiteral("QSQLITE");
inline const QString postgresDriver = QStringLiteral("QPSQL");
// The server the alias names; nullopt when it names the local file.
std::optional<PostgresTarget> readServer(const QString& programFolder);
// Names a server (never its password), or the local file again (nullopt).
Status writeServer(const QString& programFolder, const std::optional<PostgresTarget>& server);
} // namespace StoreAlias

Result<DatabaseAlias> ResolveDataFolder(const QString& programFolder,
                                        const std::function<bool(const QString&)>& confirmNewStore = {});

namespace StartupMessages {
inline const QString engineMissing = QStringLiteral("볼랜드 데이터베이스 엔진이 설치 되어 있지 않습니다.");
inline const QString aliasFailed = QStringLiteral("데이터 경로를 설정할 수 없습니다.");
inline const QString folderUnknown = QStringLiteral("데이터 경로를 알 수 없습니다.");
inline const QString serverDriverMissing
    = QStringLiteral("PostgreSQL 데이터베이스 드라이버(libqt6sql6-psql)가 설치되어 있지 않습니다.");
inline const QString serverIncomplete
    = QStringLiteral("데이터베이스 연결 설정(aliases.ini)에 데이터베이스 이름이나 사용자가 없습니다.");
inline const QString folderNotCreated = QStringLiteral("데이터 경로를 만들 수 없습니다.");
QString storeMissingQuestion(const QString& storePath);
} // namespace StartupMessages
