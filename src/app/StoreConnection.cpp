/*
 * Tries the target on a separate DataStore that ends when test returns.
 */
#include "StoreConnection.h"

Status StoreConnection::test(const PostgresTarget& target)
{
    DataStore trial(QStringLiteral("connection-test"));
    return trial.openPostgres(target);
}
