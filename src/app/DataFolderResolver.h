#pragma once

#include "common/Result.h"

#include <QString>
#include <functional>

// Finds the data folder through the database alias Tolmar88, kept in
// aliases.ini beside the program:
//   [Tolmar88]
//   DRIVER=QSQLITE
//   PATH=/path/to/Data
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
};

Result<DatabaseAlias> ResolveDataFolder(const QString& programFolder,
                                        const std::function<bool(const QString&)>& confirmNewStore = {});

namespace StartupMessages {
inline const QString engineMissing = QStringLiteral("볼랜드 데이터베이스 엔진이 설치 되어 있지 않습니다.");
inline const QString aliasFailed = QStringLiteral("데이터 경로를 설정할 수 없습니다.");
inline const QString folderUnknown = QStringLiteral("데이터 경로를 알 수 없습니다.");
inline const QString folderNotCreated = QStringLiteral("데이터 경로를 만들 수 없습니다.");
QString storeMissingQuestion(const QString& storePath);
} // namespace StartupMessages
