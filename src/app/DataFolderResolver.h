#pragma once

#include "common/Result.h"

#include <QString>

// Finds the data folder through the database alias Tolmar88, kept in
// aliases.ini beside the program:
//   [Tolmar88]
//   DRIVER=QSQLITE
//   PATH=/path/to/Data
// On first start the alias is created pointing to the folder "Data" under the
// program folder. A failure carries the message the user is shown before the
// program ends.
struct DatabaseAlias
{
    QString driver;
    QString path; // the data folder, with a trailing separator
};

Result<DatabaseAlias> ResolveDataFolder(const QString& programFolder);

namespace StartupMessages {
inline const QString engineMissing = QStringLiteral("볼랜드 데이터베이스 엔진이 설치 되어 있지 않습니다.");
inline const QString aliasFailed = QStringLiteral("데이터 경로를 설정할 수 없습니다.");
inline const QString folderUnknown = QStringLiteral("데이터 경로를 알 수 없습니다.");
inline const QString folderNotCreated = QStringLiteral("데이터 경로를 만들 수 없습니다.");
} // namespace StartupMessages
