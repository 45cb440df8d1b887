#pragma once

#include <QSqlError>
#include <QString>

struct PostgresTarget;

// Why a PostgreSQL store could not be opened, in words the salon's staff can
// act on. libpq words its messages in the user's language and gives no code
// for a refused connection, so the cause is found by asking the server
// again: whether it answers at all, and whether the same user gets into the
// server's own database.
namespace PostgresFailure {

QString connectText(const QSqlError& error, const PostgresTarget& target);
QString tooOldText(int serverVersionNumber);

} // namespace PostgresFailure
