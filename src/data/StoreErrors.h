#pragma once

#include <QSqlError>
#include <QString>

// What a failure of the data store means for the user.
namespace StoreErrors {

// True when the error comes from a full disk: SQLite says so, or the folder's
// disk has (almost) no room left.
bool isDiskFull(const QSqlError& error, const QString& folder);

inline const QString diskFull
    = QStringLiteral("디스크 공간이 부족합니다.\n공간을 비운 뒤 프로그램을 다시 실행하세요.");

} // namespace StoreErrors
