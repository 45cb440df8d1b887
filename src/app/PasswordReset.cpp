/*
 * Checks and ends the requirement, kept in the PwReset column of the user table, that a user
 * choose a new password, on whatever connection the caller passes. isRequired reads the flag, and
 * chooseNew checks the two fields, hashes the password, clears the flag and reports the write to
 * StoreChanges.
 */
#include "PasswordReset.h"

#include "UserAccounts.h"
#include "data/StoreChanges.h"
#include "data/StoreHealth.h"
#include "settings/PasswordHash.h"

#include <QSqlError>
#include <QSqlQuery>

namespace PasswordReset {

Result<bool> isRequired(const QSqlDatabase& db, const QString& userName)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT \"PwReset\" FROM \"UserList\" WHERE \"dName\" = ?"));
    query.addBindValue(userName);
    if (!query.exec())
        return Result<bool>::failure(StoreHealth::note(query.lastError()));
    // A name with no row, or any flag value other than 1, counts as no requirement rather than as
    // a failure.
    return query.next() && query.value(0).toInt() == 1;
}

Status chooseNew(const QSqlDatabase& db, const QString& userName, const QString& password,
                 const QString& confirmation, const QString& setPassword)
{
    if (password.isEmpty())
        return Status::failure(emptyPassword);
    if (password != confirmation)
        return Status::failure(UserAccounts::passwordsDiffer);
    if (password == setPassword)
        return Status::failure(samePassword);
    // Only the hash is written; a hashing failure returns its status and nothing is written.
    const Result<QString> hash = HashPassword(password);
    if (!hash)
        return hash.status();
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("UPDATE \"UserList\" SET \"Passwd\" = ?, \"PwReset\" = 0 WHERE \"dName\" = ?"));
    query.addBindValue(*hash);
    query.addBindValue(userName);
    if (!query.exec())
        return Status::failure(StoreHealth::note(query.lastError()));
    // Reported only after the update succeeded, so a failed write announces no change.
    StoreChanges::written(db, {QStringLiteral("UserList")});
    return Status::success();
}

} // namespace PasswordReset
